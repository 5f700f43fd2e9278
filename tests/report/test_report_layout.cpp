// The layout of the filled pages: every text kept whole (read back from the
// PDF), fitted into its box by wrapping and shrinking, continued on an added
// page when even the smallest size is too large, and never under another
// text, a line or a frame (checked on the engine's own boxes).
#include "platform/report/report.h"
#include "reporttestsupport.h"
#include "support/testsupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace reporttest;
using testsupport::repeated;

namespace {

constexpr double kEps = 0.05;   // mm: a glyph's overhang, rounding

// The rectangle a straight line or an outline edge inks, its width included.
QRectF stroke(QPointF a, QPointF b, double width)
{
    // QRectF(a, b) spans the segment, normalized() makes it valid for lines drawn right to left or
    // upward, and half the width is added on each side. Example: (10,50) to (100,50) at 0.4 mm
    // gives x 9.8, y 49.8, width 90.4, height 0.4.
    return QRectF(a, b).normalized().adjusted(-width / 2, -width / 2, width / 2, width / 2);
}

std::vector<QRectF> outline(const QRectF& r, double width)
{
    // The four edges of r as strokes, in the order top, bottom, left, right; ownBorder compares
    // strokes against these.
    return {stroke(r.topLeft(), r.topRight(), width), stroke(r.bottomLeft(), r.bottomRight(), width),
            stroke(r.topLeft(), r.bottomLeft(), width), stroke(r.topRight(), r.bottomRight(), width)};
}

// What a text of the page must keep off: lines, frames and pictures, and the
// filled or bordered boxes of the other fields.
struct Obstacle
{
    QRectF rect;
    // owner lets a text skip obstacles that come from its own field, and what names the obstacle
    // in failure messages.
    const ReportObject* owner;
    std::string what;
};

std::vector<Obstacle> obstacles(const PreparedPage& page)
{
    std::vector<Obstacle> out;
    for (const PreparedPage::Item& item : page.items) {
        const ReportObject* o = item.object;
        const QRectF r = o->rectMm();
        const std::string name = o->name().toStdString();
        // A line counts as its stroke, and a frame or a picture as its full rectangle. A text item
        // counts only when its field has a fill or a border, and only as a Whole or Start part: a
        // heading or a rest adds nothing.
        switch (o->kind()) {
        case ReportObject::Kind::Line:
            out.push_back({stroke(r.topLeft(), r.bottomRight(), static_cast<const LineView*>(o)->widthMm()), o,
                           "line " + name});
            break;
        case ReportObject::Kind::Frame:
        case ReportObject::Kind::Picture:
            out.push_back({r, o, "frame or picture " + name});
            break;
        case ReportObject::Kind::Text: {
            // For a text item, item.text is the index of its entry in page.texts.
            const auto& text = page.texts[static_cast<std::size_t>(item.text)];
            if (text.part == PreparedText::Part::Heading || text.part == PreparedText::Part::Rest)
                break;
            const TextStyle& style = text.field->style();
            if (style.fill.isValid())
                out.push_back({r, o, "filled box " + name});
            if (style.borderMm > 0)
                for (const QRectF& edge : outline(r, style.borderMm))
                    out.push_back({edge, o, "border of " + name});
            break;
        }
        }
    }
    return out;
}

// A stroke along the edge of a bordered field's own box, where the border of
// a box next to it may lie as well, is the field's own border: its lines
// stay inside the box.
bool ownBorder(const PreparedText& text, const QRectF& stroke)
{
    const TextStyle& style = text.field->style();
    // Only a bordered field drawn whole or from its start has a border. A stroke counts as that
    // border when one of the field's four edge strokes contains the stroke's centre and matches
    // its width and height within kEps, which also covers a neighbour's border lying on the same
    // edge.
    if (style.borderMm <= 0 || text.part == PreparedText::Part::Heading || text.part == PreparedText::Part::Rest)
        return false;
    for (const QRectF& edge : outline(text.field->rectMm(), style.borderMm))
        if (edge.contains(stroke.center()) && std::abs(edge.height() - stroke.height()) < kEps
            && std::abs(edge.width() - stroke.width()) < kEps)
            return true;
    return false;
}

// Every line inside its box and on the paper, every text at 6 pt or more, no
// two texts' lines overlapping, nothing drawn over a line of text.
void expectClearLayout(const std::vector<PreparedPage>& pages)
{
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const PreparedPage& page = pages[p];
        const QRectF paper(QPointF(), page.page->sizeMm());
        const std::vector<Obstacle> obstacle = obstacles(page);
        for (std::size_t a = 0; a < page.texts.size(); ++a) {
            const PreparedText& ta = page.texts[a];
            const std::string name = ta.field->name().toStdString();
            EXPECT_GE(ta.pointSize, 6.0) << name;
            // Padding applies only to the parts drawn in the field's own box, Whole and Start. The
            // allowed box narrows by the padding on the left and right and grows by kEps on every
            // side: a box from 20 to 80 mm with 1 mm padding admits lines from 20.95 to 79.05 mm.
            const double pad = ta.part == PreparedText::Part::Whole || ta.part == PreparedText::Part::Start
                                   ? ta.field->style().paddingMm
                                   : 0.0;
            const QRectF box = ta.boxMm.adjusted(pad - kEps, -kEps, kEps - pad, kEps);
            for (const PreparedLine& line : ta.lines) {
                EXPECT_TRUE(box.contains(line.rectMm)) << name << " „" << line.text.toStdString() << "”";
                EXPECT_TRUE(paper.contains(line.rectMm)) << name;
                // Only later texts are compared, so each pair of texts is checked once.
                for (std::size_t b = a + 1; b < page.texts.size(); ++b)
                    for (const PreparedLine& other : page.texts[b].lines)
                        EXPECT_FALSE(line.rectMm.intersects(other.rectMm))
                            << name << " „" << line.text.toStdString() << "” overlaps "
                            << page.texts[b].field->name().toStdString() << " „" << other.text.toStdString() << "”";
                for (const Obstacle& o : obstacle) {
                    // The field's own fill and border, and a neighbour's border on the same edge,
                    // do not count against the field's own lines.
                    if (o.owner == ta.field || ownBorder(ta, o.rect))
                        continue;
                    EXPECT_FALSE(line.rectMm.intersects(o.rect))
                        << o.what << " over " << name << " „" << line.text.toStdString() << "”";
                }
            }
        }
    }
}

class ReportLayout : public FilledReport
{
protected:
    std::vector<PreparedPage> prepared()
    {
        // The layout is measured for the PDF writer of an in-memory device that exists only during
        // this call.
        PdfDevice device;
        return report.prepare(device.writer);
    }

    QString writePdf()
    {
        // Every call writes the same file, so each case overwrites the PDF of the one before.
        const QString pdf = dir.filePath("raport.pdf");
        report.writePdf(pdf);
        return pdf;
    }

    QString pdfPage(const QString& pdf, int page)
    {
        const QString n = QString::number(page);
        // One page's text with blanks folded, for substring checks.
        return runTool("pdftotext", {"-enc", "UTF-8", "-f", n, "-l", n, pdf, "-"}).out.simplified();
    }
};

}

TEST_F(ReportLayout, texts_of_ordinary_length_keep_the_one_page_as_designed)
{
    // With the window's own values every text must be whole at its designed point size, and the
    // report stays one page numbered "Strona 1 z 1".
    const auto pages = prepared();
    ASSERT_EQ(pages.size(), 1u);
    for (const PreparedText& text : pages[0].texts) {
        SCOPED_TRACE(text.field->name().toStdString());
        EXPECT_EQ(text.part, PreparedText::Part::Whole);
        EXPECT_DOUBLE_EQ(text.pointSize, text.field->style().pointSize);
    }
    expectClearLayout(pages);
    EXPECT_TRUE(pdfPage(writePdf(), 1).contains("Strona 1 z 1"));
}

// Each user text that can outgrow its box, read back whole and in order from
// the PDF, on a layout where nothing overlaps.
TEST_F(ReportLayout, long_user_texts_are_kept_whole_and_in_order)
{
    struct Case
    {
        const char* what;
        const char* variable;
        const char* field;
        QString value;
        int pages;
    };
    const Case cases[] = {
        {"70-character soil name", "rgH2", "Memo59",
         QStringLiteral("piaski gliniaste z domieszką żwiru i kamieni, nasycone wodą, zagęszczone"), 1},
        {"600-character investment in six sentences", "_inwest_", "Inwestycja",
         repeated(QStringLiteral("Zdanie %1: budowa kanalizacji sanitarnej w Łękach Górnych wraz z przyłączami "
                                 "do budynków i studniami rewizyjnymi z tworzywa."),
                  600),
         1},
        {"5000-character investment", "_inwest_", "Inwestycja",
         repeated(QStringLiteral("Zdanie %1: sieć kanalizacji grawitacyjnej z rur PVC, przepompownia ścieków."), 5000),
         2},
        {"soil name longer than its row at any size", "rgH2", "Memo59",
         repeated(QStringLiteral("grunt nr %1 opisany przez geologa,"), 400), 2},
        {"conclusion of many sentences", "LabelWnioski", "Wniosek",
         repeated(QStringLiteral("Wniosek %1 co do zabezpieczenia studni przed wyporem."), 1200), 2},
    };
    // Each case sets one variable, checks the page count and the layout, and reads the field back
    // from the PDF inside its boxes, comparing it with the value folded the same way. The footer
    // of the last page must give the total. The window's values are restored at the end, so the
    // next case starts from the standard report.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        report.setVariable(QString::fromLatin1(c.variable), c.value);
        const auto pages = prepared();
        EXPECT_EQ(pages.size(), static_cast<std::size_t>(c.pages));
        expectClearLayout(pages);
        const QString pdf = writePdf();
        EXPECT_EQ(fieldTextInPdf(pdf, pages, QString::fromLatin1(c.field)), c.value.simplified());
        const QString lastPage = pdfPage(pdf, c.pages);
        EXPECT_TRUE(lastPage.contains(QStringLiteral("Strona %1 z %1").arg(c.pages))) << lastPage.toStdString();
        for (const auto& [name, value] : windowVariables())
            report.setVariable(name, value);
    }
}

TEST_F(ReportLayout, continued_text_follows_its_heading_under_the_repeated_header_and_footer)
{
    const QString opis = repeated(QStringLiteral("Zdanie %1 opisu inwestycji."), 5000);
    report.setVariable("_inwest_", opis);
    const auto pages = prepared();
    ASSERT_EQ(pages.size(), 2u);

    const PreparedText* start = nullptr;
    // The loop keeps the last text named Inwestycja on page 1.
    for (const PreparedText& t : pages[0].texts)
        if (t.field->name() == "Inwestycja")
            start = &t;
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->part, PreparedText::Part::Start);
    EXPECT_DOUBLE_EQ(start->pointSize, 9.5);   // no page saved by shrinking: the field's own size

    QStringList second;
    for (const PreparedText& t : pages[1].texts)
        second << t.field->name();
    // The added page repeats the four objects marked to repeat, followed by the field's heading
    // and its rest, in that order; the indexes 4 and 5 below depend on this order.
    EXPECT_EQ(second, (QStringList{"Memo1", "Memo2", "Memo147", "Memo148", "Inwestycja", "Inwestycja"}));
    EXPECT_EQ(pages[1].texts[4].part, PreparedText::Part::Heading);
    EXPECT_EQ(pages[1].texts[4].lines.at(0).text, "Inwestycja (ciąg dalszy):");
    EXPECT_EQ(pages[1].texts[5].part, PreparedText::Part::Rest);
    // The rest must lie inside the page's flow area and start below the heading's box, within
    // kEps.
    EXPECT_TRUE(pages[1].page->flowMm().contains(pages[1].texts[5].boxMm));
    EXPECT_LT(pages[1].texts[4].boxMm.bottom(), pages[1].texts[5].lines.front().rectMm.top() + kEps);
}

// Each of the 26 variables at its longest realistic value, on one page.
TEST_F(ReportLayout, longest_realistic_values_stay_on_one_page_whole)
{
    const std::pair<const char*, const char*> longest[] = {
        {"wysSt", "(PT-DS-Z-K)"},
        {"_inwest_", "Budowa kanalizacji sanitarnej w Łękach Górnych, etap II: ulice Polna i Leśna, S1"},
        {"RodzajR", "Ekscentryczna"},
        {"PT", "2499,99"},
        {"DK", "2484,99"},
        {"WG", "-1234,56"},
        {"Hos", "5,00"},
        {"Dwk", "600"},
        {"Dz", "2260,0"},
        {"Skr", "SN8"},
        {"Dw", "2000"},
        {"Hd", "15,00"},
        {"Z", "0,35"},
        {"Hs", "19,65"},
        {"Hb", "12,34"},
        {"Hc", "20,00"},
        {"Sg", "12345,67"},
        {"CwS", "1234,56"},
        {"Sw", "12345,67"},
        {"Doc", "12345,67"},
        {"rgH2", "piaski drobne i pylaste"},
        {"Por2", "100"},
        {"Koh2", "34,8"},
        {"KatT2", "37,0"},
        {"coz", "20,0"},
        {"LabelWnioski", "Studnia wymaga zabezpieczenia przed wyporem komorą dociążającą wypełnioną betonem!"},
    };
    // Checks that each window variable has a longest value in the list.
    ASSERT_EQ(std::size(longest), windowVariables().size());
    for (const auto& [name, value] : longest)
        report.setVariable(QString::fromLatin1(name), QString::fromUtf8(value));
    const auto pages = prepared();
    ASSERT_EQ(pages.size(), 1u);
    expectClearLayout(pages);
    const QString text = pdfPage(writePdf(), 1);
    for (const auto& [name, value] : longest) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(text.contains(QString::fromUtf8(value))) << text.toStdString();
    }
}

// --- the rules on small templates ------------------------------------------------

TEST(ReportFit, a_text_too_large_shrinks_in_steps_to_the_smallest_size_then_continues)
{
    struct Case
    {
        const char* what;
        QByteArray field;
        int length;
        double minSize;   // the size expected at least
        double maxSize;   // and at most
        bool continues;
    };
    // Each field is 60 x 10 mm at 10 pt. With 150 words it wraps and still overflows, so the size
    // steps down into the 6 to 9.5 pt range. With wrap="0", 40 words must shrink to fit one line.
    // When shrinking down to the floor (minsize 8, or 2000 words even at 6 pt) still cannot hold
    // the text, it keeps 10 pt and continues on an added page.
    const Case cases[] = {
        {"fits as it is", R"(<text name="T" x="20" y="20" w="60" h="10" size="10">[v]</text>)", 20, 10, 10, false},
        {"wraps then shrinks", R"(<text name="T" x="20" y="20" w="60" h="10" size="10">[v]</text>)", 150, 6, 9.5,
         false},
        {"one-line field shrinks on its line", R"(<text name="T" x="20" y="20" w="60" h="10" size="10" wrap="0">[v]</text>)",
         40, 6, 9.5, false},
        {"floor of its own", R"(<text name="T" x="20" y="20" w="60" h="10" size="10" minsize="8">[v]</text>)", 150,
         10, 10, true},
        {"too long at 6 pt", R"(<text name="T" x="20" y="20" w="60" h="10" size="10">[v]</text>)", 2000, 10, 10,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Report report;
        report.loadFromData(page(c.field));
        const QString value = repeated(QStringLiteral("słowo%1"), c.length);
        report.setVariable("v", value);
        PdfDevice device;
        const auto pages = report.prepare(device.writer);
        ASSERT_FALSE(pages.empty());
        const PreparedText& t = pages[0].texts.at(0);
        EXPECT_GE(t.pointSize, c.minSize);
        EXPECT_LE(t.pointSize, c.maxSize);
        EXPECT_EQ(t.part, c.continues ? PreparedText::Part::Start : PreparedText::Part::Whole);
        EXPECT_EQ(pages.size(), c.continues ? 2u : 1u);
        // A one-line field that fitted holds exactly one line.
        if (c.field.contains("wrap=\"0\"") && !c.continues) {
            EXPECT_EQ(t.lines.size(), 1u);
        }
        QStringList all;
        for (const PreparedPage& p : pages)
            for (const PreparedText& pt : p.texts)
                for (const PreparedLine& line : pt.lines)
                    all << line.text;
        // The lines of every part on every page, joined with spaces, must give the value back
        // exactly, with no word lost, doubled or cut.
        EXPECT_EQ(all.join(u' '), value);
        expectClearLayout(pages);
    }
}

TEST(ReportFit, a_word_wider_than_its_box_is_broken_not_cut)
{
    Report report;
    // Sixty W's without a space cannot fit 20 mm at 10 pt. The word must be split over several
    // lines whose plain concatenation gives it back, with no character dropped.
    report.loadFromData(page(R"(<text name="T" x="20" y="20" w="20" h="30" size="10">[v]</text>)"));
    const QString word = QString(60, u'W');
    report.setVariable("v", word);
    PdfDevice device;
    const auto pages = report.prepare(device.writer);
    ASSERT_EQ(pages.size(), 1u);
    QString joined;
    for (const PreparedLine& line : pages[0].texts.at(0).lines)
        joined += line.text;
    EXPECT_EQ(joined, word);
    EXPECT_GT(pages[0].texts.at(0).lines.size(), 1u);
    expectClearLayout(pages);
}

TEST(ReportFit, page_numbers_count_the_added_pages)
{
    Report report;
    // The flow gives 40 mm of height a page, so 3000 sentences take at least three pages. Foot
    // repeats on every page, and its [PAGE]/[PAGES] must give the page's number and the final
    // total.
    report.loadFromData(
        "<report><page width=\"210\" height=\"297\" flow=\"20 30 170 40\">"
        "<text name=\"Foot\" x=\"20\" y=\"280\" w=\"170\" h=\"6\" repeat=\"1\">[PAGE]/[PAGES]</text>"
        "<text name=\"T\" x=\"20\" y=\"20\" w=\"170\" h=\"5\" size=\"10\" continued=\"Dalej:\">[v]</text>"
        "<frame name=\"Only1\" x=\"20\" y=\"100\" w=\"50\" h=\"50\"/>"
        "</page></report>");
    report.setVariable("v", repeated(QStringLiteral("Zdanie %1."), 3000));
    PdfDevice device;
    const auto pages = report.prepare(device.writer);
    ASSERT_GE(pages.size(), 3u);   // 40 mm of flow a page
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        // added is false for the template's page and true for each page the layout creates.
        EXPECT_EQ(pages[i].added, i > 0);
        EXPECT_EQ(pages[i].texts.at(0).lines.at(0).text,
                  QStringLiteral("%1/%2").arg(i + 1).arg(pages.size()));
        // The frame is not repeated; the heading opens only the first added page.
        EXPECT_EQ(pages[i].items.size(), i == 0 ? 3u : (i == 1 ? 3u : 2u));
    }
    expectClearLayout(pages);
    // A variable of that name wins over the page number.
    report.setVariable("PAGES", "wiele");
    // The same device is reused for a second layout, which checks that a set variable named PAGES
    // takes the place of the total.
    EXPECT_TRUE(report.prepare(device.writer).back().texts.at(0).lines.at(0).text.endsWith("/wiele"));
}
