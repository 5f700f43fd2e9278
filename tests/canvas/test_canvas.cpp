// Pixel rules of the drawing surface.
#include "platform/canvas/canvas.h"

#include "support/testsupport.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

#include <climits>

using testsupport::near;

namespace {

// The colours the expectations compare against. kGrey and kGreen are the grey of the sewer band
// and the green of the ground line in the section drawing, so the rules are checked in the colours
// the picture really uses.
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kGrey(150, 150, 150);
const QColor kGreen(0, 130, 0);

// The size of the section picture, the surface these rules are drawn on.
constexpr int kW = 359;
constexpr int kH = 591;

// How much darker than white a pixel is (0 = white, 255 = black).
int ink(const QImage& img, int x, int y)
{
    // qGray weights the three channels, so kBlack gives 255 and kGrey (150, 150, 150) gives 255 -
    // 150 = 105. A threshold of 150 therefore tells pen ink from a grey fill.
    return 255 - qGray(img.pixel(x, y));
}

} // namespace

// The four corners and the centre are checked with their alpha, so a surface that started
// transparent or unfilled would fail. The pen and brush defaults asserted here are the state every
// caller gets until it sets its own.
TEST(Canvas, starts_as_an_opaque_white_surface_of_its_size_with_black_pen_and_white_brush)
{
    Canvas c(kW, kH);
    const QImage img = c.image();
    ASSERT_EQ(img.size(), QSize(359, 591));
    for (const QPoint p : {QPoint(0, 0), QPoint(358, 0), QPoint(0, 590), QPoint(358, 590), QPoint(180, 300)}) {
        EXPECT_EQ(img.pixel(p), qRgb(255, 255, 255)) << p.x() << "," << p.y();
        EXPECT_EQ(qAlpha(img.pixel(p)), 255);
    }
    EXPECT_EQ(c.penColor(), kBlack);
    EXPECT_EQ(c.penWidth(), 1);
    EXPECT_EQ(c.penStyle(), Canvas::PenStyle::Solid);
    EXPECT_EQ(c.brushColor(), kWhite);
    EXPECT_EQ(c.brushStyle(), Canvas::BrushStyle::Solid);
    EXPECT_EQ(c.penPosition(), QPoint(0, 0));

    // The pixel format can be chosen, and an ARGB32 surface must still start opaque white with
    // alpha 255.
    Canvas argb(20, 10, QImage::Format_ARGB32);
    EXPECT_EQ(argb.image().pixel(5, 5), qRgba(255, 255, 255, 255));
}

// Each case lists pixels that must carry ink (more than 150) and checks that the end point stays
// white. In a one-pixel step such as (5,5) to (6,5), only the start is drawn.
TEST(Canvas, solid_one_pixel_line_leaves_its_end_point_undrawn)
{
    struct Line
    {
        QPoint from, to;
        std::vector<QPoint> drawn;
    };
    const Line lines[] = {
        {{10, 60}, {20, 60}, {{10, 60}, {15, 60}, {19, 60}}},
        {{20, 70}, {10, 70}, {{20, 70}, {11, 70}}},
        {{30, 10}, {30, 20}, {{30, 10}, {30, 19}}},
        {{5, 5}, {6, 5}, {{5, 5}}},
        {{73, 76}, {75, 82}, {{73, 76}}},
    };
    for (const Line& l : lines) {
        SCOPED_TRACE(testing::Message() << "(" << l.from.x() << "," << l.from.y() << ") to (" << l.to.x() << ","
                                        << l.to.y() << ")");
        Canvas c(kW, kH);
        c.moveTo(l.from.x(), l.from.y());
        c.lineTo(l.to.x(), l.to.y());
        // The pen position moves to the end point even though that pixel is left white, so the
        // next lineTo continues from there.
        EXPECT_EQ(c.penPosition(), l.to);
        const QImage img = c.image();
        EXPECT_EQ(ink(img, l.to.x(), l.to.y()), 0);
        for (const QPoint p : l.drawn)
            EXPECT_GT(ink(img, p.x(), p.y()), 150) << p.x() << "," << p.y();
    }

    // Joined lines: the corner is drawn as the start of the next one.
    Canvas c(kW, kH);
    // The corner (50,40) is inked because the second line starts on it. The second line's own end,
    // (50,50), stays pure white.
    c.moveTo(40, 40);
    c.lineTo(50, 40);
    c.lineTo(50, 50);
    const QImage img = c.image();
    EXPECT_TRUE(near(img, 50, 40, kBlack, 10));
    EXPECT_TRUE(near(img, 50, 49, kBlack, 10));
    EXPECT_TRUE(near(img, 50, 50, kWhite, 0));
}

// Dash phase is counted from the first point of the line, not from the picture's edge.
TEST(Canvas, dashed_line_draws_twelve_on_four_off_from_its_first_point)
{
    // The start far outside the picture must keep the phase of the whole line.
    for (const int x0 : {0, 3, -1000003}) {
        // With x0 = -1000003, column 0 lies 1000003 px along the line, and 1000003 % 16 = 3, so it
        // is on a dash. Clipping must keep that count rather than restart the pattern at column 0.
        SCOPED_TRACE(x0);
        Canvas c(kW, kH);
        c.setPenStyle(Canvas::PenStyle::Dash);
        c.setPenColor(kGrey);
        c.moveTo(x0, 30);
        c.lineTo(200, 30);
        const QImage img = c.image();
        for (int x = std::max(x0, 0); x < 200; ++x) {
            // Expected state per column: the distance from the start modulo 16 is inked below 12.
            // For x0 = 3, column 15 gives 12 and is the first gap pixel.
            const bool on = (qint64(x) - x0) % 16 < 12;
            EXPECT_TRUE(near(img, x, 30, on ? kGrey : kWhite, 3)) << "column " << x;
        }
        // Rows 29 and 31 must be untouched, so a 1-px dashed line puts no ink beside its row.
        EXPECT_TRUE(near(img, 100, 29, kWhite, 0));
        EXPECT_TRUE(near(img, 100, 31, kWhite, 0));
    }

    // Columns follow the same pattern, in either direction.
    for (const bool down : {true, false}) {
        SCOPED_TRACE(down ? "downwards" : "upwards");
        Canvas c(kW, kH);
        c.setPenStyle(Canvas::PenStyle::Dash);
        c.setPenColor(kGrey);
        c.moveTo(50, down ? 100 : 300);
        c.lineTo(50, down ? 300 : 100);
        const QImage img = c.image();
        for (int k = 0; k <= 200; ++k) {
            // k counts pixels from the start, so an upward line begins its dash at row 300 and not
            // at row 100.
            const int y = down ? 100 + k : 300 - k;
            EXPECT_TRUE(near(img, 50, y, k % 16 < 12 ? kGrey : kWhite, 3)) << "row " << y;
        }
        EXPECT_TRUE(near(img, 49, 150, kWhite, 0));
        EXPECT_TRUE(near(img, 51, 150, kWhite, 0));
    }

    // A line from outside that only touches the picture's edge draws that
    // one pixel of its pattern and nothing beside it.
    {
        Canvas c(kW, kH);
        c.setPenStyle(Canvas::PenStyle::Dash);
        c.moveTo(106, -37); // 37 px before the edge: 37 % 16 = 5, on a dash
        c.lineTo(106, 0);
        const QImage img = c.image();
        // The one edge pixel carries ink. Its neighbours on row 0 and row 1 stay white, so
        // clipping adds nothing around it.
        EXPECT_TRUE(near(img, 106, 0, kBlack, 3));
        for (const QPoint p : {QPoint(105, 0), QPoint(107, 0), QPoint(105, 1), QPoint(106, 1), QPoint(107, 1)})
            EXPECT_TRUE(near(img, p.x(), p.y(), kWhite, 0)) << p.x() << "," << p.y();
    }

    // A dashed line draws its end point when it falls on a dash.
    Canvas c(kW, kH);
    c.setPenStyle(Canvas::PenStyle::Dash);
    c.moveTo(0, 40);
    c.lineTo(5, 40);
    const QImage img = c.image();
    // The end point (5,40) is 5 px from the start and falls inside the first 12-px dash, so a
    // dashed line inks it. A solid line would leave its end point white.
    EXPECT_TRUE(near(img, 5, 40, kBlack, 3));
    EXPECT_TRUE(near(img, 6, 40, kWhite, 0));
}

TEST(Canvas, two_pixel_line_is_centred_on_its_row)
{
    Canvas c(kW, kH);
    c.setPenColor(kGreen);
    c.setPenWidth(2);
    c.moveTo(0, 50);
    // The line ends at column 359, one past the last column, so column 358 is covered too.
    c.lineTo(359, 50);
    const QImage img = c.image();
    for (const int x : {0, 180, 358}) {
        EXPECT_TRUE(near(img, x, 50, kGreen, 3));
        // Rows 49 and 51 hold half the green over white. For example, (0,130,0) half over
        // (255,255,255) is about (128,192,128). Rows 48 and 52 must stay untouched.
        EXPECT_TRUE(near(img, x, 49, QColor(128, 192, 128), 20));
        EXPECT_TRUE(near(img, x, 51, QColor(128, 192, 128), 20));
        EXPECT_TRUE(near(img, x, 48, kWhite, 0));
        EXPECT_TRUE(near(img, x, 52, kWhite, 0));
    }
}

// rectangle(10,10,20,16) outlines columns 10 and 19 and rows 10 and 15. Column 20 and row 16 stay
// outside, and the brush fills the inside. Swapped corners must give the same pixels.
TEST(Canvas, rectangle_is_filled_then_outlined_on_its_edge_pixels_right_and_bottom_exclusive)
{
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "corners reversed" : "corners in order");
        Canvas c(kW, kH);
        c.setBrushColor(kGrey);
        if (reversed)
            c.rectangle(20, 16, 10, 10);
        else
            c.rectangle(10, 10, 20, 16);
        const QImage img = c.image();
        EXPECT_TRUE(near(img, 10, 13, kBlack, 10));
        EXPECT_TRUE(near(img, 19, 13, kBlack, 10));
        EXPECT_TRUE(near(img, 15, 10, kBlack, 10));
        EXPECT_TRUE(near(img, 15, 15, kBlack, 10));
        EXPECT_TRUE(near(img, 9, 13, kWhite, 0));
        EXPECT_TRUE(near(img, 20, 13, kWhite, 0));
        EXPECT_TRUE(near(img, 15, 9, kWhite, 0));
        EXPECT_TRUE(near(img, 15, 16, kWhite, 0));
        EXPECT_TRUE(near(img, 15, 12, kGrey, 3));
        // Corners take the full ink of the sides.
        for (const QPoint p : {QPoint(10, 10), QPoint(19, 10), QPoint(10, 15), QPoint(19, 15)})
            EXPECT_TRUE(near(img, p.x(), p.y(), kBlack, 0)) << "corner " << p.x() << "," << p.y();
    }

    // A 2-px outline is centred on the edge columns.
    Canvas c(kW, kH);
    c.setBrushColor(kGrey);
    c.setPenWidth(2);
    // With a 2-px pen, columns 60 and 79 are fully inked. Columns 59 and 80 blend black half over
    // white to about 128, and columns 58 and 81 stay white.
    c.rectangle(60, 10, 80, 30);
    const QImage img = c.image();
    EXPECT_TRUE(near(img, 60, 20, kBlack, 10));
    EXPECT_TRUE(near(img, 79, 20, kBlack, 10));
    EXPECT_TRUE(near(img, 59, 20, QColor(128, 128, 128), 20));
    EXPECT_TRUE(near(img, 80, 20, QColor(128, 128, 128), 20));
    EXPECT_TRUE(near(img, 58, 20, kWhite, 0));
    EXPECT_TRUE(near(img, 81, 20, kWhite, 0));
    EXPECT_TRUE(near(img, 70, 20, kGrey, 3));

    // A clear brush leaves the inside as it was.
    Canvas clear(kW, kH);
    // With a clear brush the outline is still drawn; only the fill is skipped.
    clear.setBrushStyle(Canvas::BrushStyle::Clear);
    clear.rectangle(10, 10, 20, 16);
    EXPECT_TRUE(near(clear.image(), 15, 12, kWhite, 0));
    EXPECT_TRUE(near(clear.image(), 10, 12, kBlack, 10));
}

TEST(Canvas, fill_rect_covers_from_the_smaller_to_one_less_than_the_larger_corner_in_either_order)
{
    // All four corner orders of the same box must fill columns 20 to 29 and rows 35 to 39. The
    // exact pixel comparison also rules out any soft edge.
    const QRect corners[] = {{QPoint(20, 35), QPoint(30, 40)}, {QPoint(30, 40), QPoint(20, 35)},
                             {QPoint(20, 40), QPoint(30, 35)}, {QPoint(30, 35), QPoint(20, 40)}};
    for (const QRect& r : corners) {
        SCOPED_TRACE(testing::Message() << r.left() << "," << r.top() << " " << r.right() << "," << r.bottom());
        Canvas c(kW, kH);
        c.setPenColor(Qt::red); // the pen plays no part
        c.setBrushColor(kGrey);
        c.fillRect(r.left(), r.top(), r.right(), r.bottom());
        const QImage img = c.image();
        for (int y = 33; y <= 42; ++y) {
            for (int x = 18; x <= 32; ++x) {
                const bool inside = x >= 20 && x <= 29 && y >= 35 && y <= 39;
                EXPECT_EQ(img.pixel(x, y), inside ? kGrey.rgb() : kWhite.rgb()) << x << "," << y;
            }
        }
    }

    Canvas c(kW, kH);
    c.setBrushColor(kGrey);
    // With a clear brush, fillRect draws nothing at all.
    c.setBrushStyle(Canvas::BrushStyle::Clear);
    c.fillRect(20, 35, 30, 40);
    EXPECT_TRUE(near(c.image(), 25, 37, kWhite, 0));
}

// The box ends one past its last edge, as with rectangle. For (100,100)-(121,131) the inked edges
// are columns 100 and 120 and rows 100 and 130, columns 99 and 121 get only a faint touch, and
// columns 98 and 122 stay clean.
TEST(Canvas, ellipse_passes_through_the_centres_of_its_edge_columns_and_rows)
{
    Canvas c(kW, kH);
    c.setBrushColor(kGrey);
    c.ellipse(100, 100, 121, 131); // centre (110, 115)
    const QImage img = c.image();
    EXPECT_GT(ink(img, 100, 115), 150);
    EXPECT_GT(ink(img, 120, 115), 150);
    EXPECT_GT(ink(img, 110, 100), 150);
    EXPECT_GT(ink(img, 110, 130), 150);
    EXPECT_EQ(ink(img, 98, 115), 0);
    EXPECT_EQ(ink(img, 122, 115), 0);
    EXPECT_EQ(ink(img, 110, 98), 0);
    EXPECT_EQ(ink(img, 110, 132), 0);
    EXPECT_LT(ink(img, 99, 115), 64);
    EXPECT_LT(ink(img, 121, 115), 64);
    EXPECT_TRUE(near(img, 110, 115, kGrey, 3));
    EXPECT_TRUE(near(img, 102, 102, kWhite, 0)); // outside, in the box corner

    Canvas clear(kW, kH);
    clear.setBrushStyle(Canvas::BrushStyle::Clear);
    // With a clear brush the outline stays but the centre is not filled.
    clear.ellipse(100, 100, 121, 131);
    EXPECT_TRUE(near(clear.image(), 110, 115, kWhite, 0));
    EXPECT_GT(ink(clear.image(), 100, 115), 150);
}

// The font is 15 rows high. The text's box is as wide as textWidth and covers rows 33 to 47 from
// its top-left point. It is painted in the brush colour under black glyphs.
TEST(Canvas, text_sits_on_a_brush_box_of_its_advance_by_fifteen_rows)
{
    Canvas c(kW, kH);
    EXPECT_EQ(QFontMetrics(c.font()).height(), 15);
    c.setBrushColor(kBlack);
    // A black background makes the white box stand out, so its exact extent can be checked at its
    // corners and just outside them.
    c.fillRect(0, 0, 359, 100);
    c.setBrushColor(kWhite);
    c.setPenColor(Qt::red); // texts are black whatever the pen
    const QString label = QStringLiteral("PT=0,00");
    const int w = c.textWidth(label);
    ASSERT_GT(w, 20);
    c.text(5, 33, label);
    const QImage img = c.image();
    for (const QPoint p : {QPoint(5, 33), QPoint(5 + w - 1, 33), QPoint(5, 47), QPoint(5 + w - 1, 47)})
        EXPECT_TRUE(near(img, p.x(), p.y(), kWhite, 0)) << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(4, 40), QPoint(5 + w, 40), QPoint(20, 32), QPoint(20, 48)})
        EXPECT_TRUE(near(img, p.x(), p.y(), kBlack, 0)) << p.x() << "," << p.y();
    // Some glyph pixel must be nearly black, which proves the text itself was drawn and not only
    // its box.
    int darkest = 0;
    for (int y = 33; y < 48; ++y)
        for (int x = 5; x < 5 + w; ++x)
            darkest = std::max(darkest, ink(img, x, y));
    EXPECT_GT(darkest, 200);
    for (int y = 33; y < 48; ++y)
        for (int x = 5; x < 5 + w; ++x)
            EXPECT_EQ(qRed(img.pixel(x, y)), qBlue(img.pixel(x, y))) << "ink is black, not the pen's red";

    // With a clear brush the background shows between the glyphs.
    Canvas clear(kW, kH);
    clear.setBrushColor(kBlack);
    clear.fillRect(0, 0, 359, 100);
    clear.setBrushStyle(Canvas::BrushStyle::Clear);
    clear.text(5, 33, label);
    EXPECT_TRUE(near(clear.image(), 5, 33, kBlack, 0));
    EXPECT_TRUE(near(clear.image(), 5 + w - 1, 47, kBlack, 0));
}

TEST(Canvas, ellipse_far_larger_than_the_picture_is_drawn_where_it_crosses)
{
    constexpr int R = 20000;
    {
        SCOPED_TRACE("circle below, its top at row 300 on the axis");
        Canvas c(kW, kH);
        c.setBrushColor(kGrey);
        // The arc's sag at column 0, 180 px off the axis, is about 180² / (2 · 20000) = 0.81 px.
        // So row 298 is still clear there and row 304 is filled.
        c.ellipse(180 - R, 300, 181 + R, 301 + 2 * R);
        const QImage img = c.image();
        EXPECT_GT(ink(img, 180, 300), 150);
        EXPECT_TRUE(near(img, 180, 298, kWhite, 0));
        EXPECT_TRUE(near(img, 180, 310, kGrey, 3));
        EXPECT_TRUE(near(img, 0, 298, kWhite, 0)); // the arc is 0.8 px lower at the edge
        EXPECT_TRUE(near(img, 0, 304, kGrey, 3));
        EXPECT_TRUE(near(img, 358, 590, kGrey, 3));
    }
    {
        SCOPED_TRACE("circle to the right, its left edge at column 100");
        Canvas c(kW, kH);
        c.setBrushColor(kGrey);
        // At row 0, 300 rows off the centre line, the edge moves about 300² / 40000 = 2.25 px
        // right, so column 101 is clear and column 105 is filled.
        c.ellipse(100, 300 - R, 101 + 2 * R, 301 + R);
        const QImage img = c.image();
        EXPECT_GT(ink(img, 100, 300), 150);
        EXPECT_TRUE(near(img, 98, 300, kWhite, 0));
        EXPECT_TRUE(near(img, 105, 300, kGrey, 3));
        EXPECT_TRUE(near(img, 101, 0, kWhite, 0)); // 2.25 px further right at row 0
        EXPECT_TRUE(near(img, 105, 0, kGrey, 3));
        EXPECT_TRUE(near(img, 358, 0, kGrey, 3));
        EXPECT_TRUE(near(img, 358, 590, kGrey, 3));
        EXPECT_TRUE(near(img, 0, 0, kWhite, 0));
    }
    {
        SCOPED_TRACE("the picture inside a huge circle");
        Canvas c(kW, kH);
        c.setBrushColor(kGrey);
        c.ellipse(180 - 1000000, 300 - 1000000, 181 + 1000000, 301 + 1000000);
        const QImage img = c.image();
        for (const QPoint p : {QPoint(0, 0), QPoint(358, 0), QPoint(0, 590), QPoint(358, 590)})
            EXPECT_TRUE(near(img, p.x(), p.y(), kGrey, 3)) << p.x() << "," << p.y();
    }
    {
        SCOPED_TRACE("a huge circle beside the picture");
        Canvas c(kW, kH);
        c.setBrushColor(kGrey);
        // This circle spans rows 1000 to 2001001, wholly below the picture, so no pixel may
        // change.
        c.ellipse(180 - 1000000, 1000, 181 + 1000000, 1001 + 2000000);
        const QImage img = c.image();
        for (const QPoint p : {QPoint(0, 0), QPoint(180, 590), QPoint(358, 590)})
            EXPECT_TRUE(near(img, p.x(), p.y(), kWhite, 0)) << p.x() << "," << p.y();
    }
}

TEST(Canvas, huge_coordinates_are_clipped_without_hanging_or_crashing)
{
    // Completing is the check here (a hang ends the test by its time-out);
    // how long it takes is measured by the drawing benchmarks.
    const int far[] = {INT_MIN, -1000000, -1000, 0, 180, 1000, 1000000, INT_MAX};
    // A single canvas is reused, so each call starts from the pen position and style that the
    // previous extreme call left behind.
    Canvas c(kW, kH);
    c.setBrushColor(kGrey);
    for (const int width : {1, 2}) {
        for (const auto style : {Canvas::PenStyle::Solid, Canvas::PenStyle::Dash}) {
            c.setPenWidth(width);
            c.setPenStyle(style);
            // Every pair of extreme values goes through every drawing call, with both pen widths
            // and both styles.
            for (const int a : far) {
                for (const int b : far) {
                    const int minusB = b == INT_MIN ? INT_MAX : -b;   // -INT_MIN overflows
                    c.moveTo(a, b);
                    c.lineTo(b, a);
                    c.lineTo(a, 300);
                    c.rectangle(a, b, minusB, a);
                    c.ellipse(a, b, b, a);
                    c.ellipse(a, 100, b, 200);
                    c.fillRect(a, b, 0, 0);
                    c.text(a, b, QStringLiteral("DS=-2,58"));
                }
            }
        }
    }

    Canvas whole(kW, kH);
    whole.setBrushColor(kGrey);
    // A box from INT_MIN to INT_MAX must cover the whole picture, down to the last pixel
    // (358,590), without any overflow.
    whole.fillRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_TRUE(near(whole.image(), 0, 0, kGrey, 0));
    EXPECT_TRUE(near(whole.image(), 358, 590, kGrey, 0));

    Canvas big(kW, kH);
    big.setBrushColor(kGrey);
    // ±1000000 equals kNasycenie, the value pikseli saturates to. The top and bottom edges must
    // still be drawn across the visible width and the inside filled, while the side edges lie off
    // the picture.
    big.rectangle(-1000000, 100, 1000000, 200);
    const QImage img = big.image();
    EXPECT_TRUE(near(img, 180, 100, kBlack, 10));
    EXPECT_TRUE(near(img, 180, 199, kBlack, 10));
    EXPECT_TRUE(near(img, 0, 150, kGrey, 3));
    EXPECT_TRUE(near(img, 358, 150, kGrey, 3));
}
