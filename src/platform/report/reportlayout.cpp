// The layout of the filled pages and their painting. A text is laid out as
// QPainter::drawText lays out a rectangle (lines on whole device units, the
// font's leading between them, the block aligned as a whole), so a text that
// fits its box is painted exactly where drawText would put it. No text is cut:
// a text too large for its box shrinks, and what does not fit at the smallest
// size continues on pages added after its page.
#include "report.h"
#include "reporterror.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <optional>

namespace {

constexpr double kSizeStep = 0.5;      // points per shrinking step
constexpr double kSlack = 1e-3;        // device units a line may exceed its box by (rounding)
constexpr double kBlockGapLines = 0.5; // space above a continued text on an added page, in its lines
constexpr std::size_t kMaxPages = 1000; // however long a text, the report stays printable

QFont fieldFont(const TextStyle& style, double pointSize, bool bold)
{
    QFont font(style.family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(style.italic);
    return font;
}

struct Laid
{
    std::shared_ptr<QTextLayout> layout;
    bool fitsWidth = true;

    int lines() const { return layout->lineCount(); }
    QTextLine line(int i) const { return layout->lineAt(i); }
    // Height of the lines [first, end), from the top of the first to the
    // bottom of the last.
    double height(int first, int end) const
    {
        if (end <= first)
            return 0.0;
        const QTextLine last = line(end - 1);
        return last.y() + last.ascent() + last.descent() - line(first).y();
    }
};

// Lines of the width given, on whole device units with the font's leading
// between them, as drawText makes them; a word wider than the line is broken.
Laid layOut(const QString& text, const QFont& font, const QPaintDevice* device, double width, bool wrap,
            bool justify)
{
    QString t = text;
    t.replace(u'\n', QChar::LineSeparator);
    Laid laid;
    laid.layout = std::make_shared<QTextLayout>(t, font, device);
    QTextOption option;
    option.setAlignment(justify ? Qt::AlignJustify : Qt::AlignLeft);   // the block is aligned on placing
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::ManualWrap);
    option.setTextDirection(Qt::LeftToRight);
    laid.layout->setTextOption(option);
    laid.layout->setCacheEnabled(true);
    const double leading = QFontMetricsF(laid.layout->font(), device).leading();
    double y = -leading;
    laid.layout->beginLayout();
    for (;;) {
        QTextLine line = laid.layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(wrap ? std::max(0.0, width) : double(0x01000000));
        y = std::ceil(y + leading);
        line.setPosition(QPointF(0.0, y));
        y += line.ascent() + line.descent();
        if (line.naturalTextWidth() > width + kSlack)
            laid.fitsWidth = false;
    }
    laid.layout->endLayout();
    return laid;
}

// Places the lines [first, end) as one block in the rectangle (device units)
// with the alignment given, and records them in mm.
void place(PreparedText& out, const Laid& laid, int first, int end, const QRectF& r, Qt::Alignment alignment,
           double unitsPerMmX, double unitsPerMmY)
{
    const double height = laid.height(first, end);
    double yoff = 0.0;
    if (alignment & Qt::AlignBottom)
        yoff = r.height() - height;
    else if (alignment & Qt::AlignVCenter)
        yoff = (r.height() - height) / 2.0;
    const double top = end > first ? laid.line(first).y() : 0.0;
    out.layout = laid.layout;
    out.firstLine = first;
    for (int i = first; i < end; ++i) {
        const QTextLine line = laid.line(i);
        double xoff = 0.0;
        if (alignment & Qt::AlignRight)
            xoff = r.width() - line.horizontalAdvance();
        else if (alignment & Qt::AlignHCenter)
            xoff = (r.width() - line.horizontalAdvance()) / 2.0;
        const QPointF origin(r.x() + xoff, r.y() + yoff - top);
        out.origins.push_back(origin);
        const QRectF ink(origin.x() + line.x(), origin.y() + line.y(), line.naturalTextWidth(),
                         line.ascent() + line.descent());
        out.lines.push_back({laid.layout->text().mid(line.textStart(), line.textLength()).trimmed(),
                             QRectF(ink.x() / unitsPerMmX, ink.y() / unitsPerMmY, ink.width() / unitsPerMmX,
                                    ink.height() / unitsPerMmY)});
    }
}

// A field's text fitted into its box: the size it is set at, its lines, and
// how many of them the box shows (all of them unless the text continues).
struct Fit
{
    Laid laid;
    double pointSize = 0;
    int shown = 0;
};

Fit fit(const TextView& field, const QString& text, const QPaintDevice* device, const QRectF& inner)
{
    const TextStyle& style = field.style();
    const double smallest = std::min(style.pointSize, style.minPointSize);
    const bool justify = (style.alignment & Qt::AlignHorizontal_Mask) == Qt::AlignJustify;
    // A one-line field shrinks on one line first and wraps only when even that fails.
    for (const bool wrap : {style.wrap, true}) {
        for (double size = style.pointSize;; size = std::max(smallest, size - kSizeStep)) {
            Laid laid = layOut(text, fieldFont(style, size, style.bold), device, inner.width(), wrap, justify);
            const int lines = laid.lines();
            if (laid.fitsWidth && laid.height(0, lines) <= inner.height() + kSlack)
                return {std::move(laid), size, lines};
            if (size <= smallest)
                break;
        }
        if (wrap)
            break;
    }
    // Too much for the box at any size: the field's own size, readable, and
    // the lines that fit; the rest continues.
    Fit f{layOut(text, fieldFont(style, style.pointSize, style.bold), device, inner.width(), true, justify),
          style.pointSize, 0};
    while (f.shown < f.laid.lines() && f.laid.height(0, f.shown + 1) <= inner.height() + kSlack)
        ++f.shown;
    return f;
}

QRectF innerRect(const TextView& field, const PaintContext& ctx)
{
    const double pad = field.style().paddingMm * ctx.unitsPerMmX;
    return ctx.toDevice(field.rectMm()).adjusted(pad, 0, -pad, 0);
}

// The field in its box; returns the text that did not fit (empty when all did).
QString prepareField(PreparedText& out, const TextView& field, const QString& text, const QPaintDevice* device,
                     const PaintContext& ctx)
{
    const QRectF inner = innerRect(field, ctx);
    const Fit f = fit(field, text, device, inner);
    out.field = &field;
    out.boxMm = field.rectMm();
    out.pointSize = f.pointSize;
    out.part = f.shown < f.laid.lines() ? PreparedText::Part::Start : PreparedText::Part::Whole;
    place(out, f.laid, 0, f.shown, inner, field.style().alignment, ctx.unitsPerMmX, ctx.unitsPerMmY);
    if (f.shown >= f.laid.lines())
        return {};
    return f.laid.layout->text().mid(f.laid.line(f.shown).textStart());
}

void paintText(QPainter& painter, const PreparedText& text, const PaintContext& ctx)
{
    const TextStyle& style = text.field->style();
    if (text.part == PreparedText::Part::Whole || text.part == PreparedText::Part::Start) {
        const QRectF r = ctx.toDevice(text.field->rectMm());
        if (style.fill.isValid())
            painter.fillRect(r, ctx.ink(style.fill));
        if (style.borderMm > 0) {
            painter.setPen(QPen(ctx.ink(style.color), ctx.penWidth(style.borderMm)));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r);
        }
    }
    if (!text.layout)
        return;
    painter.setPen(ctx.ink(style.color));
    for (std::size_t i = 0; i < text.origins.size(); ++i)
        text.layout->lineAt(text.firstLine + static_cast<int>(i)).draw(&painter, text.origins[i]);
}

// Text of a field waiting for an added page.
struct Continued
{
    const TextView* field;
    QString rest;
};

// Lays the continued texts out down the flow areas of as many added pages
// as they need, each page opened by newPage().
class Flow
{
public:
    Flow(std::vector<PreparedPage>& out, const QPaintDevice* device, const PaintContext& ctx, QRectF flowMm,
         std::function<void()> newPage)
        : m_out(out), m_device(device), m_ctx(ctx), m_flow(ctx.toDevice(flowMm)), m_newPage(std::move(newPage))
    {
    }

    void add(const Continued& c)
    {
        const TextStyle& style = c.field->style();
        const bool justify = (style.alignment & Qt::AlignHorizontal_Mask) == Qt::AlignJustify;
        const Laid body = layOut(c.rest, fieldFont(style, style.pointSize, style.bold), m_device, m_flow.width(),
                                 true, justify);
        std::optional<Laid> heading;
        if (!style.continuedHeading.isEmpty())
            heading = layOut(style.continuedHeading, fieldFont(style, style.pointSize, true), m_device,
                             m_flow.width(), true, false);
        const double gap = body.lines() > 0 ? kBlockGapLines * body.height(0, 1) : 0.0;
        const double opening = (heading ? heading->height(0, heading->lines()) : 0.0) + body.height(0, 1);
        if (!m_open || (m_y > m_flow.top() && m_y + gap + opening > m_flow.bottom() + kSlack))
            open();
        if (m_y > m_flow.top())
            m_y += gap;
        if (heading)
            put(*heading, 0, heading->lines(), *c.field, PreparedText::Part::Heading, style.pointSize);
        int first = 0;
        while (first < body.lines()) {
            int end = first + 1;   // at least one line per page, however tall
            while (end < body.lines() && m_y + body.height(first, end + 1) <= m_flow.bottom() + kSlack)
                ++end;
            put(body, first, end, *c.field, PreparedText::Part::Rest, style.pointSize);
            first = end;
            if (first < body.lines())
                open();
        }
    }

private:
    void open()
    {
        if (m_out.size() >= kMaxPages)
            throw ReportError(reporttext::kTooManyPages.arg(kMaxPages));
        m_newPage();
        m_open = true;
        m_y = m_flow.top();
    }

    void put(const Laid& laid, int first, int end, const TextView& field, PreparedText::Part part, double size)
    {
        PreparedText text;
        text.field = &field;
        text.part = part;
        text.pointSize = size;
        const QRectF r(m_flow.x(), m_y, m_flow.width(), laid.height(first, end));
        text.boxMm = QRectF(r.x() / m_ctx.unitsPerMmX, r.y() / m_ctx.unitsPerMmY, r.width() / m_ctx.unitsPerMmX,
                            r.height() / m_ctx.unitsPerMmY);
        place(text, laid, first, end, r, Qt::AlignLeft | Qt::AlignTop, m_ctx.unitsPerMmX, m_ctx.unitsPerMmY);
        PreparedPage& page = m_out.back();
        page.items.push_back({&field, static_cast<int>(page.texts.size())});
        page.texts.push_back(std::move(text));
        m_y += r.height();
    }

    std::vector<PreparedPage>& m_out;
    const QPaintDevice* m_device;
    PaintContext m_ctx;
    QRectF m_flow;
    std::function<void()> m_newPage;
    bool m_open = false;
    double m_y = 0.0;
};

// Scales and moves the painter so that a page of pageMm fits inside the
// paper's margins, aspect kept, centred. A page on paper of its own size
// with no margins stays as it is, to the last device unit.
void fitOnPaper(QPainter& painter, const QSizeF& pageMm, const QPageLayout& paper, const PaintContext& ctx)
{
    const QRectF area = paper.fullRect(QPageLayout::Millimeter)
                            .marginsRemoved(paper.margins(QPageLayout::Millimeter));
    if (pageMm.isEmpty() || area.isEmpty() || area == QRectF(QPointF(), pageMm))
        return;
    const double scale = std::min(area.width() / pageMm.width(), area.height() / pageMm.height());
    const QPointF cornerMm = area.center() - QPointF(pageMm.width(), pageMm.height()) * scale / 2.0;
    painter.translate(cornerMm.x() * ctx.unitsPerMmX, cornerMm.y() * ctx.unitsPerMmY);
    painter.scale(scale, scale);
}

}

void TextView::paint(QPainter& painter, const PaintContext& ctx) const
{
    PreparedText text;
    prepareField(text, *this, ctx.report.substitute(m_text), painter.device(), ctx);
    paintText(painter, text, ctx);
}

QRectF ReportPage::flowMm() const
{
    if (m_flow.isValid())
        return m_flow;
    constexpr double margin = 15.0;
    return QRectF(QPointF(margin, margin), m_size - QSizeF(2 * margin, 2 * margin));
}

std::vector<PreparedPage> Report::prepare(const QPaintDevice& device) const
{
    if (m_pages.empty())
        throw ReportError(reporttext::kNoPages);
    // The number of pages shows in page footers but only long texts change
    // it: a second pass with the count of the first one settles it.
    int pages = static_cast<int>(m_pages.size());
    std::vector<PreparedPage> out = prepare(device, pages);
    for (int pass = 0; pass < 2 && static_cast<int>(out.size()) != pages; ++pass) {
        pages = static_cast<int>(out.size());
        out = prepare(device, pages);
    }
    return out;
}

std::vector<PreparedPage> Report::prepare(const QPaintDevice& device, int pages) const
{
    const PaintContext ctx{*this, device.logicalDpiX() / 25.4, device.logicalDpiY() / 25.4};
    std::vector<PreparedPage> out;
    for (const ReportPage& page : m_pages) {
        std::vector<Continued> continued;
        // Adds a page with the template page's objects (only the repeated
        // ones on an added page) and collects what its fields cannot hold.
        const auto addPage = [&](bool added) {
            out.push_back(PreparedPage{&page, added, {}, {}});
            const int number = static_cast<int>(out.size());
            for (const auto& object : page.objects()) {
                if (added && !object->repeated())
                    continue;
                PreparedPage& p = out.back();
                const auto* field = dynamic_cast<const TextView*>(object.get());
                if (!field) {
                    p.items.push_back({object.get(), -1});
                    continue;
                }
                PreparedText text;
                const QString rest =
                    prepareField(text, *field, substitute(field->text(), number, pages), &device, ctx);
                // A repeated field continues only from its own page, never again.
                if (!rest.isEmpty() && !added)
                    continued.push_back({field, rest});
                p.items.push_back({object.get(), static_cast<int>(p.texts.size())});
                p.texts.push_back(std::move(text));
            }
        };
        addPage(false);
        if (continued.empty())
            continue;
        Flow flow(out, &device, ctx, page.flowMm(), [&] { addPage(true); });
        for (const Continued& c : continued)
            flow.add(c);
    }
    return out;
}

void Report::render(QPagedPaintDevice& device) const
{
    const std::vector<PreparedPage> pages = prepare(device);
    std::vector<int> order(pages.size());
    std::iota(order.begin(), order.end(), 0);
    paint(device, pages, order, Paper::OwnPage);
}

void Report::paint(QPagedPaintDevice& device, const std::vector<PreparedPage>& pages,
                   const std::vector<int>& order, Paper paper, bool grey) const
{
    if (order.empty())
        throw ReportError(reporttext::kNoPages);
    const auto pageAt = [&](std::size_t i) -> const PreparedPage& {
        return pages.at(static_cast<std::size_t>(order[i]));
    };
    // The paper as the printer was set up, fixed for the whole job.
    const QPageLayout setPaper = device.pageLayout();
    if (paper == Paper::OwnPage)
        device.setPageLayout(pageAt(0).page->pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(reporttext::kPrintNotStarted);
    painter.setRenderHint(QPainter::Antialiasing);
    const PaintContext ctx{*this, device.logicalDpiX() / 25.4, device.logicalDpiY() / 25.4, grey};
    for (std::size_t i = 0; i < order.size(); ++i) {
        const PreparedPage& page = pageAt(i);
        if (i > 0) {
            // A printer being painted on refuses a new layout, even an equal one.
            if (paper == Paper::OwnPage && !device.pageLayout().isEquivalentTo(page.page->pageLayout()))
                device.setPageLayout(page.page->pageLayout());
            if (!device.newPage())
                throw ReportError(reporttext::kPageNotAdded.arg(i + 1));
        }
        painter.save();
        if (paper == Paper::AsSet)
            fitOnPaper(painter, page.page->sizeMm(), setPaper, ctx);
        for (const PreparedPage::Item& item : page.items) {
            painter.save();
            if (item.text >= 0)
                paintText(painter, page.texts[static_cast<std::size_t>(item.text)], ctx);
            else
                item.object->paint(painter, ctx);
            painter.restore();
        }
        painter.restore();
    }
    painter.end();
}
