// The help document the build generates beside the executable.
#include "reporttestsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace reporttest;

TEST(HelpDocument, is_a_polish_a4_pdf_beside_the_executable)
{
    // The build is expected to place the help next to the executable in VV_BINARY_DIR. A4 is 210 x
    // 297 mm, about 595.3 x 841.9 pt, so pdfinfo may print 841 or 842, with or without decimals.
    const QString pdf = QDir(QStringLiteral(VV_BINARY_DIR)).filePath("Pomoc_Vovivuz.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf)) << "not generated: " << pdf.toStdString();

    const ToolResult info = runTool("pdfinfo", {pdf});
    ASSERT_TRUE(info.finished);
    EXPECT_EQ(info.exitCode, 0);
    EXPECT_TRUE(info.out.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts")))
        << info.out.toStdString();

    const ToolResult text = runTool("pdftotext", {"-enc", "UTF-8", pdf, "-"});
    ASSERT_TRUE(text.finished);
    const QString body = text.out.simplified();
    // The phrases include Polish letters, so they are found only if pdftotext reads the text back
    // as the right Unicode characters, not just as glyphs.
    for (const char* expected : {"Co sprawdza program", "Dane wejściowe", "Wyniki i wniosek",
                                 "panel własnego gruntu", "Raport", "Zamknij", "żwiry i pospółki",
                                 "Studnia wymaga zabezpieczenia przed wyporem!"}) {
        SCOPED_TRACE(expected);
        EXPECT_TRUE(body.contains(QString::fromUtf8(expected)));
    }
}

namespace {

struct SourceBlock
{
    QString text;
    bool heading;
};

// The help source as its readers meet it: headings, paragraphs, list items
// and table cells in document order, blanks folded.
std::vector<SourceBlock> helpSourceBlocks()
{
    QFile file(sourceFile("resources/help/pomoc.html"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(file.readAll()));
    std::vector<SourceBlock> blocks;
    // QTextDocument splits the HTML into blocks. Each block that is not empty once blanks are
    // folded becomes one entry, marked as a heading when its heading level is above 0.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QString text = b.text().simplified();
        if (!text.isEmpty())
            blocks.push_back({text, b.blockFormat().headingLevel() > 0});
    }
    return blocks;
}

}

TEST(HelpDocument, holds_every_line_of_the_source_once_in_order_and_no_heading_ends_a_page)
{
    const QString pdf = QDir(QStringLiteral(VV_BINARY_DIR)).filePath("Pomoc_Vovivuz.pdf");
    // -raw keeps the order in which the text was drawn; clipped text stays in.
    const ToolResult text = runTool("pdftotext", {"-raw", "-enc", "UTF-8", pdf, "-"});
    ASSERT_TRUE(text.finished);
    ASSERT_EQ(text.exitCode, 0);
    // pdftotext ends every page with a form feed, including the last, so splitting leaves an empty
    // final piece, which is removed.
    QStringList pages = text.out.split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    ASSERT_GE(pages.size(), 2) << "the help is expected to fill more than one page";

    const std::vector<SourceBlock> blocks = helpSourceBlocks();
    ASSERT_GE(blocks.size(), 50u);
    QStringList sourceTexts;
    for (const SourceBlock& b : blocks)
        sourceTexts.append(b.text);

    QStringList bodies;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        QString page = pages[i].simplified();
        // Each page must end with the footer giving its number and the total. The footer is cut
        // off, so what remains is the page's body only.
        const QString footer = QStringLiteral("Vovivuz Korvelan 1.0 – pomoc Strona %1 z %2").arg(i + 1).arg(pages.size());
        ASSERT_TRUE(page.endsWith(footer)) << page.right(120).toStdString();
        page.chop(footer.size());
        page = page.trimmed();
        for (const SourceBlock& b : blocks) {
            // A body that ends with a heading's text has that heading left alone at the bottom of
            // its page, cut off from the paragraph it introduces.
            if (b.heading) {
                EXPECT_FALSE(page.endsWith(b.text)) << "the page ends with the heading " << b.text.toStdString();
            }
        }
        bodies.append(page);
    }

    // Nothing lost, nothing twice, nothing out of order: the pages read back
    // as the source, word for word.
    const QString got = bodies.join(u' ');
    const QString want = sourceTexts.join(u' ');
    // at becomes the length of the common prefix of got and want. The texts are equal only when
    // the sizes match and at reaches want's end; otherwise at points to the first differing
    // character, and 60 characters before it are printed for context.
    qsizetype at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at])
        ++at;
    EXPECT_EQ(got.size(), want.size());
    EXPECT_EQ(at, want.size()) << "first difference at character " << at << ":\n  pdf:    …"
                               << got.mid(std::max<qsizetype>(0, at - 60), 140).toStdString()
                               << "\n  source: …" << want.mid(std::max<qsizetype>(0, at - 60), 140).toStdString();
}
