// Off-screen drawing surface: a white QImage with an antialiased painter and
// the pixel rules the section drawing relies on (an integer coordinate names a
// pixel centre, rectangles exclude their right and bottom edges, a solid 1-px
// line leaves its end point undrawn, dashes are 12 on / 4 off). Knows nothing
// of what is drawn on it and writes no files.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QString>

class Canvas
{
public:
    enum class PenStyle { Solid, Dash };
    enum class BrushStyle { Solid, Clear };

    static constexpr int kLineHeight = 15;

    // Opaque white surface of the size given; pen solid black width 1, brush
    // solid white, pen position (0, 0). Needs a QGuiApplication (fonts).
    Canvas(int width, int height, QImage::Format format = QImage::Format_RGB32);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }

    void setPenColor(const QColor& color);
    void setPenWidth(int width);             // 1 or 2 in practice; kept within 1..8
    void setPenStyle(PenStyle style);
    void setBrushColor(const QColor& color);
    void setBrushStyle(BrushStyle style);

    QColor penColor() const { return m_penColor; }
    int penWidth() const { return m_penWidth; }
    PenStyle penStyle() const { return m_penStyle; }
    QColor brushColor() const { return m_brushColor; }
    BrushStyle brushStyle() const { return m_brushStyle; }
    QPoint penPosition() const { return m_pos; }

    void moveTo(int x, int y);
    // Stroke from the pen position to (x, y), which becomes the pen position.
    void lineTo(int x, int y);
    // Pixels x1..x2-1, y1..y2-1 filled with the brush, then outlined along the
    // centres of columns x1, x2-1 and rows y1, y2-1.
    void rectangle(int x1, int y1, int x2, int y2);
    // Brush fill of the pixels from the smaller up to one less than the larger
    // coordinate; corners in either order; no outline, no antialiasing.
    void fillRect(int x1, int y1, int x2, int y2);
    // Ellipse through the centres of columns x1, x2-1 and rows y1, y2-1.
    void ellipse(int x1, int y1, int x2, int y2);
    // Black text with its top-left corner at (x, y), over a box of its advance
    // x 15 rows in the brush colour unless the brush is clear.
    void text(int x, int y, const QString& text);

    int textWidth(const QString& text) const;
    const QFont& font() const { return m_font; }

    // A copy of the surface as drawn so far.
    QImage image() const { return m_image.copy(); }
    // Ends the drawing and hands the surface over without a copy; the canvas
    // draws nothing after it.
    QImage takeImage();

private:
    QPen strokePen() const;
    void drawSegment(double ax, double ay, double bx, double by, const QPen& pen);
    void drawHugeEllipse(double cx, double cy, double a, double b);
    void fillBox(const QRectF& box, const QColor& color);
    void fillPixels(double x1, double y1, double x2, double y2, const QColor& color);
    void dashedRun(double a, double b, double across, bool vertical);

    QImage m_image;
    QPainter m_painter;
    QFont m_font;
    int m_ascent = 12;

    QColor m_penColor = Qt::black;
    int m_penWidth = 1;
    PenStyle m_penStyle = PenStyle::Solid;
    QColor m_brushColor = Qt::white;
    BrushStyle m_brushStyle = BrushStyle::Solid;
    QPoint m_pos;
};
