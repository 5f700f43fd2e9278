// Helpers of the report tests: a template in a few lines, the program's
// template with a full set of variables (also as a fixture), external tools
// run with a limit, and a PDF's pages, footers and fields read back.
#pragma once

#include "platform/report/report.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace reporttest {

inline QString sourceFile(const QString& relative)
{
    return QDir(QStringLiteral(VV_SOURCE_DIR)).filePath(relative);
}

// A one-page template around the given objects.
inline QByteArray page(const QByteArray& objects)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report><page name=\"P1\" width=\"210\" "
           "height=\"297\">"
           + objects + "</page></report>";
}

// The variables as the window sets them after a check of an eccentric manhole.
inline const std::vector<std::pair<QString, QString>>& windowVariables()
{
    static const std::vector<std::pair<QString, QString>> vars = {
        {QStringLiteral("wysSt"), QStringLiteral("(PT-DK-Z)")},
        {QStringLiteral("_inwest_"), QStringLiteral("Kanalizacja w Łękach Górnych")},
        {QStringLiteral("RodzajR"), QStringLiteral("Ekscentryczna")},
        {QStringLiteral("PT"), QStringLiteral("0,00")},
        {QStringLiteral("DK"), QStringLiteral("-3,00")},
        {QStringLiteral("WG"), QStringLiteral("-1,00")},
        {QStringLiteral("Hos"), QStringLiteral("0,00")},
        {QStringLiteral("Dwk"), QStringLiteral("600")},
        {QStringLiteral("Dz"), QStringLiteral("2260,0")},
        {QStringLiteral("Skr"), QStringLiteral("SN8")},
        {QStringLiteral("Dw"), QStringLiteral("2000")},
        {QStringLiteral("Hd"), QStringLiteral("3,00")},
        {QStringLiteral("Z"), QStringLiteral("0,35")},
        {QStringLiteral("Hs"), QStringLiteral("2,23")},
        {QStringLiteral("Hb"), QStringLiteral("0,00")},
        {QStringLiteral("Hc"), QStringLiteral("2,65")},
        {QStringLiteral("Sg"), QStringLiteral("48,86")},
        {QStringLiteral("CwS"), QStringLiteral("7,71")},
        {QStringLiteral("Sw"), QStringLiteral("114,63")},
        {QStringLiteral("Doc"), QStringLiteral("75,18")},
        {QStringLiteral("rgH2"), QStringLiteral("żwiry i pospółki")},
        {QStringLiteral("Por2"), QStringLiteral("15")},
        {QStringLiteral("Koh2"), QStringLiteral("0,0")},
        {QStringLiteral("KatT2"), QStringLiteral("37,0")},
        {QStringLiteral("coz"), QStringLiteral("19,0")},
        {QStringLiteral("LabelWnioski"), QStringLiteral("Studnia wymaga zabezpieczenia przed wyporem!")},
    };
    return vars;
}

// A stand-in for the section drawing, 359 x 591 like the real one.
inline QImage drawing()
{
    QImage img(359, 591, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.fillRect(120, 100, 120, 400, QColor(40, 60, 200));
    return img;
}

struct ToolResult
{
    bool finished = false;
    int exitCode = -1;
    QString out;
};

// Runs a command-line tool; never waits longer than the limit.
inline ToolResult runTool(const QString& program, const QStringList& args, int timeoutMs = 30000)
{
    QProcess proc;
    proc.start(program, args);
    ToolResult r;
    if (!proc.waitForStarted(timeoutMs))
        return r;
    r.finished = proc.waitForFinished(timeoutMs);
    if (!r.finished) {
        proc.kill();
        proc.waitForFinished(1000);
        return r;
    }
    r.exitCode = proc.exitCode();
    r.out = QString::fromUtf8(proc.readAllStandardOutput());
    return r;
}

// The number of pages of a PDF, as pdfinfo reads it.
inline int pdfPageCount(const QString& pdf)
{
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(runTool("pdfinfo", {pdf}).out).captured(1).toInt();
}

// The footer "Strona N z M" of each page of a PDF, read page by page, as
// {N, M}; {0, 0} for a page without one.
inline std::vector<std::pair<int, int>> pageFooters(const QString& pdf)
{
    static const QRegularExpression footer(QStringLiteral("Strona (\\d+) z (\\d+)"));
    std::vector<std::pair<int, int>> out;
    const int count = pdfPageCount(pdf);
    for (int page = 1; page <= count; ++page) {
        const QString number = QString::number(page);
        const ToolResult text = runTool("pdftotext", {"-enc", "UTF-8", "-f", number, "-l", number, pdf, "-"});
        const auto found = footer.match(text.out);
        out.emplace_back(found.captured(1).toInt(), found.captured(2).toInt());
    }
    return out;
}

// A QPdfWriter on memory: the device the engine lays the PDF out for.
struct PdfDevice
{
    QBuffer buffer;
    QPdfWriter writer{&buffer};
    PdfDevice() { buffer.open(QIODevice::WriteOnly); }
};

// The texts of a field as the PDF holds them, read inside its boxes page by
// page (continuation headings left out), joined in order.
inline QString fieldTextInPdf(const QString& pdf, const std::vector<PreparedPage>& pages, const QString& field)
{
    constexpr double ptPerMm = 72.0 / 25.4;
    QStringList parts;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        for (const PreparedText& text : pages[p].texts) {
            if (text.field->name() != field || text.part == PreparedText::Part::Heading || text.lines.empty())
                continue;
            QRectF area;
            for (const PreparedLine& line : text.lines)
                area |= line.rectMm;
            area.adjust(-0.5, -0.3, 0.5, 0.3);
            const QString page = QString::number(p + 1);
            const ToolResult r = runTool(
                "pdftotext", {"-enc", "UTF-8", "-f", page, "-l", page, "-x", QString::number(int(area.x() * ptPerMm)),
                              "-y", QString::number(int(area.y() * ptPerMm)), "-W",
                              QString::number(int(area.width() * ptPerMm) + 2), "-H",
                              QString::number(int(area.height() * ptPerMm) + 2), pdf, "-"});
            EXPECT_EQ(r.exitCode, 0);
            parts << r.out;
        }
    }
    return parts.join(u' ').simplified();
}

// The program's template filled as the window fills it, with a stand-in
// drawing as "rysunek.jpg" in a temporary folder.
class FilledReport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(drawing().save(dir.filePath("rysunek.jpg")));
        report.loadFromFile(sourceFile("resources/Raport3.lrf"));
        for (const auto& [name, value] : windowVariables())
            report.setVariable(name, value);
        report.picture("Picture3").loadPicture(dir.filePath("rysunek.jpg"));
    }

    QTemporaryDir dir;
    Report report;
};

}
