/*
 * Tests a translator that reads gettext PO catalogues and answers Qt's translation requests.
 * PoTranslator::parse turns PO bytes into a Catalogue, whose lookup takes a context and a source
 * text. PoTranslator::load reads a file into a translator, and that translator is what
 * QCoreApplication consults once it is installed. Parameterised cases check how the parser handles
 * strings, escapes, line ends, contexts, plurals, fuzzy, obsolete and broken entries, and
 * robustness tests feed it noise and a large catalogue. Later tests check refused loads, the
 * project's catalogues under gettext's msgfmt, and Qt dialogs with the Polish catalogue installed.
 */
#include "platform/i18n/potranslator.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The path is fixed at build time from VV_SOURCE_DIR. The load tests and all toolkit tests read
// this one Polish catalogue.
const QString kCatalogue = QStringLiteral(VV_SOURCE_DIR "/resources/Lang/lclstrconsts.pl.po");

// Parses the whole PO text on every call. Both keys are decoded as UTF-8, so the Polish literals
// in the cases compare as text rather than as Latin-1 bytes.
QString lookup(const QByteArray& po, const char* context, const char* source)
{
    return PoTranslator::parse(po).lookup(QString::fromUtf8(context), QString::fromUtf8(source));
}

// Installs a translator for the lifetime of one test: the tests share one
// application object.
class InstalledCatalogue
{
public:
    // The translator is installed even when the load fails. Callers must assert on loaded, or a
    // failing test would only show untranslated text.
    explicit InstalledCatalogue(const QString& path)
    {
        loaded = translator.load(path);
        QCoreApplication::installTranslator(&translator);
    }
    // The destructor body runs before the member is destroyed, so Qt never holds a pointer to a
    // dead translator. Removing it here keeps the next test from seeing this catalogue.
    ~InstalledCatalogue() { QCoreApplication::removeTranslator(&translator); }
    PoTranslator translator;
    bool loaded = false;
};

// This is a header entry with an empty msgid. Its Plural-Forms line declares three Polish forms.
// The header case shows that its msgstr is never returned for an empty source.
const QByteArray kPolishHeader = R"po(msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
"Language: pl\n"
"Plural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n"

)po";

// ------------------------------------------------------------- the parser

struct ParseCase
{
    const char* name;
    QByteArray po;
    const char* context;
    const char* source;
    // A null expectation means lookup must return a null QString. An empty but non-null string
    // would fail the isNull check.
    const char* expected; // nullptr: no translation
};

// gtest prints the case name through this overload instead of dumping the raw PO bytes when a case
// fails.
void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.name;
}

class PoParse : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(PoParse, finds_the_translation_the_catalogue_gives)
{
    const ParseCase& c = GetParam();
    const QString got = lookup(c.po, c.context, c.source);
    if (c.expected) {
        EXPECT_EQ(got, QString::fromUtf8(c.expected));
    } else {
        EXPECT_TRUE(got.isNull()) << got.toStdString();
    }
}

// Holds two contexts plus a context-less entry for the same source. A matching context wins, any
// other context falls back to the context-less entry, and a source with no entry at all gets
// nothing.
const QByteArray kContexts = R"po(msgctxt "A"
msgid "Open"
msgstr "Otwórz A"

msgctxt "B"
msgid "Open"
msgstr "Otwórz B"

msgid "Open"
msgstr "Otwórz"

msgid "Close"
msgstr "Zamknij"
)po";

// A plural entry under the Polish header. The matching case expects lookup to yield msgstr[0], "%n
// plik".
const QByteArray kPlural = kPolishHeader + R"po(msgid "%n file"
msgid_plural "%n files"
msgstr[0] "%n plik"
msgstr[1] "%n pliki"
msgstr[2] "%n plików"
)po";

// Fuzzy appears once alone and once after c-format, with a reference comment above it. The last
// entry checks that the skip ends with its entry, and that an extracted "#." comment is not read
// as a flag.
const QByteArray kFuzzy = R"po(#, fuzzy
msgid "Guess"
msgstr "Zgadnij"

#: file.cpp:12
#, c-format, fuzzy
msgid "Guess %d"
msgstr "Zgadnij %d"

#. a translator's note
msgid "Sure"
msgstr "Pewne"
)po";

// Both an empty msgstr and a plural with one empty form count as untranslated, even though
// msgstr[0] has text.
const QByteArray kEmpty = R"po(msgid "Untranslated"
msgstr ""

msgid "%n half"
msgid_plural "%n halves"
msgstr[0] "%n połowa"
msgstr[1] ""
)po";

// The strings are split over continuation lines that start with an empty string. The CR and CRLF
// cases reuse this by replacing real newline bytes only, so the escaped \n inside the strings
// stays, and the expected text has exactly one newline.
const QByteArray kLf = "msgctxt \"Ctx\"\nmsgid \"\"\n\"Line one\\n\"\n\"line two\"\nmsgstr \"\"\n\"Wiersz \"\n\"pierwszy\\nwiersz drugi\"\n";

// The name generator returns param.name, so each case name must be a valid gtest identifier made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PoParse,
    ::testing::Values(
        ParseCase{"multi_line_strings_are_joined", kLf, "Ctx", "Line one\nline two",
                  "Wiersz pierwszy\nwiersz drugi"},
        ParseCase{"crlf_and_bom_read_as_lf",
                  "\xEF\xBB\xBF" + QByteArray(kLf).replace("\n", "\r\n"), "Ctx", "Line one\nline two",
                  "Wiersz pierwszy\nwiersz drugi"},
        ParseCase{"cr_alone_ends_lines_too", QByteArray(kLf).replace("\n", "\r"), "Ctx",
                  "Line one\nline two", "Wiersz pierwszy\nwiersz drugi"},
        ParseCase{"escapes_are_decoded",
                  R"po(msgid "a\tb\"c\\d\re\n"
msgstr "\101\x42\x43 \"ok\" \\ \t|\n")po",
                  "any", "a\tb\"c\\d\re\n", "ABC \"ok\" \\ \t|\n"},
        ParseCase{"utf8_text_survives", "msgid \"Yes\"\nmsgstr \"Zażółć gęślą jaźń\"\n", "X", "Yes",
                  "Zażółć gęślą jaźń"},
        ParseCase{"context_selects_its_own_entry", kContexts, "B", "Open", "Otwórz B"},
        ParseCase{"entry_without_context_answers_other_contexts", kContexts, "C", "Open", "Otwórz"},
        ParseCase{"entry_without_context_answers_any_context", kContexts, "Whatever", "Close", "Zamknij"},
        ParseCase{"unknown_source_has_no_translation", kContexts, "A", "Save", nullptr},
        ParseCase{"plural_entry_reads_as_its_first_form", kPlural, "x", "%n file", "%n plik"},
        ParseCase{"fuzzy_entry_is_skipped", kFuzzy, "x", "Guess", nullptr},
        ParseCase{"fuzzy_among_other_flags_is_skipped", kFuzzy, "x", "Guess %d", nullptr},
        ParseCase{"entry_after_fuzzy_is_used", kFuzzy, "x", "Sure", "Pewne"},
        ParseCase{"empty_msgstr_is_no_translation", kEmpty, "x", "Untranslated", nullptr},
        ParseCase{"plural_with_an_empty_form_is_no_translation", kEmpty, "x", "%n half", nullptr},
        ParseCase{"header_is_not_a_translation", kPolishHeader, "", "", nullptr},
        ParseCase{"translation_of_a_byte_order_mark_alone_is_no_translation",
                  "msgid \"Tab\"\nmsgstr \"\xEF\xBB\xBF\"\n", "x", "Tab", nullptr},
        ParseCase{"entries_need_no_blank_line_between",
                  "msgid \"a\"\nmsgstr \"A\"\nmsgid \"b\"\nmsgstr \"B\"\n", "x", "b", "B"},
        ParseCase{"obsolete_entries_are_ignored", "#~ msgid \"Old\"\n#~ msgstr \"Stare\"\n", "x", "Old",
                  nullptr},
        ParseCase{"last_line_without_newline_counts", "msgid \"a\"\nmsgstr \"A\"", "x", "a", "A"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each broken entry sits between two good ones: the broken one is dropped,
// the good ones survive.
struct BrokenCase
{
    const char* name;
    QByteArray broken;
    const char* brokenSource; // nullptr when the broken text has none to ask for
};

void PrintTo(const BrokenCase& c, std::ostream* os)
{
    *os << c.name;
}

class PoBroken : public ::testing::TestWithParam<BrokenCase>
{
};

TEST_P(PoBroken, skips_the_broken_entry_and_keeps_its_neighbours)
{
    const BrokenCase& c = GetParam();
    // The broken text sits between a good entry and another good entry, separated by blank lines.
    // Both neighbours must still translate.
    const QByteArray po = "msgid \"before\"\nmsgstr \"przed\"\n\n" + c.broken + "\n\nmsgid \"after\"\nmsgstr \"po\"\n";
    const PoTranslator::Catalogue cat = PoTranslator::parse(po);
    EXPECT_EQ(cat.lookup("x", "before"), "przed");
    EXPECT_EQ(cat.lookup("x", "after"), "po");
    // The cases with a null brokenSource are a lone msgstr and a floating continuation line, which
    // give no msgid to ask for.
    if (c.brokenSource) {
        EXPECT_TRUE(cat.lookup("x", QString::fromUtf8(c.brokenSource)).isNull());
    }
}

// The NUL case is built by concatenating QByteArray pieces. A single C string literal would be cut
// off at the '\0' when it became a QByteArray.
INSTANTIATE_TEST_SUITE_P(
    Cases, PoBroken,
    ::testing::Values(
        BrokenCase{"truncated_msgid_quote", "msgid \"cut\nmsgstr \"ucięte\"", "cut"},
        BrokenCase{"truncated_msgstr_quote", "msgid \"cut\"\nmsgstr \"ucięte", "cut"},
        BrokenCase{"truncated_continuation", "msgid \"cut\"\nmsgstr \"\"\n\"uci", "cut"},
        BrokenCase{"msgstr_without_msgid", "msgstr \"sierota\"", nullptr},
        BrokenCase{"msgid_without_msgstr", "msgid \"alone\"", "alone"},
        BrokenCase{"text_after_closing_quote", "msgid \"tail\" junk\nmsgstr \"ogon\"", "tail"},
        BrokenCase{"unknown_escape", "msgid \"esc\"\nmsgstr \"z\\q\"", "esc"},
        BrokenCase{"unknown_keyword", "msgid \"kw\"\nmsgtxt \"słowo\"", "kw"},
        BrokenCase{"continuation_before_any_keyword", "\"floating\"\nmsgstr \"x\"", nullptr},
        BrokenCase{"plural_index_gap", "msgid \"gap\"\nmsgid_plural \"gaps\"\nmsgstr[0] \"a\"\nmsgstr[2] \"c\"",
                   "gap"},
        BrokenCase{"plural_index_not_a_number", "msgid \"idx\"\nmsgid_plural \"idxs\"\nmsgstr[x] \"a\"", "idx"},
        BrokenCase{"plural_index_unclosed", "msgid \"idx\"\nmsgid_plural \"idxs\"\nmsgstr[0 \"a\"", "idx"},
        BrokenCase{"msgstr_twice", "msgid \"twice\"\nmsgstr \"raz\"\nmsgstr \"dwa\"", "twice"},
        BrokenCase{"lone_backslash_at_end", "msgid \"bs\"\nmsgstr \"a\\", "bs"},
        BrokenCase{"hex_escape_without_digits", "msgid \"hex\"\nmsgstr \"\\xZZ\"", "hex"},
        BrokenCase{"nul_byte_in_keyword", QByteArray("msgid \"nul\"\nmsg") + '\0' + QByteArray("str \"x\""), "nul"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PoParseRobustness, survives_random_bytes_and_po_like_noise)
{
    // The fixed seed makes every run draw the same 400 inputs, so a failing round can be repeated.
    std::mt19937 rng(20240601);
    // The alphabet mixes PO keyword letters, brackets, digits, quotes, backslash, CR, LF, comment
    // and flag characters, a UTF-8 pair and an invalid byte. Noise drawn from it often looks like
    // a half-formed entry.
    const QByteArray alphabet = "msgidctxr_plural[]0123\"\\ \n\r#,~fuzzy\xC4\x85\xFF\t";
    for (int round = 0; round < 400; ++round) {
        QByteArray data;
        const int size = int(rng() % 2000);
        // Even rounds use raw random bytes and odd rounds use the PO-like alphabet, so each style
        // gets 200 rounds.
        const bool binary = round % 2 == 0;
        for (int i = 0; i < size; ++i)
            data.append(binary ? char(rng() % 256) : alphabet[int(rng() % alphabet.size())]);
        const QByteArray po = data + "\n\nmsgid \"ok\"\nmsgstr \"tak\"\n";
        const PoTranslator::Catalogue cat = PoTranslator::parse(po);
        // The parser must never store an empty translation, however the noise ends.
        for (const QString& translation : cat.withContext)
            ASSERT_FALSE(translation.isEmpty());
        // The garbage may have opened an entry; the good one after the blank line still counts.
        ASSERT_EQ(cat.lookup("x", "ok"), "tak") << "round " << round;
    }
}

// 20000 entries with context "C" must give exactly 20000 context entries. That means none is lost
// and the header is not stored among them.
TEST(PoParseRobustness, reads_a_large_catalogue)
{
    QByteArray po = kPolishHeader;
    for (int i = 0; i < 20000; ++i)
        po += "msgctxt \"C\"\nmsgid \"m" + QByteArray::number(i) + "\"\nmsgstr \"t" + QByteArray::number(i) + "\"\n\n";
    const PoTranslator::Catalogue cat = PoTranslator::parse(po);
    EXPECT_EQ(cat.withContext.size(), 20000);
    EXPECT_EQ(cat.lookup("C", "m19999"), "t19999");
}

// ------------------------------------------------------------ the translator

TEST(PoTranslatorLoad, refuses_missing_files_and_folders_silently)
{
    // Both a missing path and a directory return false and leave the translator empty. The test
    // name adds that neither case produces output.
    QTemporaryDir dir;
    PoTranslator t;
    EXPECT_FALSE(t.load(dir.filePath("missing.po")));
    EXPECT_FALSE(t.load(dir.path()));
    EXPECT_TRUE(t.isEmpty());
}

TEST(PoTranslatorLoad, skips_what_is_no_regular_file_or_too_large_without_blocking)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("Lang"));
    const QString lang = dir.filePath("Lang/");
    const QByteArray good = kPolishHeader + "msgid \"Yes\"\nmsgstr \"Tak\"\n\n";
    // A real catalogue padded with zeros (sparse: no disk used) to a size.
    const auto padded = [&](const QString& name, qint64 size) {
        QFile f(lang + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(good);
        EXPECT_TRUE(f.resize(size));
        return f.fileName();
    };
    // The FIFO carries a real catalogue name. Opening it for reading would wait for a writer.
    const QString fifo = lang + "LR_Const.pl.po";   // no writer ever comes
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString device = lang + "zero.pl.po";
    // The symlink to /dev/zero gives an endless source that a plain read-all would never finish.
    ASSERT_TRUE(QFile::link("/dev/zero", device));

    // At exactly maxFileSize the file loads, and one byte more is refused, so the cap is
    // inclusive.
    const struct
    {
        QString path;
        bool loads;
    } rows[] = {
        {fifo, false},
        {device, false},
        {padded("lclstrconsts.pl.po", PoTranslator::maxFileSize + 1), false},
        {padded("at_the_cap.pl.po", PoTranslator::maxFileSize), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path.toStdString());
        PoTranslator t;
        // The load runs on its own thread, so a load that blocks shows up as a timeout instead of
        // hanging the whole suite.
        auto loading = std::async(std::launch::async, [&] { return t.load(row.path); });
        if (loading.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            ADD_FAILURE() << "the load blocks";
            // A writer comes and goes, so that a blocked open of the FIFO returns.
            const int fd = ::open(QFile::encodeName(row.path).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
        // get() waits for the thread. In the blocking case, the short-lived writer above has by
        // then released the open.
        EXPECT_EQ(loading.get(), row.loads);
        // "Yes" has no context in the padded catalogue, so any context finds "Tak". A refused load
        // must translate to a string equal to empty.
        EXPECT_EQ(t.translate("Any", "Yes"), row.loads ? "Tak" : "");
    }
}

// A failed load clears the earlier catalogue instead of keeping it. The translator is then empty,
// not stale.
TEST(PoTranslatorLoad, failed_load_drops_the_previous_catalogue)
{
    PoTranslator t;
    ASSERT_TRUE(t.load(kCatalogue));
    ASSERT_FALSE(t.isEmpty());
    EXPECT_FALSE(t.load(QStringLiteral("/nonexistent/lclstrconsts.pl.po")));
    EXPECT_TRUE(t.isEmpty());
}

// The junk contains NULs, a stray quote, keywords and invalid UTF-8. Load returns true because the
// file was read, even though no entry survives.
TEST(PoTranslatorLoad, a_garbage_file_loads_empty)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("junk.po"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(3, '\0') + "\x01\"msgstr\xff\xfe\n\"");
    f.close();
    PoTranslator t;
    EXPECT_TRUE(t.load(f.fileName()));
    EXPECT_TRUE(t.isEmpty());
}

TEST(PoTranslatorTranslate, answers_qt_through_the_installed_translator)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("t.po"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kPolishHeader + R"po(msgctxt "Ctx"
msgid "Type"
msgstr "Typ"

msgctxt "Ctx|kind of file"
msgid "Type"
msgstr "Rodzaj"

msgid "Anywhere"
msgstr "Wszędzie"

msgctxt "Ctx"
msgid "%n file(s)"
msgid_plural "%n file(s)"
msgstr[0] "%n plik"
msgstr[1] "%n pliki"
msgstr[2] "%n plików"
)po");
    f.close();
    InstalledCatalogue installed(f.fileName());
    ASSERT_TRUE(installed.loaded);
    // Qt's disambiguation "kind of file" is matched against the entry whose context is "Ctx|kind
    // of file".
    EXPECT_EQ(QCoreApplication::translate("Ctx", "Type"), "Typ");
    EXPECT_EQ(QCoreApplication::translate("Ctx", "Type", "kind of file"), "Rodzaj");
    // An unknown disambiguation falls back to the plain "Ctx" entry.
    EXPECT_EQ(QCoreApplication::translate("Ctx", "Type", "other note"), "Typ");
    EXPECT_EQ(QCoreApplication::translate("Other", "Anywhere"), "Wszędzie");
    // There is no entry for "Type" in "Other" and no context-less one either, so Qt returns the
    // source text.
    EXPECT_EQ(QCoreApplication::translate("Other", "Type"), "Type");
    // A plural entry gives its first form whatever the count; Qt fills in %n.
    EXPECT_EQ(QCoreApplication::translate("Ctx", "%n file(s)", nullptr, 1), "1 plik");
    // A count of 3 would need the form "pliki", yet the first form comes back. This shows the
    // Plural-Forms formula is not applied.
    EXPECT_EQ(QCoreApplication::translate("Ctx", "%n file(s)", nullptr, 3), "3 plik");
}

// -------------------------------------------------- the toolkit catalogue

TEST(ProgramCatalogues, compile_with_gettext_without_a_warning)
{
    // The test is skipped rather than failed when gettext is not installed.
    const QString msgfmt = QStandardPaths::findExecutable("msgfmt");
    if (msgfmt.isEmpty())
        GTEST_SKIP() << "gettext's msgfmt is not installed";
    for (const char* name : {"LR_Const.pl.po", "lclstrconsts.pl.po"}) {
        SCOPED_TRACE(name);
        QProcess p;
        // --check validates format and header, and --check-accelerators=& compares & markers
        // between source and translation. Output goes to /dev/null; --verbose makes msgfmt write
        // its statistics line to stderr.
        p.start(msgfmt, {"--check", "--check-accelerators=&", "--verbose", "-o", "/dev/null",
                         QStringLiteral(VV_SOURCE_DIR "/resources/Lang/") + QLatin1String(name)});
        // A 60-second limit keeps a stuck msgfmt from stalling the suite.
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString report = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), 0) << report.toStdString();
        // Only the count: no warning, nothing fuzzy or untranslated.
        EXPECT_TRUE(QRegularExpression("^\\d+ translated messages\\.\\n$").match(report).hasMatch())
            << report.toStdString();
    }
}

// Checks four rules for every entry: the same placeholders, the same number of newlines, & present
// in both or neither, and matching trailing spaces.
TEST(ToolkitCatalogue, keeps_placeholders_line_breaks_and_accelerators_of_every_text)
{
    PoTranslator t;
    ASSERT_TRUE(t.load(kCatalogue));
    const auto& cat = t.catalogue();
    // At least 150 context entries must be read, so a truncated or unparsed catalogue fails here.
    EXPECT_GE(cat.withContext.size(), 150);
    EXPECT_TRUE(cat.withoutContext.isEmpty()) << "every toolkit text belongs to a context";
    static const QRegularExpression placeholder(QStringLiteral("%[1-9n]"));
    // The placeholders are collected and sorted, so a translation may reorder them. For example,
    // "%2 z %1" and "%1 of %2" both give ["%1","%2"].
    const auto sorted = [](const QString& s) {
        QStringList found;
        for (const auto& m : placeholder.globalMatch(s))
            found.append(m.captured());
        found.sort();
        return found;
    };
    for (auto it = cat.withContext.cbegin(); it != cat.withContext.cend(); ++it) {
        // Catalogue keys are pairs of context and source text.
        const QString& source = it.key().second;
        const QString& translation = it.value();
        SCOPED_TRACE((it.key().first + " / " + source).toStdString());
        EXPECT_EQ(sorted(translation), sorted(source));
        EXPECT_EQ(translation.count(u'\n'), source.count(u'\n'));
        EXPECT_EQ(translation.contains(u'&'), source.contains(u'&'));
        EXPECT_EQ(translation.endsWith(u' '), source.endsWith(u' '));
    }
}

TEST(ToolkitCatalogue, gives_the_error_dialog_lines_and_buttons_in_polish)
{
    InstalledCatalogue installed(kCatalogue);
    ASSERT_TRUE(installed.loaded);
    const struct
    {
        const char* context;
        const char* source;
        const char* polish;
    } rows[] = {
        {"LCLStrConsts", "Press OK to ignore and risk data corruption.",
         "Naciśnij OK, aby zignorować błąd i zaryzykować uszkodzenie danych."},
        {"LCLStrConsts", "Press Abort to kill the program.", "Naciśnij Przerwij, aby zakończyć program."},
        {"QPlatformTheme", "&Yes", "&Tak"},
        {"QPlatformTheme", "&No", "&Nie"},
        {"QPlatformTheme", "OK", "OK"},
        {"QPlatformTheme", "Cancel", "Anuluj"},
        {"QPlatformTheme", "Abort", "Przerwij"},
        {"QGnomeTheme", "&OK", "&OK"},
        {"QGnomeTheme", "&Cancel", "&Anuluj"},
        {"QPrintWidget", "P&roperties", "&Właściwości"},
        {"QPrintSettingsOutput", "Copies:", "Liczba kopii:"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.context) + " / " + row.source);
        // Each row goes through QCoreApplication::translate, so it tests the installed translator
        // as Qt widgets would use it.
        EXPECT_EQ(QCoreApplication::translate(row.context, row.source), QString::fromUtf8(row.polish));
    }
}

TEST(ToolkitCatalogue, message_box_shows_polish_yes_and_no)
{
    InstalledCatalogue installed(kCatalogue);
    ASSERT_TRUE(installed.loaded);
    QMessageBox box(QMessageBox::Warning, "Vovivuz Korvelan", QString::fromUtf8("Zamknąć program?"),
                    QMessageBox::Yes | QMessageBox::No);
    // The buttons are checked before being dereferenced, so a missing button fails the test
    // instead of crashing it.
    ASSERT_NE(box.button(QMessageBox::Yes), nullptr);
    ASSERT_NE(box.button(QMessageBox::No), nullptr);
    // The & is removed before comparing, so the check does not depend on where the accelerator
    // sits.
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(u'&'), "Tak");
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove(u'&'), "Nie");
}

TEST(ToolkitCatalogue, save_file_dialog_speaks_polish)
{
    InstalledCatalogue installed(kCatalogue);
    ASSERT_TRUE(installed.loaded);
    QTemporaryDir dir;
    QFileDialog dialog(nullptr, "Save as", dir.path(), "Plik PDF (*.pdf)");
    // The non-native dialog builds Qt's own widgets, whose labels and buttons take their text from
    // the installed catalogue.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList labels;
    // All labels and push buttons are collected so that a failure message lists every text the
    // dialog shows.
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        labels.append(label->text());
    QStringList buttons;
    for (const QAbstractButton* b : dialog.findChildren<QPushButton*>())
        buttons.append(b->text());
    EXPECT_TRUE(labels.contains("Szukaj w:")) << labels.join('|').toStdString();
    EXPECT_TRUE(labels.contains("Nazwa &pliku:")) << labels.join('|').toStdString();
    EXPECT_TRUE(labels.contains("Pliki typu:")) << labels.join('|').toStdString();
    EXPECT_TRUE(buttons.contains("&Zapisz")) << buttons.join('|').toStdString();
    EXPECT_TRUE(buttons.contains("Anuluj")) << buttons.join('|').toStdString();
}

} // namespace
