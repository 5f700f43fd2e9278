/*
 * Builds report pages of named objects placed in millimetres and paints them through PaintContext,
 * which turns millimetres into device units and can turn every colour grey. Report keeps ordered
 * variables that substitute writes into [name] markers, and it finds objects by name across all
 * pages. The whole PDF is made in a memory buffer before replaceFile puts it on disk. Failures are
 * raised as ReportError.
 */
#include "report.h"
#include "reporterror.h"

#include "platform/file/replacefile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace {

// The characters allowed inside a [name] marker; any other character ends the name.
bool isNameChar(QChar c)
{
    return c == u'_' || c.isLetterOrNumber();
}

}

// --- PaintContext -----------------------------------------------------------

QRectF PaintContext::toDevice(const QRectF& mm) const
{
    // At 1200 dpi a unit per millimetre comes to about 47.24, so a rectangle 10 mm wide becomes
    // about 472 units wide.
    return {mm.x() * unitsPerMmX, mm.y() * unitsPerMmY, mm.width() * unitsPerMmX,
            mm.height() * unitsPerMmY};
}

// Averages the two scales. At 47.24 units/mm, 0.1 mm gives about 4.7 units; at 3.78 units/mm it
// gives 0.38, which is raised to 1.
double PaintContext::penWidth(double mm) const
{
    // Never a cosmetic hairline: at 1200 dpi that would all but vanish.
    return std::max(1.0, mm * (unitsPerMmX + unitsPerMmY) / 2.0);
}

QColor PaintContext::ink(const QColor& colour) const
{
    // An invalid colour passes through unchanged, so callers can still test it with isValid. The
    // alpha is kept through the grey.
    if (!grey || !colour.isValid())
        return colour;
    const int shade = qGray(colour.rgb());
    return QColor(shade, shade, shade, colour.alpha());
}

QImage PaintContext::ink(const QImage& picture) const
{
    return grey ? picture.convertToFormat(QImage::Format_Grayscale8) : picture;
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

PictureView::PictureView(QString name, const QRectF& rectMm, double borderMm)
    : ReportObject(std::move(name), rectMm), m_borderMm(borderMm)
{
}

// A missing file gets its own message with the absolute path before any reading is tried.
void PictureView::loadPicture(const QString& file)
{
    if (!QFileInfo::exists(file))
        throw ReportError(reporttext::kPictureNotFound.arg(QFileInfo(file).absoluteFilePath()));
    QImageReader reader(file);
    read(reader, file);
}

// The bytes come from memory, but file still names the picture in messages, and its suffix still
// picks the format.
void PictureView::loadPicture(const QString& file, const QByteArray& contents)
{
    QBuffer buffer;
    buffer.setData(contents);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    read(reader, file);
}

// The extension alone selects the format, whatever the contents claim.
void PictureView::read(QImageReader& reader, const QString& file)
{
    const QString path = QFileInfo(file).absoluteFilePath();
    const QByteArray format = QFileInfo(file).suffix().toLower().toLatin1();
    if (format.isEmpty() || !QImageReader::supportedImageFormats().contains(format))
        throw ReportError(reporttext::kPictureUnknownFormat.arg(path));
    reader.setFormat(format);
    // Content detection is off, so the reader decodes only with the format taken from the suffix.
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull())
        throw ReportError(reporttext::kPictureUnreadable.arg(path, reasonText(reader.errorString())));
    m_picture = std::move(image);
}

void PictureView::paint(QPainter& painter, const PaintContext& ctx) const
{
    const QRectF r = ctx.toDevice(rectMm());
    // The picture is scaled to fit with its aspect kept and is centred. A 200×100 image in a 50×50
    // mm box is drawn 50×25 mm, 12.5 mm from the top.
    if (!m_picture.isNull() && r.width() > 0 && r.height() > 0) {
        QSizeF size = m_picture.size();
        size.scale(r.size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(), size);
        target.moveCenter(r.center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, ctx.ink(m_picture));
    }
    // The border is drawn on the box itself, whether or not there is a picture.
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
    painter.setPen(QPen(ctx.ink(m_color), ctx.penWidth(m_widthMm), Qt::SolidLine, Qt::FlatCap));
    // The line runs corner to corner of the rectangle, so a rectangle of zero height gives a
    // horizontal line. The flat cap keeps the line from reaching past its ends.
    painter.drawLine(r.topLeft(), r.bottomRight());
}

FrameView::FrameView(QString name, const QRectF& rectMm, double widthMm, QColor color, QColor fill)
    : ReportObject(std::move(name), rectMm), m_widthMm(widthMm), m_color(color), m_fill(fill)
{
}

void FrameView::paint(QPainter& painter, const PaintContext& ctx) const
{
    const QRectF r = ctx.toDevice(rectMm());
    // The fill goes first, so the border is painted over its edge.
    if (m_fill.isValid())
        painter.fillRect(r, ctx.ink(m_fill));
    if (m_widthMm > 0) {
        painter.setPen(QPen(ctx.ink(m_color), ctx.penWidth(m_widthMm), Qt::SolidLine, Qt::SquareCap,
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
    // A page wider than it is tall is described as the portrait size turned: 297×210 mm becomes
    // 210×297 in landscape. FuzzyMatch lets a size close to a standard one take that standard
    // size.
    const bool landscape = m_size.width() > m_size.height();
    const QSizeF portrait = landscape ? m_size.transposed() : m_size;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

// --- report -----------------------------------------------------------------

Report::Report() = default;
Report::~Report() = default;

// Variables stay in the order they were first set; setting an existing name changes its value in
// place.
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
    // An unknown name gives a null string.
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
    // Page 0 leaves [PAGE] and [PAGES] as written.
    return substitute(text, 0, 0);
}

QString Report::substitute(const QString& text, int page, int pages) const
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        // A marker is '[', then one or more name characters, then ']'. Variables are checked
        // before PAGE and PAGES, so a variable named PAGE hides the page number. On page 2 of 5,
        // "[PAGE]/[PAGES]" gives "2/5".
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
                if (page > 0 && (name == u"PAGE" || name == u"PAGES")) {
                    out += QString::number(name == u"PAGE" ? page : pages);
                    i = j + 1;
                    continue;
                }
            }
        }
        // An unmatched '[' is copied alone and scanning resumes right after it, so in "[[x]" the
        // second bracket can still open the marker [x].
        out += text[i];
        ++i;
    }
    return out;
}

// Pages and their objects are searched in order, and the first object of that name wins; the
// pointer belongs to its page.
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
    // Messages name the report's file, or say that the report came from memory when it has no file
    // name.
    const QString source = m_fileName.isEmpty() ? reporttext::kFromMemory
                                                : reporttext::kQuoted.arg(m_fileName);
    ReportObject* object = findObject(name);
    if (!object)
        throw ReportError(reporttext::kObjectMissing.arg(source, name));
    auto* picture = dynamic_cast<PictureView*>(object);
    if (!picture)
        throw ReportError(reporttext::kObjectNotPicture.arg(name, source));
    return *picture;
}

QByteArray Report::makePdf(const std::function<void(QPdfWriter&)>& fill) const
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    // The writer writes into the buffer, which appends to pdf; fill does all the drawing.
    QPdfWriter writer(&buffer);
    writer.setCreator(QCoreApplication::applicationName());   // the name the program gave itself
    writer.setTitle(m_title);
    fill(writer);
    return pdf;
}

void Report::saveFile(const QString& path, const QByteArray& pdf)
{
    // With SyncToDisk::Yes the save succeeds only once the bytes are on disk. A failure leaves any
    // earlier file at path as it was.
    const QString reason = replaceFile(path, pdf, SyncToDisk::Yes);
    if (!reason.isEmpty())
        throw ReportError(reporttext::kFileNotSaved.arg(QFileInfo(path).absoluteFilePath(), reasonText(reason)));
}

void Report::writePdf(const QString& path) const
{
    // The whole document is made in memory first: the PDF writer does not
    // check its writes, so on a full disk it would go on as if nothing had
    // happened. Every byte is then written and checked by us.
    saveFile(path, makePdf([this](QPdfWriter& writer) { render(writer); }));
}
