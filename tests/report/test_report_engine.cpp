// The engine without widgets: reading templates, the variable list, the
// substitution, finding objects and loading pictures.
#include "platform/report/report.h"
#include "reporttestsupport.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace reporttest;
using ::testing::HasSubstr;

namespace {

// Runs f and returns the message of the std::runtime_error it throws, or "(no error)" when it
// returns normally. Any other exception type is not caught and fails the test by itself, so the
// checks below see only messages thrown as runtime_error.
std::string errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

// Writes bytes to path, replacing any file there. ASSERT_TRUE inside a void helper returns only
// from the helper, so a failed open skips the write but the calling test carries on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Switches the process's current directory for the object's lifetime and restores the previous one
// in the destructor, so a test that loads bare names leaves the directory as it found it even when
// an assertion returns early. Each test declares it after its QTemporaryDir, so it is destroyed
// first and the directory is left before it is removed.
class CurrentDir
{
public:
    explicit CurrentDir(const QString& dir) : m_old(QDir::currentPath()) { QDir::setCurrent(dir); }
    ~CurrentDir() { QDir::setCurrent(m_old); }

private:
    QString m_old;
};

}

// --- templates --------------------------------------------------------------

TEST(ReportTemplate, loads_a_bare_name_from_the_current_directory)
{
    QTemporaryDir dir;
    // The template holds one text and Picture3 at known coordinates, so the parsed page size and
    // object rectangle can be compared with the attribute values.
    writeFile(dir.filePath("Raport3.lrf"),
              page(R"(<text name="Memo1" x="10" y="10" w="50" h="6">[PT]</text>)"
                   R"(<picture name="Picture3" x="10" y="20" w="50" h="80"/>)"));
    CurrentDir cd(dir.path());
    Report report;
    // The bare name is resolved against the current directory, and fileName() then reports the
    // absolute path, which is what the check below compares against.
    report.loadFromFile("Raport3.lrf");
    ASSERT_EQ(report.pages().size(), 1u);
    EXPECT_EQ(report.pages()[0].sizeMm(), QSizeF(210, 297));
    EXPECT_EQ(report.fileName(), QDir(dir.path()).filePath("Raport3.lrf"));
    ASSERT_NE(report.findObject("Picture3"), nullptr);
    EXPECT_EQ(report.findObject("Picture3")->rectMm(), QRectF(10, 20, 50, 80));
}

TEST(ReportTemplate, missing_file_throws_naming_the_file)
{
    QTemporaryDir dir;
    CurrentDir cd(dir.path());
    Report report;
    // The message must carry both the engine's wording for a missing template and the full path
    // the bare name was resolved to, which shows the user which folder was searched.
    const std::string msg = errorOf([&] { report.loadFromFile("Raport3.lrf"); });
    EXPECT_THAT(msg, HasSubstr("Nie znaleziono szablonu raportu"));
    EXPECT_THAT(msg, HasSubstr(QDir(dir.path()).filePath("Raport3.lrf").toStdString()));
}

TEST(ReportTemplate, directory_in_place_of_the_file_throws)
{
    QTemporaryDir dir;
    // A directory with the template's name exists, so a plain existence test would pass; the load
    // must still fail with a message naming the file.
    QDir(dir.path()).mkdir("Raport3.lrf");
    CurrentDir cd(dir.path());
    Report report;
    EXPECT_THAT(errorOf([&] { report.loadFromFile("Raport3.lrf"); }), HasSubstr("Raport3.lrf"));
}

TEST(ReportTemplate, broken_templates_throw_a_clear_message)
{
    // Each case pairs a broken template with a fragment its message must contain. Malformed XML
    // only checks the common fragment "wiersz", while checks on the content look for the offending
    // attribute as written, such as x="abc".
    struct Case
    {
        const char* what;
        QByteArray xml;
        const char* expected;
    };
    const Case cases[] = {
        {"empty file", "", "wiersz 1"},
        {"not xml", "Raport3 \x01\x02 binary", "wiersz"},
        {"unclosed element", "<report><page>", "wiersz"},
        {"wrong root", "<raport/>", "oczekiwano <report>"},
        {"no page", "<report></report>", "żadnej strony"},
        {"unknown object", page("<table name=\"T\"/>"), "nieznany obiekt <table>"},
        {"element inside text", page("<text name=\"M\">a<b>x</b></text>"), "wiersz"},
        {"element inside picture", page("<picture name=\"P\"><text/></picture>"), "nie może zawierać"},
        {"number not a number", page("<text name=\"M\" x=\"abc\"/>"), "x=\"abc\""},
        {"negative size", page("<frame name=\"F\" w=\"-5\"/>"), "w=\"-5\""},
        {"infinite position", page("<line name=\"L\" y=\"inf\"/>"), "y=\"inf\""},
        {"huge font", page("<text name=\"M\" size=\"100000\"/>"), "size"},
        {"bad colour", page("<frame name=\"F\" fill=\"notacolour\"/>"), "nie jest kolorem"},
        {"bad flag", page("<text name=\"M\" bold=\"maybe\"/>"), "bold"},
        {"bad alignment", page("<text name=\"M\" align=\"middle\"/>"), "align"},
        {"tiny page", "<report><page width=\"1\" height=\"297\"/></report>", "width"},
        {"flow of three numbers", "<report><page flow=\"15 20 180\"/></report>", "flow=\"15 20 180\""},
        {"flow off the page", "<report><page flow=\"15 20 180 290\"/></report>", "flow"},
        {"flow not numbers", "<report><page flow=\"a b c d\"/></report>", "flow"},
        {"trailing element", "<report><page/></report><page/>", "wiersz"},
        {"undeclared entity", page("<text name=\"M\">&foo;</text>"), "wiersz"},
        {"unsupported encoding", "<?xml version=\"1.0\" encoding=\"X-UNKNOWN\"?><report/>", "wiersz"},
    };
    // Every case must throw, carry the common prefix "Szablon raportu" and its own fragment, and
    // leave the fresh Report with no pages, so nothing of a partly read template is kept.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Report report;
        const std::string msg = errorOf([&] { report.loadFromData(c.xml); });
        EXPECT_THAT(msg, HasSubstr("Szablon raportu"));
        EXPECT_THAT(msg, HasSubstr(c.expected));
        EXPECT_TRUE(report.pages().empty());
    }
}

TEST(ReportTemplate, external_entities_are_never_read)
{
    QTemporaryDir dir;
    const QString secret = dir.filePath("secret.txt");
    writeFile(secret, "TOP-SECRET-CONTENT");
    // The DTD declares an external entity pointing at a file the test has just written. The load
    // must fail on the DTD, and the message must not contain the file's contents, which would show
    // that the entity had been resolved.
    const QByteArray xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE report [<!ENTITY xxe SYSTEM \"file://"
                           + secret.toUtf8() + "\">]>\n"
                           + "<report><page><text name=\"M\">&xxe;</text></page></report>";
    Report report;
    const std::string msg = errorOf([&] { report.loadFromData(xml); });
    EXPECT_THAT(msg, HasSubstr("DTD"));
    EXPECT_THAT(msg, ::testing::Not(HasSubstr("TOP-SECRET")));
    EXPECT_TRUE(report.pages().empty());
}

TEST(ReportTemplate, internal_entity_bombs_are_refused)
{
    // Entity b expands to six copies of a's ten characters, only 60 in all, yet the load must
    // still fail naming the DTD: the test expects an internal DTD to be refused whatever its size.
    const QByteArray xml = "<!DOCTYPE report [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>"
                           "<report><page><text name=\"M\">&b;</text></page></report>";
    Report report;
    EXPECT_THAT(errorOf([&] { report.loadFromData(xml); }), HasSubstr("DTD"));
}

// The second load throws on unclosed XML, and Picture3 from the first load must still be found: a
// failed load does not touch the template already in place.
TEST(ReportTemplate, failed_load_keeps_the_template_loaded_before)
{
    Report report;
    report.loadFromData(page(R"(<picture name="Picture3" w="10" h="10"/>)"));
    EXPECT_THROW(report.loadFromData("<report>"), std::runtime_error);
    EXPECT_NE(report.findObject("Picture3"), nullptr);
}

// A successful second load replaces the first template's objects instead of adding to them.
TEST(ReportTemplate, a_new_template_replaces_the_old_one)
{
    Report report;
    report.loadFromData(page(R"(<picture name="Old" w="10" h="10"/>)"));
    report.loadFromData(page(R"(<picture name="New" w="10" h="10"/>)"));
    EXPECT_EQ(report.findObject("Old"), nullptr);
    EXPECT_NE(report.findObject("New"), nullptr);
}

TEST(ReportTemplate, reads_the_text_object_with_its_style)
{
    Report report;
    // Every attribute of the text element is set to a value other than its default. The body has
    // leading and trailing blanks, which text() must return trimmed.
    report.loadFromData(page(
        R"(<text name="Memo1" x="15" y="20.5" w="100" h="8" size="14" bold="1" italic="true" )"
        R"(align="right" valign="top" color="#ff0000" fill="#eeeeee" border="0.3" wrap="0" minsize="7" )"
        R"(continued="Ciąg dalszy:" repeat="1">)"
        "  Wysokość [Hc] m  </text>"));
    auto* text = dynamic_cast<TextView*>(report.findObject("Memo1"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("Wysokość [Hc] m"));
    EXPECT_EQ(text->rectMm(), QRectF(15, 20.5, 100, 8));
    EXPECT_DOUBLE_EQ(text->style().pointSize, 14.0);
    EXPECT_TRUE(text->style().bold);
    EXPECT_TRUE(text->style().italic);
    EXPECT_FALSE(text->style().wrap);
    EXPECT_DOUBLE_EQ(text->style().minPointSize, 7.0);
    EXPECT_EQ(text->style().continuedHeading, QStringLiteral("Ciąg dalszy:"));
    EXPECT_TRUE(text->repeated());
    // align and valign are combined into one set of Qt alignment flags.
    EXPECT_EQ(text->style().alignment, Qt::AlignRight | Qt::AlignTop);
    EXPECT_EQ(text->style().color, QColor(255, 0, 0));
    EXPECT_EQ(text->style().fill, QColor(0xee, 0xee, 0xee));
}

// Any byte string either loads or throws std::runtime_error; nothing else.
TEST(ReportTemplate, survives_mutated_templates)
{
    // The mutations start from the real template, so most rounds stay close to valid XML and get
    // far into the parser. The fixed seed makes each run try the same 400 templates, so a failure
    // can be reproduced.
    QFile f(sourceFile("resources/Raport3.lrf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray original = f.readAll();
    QRandomGenerator rng(20240611);
    for (int round = 0; round < 400; ++round) {
        QByteArray xml = original;
        // Between 1 and 8 edits a round.
        const int edits = 1 + rng.bounded(8);
        for (int e = 0; e < edits; ++e) {
            // The position is taken within the current size, because earlier edits in the same
            // round may have shortened or lengthened the data.
            const auto pos = rng.bounded(static_cast<int>(xml.size()));
            // Case 0 overwrites one byte with a random value, case 1 removes up to 39 bytes at
            // pos, and the default copies up to 59 bytes from a random place in the data and
            // inserts them at pos.
            switch (rng.bounded(3)) {
            case 0:
                xml[pos] = static_cast<char>(rng.bounded(256));
                break;
            case 1:
                xml.remove(pos, rng.bounded(40));
                break;
            default:
                xml.insert(pos, xml.mid(rng.bounded(static_cast<int>(xml.size())), rng.bounded(60)));
            }
        }
        Report report;
        // Only runtime_error is caught. Any other exception escapes and fails the test, and a
        // crash ends the run.
        try {
            report.loadFromData(xml);
        } catch (const std::runtime_error&) {
        }
    }
}

// --- variables ---------------------------------------------------------------

TEST(ReportVariables, new_names_are_appended_and_existing_ones_overwritten)
{
    Report report;
    // Setting wysSt a second time keeps its first place in variableNames() and only replaces its
    // value. An empty value still registers the name, and an unknown name reads back as empty.
    report.setVariable("wysSt", "(PT-DK-Z)");
    report.setVariable("_inwest_", "");
    report.setVariable("PT", "0,00");
    report.setVariable("wysSt", "(PT-DS-Z-K)");
    EXPECT_EQ(report.variableNames(), (QStringList{"wysSt", "_inwest_", "PT"}));
    EXPECT_EQ(report.variable("wysSt"), "(PT-DS-Z-K)");
    EXPECT_EQ(report.variable("_inwest_"), "");
    EXPECT_EQ(report.variable("unknown"), "");
}

TEST(ReportVariables, the_list_survives_loading_a_template)
{
    Report report;
    // The variables belong to the Report, not to its template, so loading a template after setting
    // a variable keeps it.
    report.setVariable("PT", "1,00");
    report.loadFromData(page(""));
    EXPECT_EQ(report.variable("PT"), "1,00");
}

TEST(ReportVariables, substitution_is_plain_text_in_one_pass)
{
    // Substitution replaces [name] only when the name is exactly a set variable: case matters and
    // non-ASCII letters are allowed. Unknown or unclosed brackets stay as written, values go in
    // verbatim without escaping, and inserted text is not scanned again, so "[_inwest_]" gives the
    // literal "[Dz]". In "[[Dz]]" the first bracket opens no known name, the inner [Dz] matches,
    // and the outer pair is left: "[900,0]".
    Report report;
    report.setVariable("Dz", "900,0");
    report.setVariable("_inwest_", "[Dz]");
    report.setVariable("html", "<b>x</b> & <i>");
    report.setVariable("empty", "");
    report.setVariable("Średnica", "800");
    struct Case
    {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"[Dz] mm", "900,0 mm"},
        {"[_inwest_]", "[Dz]"},
        {"[html]", "<b>x</b> & <i>"},
        {"a[empty]b", "ab"},
        {"[Dz][Dz]", "900,0900,0"},
        {"Siła [kN]", "Siła [kN]"},
        {"[m n.p.m.]", "[m n.p.m.]"},
        {"[]", "[]"},
        {"[Dz", "[Dz"},
        {"[[Dz]]", "[900,0]"},
        {"[dz]", "[dz]"},
        {"[Średnica] mm", "800 mm"},
        {"kąt [°]", "kąt [°]"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(report.substitute(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected));
    }
}

// --- objects -----------------------------------------------------------------

TEST(ReportObjects, find_returns_the_first_of_the_name_pages_in_order)
{
    Report report;
    // Both pages hold an object named "Same". findObject must return the one on page 1 (x = 1),
    // which is the very object stored at index 1 of that page. Lookups are exact and
    // case-sensitive, and the empty name finds nothing.
    report.loadFromData(
        "<report>"
        "<page name=\"P1\"><frame name=\"Frame1\"/><text name=\"Same\" x=\"1\"/></page>"
        "<page name=\"P2\"><picture name=\"Picture3\"/><text name=\"Same\" x=\"2\"/></page>"
        "</report>");
    ASSERT_EQ(report.pages().size(), 2u);
    ReportObject* same = report.findObject("Same");
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->rectMm().x(), 1.0);
    EXPECT_EQ(same, report.pages()[0].objects()[1].get());
    ASSERT_NE(report.findObject("Picture3"), nullptr);
    EXPECT_EQ(report.findObject("Picture3")->kind(), ReportObject::Kind::Picture);
    EXPECT_EQ(report.findObject("Picture4"), nullptr);
    EXPECT_EQ(report.findObject("picture3"), nullptr);
    EXPECT_EQ(report.findObject(""), nullptr);
}

TEST(ReportObjects, picture_lookup_fails_clearly_for_a_missing_or_wrong_object)
{
    Report report;
    // picture() throws instead of returning null. An object of that name that is not a picture
    // gets one message, and a name with no object gets another; both quote the name.
    report.loadFromData(page(R"(<text name="Picture3"/>)"));
    EXPECT_THAT(errorOf([&] { report.picture("Picture3"); }), HasSubstr("„Picture3” szablonu raportu"));
    EXPECT_THAT(errorOf([&] { report.picture("Picture3"); }), HasSubstr("nie jest obrazem"));
    EXPECT_THAT(errorOf([&] { report.picture("Obraz"); }), HasSubstr("nie zawiera obiektu „Obraz”"));
}

TEST(ReportObjects, picture_loads_by_its_extension_and_fails_clearly)
{
    // Each file covers one failure path: a missing file, bytes that are not an image, an empty
    // file, a name without an extension, and a directory with an image extension. RYSUNEK.JPG
    // checks that the extension matches regardless of case.
    QTemporaryDir dir;
    ASSERT_TRUE(drawing().save(dir.filePath("rysunek.jpg")));
    ASSERT_TRUE(drawing().save(dir.filePath("RYSUNEK.JPG"), "JPG"));
    writeFile(dir.filePath("tekst.jpg"), "this is not a picture");
    writeFile(dir.filePath("pusty.jpg"), "");
    writeFile(dir.filePath("rysunek"), "no extension");
    QDir(dir.path()).mkdir("katalog.jpg");
    CurrentDir cd(dir.path());

    // The PictureView is built on its own, with no template, to test loading alone.
    PictureView picture("Picture3", QRectF(0, 0, 50, 80));
    picture.loadPicture("rysunek.jpg");
    EXPECT_EQ(picture.picture().size(), QSize(359, 591));
    picture.loadPicture("RYSUNEK.JPG");
    EXPECT_EQ(picture.picture().size(), QSize(359, 591));

    struct Case
    {
        const char* file;
        const char* expected;
    };
    const Case cases[] = {
        {"brak.jpg", "Nie znaleziono pliku obrazu"},
        {"tekst.jpg", "Nie można wczytać obrazu"},
        {"pusty.jpg", "Nie można wczytać obrazu"},
        {"rysunek", "nieznany format"},
        {"katalog.jpg", "Nie można wczytać obrazu"},
    };
    // Each message must carry the absolute path resolved from the bare name, and the failed load
    // must leave the 359 x 591 drawing loaded earlier in place.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string msg = errorOf([&] { picture.loadPicture(c.file); });
        EXPECT_THAT(msg, HasSubstr(c.expected));
        EXPECT_THAT(msg, HasSubstr(QDir(dir.path()).filePath(c.file).toStdString()));
        // A failed load keeps the picture loaded before.
        EXPECT_EQ(picture.picture().size(), QSize(359, 591));
    }
}

TEST(ReportObjects, picture_from_contents_in_hand_reads_no_file_and_fails_as_a_file_would)
{
    QTemporaryDir dir;
    // A real file of the same name exists with unreadable contents, so a successful load from
    // bytes in hand shows that those bytes were used and the file was not read.
    writeFile(dir.filePath("rysunek.jpg"), "another program's file");
    CurrentDir cd(dir.path());
    const auto encoded = [](const char* format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(drawing().save(&buffer, format));
        return bytes;
    };
    const QByteArray jpeg = encoded("JPG");
    const QByteArray png = encoded("PNG");

    PictureView picture("Picture3", QRectF(0, 0, 50, 80));
    picture.loadPicture("rysunek.jpg", jpeg);
    // The result is compared with QImage::fromData on the same bytes, not with drawing(), because
    // JPEG encoding loses detail.
    EXPECT_TRUE(picture.picture() == QImage::fromData(jpeg, "JPG"));

    struct Case
    {
        const char* file;
        QByteArray contents;
        const char* expected;
    };
    // The format comes from the name's extension, so PNG bytes under a .jpg name fail as a JPEG
    // would. Each message still names the resolved path, although no file is read, and the earlier
    // JPEG stays loaded.
    const Case cases[] = {
        {"rysunek.jpg", "this is not a picture", "Nie można wczytać obrazu"},
        {"rysunek.jpg", QByteArray(), "Nie można wczytać obrazu"},
        {"rysunek.jpg", png, "Nie można wczytać obrazu"},   // the extension decides, not the contents
        {"rysunek", jpeg, "nieznany format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string msg = errorOf([&] { picture.loadPicture(c.file, c.contents); });
        EXPECT_THAT(msg, HasSubstr(c.expected));
        EXPECT_THAT(msg, HasSubstr(QDir(dir.path()).filePath(c.file).toStdString()));
        EXPECT_TRUE(picture.picture() == QImage::fromData(jpeg, "JPG"));
    }
}

// --- the program's template ----------------------------------------------------

TEST(ProgramTemplate, shows_every_window_variable_and_holds_picture3)
{
    Report report;
    report.loadFromFile(sourceFile("resources/Raport3.lrf"));
    ASSERT_EQ(report.pages().size(), 1u);
    EXPECT_EQ(report.pages()[0].pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(report.pages()[0].pageLayout().orientation(), QPageLayout::Portrait);

    // All texts of the page are joined with newlines, so one search finds a placeholder in any
    // object.
    QString allText;
    for (const auto& object : report.pages()[0].objects())
        if (auto* text = dynamic_cast<const TextView*>(object.get()))
            allText += text->text() + u'\n';
    for (const auto& [name, value] : windowVariables()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(allText.contains(u'[' + name + u']'));
    }
    // Any variable added to or dropped from windowVariables() changes this count and fails here,
    // so the list and this test change together.
    EXPECT_EQ(windowVariables().size(), 26u);
    EXPECT_GT(report.picture("Picture3").rectMm().width(), 40.0);
}
