// The section in the window and in "rysunek.jpg" beside the executable.
#include "okno.h"

#include "support/testsupport.h"

#include <QImageReader>

namespace {
// kZielony and kNiebieski are compared by testsupport::near with a tolerance as last argument: 10
// for the shown pixmap, and 40 for the JPEG file, whose compression shifts colours.
const QColor kZielony(0, 130, 0);
const QColor kNiebieski(140, 140, 250);
}

class OknoRysunekTest : public OknoTest
{
protected:
    // The picture is expected in the fixture's directory katalog under the fixed name rysunek.jpg.
    QString plik() const { return katalog.filePath(QStringLiteral("rysunek.jpg")); }
};

TEST_F(OknoRysunekTest, start_shows_the_default_section_and_writes_it_as_jpeg)
{
    const QImage pokazany = obraz();
    ASSERT_EQ(pokazany.size(), QSize(359, 591));
    EXPECT_TRUE(testsupport::near(pokazany, 10, 50, kZielony, 10));     // ground line
    EXPECT_TRUE(testsupport::near(pokazany, 300, 177, kNiebieski, 10)); // groundwater, Hw 1,00

    QImageReader czytnik(plik());
    // QImageReader::format reports the format found in the file's content, so this checks that the
    // bytes are JPEG and not merely that the name ends in .jpg.
    EXPECT_EQ(czytnik.format(), QByteArray("jpeg"));
    const QImage zapisany = czytnik.read();
    ASSERT_EQ(zapisany.size(), QSize(359, 591));
    EXPECT_TRUE(testsupport::near(zapisany, 10, 50, kZielony, 40));
    EXPECT_TRUE(testsupport::near(zapisany, 150, 300, QColor(150, 150, 150), 40));   // shaft
}

TEST_F(OknoRysunekTest, an_unwritable_picture_file_is_reported_while_the_window_shows_the_new_section)
{
    QFile::remove(plik());
    // A directory under the picture's name makes every write to that path fail while the path
    // still exists.
    ASSERT_TRUE(QDir(katalog.path()).mkdir(QStringLiteral("rysunek.jpg")));

    wpisz("LE_Hw", QStringLiteral("2"));   // clicking in commits LE_Hd: a first redraw fails
    // Earlier errors are dropped so that only errors from the redraw started by Tab are counted.
    bledy.clear();
    tab();
    ASSERT_EQ(bledy.size(), 1) << bledy.join(u'\n').toStdString();
    EXPECT_TRUE(bledy[0].contains(plik())) << bledy[0].toStdString();
    EXPECT_EQ(t("LE_Hw"), QStringLiteral("2,00"));
    // yw = 50 + P(2,00) = 307: the groundwater line lies on row 306.
    EXPECT_TRUE(testsupport::near(obraz(), 300, 306, kNiebieski, 10));
    // The old line at row 176 (Hw 1,00) must be gone: the window shows the new section although
    // the file could not be written.
    EXPECT_FALSE(testsupport::near(obraz(), 300, 176, kNiebieski, 10));
    // The failed write leaves the directory in place.
    EXPECT_TRUE(QFileInfo(plik()).isDir());
}

TEST_F(OknoRysunekTest, a_failed_write_in_the_first_redraw_of_the_eccentric_check_ends_the_check)
{
    QFile::remove(plik());
    ASSERT_TRUE(QDir(katalog.path()).mkdir(QStringLiteral("rysunek.jpg")));
    // The write fails on the first redraw, so the check stops there: the weight stays 0,00 and no
    // conclusion is written.
    oblicz();
    ASSERT_EQ(bledy.size(), 1);
    EXPECT_EQ(t("LE_CiezarStudni"), QStringLiteral("0,00"));
    EXPECT_EQ(t("LabelWnioski"), QString());
}

TEST_F(OknoRysunekTest, the_picture_file_follows_every_redraw)
{
    ustaw("LE_Hw", QStringLiteral("2"));
    const QImage zapisany(plik());
    ASSERT_EQ(zapisany.size(), QSize(359, 591));
    // A 1-px line blurs in JPEG: look for its blue tint only.
    const auto niebieskawy = [&](int x, int y) {
        const QColor c = zapisany.pixelColor(x, y);
        return c.blue() - c.red() > 25;
    };
    EXPECT_TRUE(niebieskawy(300, 306));
    // Row 306 is the line for Hw 2,00; row 177 is where the default Hw 1,00 left it.
    EXPECT_FALSE(niebieskawy(300, 177));
}
