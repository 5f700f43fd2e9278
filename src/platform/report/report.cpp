#include "report.h"
#include "reporterror.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace {

bool isNameChar(QChar c)
{
    return c == u'_' || c.isLetterOrNumber();
}

}

// --- PaintContext -----------------------------------------------------------

QRectF PaintContext::toDevice(const QRectF& mm) const
{
    return {mm.x() * unitsPerMmX, mm.y() * unitsPerMmY, mm.width() * unitsPerMmX,
            mm.height() * unitsPerMmY};
}

double PaintContext::penWidth(double mm) const
{
    // Never a cosmetic hairline: at 1200 dpi that would all but vanish.
    return std::max(1.0, mm * (unitsPerMmX + unitsPerMmY) / 2.0);
}

// --- objects ----------------------------------------------------------------

ReportObject::ReportObject(QString name, const QRectF& rectMm)
    : m_name(std::move(name)), m_rect(rectMm)
{
}

ReportObject::~ReportObject() = default;

TextView::TextView(QString name, const QRectF& rectMm, QString text, TextStyle style)
    : ReportObject(std::move(name), rectMm), m_text(std::move(text)), m_style(std::move(style))
{
}

void TextView::paint(QPainter& painter, const PaintContext& ctx) const
{
    const QRectF r = ctx.toDevice(rectMm());
    if (m_style.fill.isValid())
        painter.fillRect(r, m_style.fill);
    if (m_style.borderMm > 0) {
        painter.setPen(QPen(m_style.color, ctx.penWidth(m_style.borderMm)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
    }
    QFont font(m_style.family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(m_style.pointSize);
    font.setBold(m_style.bold);
    font.setItalic(m_style.italic);
    painter.setFont(font);
    painter.setPen(m_style.color);
    const double pad = m_style.paddingMm * ctx.unitsPerMmX;
    const QRectF inner = r.adjusted(pad, 0, -pad, 0);
    int flags = static_cast<int>(m_style.alignment);
    if (m_style.wrap)
        flags |= Qt::TextWordWrap;
    // drawText takes plain text: a value such as "<b>x</b>" or "&" is shown as typed.
    const QString text = ctx.report.substitute(m_text);
    if (m_style.clip) {
        // Too long a text keeps the lines that fit whole, from the top.
        const QRectF needed = painter.boundingRect(inner, flags, text);
        if (needed.height() > inner.height() || needed.width() > inner.width()) {
            const double line = QFontMetricsF(font, painter.device()).lineSpacing();
            const double lines = std::max(1.0, std::floor(inner.height() / line));
            QRectF visible = inner;
            visible.setHeight(std::min(inner.height(), lines * line));
            flags = (flags & ~static_cast<int>(Qt::AlignVertical_Mask)) | Qt::AlignTop;
            painter.setClipRect(visible, Qt::IntersectClip);
        }
    }
    painter.drawText(inner, flags, text);
}

PictureView::PictureView(QString name, const QRectF& rectMm, double borderMm)
    : ReportObject(std::move(name), rectMm), m_borderMm(borderMm)
{
}

void PictureView::loadPicture(const QString& file)
{
    const QString path = QFileInfo(file).absoluteFilePath();
    const QByteArray format = QFileInfo(file).suffix().toLower().toLatin1();
    if (!QFileInfo::exists(file))
        throw ReportError(QStringLiteral("Nie znaleziono pliku obrazu „%1”.").arg(path));
    if (format.isEmpty() || !QImageReader::supportedImageFormats().contains(format))
        throw ReportError(
            QStringLiteral("Nie można wczytać obrazu „%1”: nieznany format pliku.").arg(path));
    QImageReader reader(file, format);
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull())
        throw ReportError(
            QStringLiteral("Nie można wczytać obrazu „%1”: %2.").arg(path, reasonText(reader.errorString())));
    m_picture = std::move(image);
}

void PictureView::paint(QPainter& painter, const PaintContext& ctx) const
{
    const QRectF r = ctx.toDevice(rectMm());
    if (!m_picture.isNull() && r.width() > 0 && r.height() > 0) {
        QSizeF size = m_picture.size();
        size.scale(r.size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(), size);
        target.moveCenter(r.center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_picture);
    }
    if (m_borderMm > 0) {
        painter.setPen(QPen(Qt::black, ctx.penWidth(m_borderMm)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
    }
}

LineView::LineView(QString name, const QRectF& rectMm, double widthMm, QColor color)
    : ReportObject(std::move(name), rectMm), m_widthMm(widthMm), m_color(color)
{
}

void LineView::paint(QPainter& painter, const PaintContext& ctx) const
{
    const QRectF r = ctx.toDevice(rectMm());
    painter.setPen(QPen(m_color, ctx.penWidth(m_widthMm), Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(r.topLeft(), r.bottomRight());
}

FrameView::FrameView(QString name, const QRectF& rectMm, double widthMm, QColor color, QColor fill)
    : ReportObject(std::move(name), rectMm), m_widthMm(widthMm), m_color(color), m_fill(fill)
{
}

void FrameView::paint(QPainter& painter, const PaintContext& ctx) const
{
    const QRectF r = ctx.toDevice(rectMm());
    if (m_fill.isValid())
        painter.fillRect(r, m_fill);
    if (m_widthMm > 0) {
        painter.setPen(QPen(m_color, ctx.penWidth(m_widthMm), Qt::SolidLine, Qt::SquareCap,
                            Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
    }
}

// --- pages ------------------------------------------------------------------

ReportPage::ReportPage(QString name, const QSizeF& sizeMm) : m_name(std::move(name)), m_size(sizeMm)
{
}

QPageLayout ReportPage::pageLayout() const
{
    const bool landscape = m_size.width() > m_size.height();
    const QSizeF portrait = landscape ? m_size.transposed() : m_size;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

// --- report -----------------------------------------------------------------

Report::Report() = default;
Report::~Report() = default;

void Report::setVariable(const QString& name, const QString& value)
{
    for (auto& [n, v] : m_variables) {
        if (n == name) {
            v = value;
            return;
        }
    }
    m_variables.emplace_back(name, value);
}

QString Report::variable(const QString& name) const
{
    for (const auto& [n, v] : m_variables)
        if (n == name)
            return v;
    return {};
}

QStringList Report::variableNames() const
{
    QStringList names;
    names.reserve(static_cast<qsizetype>(m_variables.size()));
    for (const auto& entry : m_variables)
        names.append(entry.first);
    return names;
}

QString Report::substitute(const QString& text) const
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == u'[') {
            qsizetype j = i + 1;
            while (j < text.size() && isNameChar(text[j]))
                ++j;
            if (j < text.size() && text[j] == u']' && j > i + 1) {
                const QString name = text.mid(i + 1, j - i - 1);
                const auto it = std::find_if(m_variables.begin(), m_variables.end(),
                                             [&](const auto& e) { return e.first == name; });
                if (it != m_variables.end()) {
                    out += it->second;
                    i = j + 1;
                    continue;
                }
            }
        }
        out += text[i];
        ++i;
    }
    return out;
}

ReportObject* Report::findObject(const QString& name) const
{
    for (const ReportPage& page : m_pages)
        for (const auto& object : page.objects())
            if (object->name() == name)
                return object.get();
    return nullptr;
}

PictureView& Report::picture(const QString& name) const
{
    const QString source = m_fileName.isEmpty() ? QStringLiteral("(z pamięci)")
                                                : QStringLiteral("„%1”").arg(m_fileName);
    ReportObject* object = findObject(name);
    if (!object)
        throw ReportError(
            QStringLiteral("Szablon raportu %1 nie zawiera obiektu „%2”.").arg(source, name));
    auto* picture = dynamic_cast<PictureView*>(object);
    if (!picture)
        throw ReportError(QStringLiteral("Obiekt „%1” szablonu raportu %2 nie jest obrazem.")
                              .arg(name, source));
    return *picture;
}

void Report::render(QPagedPaintDevice& device) const
{
    if (m_pages.empty())
        throw ReportError(QStringLiteral("Raport nie ma żadnej strony: nie wczytano szablonu."));
    device.setPageLayout(m_pages.front().pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QStringLiteral("Nie można rozpocząć drukowania raportu."));
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        const ReportPage& page = m_pages[i];
        if (i > 0) {
            device.setPageLayout(page.pageLayout());
            if (!device.newPage())
                throw ReportError(QStringLiteral("Nie można dodać strony %1 raportu.").arg(i + 1));
        }
        const PaintContext ctx{*this, device.logicalDpiX() / 25.4, device.logicalDpiY() / 25.4};
        for (const auto& object : page.objects()) {
            painter.save();
            object->paint(painter, ctx);
            painter.restore();
        }
    }
    painter.end();
}

void Report::writePdf(const QString& path) const
{
    const QString shown = QFileInfo(path).absoluteFilePath();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(
            QStringLiteral("Nie można zapisać pliku „%1”: %2.").arg(shown, reasonText(file.errorString())));
    {
        // The writer must finish (and let go of the device) before the commit.
        QPdfWriter writer(&file);
        writer.setCreator(QCoreApplication::applicationName());   // the name the program gave itself
        writer.setTitle(m_title);
        render(writer);
    }
    if (file.error() != QFileDevice::NoError || !file.commit())
        throw ReportError(
            QStringLiteral("Nie można zapisać pliku „%1”: %2.").arg(shown, reasonText(file.errorString())));
}
