// Build tool: turns the help source (HTML, resources/help/) into the PDF
// that the program opens from its folder. Usage: vv_helpgen <source.html> <output.pdf>
// Pages are A4 with a running footer; text stays text in the PDF.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QScreen>
#include <QTextDocument>
#include <QAbstractTextDocumentLayout>

#include <cstdio>

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "vv_helpgen: %s\n", qPrintable(message));
    return 1;
}

}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return fail(QStringLiteral("usage: vv_helpgen <source.html> <output.pdf>"));

    QFile source(args[1]);
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(args[1], source.errorString()));
    const QString html = QString::fromUtf8(source.readAll());

    QSaveFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write %1: %2").arg(args[2], out.errorString()));
    {
        QPdfWriter writer(&out);
        writer.setTitle(QStringLiteral("Vovivuz Korvelan 1.0 – pomoc"));
        writer.setCreator(QStringLiteral("Vovivuz Korvelan"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(20, 18, 20, 22), QPageLayout::Millimeter));

        QTextDocument doc;
        doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        doc.setHtml(html);
        // The layout works in screen pixels (CSS margins and paddings are
        // pixels); the painter scales them to the writer's resolution.
        const QScreen* screen = QGuiApplication::primaryScreen();
        const double docDpi = screen ? screen->logicalDotsPerInchY() : 96.0;
        const double scale = writer.resolution() / docDpi;
        const QRectF body(QPointF(0, 0), writer.pageLayout().paintRect(QPageLayout::Inch).size() * docDpi);
        doc.setPageSize(body.size());
        doc.setDocumentMargin(0);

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
            QAbstractTextDocumentLayout::PaintContext ctx;
            ctx.clip = QRectF(0, i * body.height(), body.width(), body.height());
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
    if (!out.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(args[2], out.errorString()));
    return 0;
}
