#include "canvas.h"

#include <QFontMetrics>
#include <QPolygonF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace {

// Strokes are cut to the picture plus this margin (in pixels) before they
// reach the painter: wider than any pen, so nothing visible changes, while
// coordinates far outside never reach the rasteriser's fixed-point range.
constexpr double kMargin = 8.0;

// Ellipses whose box stays within this distance of the picture go to
// QPainter as they are; bigger ones are cut to the picture first, because
// the painter flattens a curve by its full size (seconds for a 1e6 box).
constexpr double kPlainEllipseReach = 8192.0;

struct Box
{
    double xmin, ymin, xmax, ymax;

    bool contains(double x, double y) const
    {
        return x >= xmin && x <= xmax && y >= ymin && y <= ymax;
    }
    QPointF clamp(double x, double y) const
    {
        return {std::clamp(x, xmin, xmax), std::clamp(y, ymin, ymax)};
    }
};

// Liang-Barsky: the part [t0, t1] of a + t (b - a) inside the box.
bool clipSegment(const Box& box, double ax, double ay, double bx, double by, double& t0, double& t1)
{
    const double dx = bx - ax;
    const double dy = by - ay;
    t0 = 0.0;
    t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - box.xmin, box.xmax - ax, ay - box.ymin, box.ymax - ay};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1)
            return false;
    }
    return true;
}

// Only an opaque pen leaves the pen colour itself on a fully covered pixel.
bool opaque(const QColor& color)
{
    return color.isValid() && color.alpha() == 255;
}

QFont pickFont()
{
    // The drawing's texts are laid out for a 15-pixel line; find the pixel
    // size that gives it. Liberation Sans (Arial's metrics) keeps the level
    // labels on the right within their 62 columns; wider faces clip them.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif, QFont::PreferAntialias);
    font.setPixelSize(13);
    if (QFontMetrics(font).height() == Canvas::kLineHeight)
        return font;
    int best = 13;
    for (int px = 6; px <= 24; ++px) {
        font.setPixelSize(px);
        const int h = QFontMetrics(font).height();
        if (h == Canvas::kLineHeight)
            return font;
        if (h < Canvas::kLineHeight)
            best = px;
    }
    font.setPixelSize(best);
    return font;
}

} // namespace

Canvas::Canvas(int width, int height, QImage::Format format)
    : m_image(std::max(width, 1), std::max(height, 1), format)
    , m_font(pickFont())
{
    m_image.fill(QColor(Qt::white));
    m_ascent = QFontMetrics(m_font).ascent();
    m_painter.begin(&m_image);
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setRenderHint(QPainter::TextAntialiasing);
    // Integer coordinates name pixel centres.
    m_painter.translate(0.5, 0.5);
    m_painter.setFont(m_font);
}

Canvas::~Canvas()
{
    if (m_painter.isActive())
        m_painter.end();
}

QImage Canvas::takeImage()
{
    if (m_painter.isActive())
        m_painter.end();
    return std::exchange(m_image, QImage());
}

void Canvas::setPenColor(const QColor& color)
{
    m_penColor = color;
}

void Canvas::setPenWidth(int width)
{
    m_penWidth = std::clamp(width, 1, 8);
}

void Canvas::setPenStyle(PenStyle style)
{
    m_penStyle = style;
}

void Canvas::setBrushColor(const QColor& color)
{
    m_brushColor = color;
}

void Canvas::setBrushStyle(BrushStyle style)
{
    m_brushStyle = style;
}

void Canvas::moveTo(int x, int y)
{
    m_pos = QPoint(x, y);
}

QPen Canvas::strokePen() const
{
    QPen pen(m_penColor, m_penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    if (m_penStyle == PenStyle::Dash) {
        // The pattern counts in pen widths; keep it 12 / 4 pixels.
        const double w = m_penWidth;
        pen.setDashPattern({12.0 / w, 4.0 / w});
    }
    return pen;
}

void Canvas::drawSegment(double ax, double ay, double bx, double by, const QPen& pen)
{
    // A 1-px dashed line is cut at the picture itself: past its edge the
    // painter would cut it again and restart the pattern there.
    const bool thinDash = pen.style() != Qt::SolidLine && pen.widthF() <= 1.0;
    const double margin = thinDash ? 0.0 : kMargin;
    const Box box{-margin, -margin, width() - 1 + margin, height() - 1 + margin};
    double t0 = 0.0;
    double t1 = 1.0;
    if (!clipSegment(box, ax, ay, bx, by, t0, t1))
        return;
    const double dx = bx - ax;
    const double dy = by - ay;
    QPen p = pen;
    if (pen.style() != Qt::SolidLine && t0 > 0.0) {
        // Keep the dash phase of the uncut line.
        const double period = 16.0 / pen.widthF();
        const double skipped = t0 * std::hypot(dx, dy) / pen.widthF();
        p.setDashOffset(std::fmod(skipped, period));
    }
    m_painter.setPen(p);
    m_painter.drawLine(QPointF(ax + t0 * dx, ay + t0 * dy), QPointF(ax + t1 * dx, ay + t1 * dy));
}

void Canvas::lineTo(int x, int y)
{
    const double ax = m_pos.x();
    const double ay = m_pos.y();
    const double bx = x;
    const double by = y;
    m_pos = QPoint(x, y);

    const double dx = bx - ax;
    const double dy = by - ay;
    const double major = std::max(std::abs(dx), std::abs(dy));
    if (major == 0.0)
        return;

    QPen pen = strokePen();
    if (m_penStyle == PenStyle::Solid && m_penWidth == 1) {
        // The end point stays undrawn: stop one step short along the major
        // axis; with square caps the stroke then covers every pixel up to the
        // one before the end, the first one included.
        if (major == 1.0) {
            if (ax >= 0 && ay >= 0 && ax < width() && ay < height())
                fillBox(QRectF(ax - 0.5, ay - 0.5, 1.0, 1.0), m_penColor);
            return;
        }
        const double ex = bx - dx / major;
        const double ey = by - dy / major;
        if ((dx == 0.0 || dy == 0.0) && opaque(m_penColor)) {
            // Qt's antialiased 1-px stroke covers whole pixels along a row or
            // column at integer coordinates, yet rasterises it as a path (a
            // row one pixel at a time, dozens of times slower than a column):
            // filled instead, pixel for pixel the same.
            fillPixels(std::min(ax, ex), std::min(ay, ey), std::max(ax, ex), std::max(ay, ey), m_penColor);
            return;
        }
        drawSegment(ax, ay, ex, ey, pen);
    } else if (m_penStyle == PenStyle::Dash) {
        if ((dx == 0.0 || dy == 0.0) && m_penWidth == 1 && opaque(m_penColor)) {
            if (dy == 0.0)
                dashedRun(ax, bx, ay, false);
            else
                dashedRun(ay, by, ax, true);
            return;
        }
        drawSegment(ax, ay, bx, by, pen);
    } else {
        // A wide line is a stroke centred on the segment, with the round
        // ends of the platform's pens.
        pen.setCapStyle(Qt::RoundCap);
        drawSegment(ax, ay, bx, by, pen);
    }
}

void Canvas::fillRect(int x1, int y1, int x2, int y2)
{
    if (m_brushStyle == BrushStyle::Clear)
        return;
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    const double l = std::clamp<double>(x1, -1.0, width() + 1.0);
    const double r = std::clamp<double>(x2, -1.0, width() + 1.0);
    const double t = std::clamp<double>(y1, -1.0, height() + 1.0);
    const double b = std::clamp<double>(y2, -1.0, height() + 1.0);
    if (r <= l || b <= t)
        return;
    fillBox(QRectF(l - 0.5, t - 0.5, r - l, b - t), m_brushColor);
}

// A box whose edges lie on pixel edges covers whole pixels, so antialiasing
// changes none of them; without it the painter fills the rows at once rather
// than span by span through the rasteriser, several times faster.
void Canvas::fillBox(const QRectF& box, const QColor& color)
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.fillRect(box, color);
    m_painter.setRenderHint(QPainter::Antialiasing, true);
}

// The pixels x1..x2, y1..y2 (both ends included) in the colour, cut to the
// picture.
void Canvas::fillPixels(double x1, double y1, double x2, double y2, const QColor& color)
{
    x1 = std::max(x1, 0.0);
    y1 = std::max(y1, 0.0);
    x2 = std::min(x2, width() - 1.0);
    y2 = std::min(y2, height() - 1.0);
    if (x2 < x1 || y2 < y1)
        return;
    fillBox(QRectF(x1 - 0.5, y1 - 0.5, x2 - x1 + 1.0, y2 - y1 + 1.0), color);
}

// A 1-px dashed row (or column) from a to b, both ends included, on the
// row (column) across: 12 pixels on, 4 off, counted from a towards b, as the
// stroke lays them.
void Canvas::dashedRun(double a, double b, double across, bool vertical)
{
    const double extent = vertical ? height() : width();
    if (across < 0.0 || across >= (vertical ? width() : height()))
        return;
    const double step = b >= a ? 1.0 : -1.0;
    const double length = std::abs(b - a);
    // Distance from a to the first and last pixel inside the picture.
    const double first = std::max(0.0, step > 0 ? -a : a - (extent - 1.0));
    const double last = std::min(length, step > 0 ? (extent - 1.0) - a : a);
    for (double k = first - std::fmod(first, 16.0); k <= last; k += 16.0) {
        const double from = std::max(k, first);
        const double to = std::min(k + 11.0, last);
        if (from > to)
            continue;
        const double lo = std::min(a + step * from, a + step * to);
        const double hi = std::max(a + step * from, a + step * to);
        if (vertical)
            fillPixels(across, lo, across, hi, m_penColor);
        else
            fillPixels(lo, across, hi, across, m_penColor);
    }
}

namespace {
// Puts the corners of a box in order; false when the box holds no pixel.
bool ordered(int& x1, int& y1, int& x2, int& y2)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    return x1 != x2 && y1 != y2;
}
}

void Canvas::rectangle(int x1, int y1, int x2, int y2)
{
    if (!ordered(x1, y1, x2, y2))
        return;
    fillRect(x1, y1, x2, y2);

    // The outline beyond the margin is invisible: cut it there.
    const double xlo = -kMargin;
    const double xhi = width() - 1 + kMargin;
    const double ylo = -kMargin;
    const double yhi = height() - 1 + kMargin;
    const double l = std::clamp<double>(x1, xlo, xhi);
    const double r = std::clamp(double(x2) - 1.0, xlo, xhi);
    const double t = std::clamp<double>(y1, ylo, yhi);
    const double b = std::clamp(double(y2) - 1.0, ylo, yhi);
    if (m_penWidth == 1 && m_penStyle == PenStyle::Solid) {
        // A 1-px outline along pixel centres covers whole pixels, its corners
        // included (a stroke of the closed path leaves them at three quarters
        // of the ink): fill its two rows and the columns between them.
        fillPixels(l, t, r, t, m_penColor);
        if (b > t)
            fillPixels(l, b, r, b, m_penColor);
        if (b - t >= 2) {
            fillPixels(l, t + 1.0, l, b - 1.0, m_penColor);
            if (r > l)
                fillPixels(r, t + 1.0, r, b - 1.0, m_penColor);
        }
        return;
    }
    m_painter.setPen(strokePen());
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(QRectF(l, t, r - l, b - t));
}

void Canvas::ellipse(int x1, int y1, int x2, int y2)
{
    if (!ordered(x1, y1, x2, y2))
        return;
    const double l = x1;
    const double r = double(x2) - 1.0;
    const double t = y1;
    const double b = double(y2) - 1.0;

    const double reachX = width() + kPlainEllipseReach;
    const double reachY = height() + kPlainEllipseReach;
    if (l >= -kPlainEllipseReach && r <= reachX && t >= -kPlainEllipseReach && b <= reachY) {
        m_painter.setPen(strokePen());
        if (m_brushStyle == BrushStyle::Solid)
            m_painter.setBrush(m_brushColor);
        else
            m_painter.setBrush(Qt::NoBrush);
        m_painter.drawEllipse(QRectF(l, t, r - l, b - t));
        return;
    }
    drawHugeEllipse((l + r) / 2.0, (t + b) / 2.0, (r - l) / 2.0, (b - t) / 2.0);
}

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

struct Ellipse
{
    double cx, cy, a, b;

    QPointF at(double t) const { return {cx + a * std::cos(t), cy + b * std::sin(t)}; }
};

// A piece of the outline between two angles, inside the box or outside it.
struct Arc
{
    double t0, t1;
    bool visible;
};

// Angles in [0, 2 pi) where the ellipse crosses the lines of the box, in
// order and without repeats.
std::vector<double> crossings(const Ellipse& e, const Box& box)
{
    std::vector<double> cuts;
    const auto addX = [&](double x) {
        const double c = (x - e.cx) / e.a;
        if (c >= -1.0 && c <= 1.0) {
            const double t = std::acos(c);
            cuts.push_back(t);
            cuts.push_back(kTwoPi - t);
        }
    };
    const auto addY = [&](double y) {
        const double s = (y - e.cy) / e.b;
        if (s >= -1.0 && s <= 1.0) {
            const double t = std::asin(s);
            cuts.push_back(t < 0.0 ? t + kTwoPi : t);
            cuts.push_back(std::numbers::pi - t);
        }
    };
    addX(box.xmin);
    addX(box.xmax);
    addY(box.ymin);
    addY(box.ymax);
    for (double& t : cuts)
        t = std::fmod(t, kTwoPi);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end(), [](double p, double q) { return q - p < 1e-15; }),
               cuts.end());
    return cuts;
}

// The arcs between the crossings, starting with a visible one, each stretch
// outside the box joined into one arc. Empty when no arc is visible.
std::vector<Arc> arcs(const Ellipse& e, const Box& box, const std::vector<double>& cuts)
{
    std::vector<Arc> all;
    for (size_t i = 0; i < cuts.size(); ++i) {
        const double t0 = cuts[i];
        const double t1 = i + 1 < cuts.size() ? cuts[i + 1] : cuts[0] + kTwoPi;
        const QPointF mid = e.at((t0 + t1) / 2.0);
        all.push_back({t0, t1, box.contains(mid.x(), mid.y())});
    }
    const auto firstVisible = std::find_if(all.begin(), all.end(), [](const Arc& arc) { return arc.visible; });
    if (firstVisible == all.end())
        return {};
    std::rotate(all.begin(), firstVisible, all.end());
    std::vector<Arc> merged;
    for (const Arc& arc : all) {
        if (!arc.visible && !merged.empty() && !merged.back().visible)
            merged.back().t1 = arc.t1;
        else
            merged.push_back(arc);
    }
    return merged;
}

// A visible arc sampled finely enough for a chord error below 0.02 px.
void sampleArc(QPolygonF& poly, const Ellipse& e, const Box& box, const Arc& arc)
{
    const double radius = std::max(e.a, e.b);
    const double step = 2.0 * std::sqrt(2.0 * 0.02 / radius);
    constexpr int kMaxSamples = 100000;
    const double span = arc.t1 - arc.t0;
    const int n = static_cast<int>(std::clamp(std::ceil(span / step), 1.0, double(kMaxSamples)));
    for (int k = 0; k <= n; ++k) {
        const QPointF p = e.at(arc.t0 + span * k / n);
        poly << box.clamp(p.x(), p.y());
    }
}

// An arc outside the box: the outline of the cut ellipse runs along the box,
// in the sense of growing angle, from where the arc left it to where it
// comes back, round the corners between.
void followBox(QPolygonF& poly, const Ellipse& e, const Box& box, const Arc& arc)
{
    const double boxW = box.xmax - box.xmin;
    const double boxH = box.ymax - box.ymin;
    const double perimeter = 2.0 * (boxW + boxH);
    // Position along the box outline, from its top right corner.
    const auto along = [&](QPointF p) {
        const double dRight = std::abs(p.x() - box.xmax);
        const double dBottom = std::abs(p.y() - box.ymax);
        const double dLeft = std::abs(p.x() - box.xmin);
        const double dTop = std::abs(p.y() - box.ymin);
        const double m = std::min({dRight, dBottom, dLeft, dTop});
        if (m == dRight)
            return p.y() - box.ymin;
        if (m == dBottom)
            return boxH + (box.xmax - p.x());
        if (m == dLeft)
            return boxH + boxW + (box.ymax - p.y());
        return 2.0 * boxH + boxW + (p.x() - box.xmin);
    };
    const QPointF corners[4] = {{box.xmax, box.ymin}, {box.xmax, box.ymax}, {box.xmin, box.ymax}, {box.xmin, box.ymin}};
    const double cornerAt[4] = {0.0, boxH, boxH + boxW, 2.0 * boxH + boxW};

    const QPointF e0 = e.at(arc.t0);
    const QPointF f0 = e.at(arc.t1);
    const QPointF from = box.clamp(e0.x(), e0.y());
    const QPointF to = box.clamp(f0.x(), f0.y());
    const double se = along(from);
    double sf = along(to);
    if (std::abs(sf - se) < 1e-9) {
        // Back where it left: either it stayed at that point of the box
        // (a corner) or it went round the whole box.
        const QPointF m0 = e.at((arc.t0 + arc.t1) / 2.0);
        const QPointF m = box.clamp(m0.x(), m0.y());
        if (std::abs(m.x() - from.x()) + std::abs(m.y() - from.y()) > 1e-6)
            sf = se + perimeter;
    } else if (sf < se)
        sf += perimeter;
    poly << from;
    for (int lap = 0; lap < 2; ++lap) {
        for (int c = 0; c < 4; ++c) {
            const double s = cornerAt[c] + lap * perimeter;
            if (s > se && s < sf)
                poly << corners[c];
        }
    }
    poly << to;
}

} // namespace

// An ellipse far bigger than the picture: only its arcs inside the picture
// (plus margin) are sampled; between them the outline runs along the margin
// box, which leaves the fill inside the picture exactly that of the ellipse
// and puts those outline pieces out of sight.
void Canvas::drawHugeEllipse(double cx, double cy, double a, double b)
{
    const Box box{-kMargin, -kMargin, width() - 1 + kMargin, height() - 1 + kMargin};
    if (a == 0.0 || b == 0.0) {
        // Flat: nothing to fill, the outline is a line.
        drawSegment(cx - a, cy - b, cx + a, cy + b, strokePen());
        return;
    }
    const Ellipse e{cx, cy, a, b};
    const std::vector<double> cuts = crossings(e, box);
    const std::vector<Arc> pieces = cuts.size() < 2 ? std::vector<Arc>{} : arcs(e, box, cuts);
    if (pieces.empty()) {
        // No outline in sight: the picture lies wholly inside or outside.
        const double u = (width() / 2.0 - cx) / a;
        const double v = (height() / 2.0 - cy) / b;
        if (m_brushStyle == BrushStyle::Solid && u * u + v * v <= 1.0)
            fillBox(QRectF(-0.5, -0.5, width(), height()), m_brushColor);
        return;
    }

    QPolygonF poly;
    for (const Arc& arc : pieces) {
        if (arc.visible)
            sampleArc(poly, e, box, arc);
        else
            followBox(poly, e, box, arc);
    }
    QPen pen = strokePen();
    pen.setJoinStyle(Qt::RoundJoin);
    m_painter.setPen(pen);
    m_painter.setBrush(m_brushStyle == BrushStyle::Solid ? QBrush(m_brushColor) : QBrush(Qt::NoBrush));
    m_painter.drawPolygon(poly);
}

int Canvas::textWidth(const QString& text) const
{
    return QFontMetrics(m_font).horizontalAdvance(text);
}

void Canvas::text(int x, int y, const QString& text)
{
    const qint64 w = textWidth(text);
    if (qint64(x) >= width() || qint64(y) >= height() || qint64(x) + w <= 0 || qint64(y) + kLineHeight <= 0)
        return;
    if (m_brushStyle == BrushStyle::Solid)
        fillRect(x, y, x + int(w), y + kLineHeight);
    m_painter.setPen(QPen(Qt::black));
    m_painter.setFont(m_font);
    // Back from pixel centres to pixel edges: the glyphs sit on the grid.
    m_painter.drawText(QPointF(x - 0.5, y - 0.5 + m_ascent), text);
}
