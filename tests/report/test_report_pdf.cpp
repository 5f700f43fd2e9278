// The report as PDF: the program's template filled as the window fills it,
// checked with poppler's tools; and the safety of replacing a file.
#include "platform/report/report.h"
#include "reporttestsupport.h"
#include "support/filesizelimit.h"
#include "support/testsupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include <sys/stat.h>

using namespace reporttest;
using ::testing::HasSubstr;

namespace {

// Returns the whole file, or an empty array when it cannot be opened, so a missing file compares
// unequal to any earlier content the tests expect.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fixture on top of FilledReport; pdfText turns a written PDF into a single line of text by
// running pdftotext on it.
class ReportPdf : public FilledReport
{
protected:
    QString pdfText(const QString& pdf)
    {
        // The output path "-" sends the text to standard output, where r.out collects it; "-enc
        // UTF-8" keeps the Polish letters comparable with the QString literals below.
        const ToolResult r = runTool("pdftotext", {"-enc", "UTF-8", pdf, "-"});
        // EXPECT rather than ASSERT because the function returns a value; if the tool fails, its
        // output is still returned, and the callers' content checks then fail on it.
        EXPECT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 0);
        // Line breaks inside a wrapped field become blanks.
        return r.out.simplified();
    }
};

}

TEST_F(ReportPdf, holds_the_values_as_text_with_polish_letters)
{
    // The value mixes markup, an ampersand and a bracketed variable name, so the check below shows
    // it is printed exactly as typed: not rendered as markup and not replaced as a variable.
    report.setVariable("_inwest_", "<b>x</b> & [Dz]");
    const QString pdf = dir.filePath("raport.pdf");
    report.writePdf(pdf);
    const QString text = pdfText(pdf);

    EXPECT_TRUE(text.contains("Studnia wymaga zabezpieczenia przed wyporem!"));
    EXPECT_TRUE(text.contains("żwiry i pospółki"));
    EXPECT_TRUE(text.contains("Ekscentryczna"));
    EXPECT_TRUE(text.contains("(PT-DK-Z)"));
    EXPECT_TRUE(text.contains("<b>x</b> & [Dz]")) << text.toStdString();
    // The values are looked for with a comma as the decimal separator, the form in which the
    // filled page shows them; SCOPED_TRACE names the value that is missing.
    for (const char* value : {"114,63", "48,86", "7,71", "75,18", "2260,0", "-3,00", "SN8", "37,0"}) {
        SCOPED_TRACE(value);
        EXPECT_TRUE(text.contains(QString::fromUtf8(value)));
    }
    // Every variable was replaced: no [name] of the list is left in the page.
    for (const auto& [name, value] : windowVariables()) {
        if (name == "Dz")
            continue;   // "[Dz]" is printed on purpose above, as typed
        SCOPED_TRACE(name.toStdString());
        // The name is looked for in its bracketed placeholder form, e.g. "[PT]".
        EXPECT_FALSE(text.contains(u'[' + name + u']'));
    }
}

TEST_F(ReportPdf, is_one_a4_page_with_the_drawing_embedded)
{
    const QString pdf = dir.filePath("raport.pdf");
    report.writePdf(pdf);

    // pdfinfo reports the page count and page size in points. A4 is about 595 x 842 pt, so the
    // pattern accepts 841 or 842 with an optional fraction.
    const ToolResult info = runTool("pdfinfo", {pdf});
    ASSERT_TRUE(info.finished);
    EXPECT_TRUE(info.out.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.out.toStdString();
    EXPECT_TRUE(info.out.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts")))
        << info.out.toStdString();

    // pdfimages -list prints a table of the images in the PDF.
    const ToolResult images = runTool("pdfimages", {"-list", pdf});
    ASSERT_TRUE(images.finished);
    // Header, separator line, then one row per image.
    EXPECT_EQ(images.out.trimmed().split(u'\n').size(), 3) << images.out.toStdString();

    const ToolResult fonts = runTool("pdffonts", {pdf});
    ASSERT_TRUE(fonts.finished);
    EXPECT_TRUE(fonts.out.contains("DejaVu")) << fonts.out.toStdString();
    // In pdffonts output the columns after the type and encoding are emb, sub, uni and the object
    // numbers, so a row whose emb column reads "no" is a font that is not embedded.
    EXPECT_FALSE(fonts.out.contains(QRegularExpression(" no\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\n")))
        << "a font is not embedded:\n" << fonts.out.toStdString();
}

TEST_F(ReportPdf, replaces_an_earlier_file_when_complete)
{
    const QString pdf = dir.filePath("raport.pdf");
    // An earlier file with unrelated bytes sits at the target path before the write.
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("earlier content");
    old.close();
    report.writePdf(pdf);
    // The file starts with the PDF header, so the old bytes were replaced and the new ones were
    // not appended to them.
    EXPECT_TRUE(readAll(pdf).startsWith("%PDF-"));
    // Only the target and rysunek.jpg remain in the directory, so no temporary file is left beside
    // the target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"raport.pdf", "rysunek.jpg"}));
}

TEST_F(ReportPdf, full_disk_says_so_and_leaves_the_earlier_file_untouched)
{
    const QString pdf = dir.filePath("raport.pdf");
    // A scratch write measures the full size of the PDF, so the limits below can be set relative
    // to it. It is then removed so that only raport.pdf is compared.
    report.writePdf(dir.filePath("pomiar.pdf"));
    const qint64 size = QFileInfo(dir.filePath("pomiar.pdf")).size();
    ASSERT_TRUE(QFile::remove(dir.filePath("pomiar.pdf")));
    // The earlier report is written with a different _inwest_ value, so its bytes differ from
    // those of any later attempt.
    report.setVariable("_inwest_", "Wcześniejszy raport");
    report.writePdf(pdf);
    const QByteArray earlier = readAll(pdf);
    // Switches _inwest_ to the value of the second pair in windowVariables before the writes that
    // are meant to fail.
    report.setVariable("_inwest_", windowVariables()[1].second);

    // Room for a few bytes, for half of the file, and for all but its last
    // bytes: the write cut short in the end used to be committed unnoticed.
    for (const qint64 room : {qint64(100), size / 2, size - 100}) {
        SCOPED_TRACE(room);
        const testsupport::ChildRun run =
            testsupport::runWithFileSizeLimit(static_cast<rlim_t>(room), [&] {
                try {
                    report.writePdf(pdf);
                    return QString();
                } catch (const std::exception& e) {
                    return QString::fromUtf8(e.what());
                }
            });
        ASSERT_TRUE(run.finished);
        EXPECT_TRUE(run.failed) << "no error for a write cut short";
        const std::string message = run.message.toStdString();
        // The message must name the target path inside the quotation marks and carry the system
        // text for EFBIG, the errno a write past the file size limit gives.
        EXPECT_THAT(message, HasSubstr("Nie można zapisać pliku „" + pdf.toStdString() + "”"));
        EXPECT_THAT(message, HasSubstr(std::strerror(EFBIG)));
        // After each failed attempt the earlier file is unchanged byte for byte, and the listing,
        // hidden files included, shows no leftover temporary file.
        EXPECT_EQ(readAll(pdf), earlier);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{"raport.pdf", "rysunek.jpg"}));
    }
}

TEST_F(ReportPdf, directory_in_the_way_throws_and_leaves_it_alone)
{
    const QString target = dir.filePath("raport.pdf");
    // A directory with the target's name, holding a file, stands where the PDF would go.
    ASSERT_TRUE(QDir(dir.path()).mkdir("raport.pdf"));
    QFile inside(QDir(target).filePath("keep.txt"));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.write("keep");
    inside.close();

    try {
        report.writePdf(target);
        // Reached only if writePdf returns without throwing.
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("Nie można zapisać pliku"));
        EXPECT_THAT(e.what(), HasSubstr(target.toStdString()));
    }
    // The directory and its content must both survive the failed write.
    EXPECT_TRUE(QFileInfo(target).isDir());
    EXPECT_EQ(readAll(QDir(target).filePath("keep.txt")), "keep");
    // No half-written temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"rysunek.jpg"}));
}

TEST_F(ReportPdf, fifo_in_the_way_throws_naming_the_file_and_the_reason_and_stays_a_fifo)
{
    const QString target = dir.filePath("raport.pdf");
    // mkfifo returns 0 on success. A blocking open of a FIFO for writing waits for a reader, so
    // this test finishing also shows that the writer does not wait on it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(target).constData(), 0644), 0);
    // All entries are recorded here and compared at the end, so nothing may be added or removed.
    const QStringList before = testsupport::entries(dir.path());

    try {
        report.writePdf(target);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        // The exact text: the path in Polish quotation marks, then the reason that it is not a
        // regular file.
        EXPECT_STREQ(e.what(),
                     ("Nie można zapisać pliku „" + target.toStdString() + "”: to nie jest zwykły plik.").c_str());
    }
    struct stat st {};
    // lstat checks the entry itself, which must still be a FIFO after the refused write.
    ASSERT_EQ(::lstat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(testsupport::entries(dir.path()), before);
}

TEST_F(ReportPdf, failed_write_leaves_the_earlier_file_untouched)
{
    const QString pdf = dir.filePath("raport.pdf");
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the user's earlier report");
    old.close();

    Report empty;   // nothing to paint: the write fails after the file was opened
    // A Report with no template throws, and the earlier content must still be there afterwards.
    EXPECT_THROW(empty.writePdf(pdf), std::runtime_error);
    EXPECT_EQ(readAll(pdf), "the user's earlier report");

    // A missing folder on the way fails the same way.
    EXPECT_THROW(report.writePdf(dir.filePath("brak/raport.pdf")), std::runtime_error);
    // Neither failure left a file behind: the directory holds only the earlier report and
    // rysunek.jpg.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"raport.pdf", "rysunek.jpg"}));
}
