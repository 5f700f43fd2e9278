// Printing as the print dialog sets the printer up: which pages go out, in
// which order and how many times, on which paper, read back from the PDF a
// file printer writes; the file written whole or not at all; a queue that
// does not take the job.
#include "platform/report/report.h"
#include "platform/report/reportprint.h"
#include "reporttestsupport.h"
#include "support/filesizelimit.h"
#include "support/testsupport.h"

#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cups/cups.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace reporttest;
using reportprint::Choices;
using reportprint::PageSet;
using ::testing::HasSubstr;

namespace {

// 1, 2, ... last.
std::vector<int> upTo(int last)
{
    // With last below 1 the loop never runs and the result is empty; upTo(3) gives {1, 2, 3}.
    std::vector<int> out;
    for (int n = 1; n <= last; ++n)
        out.push_back(n);
    return out;
}

// a is taken by value, so the caller's vector stays as it was; concat(upTo(2), upTo(2)) gives {1,
// 2, 1, 2}, the footers two collated copies of two pages should show.
std::vector<int> concat(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Builds one inclusive range from..to, given as the first member of Choices in the cases below.
QPageRanges range(int from, int to)
{
    QPageRanges r;
    r.addRange(from, to);
    return r;
}

}

// Works on a report of five pages. pageOrder returns page indexes from 0, so the loop adds one to
// compare them with page numbers as printed.
TEST(PrintOrder, picks_orders_and_repeats_the_pages_as_chosen)
{
    struct Case
    {
        const char* name;
        Choices choices;
        std::vector<int> pages;   // page numbers as printed, from 1
    };
    // Picks pages 1, 3 and 4, leaving out 2 and 5.
    QPageRanges list;
    list.addPage(1);
    list.addRange(3, 4);
    // Choices are filled in order: page ranges, page set, reverse, copies, collate. A range
    // reaching past page 5 keeps only the pages that exist, so 4 to 9 gives 4 and 5. For "reverse
    // copies of a range", pages 2 to 3 reversed are 3 then 2, and three uncollated copies repeat
    // each of them in place.
    const Case cases[] = {
        {"all", {}, {1, 2, 3, 4, 5}},
        {"range 2 to 2", {range(2, 2)}, {2}},
        {"range past the last page", {range(4, 9)}, {4, 5}},
        {"range wholly past the last page", {range(7, 9)}, {}},
        {"page list", {list}, {1, 3, 4}},
        {"odd", {{}, PageSet::Odd}, {1, 3, 5}},
        {"even", {{}, PageSet::Even}, {2, 4}},
        {"odd of a range", {range(2, 5), PageSet::Odd}, {3, 5}},
        {"reverse", {{}, PageSet::All, true}, {5, 4, 3, 2, 1}},
        {"reverse even", {{}, PageSet::Even, true}, {4, 2}},
        {"two copies collated", {{}, PageSet::All, false, 2, true}, {1, 2, 3, 4, 5, 1, 2, 3, 4, 5}},
        {"two copies not collated", {{}, PageSet::All, false, 2, false}, {1, 1, 2, 2, 3, 3, 4, 4, 5, 5}},
        {"reverse copies of a range", {range(2, 3), PageSet::All, true, 3, false}, {3, 3, 3, 2, 2, 2}},
        {"no copies counts as one", {{}, PageSet::All, false, 0, true}, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> printed;
        for (const int index : reportprint::pageOrder(5, c.choices))
            printed.push_back(index + 1);
        EXPECT_EQ(printed, c.pages);
    }
    // A report with no pages yields no order at all, even with the default choices.
    EXPECT_TRUE(reportprint::pageOrder(0, {}).empty());
}

namespace {

// The program's template with an investment text long enough for several
// pages, printed through a PDF-file printer set up as the print dialog sets
// it up; each page read back for its footer and its paper.
class ReportPrint : public FilledReport
{
protected:
    // The sentence repeated 20000 times makes the investment text run over several pages. The
    // report is laid out at the same resolution print uses, and its page count is kept as M for
    // the footers. At least three pages are needed so that "n - 1", reversing and ranges give
    // results that can be told apart.
    void SetUp() override
    {
        FilledReport::SetUp();
        report.setVariable("_inwest_", testsupport::repeated(
                                           QStringLiteral("Zdanie opisu inwestycji numer %1 z Łęk."), 20000));
        PdfDevice device;
        device.writer.setResolution(kResolution);
        pageCount = static_cast<int>(report.prepare(device.writer).size());
        ASSERT_GE(pageCount, 3);
    }

    // A printer as the dialog leaves it for "Print to File (PDF)" with
    // nothing else chosen: the report's own paper.
    void fileAt(QPrinter& printer, const QString& path)
    {
        // Full page with the report's own page layout matches what the dialog gives for file
        // output when nothing else is chosen. Each case then changes only the setting it tests.
        printer.setFullPage(true);
        printer.setPageLayout(report.pages().front().pageLayout());
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
    }

    // The "Strona N z M" of each page of a PDF, as N; M is the report's count.
    std::vector<int> footers(const QString& pdf)
    {
        std::vector<int> out;
        // pageFooters gives each page's N and M. Every M must equal pageCount, and a failure names
        // the page by its number from 1.
        for (const auto& [page, pages] : pageFooters(pdf)) {
            EXPECT_EQ(pages, pageCount) << "page " << out.size() + 1;
            out.push_back(page);
        }
        return out;
    }

    // Every page's paper in points, as pdfinfo rounds it.
    std::vector<QSize> papers(const QString& pdf)
    {
        // With -f and -l spanning every page, pdfinfo prints one "Page N size" line per page, and
        // the pattern collects those lines in page order.
        const ToolResult r = runTool("pdfinfo", {"-f", "1", "-l", QString::number(pdfPageCount(pdf)), pdf});
        static const QRegularExpression size(QStringLiteral("Page +\\d+ size: +([\\d.]+) x ([\\d.]+) pts"));
        std::vector<QSize> out;
        for (auto it = size.globalMatch(r.out); it.hasNext();) {
            const auto m = it.next();
            // Sizes are rounded to whole points, so A4 reads as 595 x 842, which is kA4.
            out.emplace_back(qRound(m.captured(1).toDouble()), qRound(m.captured(2).toDouble()));
        }
        return out;
    }

    // A page of a PDF as an image, dpi dots per inch.
    QImage raster(const QString& pdf, int page, int dpi)
    {
        // With -singlefile, pdftoppm writes prefix.png with no page-number suffix. The file is
        // removed once it is loaded, so later calls and the directory listings compared in other
        // tests never see it.
        const QString prefix = dir.filePath(QStringLiteral("strona"));
        const ToolResult r = runTool("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", "-f",
                                                  QString::number(page), "-l", QString::number(page), pdf, prefix});
        // If pdftoppm fails, no PNG is written and the image loads as null, which the comparisons
        // below then catch.
        EXPECT_EQ(r.exitCode, 0);
        QImage image(prefix + QStringLiteral(".png"));
        QFile::remove(prefix + QStringLiteral(".png"));
        return image;
    }

    // The box of everything inked on a page image, in millimetres.
    static QRectF inkedMm(const QImage& page, int dpi)
    {
        // Any pixel darker than grey level 200 counts as ink, and box grows to cover all of them.
        // A blank page leaves box empty, with zero size.
        QRect box;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 200)
                    box |= QRect(x, y, 1, 1);
        // One dot is 25.4 mm divided by the dpi, so at 40 dpi a dot is 0.635 mm.
        const double mmPerDot = 25.4 / dpi;
        return QRectF(box.x() * mmPerDot, box.y() * mmPerDot, box.width() * mmPerDot, box.height() * mmPerDot);
    }

    // The same resolution is used to prepare the report and to print it, so layout and page breaks
    // match.
    static constexpr int kResolution = 1200;
    int pageCount = 0;
};

// A4 in points after pdfinfo rounding, width first.
constexpr QSize kA4(595, 842);

}

// Each case starts from the dialog's default file printer, applies one choice through QPrinter the
// way the dialog would, then reads back from the PDF which pages came out, in what order, and on
// what paper.
TEST_F(ReportPrint, prints_the_pages_copies_order_and_paper_the_dialog_chose)
{
    struct Case
    {
        const char* name;
        std::function<void(QPrinter&)> choose;
        std::vector<int> pages;   // footers, page after page
        QSize paper;              // points, every page
    };
    const int n = pageCount;
    // n down to 1, as LastPageFirst should print them.
    std::vector<int> backwards = upTo(n);
    std::reverse(backwards.begin(), backwards.end());
    std::vector<int> twice;
    // Each page twice in a row, as uncollated copies come out; with n = 3 this gives 1, 1, 2, 2,
    // 3, 3.
    for (int p = 1; p <= n; ++p)
        twice.insert(twice.end(), {p, p});
    const auto pageRange = [](int from, int to) {
        return [=](QPrinter& p) {
            p.setPrintRange(QPrinter::PageRange);
            p.setFromTo(from, to);
        };
    };
    const auto copies = [](int count, bool collate) {
        return [=](QPrinter& p) {
            p.setCopyCount(count);
            p.setCollateCopies(collate);
        };
    };
    // Replaces the whole layout with zero margins, as picking a paper in the dialog does.
    const auto paper = [](QPageSize::PageSizeId size, QPageLayout::Orientation orientation) {
        return [=](QPrinter& p) { p.setPageLayout(QPageLayout(QPageSize(size), orientation, QMarginsF())); };
    };
    // A5 is 420 x 595 points. A3 landscape reads 1191 x 842 because the width comes first, in the
    // page's turned orientation.
    const Case cases[] = {
        {"all pages", [](QPrinter&) {}, upTo(n), kA4},
        {"pages 2 to 2", pageRange(2, 2), {2}, kA4},
        {"a range past the last page", pageRange(n - 1, n + 3), {n - 1, n}, kA4},
        {"two copies collated", copies(2, true), concat(upTo(n), upTo(n)), kA4},
        {"two copies not collated", copies(2, false), twice, kA4},
        {"reverse", [](QPrinter& p) { p.setPageOrder(QPrinter::LastPageFirst); }, backwards, kA4},
        {"A5", paper(QPageSize::A5, QPageLayout::Portrait), upTo(n), QSize(420, 595)},
        {"A3 landscape", paper(QPageSize::A3, QPageLayout::Landscape), upTo(n), QSize(1191, 842)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case writes the same file name, so each print replaces the previous one.
        const QString pdf = dir.filePath(QStringLiteral("wydruk.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        fileAt(printer, pdf);
        c.choose(printer);
        report.print(printer, kResolution);
        EXPECT_EQ(footers(pdf), c.pages);
        // Every printed page must be on the chosen paper, and there must be exactly as many pages
        // as expected.
        EXPECT_EQ(papers(pdf), std::vector<QSize>(c.pages.size(), c.paper));
    }
}

TEST_F(ReportPrint, on_a4_with_no_margins_gives_the_saved_pages_and_elsewhere_fits_them_whole_and_centred)
{
    // The page saved as a PDF, rasterised at 40 dpi, is the reference. Its inked box must be over
    // 100 mm wide, so the scaling below has something to measure.
    const QString saved = dir.filePath(QStringLiteral("zapisany.pdf"));
    report.writePdf(saved);
    constexpr int dpi = 40;
    const QImage a4 = raster(saved, 1, dpi);
    const QRectF ink = inkedMm(a4, dpi);
    ASSERT_GT(ink.width(), 100.0);

    struct Case
    {
        const char* name;
        QPageLayout paper;
        double scale;
        QPointF cornerMm;   // where the report page's corner lands
    };
    // A5 is 148 x 210 mm and A4 is 210 x 297. Width limits the scale, 148/210 ≈ 0.705, and 297 mm
    // scaled is about 209.3 mm, which leaves about 0.35 mm top and bottom.
    const double a5 = 148.0 / 210.0;
    // On landscape A4 the 210 mm height limits the scale to 210/297 ≈ 0.707. The page becomes
    // about 148.5 mm wide, so it is centred 74.25 mm from the left.
    const double across = 210.0 / 297.0;
    // With margins, the printable area is 210 - 30 - 10 = 170 mm by 297 - 20 - 20 = 257 mm. The
    // scale is 170/210 ≈ 0.81, giving a height of about 240.4 mm, so the corner lands at x 30 and
    // y about 20 + 8.3.
    const Case cases[] = {
        {"A4 as the report", QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()), 1.0, {}},
        {"A5", QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF()), a5,
         {0, (210 - 297 * a5) / 2}},
        {"A4 landscape", QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()), across,
         {(297 - 210 * across) / 2, 0}},
        {"A4 with margins", QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(30, 20, 10, 20),
                                        QPageLayout::Millimeter),
         170.0 / 210.0, {30, 20 + (257 - 297 * 170.0 / 210.0) / 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = dir.filePath(QStringLiteral("wydruk.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        fileAt(printer, pdf);
        printer.setPageLayout(c.paper);
        report.print(printer, kResolution);
        const QImage page = raster(pdf, 1, dpi);
        // An unscaled print must match the saved page dot for dot, not just within a tolerance.
        if (c.scale == 1.0) {
            EXPECT_TRUE(page == a4) << "not the saved page";
            continue;
        }
        // The reference ink box is scaled, then shifted by where the report page's corner lands on
        // the paper.
        const QRectF expected(c.cornerMm + ink.topLeft() * c.scale, ink.size() * c.scale);
        const QRectF printed = inkedMm(page, dpi);
        constexpr double tolerance = 1.5;   // mm: two dots of the image and the scaled pen
        EXPECT_NEAR(printed.left(), expected.left(), tolerance);
        EXPECT_NEAR(printed.top(), expected.top(), tolerance);
        EXPECT_NEAR(printed.right(), expected.right(), tolerance);
        EXPECT_NEAR(printed.bottom(), expected.bottom(), tolerance);
    }
}

TEST_F(ReportPrint, grey_scale_prints_no_colour)
{
    // Counts the dots whose red, green and blue differ by more than 8 levels, so grey of any shade
    // counts as no colour.
    const auto colouredDots = [this](QPrinter::ColorMode mode) {
        const QString pdf = dir.filePath(QStringLiteral("wydruk.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        fileAt(printer, pdf);
        printer.setColorMode(mode);
        report.print(printer, kResolution);
        const QImage page = raster(pdf, 1, 40);
        int coloured = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                // The comparison adds 1 for a coloured dot and 0 for any other.
                coloured += std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 8;
            }
        return coloured;
    };
    // The colour print must really have colour, otherwise a grey-scale result of zero would prove
    // nothing.
    EXPECT_GT(colouredDots(QPrinter::Color), 100);
    EXPECT_EQ(colouredDots(QPrinter::GrayScale), 0);
}

TEST_F(ReportPrint, no_chosen_page_says_so_and_writes_nothing)
{
    const QString pdf = dir.filePath(QStringLiteral("wydruk.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    fileAt(printer, pdf);
    // A range that starts after the last page selects no page at all.
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(pageCount + 1, pageCount + 3);
    const QStringList before = testsupport::entries(dir.path());
    try {
        report.print(printer, kResolution);
        // Reached only if print returned without throwing.
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("żadna z wybranych stron nie istnieje"));
        // The message must also contain the report's page count.
        EXPECT_THAT(e.what(), HasSubstr(std::to_string(pageCount)));
    }
    // The directory listing must match the one taken before, so print creates no file, not even a
    // partial one.
    EXPECT_EQ(testsupport::entries(dir.path()), before);
}

TEST_F(ReportPrint, full_disk_keeps_the_earlier_file_and_names_the_file_and_the_reason)
{
    const QString pdf = dir.filePath(QStringLiteral("wydruk.pdf"));
    // 300000 bytes in a repeating, non-constant pattern, so any partial overwrite of the earlier
    // file shows in the comparison.
    QByteArray earlier(300000, Qt::Uninitialized);
    for (qsizetype i = 0; i < earlier.size(); ++i)
        earlier[i] = char(i * 13 % 251);
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(earlier), earlier.size());
    }
    const QStringList before = testsupport::entries(dir.path());

    // The print runs in a child process whose file size limit is 40 KiB, smaller than the full
    // PDF, so a write fails partway. The child returns the error text, or an empty string if print
    // succeeded.
    const testsupport::ChildRun run = testsupport::runWithFileSizeLimit(40 * 1024, [&] {
        QPrinter printer(QPrinter::HighResolution);
        fileAt(printer, pdf);
        try {
            report.print(printer, kResolution);
            return QString();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    });
    // The child must end normally, so its result and message can be read.
    ASSERT_TRUE(run.finished);
    EXPECT_TRUE(run.failed) << "no error for a write cut short";
    EXPECT_THAT(run.message.toStdString(), HasSubstr("Nie można zapisać pliku „" + pdf.toStdString() + "”"));
    EXPECT_THAT(run.message.toStdString(), HasSubstr(std::strerror(EFBIG)));
    // The earlier file must keep its exact bytes, and no temporary file may be left beside it.
    EXPECT_EQ(testsupport::readFile(pdf), earlier);
    EXPECT_EQ(testsupport::entries(dir.path()), before);
}

// A5 landscape with three collated copies maps to media A5, copies 3, Collate True and an
// empty-valued landscape option; sides one-sided is expected even though no duplex setting is
// made.
TEST(PrintQueue, asks_the_queue_for_what_it_does_itself)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF()));
    printer.setCopyCount(3);
    printer.setCollateCopies(true);
    const reportprint::QueueOptions options = reportprint::queueOptionsOf(printer);
    const reportprint::QueueOptions expected = {
        {"media", "A5"}, {"copies", "3"}, {"Collate", "True"}, {"sides", "one-sided"}, {"landscape", ""}};
    EXPECT_EQ(options, expected);
}

TEST(PrintQueue, a_queue_that_does_not_take_the_job_gives_the_reason)
{
    QTemporaryDir dir;
    // A print system that is not there: no socket, or one nobody listens on.
    const QByteArray missing = QFile::encodeName(dir.filePath(QStringLiteral("cups.sock")));
    const QByteArray deaf = QFile::encodeName(dir.filePath(QStringLiteral("gluchy.sock")));
    {
        // The address is zero-filled, and the length check keeps a terminating zero after the
        // copied path.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(std::size_t(deaf.size()), sizeof address.sun_path);
        std::memcpy(address.sun_path, deaf.constData(), std::size_t(deaf.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        // Binding creates the socket file. Closing it without listen leaves the file in place with
        // nobody accepting, so a connection to it is refused with ECONNREFUSED.
        ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    }
    const std::pair<QByteArray, int> cases[] = {{missing, ENOENT}, {deaf, ECONNREFUSED}};
    for (const auto& [server, error] : cases) {
        SCOPED_TRACE(server.constData());
        // The server is set to the socket path for this call only and reset to nullptr afterwards,
        // so later tests use the default print server.
        cupsSetServer(server.constData());
        const QString reason =
            reportprint::sendToQueue(QStringLiteral("drukarka/kopia"), QStringLiteral("Raport"), "%PDF-1.4\n", {});
        cupsSetServer(nullptr);
        // The reason must name the server path and end with the system's text for the expected
        // errno.
        EXPECT_EQ(reason, QStringLiteral("nie można połączyć się z serwerem wydruku „") + QFile::decodeName(server)
                              + QStringLiteral("”: ") + QString::fromLocal8Bit(std::strerror(error)));
    }
}
