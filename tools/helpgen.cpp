// Build tool: turns the help source (HTML, resources/help/) into the PDF
// that the program opens from its folder. Usage: vv_helpgen <source.html> <output.pdf>
// Pages are A4 with a running footer; text stays text in the PDF. The text
// layout itself breaks the pages, so every line stands whole on one page; a
// paragraph or list item is not split by a page foot, and a heading never ends
// a page: each moves on to the next page.
#include "platform/file/replacefile.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>
#include <cstdio>

namespace {

// How far above a page's top a line may start and still count as on that
// page (document pixels): the layout's positions carry rounding.
constexpr double kPageTopSlack = 0.5;

int fail(const QString& message)
{
    std::fprintf(stderr, "vv_helpgen: %s\n", qPrintable(message));
    return 1;
}

// Page (from 0) of a line of the block, first (front) or last.
int pageOfLine(const QTextDocument& doc, const QTextBlock& block, bool front)
{
    // Asking for the box lays the block out; its lines exist only then.
    const QRectF box = doc.documentLayout()->blockBoundingRect(block);
    const QTextLayout* layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return -1;
    const QTextLine line = layout->lineAt(front ? 0 : layout->lineCount() - 1);
    // The box starts at the layout's position, in document coordinates. A
    // line moved to the next page starts at its top, give or take rounding.
    const double top = box.top() + line.y();
    return static_cast<int>(std::floor((top + kPageTopSlack) / doc.pageSize().height()));
}

// Moves on to the next page each block that a page foot would split (a list
// item split so is painted whole on both pages: hidden by the clip, yet in the
// PDF's text) and each heading that would end a page. A break before one block
// can push a later one to a page foot, hence the rounds; each round moves one
// block for good, so there are no more rounds than blocks.
void keepBlocksWhole(QTextDocument& doc)
{
    for (bool moved = true; moved;) {
        moved = false;
        for (QTextBlock block = doc.begin(); block.isValid() && !moved; block = block.next()) {
            const QTextBlockFormat own = block.blockFormat();
            if (own.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                continue;
            const int last = pageOfLine(doc, block, false);
            const bool split = last > pageOfLine(doc, block, true)
                && doc.documentLayout()->blockBoundingRect(block).height() < doc.pageSize().height();
            const QTextBlock next = block.next();
            const bool headingAtFoot = own.headingLevel() > 0 && next.isValid() && pageOfLine(doc, next, true) > last;
            if (split || headingAtFoot) {
                QTextBlockFormat format;
                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                QTextCursor(block).mergeBlockFormat(format);
                moved = true;
            }
        }
    }
}

}

int main(int argc, char** argv)
{
    keepRunningPastFileSizeLimit();
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return fail(QStringLiteral("usage: vv_helpgen <source.html> <output.pdf>"));

    QFile source(args[1]);
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(args[1], source.errorString()));
    const QString html = QString::fromUtf8(source.readAll());

    // Made in memory, then written whole or not at all: a full disk leaves
    // no short help document behind.
    QByteArray pdf;
    {
        QBuffer out(&pdf);
        out.open(QIODevice::WriteOnly);
        QPdfWriter writer(&out);
        writer.setTitle(QStringLiteral("Vovivuz Korvelan 1.0 – pomoc"));
        writer.setCreator(QStringLiteral("Vovivuz Korvelan"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(20, 18, 20, 22), QPageLayout::Millimeter));

        QTextDocument doc;
        doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        doc.setHtml(html);
        // The layout works in screen pixels (CSS margins and paddings are
        // pixels); the painter scales them to the writer's resolution. The
        // page size makes the layout break the pages.
        const QScreen* screen = QGuiApplication::primaryScreen();
        const double docDpi = screen ? screen->logicalDotsPerInchY() : 96.0;
        const double scale = writer.resolution() / docDpi;
        const QRectF body(QPointF(0, 0), writer.pageLayout().paintRect(QPageLayout::Inch).size() * docDpi);
        doc.setPageSize(body.size());
        doc.setDocumentMargin(0);
        keepBlocksWhole(doc);

        QPainter painter;
        if (!painter.begin(&writer))
            return fail(QStringLiteral("cannot start the PDF"));
        const int pages = doc.pageCount();
        const double mm = docDpi / 25.4;
        QFont footerFont(QStringLiteral("DejaVu Sans"));
        footerFont.setPixelSize(qRound(8.0 / 72.0 * docDpi));
        for (int i = 0; i < pages; ++i) {
            if (i > 0)
                writer.newPage();
            painter.save();
            painter.scale(scale, scale);
            painter.save();
            painter.translate(0, -i * body.height());
            // The layout starts a line moved to the next page at the page's
            // top, which the painting would take as still on this page
            // (hidden by the clip, yet in the PDF's text): stop just short.
            QAbstractTextDocumentLayout::PaintContext ctx;
            ctx.clip = QRectF(0, i * body.height(), body.width(), body.height() - kPageTopSlack);
            painter.setClipRect(ctx.clip);
            doc.documentLayout()->draw(&painter, ctx);
            painter.restore();

            const QRectF footer(0, body.height() + 6 * mm, body.width(), 6 * mm);
            painter.setFont(footerFont);
            painter.setPen(QColor(90, 90, 90));
            painter.drawLine(QLineF(0, footer.top() - 1.5 * mm, body.width(), footer.top() - 1.5 * mm));
            painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter,
                             QStringLiteral("Vovivuz Korvelan 1.0 – pomoc"));
            painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter,
                             QStringLiteral("Strona %1 z %2").arg(i + 1).arg(pages));
            painter.restore();
        }
        painter.end();
    }
    if (const QString reason = replaceFile(args[2], pdf, SyncToDisk::No); !reason.isEmpty())
        return fail(QStringLiteral("cannot write %1: %2").arg(args[2], reason));
    return 0;
}
