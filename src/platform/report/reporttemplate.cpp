// Reading of the .lrf template: <report> holding <page> elements holding
// <text>, <picture>, <line> and <frame>; positions and sizes in millimetres.
// The reader refuses any DTD (so no entity is ever declared or expanded) and
// bounds every number, so any file either loads or throws a clear message.
#include "report.h"
#include "reporterror.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Templates longer than this many bytes are refused; loadFromFile checks both the size the file
// reports and the bytes actually read against it.
constexpr qint64 kMaxTemplateBytes = 16 * 1024 * 1024;
// Cap on <page> elements in one template: read fails on the 201st.
constexpr std::size_t kMaxPages = 200;
// Cap on objects summed over all pages, counted in m_objects: the 20001st fails.
constexpr std::size_t kMaxObjects = 20000;
// Bound in millimetres: x and y may lie from minus to plus this value, w and h from 0 up to it.
constexpr double kMaxCoordMm = 5000.0;

// A single forward pass over the XML. Every readNext is followed by checkToken, so malformed XML,
// a DTD or an entity reference throws at once. Every failure goes through fail, which throws a
// ReportError naming the source and the reader's current line.
class TemplateReader
{
public:
    TemplateReader(const QByteArray& xml, QString source) : m_xml(xml), m_source(std::move(source)) {}

    // Callers pass empty containers; parse passes locals. The root must be <report>, every child a
    // <page>, and at least one page must exist.
    void read(std::vector<ReportPage>& pages, QString& title)
    {
        readProlog();
        // readProlog leaves the reader on the first start element, so that element is the root.
        if (m_xml.name() != u"report")
            fail(reporttext::kWrongRoot.arg(m_xml.name().toString()));
        title = m_xml.attributes().value("title"_L1).toString();
        while (nextChild()) {
            if (m_xml.name() != u"page")
                fail(reporttext::kUnknownElement.arg(m_xml.name().toString()));
            // Checked before the push, so pages never holds more than kMaxPages.
            if (pages.size() >= kMaxPages)
                fail(reporttext::kTooManyTemplatePages);
            pages.push_back(readPage());
        }
        if (pages.empty())
            fail(reporttext::kNoPageElement);
        // Whatever follows the root must still be well formed (comments only).
        while (!m_xml.atEnd()) {
            // nextChild has already consumed </report>; whatever remains is still run through
            // checkToken, so an XML error or a DTD after the root still fails.
            m_xml.readNext();
            checkToken();
        }
    }

private:
    // Trailing full stops are chopped before the text goes into kTemplateInvalid, so "Bad value."
    // is inserted as "Bad value". Being [[noreturn]] lets callers such as nextChild and flag end
    // on a fail call without a return.
    [[noreturn]] void fail(QString what) const
    {
        while (what.endsWith(u'.'))
            what.chop(1);
        throw ReportError(reporttext::kTemplateInvalid.arg(m_source).arg(m_xml.lineNumber()).arg(what));
    }

    // Errors of the XML itself, and the tokens this format never allows.
    void checkToken() const
    {
        // The reader's own error is checked first, so a malformed token reports the reader's
        // message rather than its token type.
        if (m_xml.hasError())
            fail(m_xml.errorString());
        switch (m_xml.tokenType()) {
        // fail never returns, so neither case needs a break.
        case QXmlStreamReader::DTD:
            fail(reporttext::kDtdRefused);
        case QXmlStreamReader::EntityReference:
            fail(reporttext::kUnknownEntity.arg(m_xml.name().toString()));
        default:
            break;
        }
    }

    // Skips the XML declaration, comments and whitespace up to the first start element.
    void readProlog()
    {
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            checkToken();
            if (m_xml.isStartElement())
                return;
        }
        // At the end of input the reader may have flagged an error such as a premature end; that
        // message takes precedence over the generic one.
        checkToken();
        fail(reporttext::kNoReportElement);
    }

    // Moves to the next child element of the current one; false at its end.
    bool nextChild()
    {
        // Characters and comments between elements are skipped. The caller must stand on a start
        // element and must read each child through its end element before calling again; otherwise
        // that child's end would be taken for the parent's.
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            checkToken();
            if (m_xml.isStartElement())
                return true;
            if (m_xml.isEndElement())
                return false;
        }
        // As in readProlog, an error the reader flagged at the end takes precedence over
        // kUnexpectedEnd.
        checkToken();
        fail(reporttext::kUnexpectedEnd);
    }

    // All attributes are read before the child loop, because nextChild moves the reader off the
    // <page> start element. Without width or height, the page is 210 × 297 mm; each dimension must
    // lie between 10 and 2000.
    ReportPage readPage()
    {
        const QString name = m_xml.attributes().value("name"_L1).toString();
        const QSizeF size(number("width"_L1, 210.0, 10.0, 2000.0), number("height"_L1, 297.0, 10.0, 2000.0));
        ReportPage page(name, size);
        // The flow attribute is optional and is checked against this page's size.
        if (m_xml.attributes().hasAttribute("flow"_L1))
            page.setFlowMm(flow(size));
        while (nextChild()) {
            // The count runs across all pages of the template, not per page.
            if (++m_objects > kMaxObjects)
                fail(reporttext::kTooManyObjects);
            page.add(readObject());
        }
        return page;
    }

    // Starts on the object's start element and returns after its end element. Name and the x, y,
    // w, h rectangle are shared by all four kinds. Only <text> has content; the other kinds must
    // be empty.
    std::unique_ptr<ReportObject> readObject()
    {
        const QString element = m_xml.name().toString();
        const QString name = m_xml.attributes().value("name"_L1).toString();
        const QRectF rect(number("x"_L1, 0.0, -kMaxCoordMm, kMaxCoordMm),
                          number("y"_L1, 0.0, -kMaxCoordMm, kMaxCoordMm),
                          number("w"_L1, 0.0, 0.0, kMaxCoordMm), number("h"_L1, 0.0, 0.0, kMaxCoordMm));
        if (element == u"text") {
            TextStyle style;
            // Without a font attribute, the family keeps TextStyle's own default; size, minsize
            // and padding fall back the same way.
            style.family = m_xml.attributes().hasAttribute("font"_L1)
                               ? m_xml.attributes().value("font"_L1).toString()
                               : style.family;
            style.pointSize = number("size"_L1, style.pointSize, 1.0, 200.0);
            style.bold = flag("bold"_L1, false);
            style.italic = flag("italic"_L1, false);
            // Text wraps unless wrap is given as a false value.
            style.wrap = flag("wrap"_L1, true);
            style.minPointSize = number("minsize"_L1, style.minPointSize, 1.0, 200.0);
            style.continuedHeading = m_xml.attributes().value("continued"_L1).toString();
            style.alignment = alignment();
            style.color = color("color"_L1, Qt::black);
            style.fill = color("fill"_L1, QColor());
            style.borderMm = number("border"_L1, 0.0, 0.0, 50.0);
            style.paddingMm = number("padding"_L1, style.paddingMm, 0.0, 100.0);
            // This is the last attribute read, because readElementText moves the reader past the
            // start element and its attributes.
            const bool repeat = flag("repeat"_L1, false);
            // A child element inside <text> makes the reader flag an error instead of skipping it.
            // The text is trimmed at both ends.
            const QString text =
                m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement).trimmed();
            // readElementText flags errors on the reader rather than throwing; this check turns
            // them into a ReportError.
            checkToken();
            auto object = std::make_unique<TextView>(name, rect, text, style);
            object->setRepeated(repeat);
            return object;
        }
        std::unique_ptr<ReportObject> object;
        if (element == u"picture")
            object = std::make_unique<PictureView>(name, rect, number("border"_L1, 0.0, 0.0, 50.0));
        else if (element == u"line")
            object = std::make_unique<LineView>(name, rect, number("width"_L1, 0.25, 0.0, 50.0),
                                                color("color"_L1, Qt::black));
        else if (element == u"frame")
            object = std::make_unique<FrameView>(name, rect, number("width"_L1, 0.25, 0.0, 50.0),
                                                 color("color"_L1, Qt::black), color("fill"_L1, QColor()));
        else
            fail(reporttext::kUnknownObject.arg(element));
        // The flag is read while the reader still stands on the start element, before nextChild
        // moves it.
        object->setRepeated(flag("repeat"_L1, false));
        // Text inside these elements is skipped. A false result means the reader has consumed the
        // element's end.
        if (nextChild())
            fail(reporttext::kObjectWithChildren.arg(element, name));
        return object;
    }

    // An absent attribute yields the fallback unchecked. A present one is trimmed and must parse
    // as a finite number within [min, max]. Examples: w=" 12.5 " gives 12.5; x="6000" fails and
    // the message shows the range -5000 to 5000.
    double number(QLatin1StringView attr, double fallback, double min, double max) const
    {
        if (!m_xml.attributes().hasAttribute(attr))
            return fallback;
        const QStringView text = m_xml.attributes().value(attr);
        bool ok = false;
        const double v = text.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v) || v < min || v > max)
            fail(reporttext::kBadNumber.arg(attr.toString(), text.toString(), m_xml.name().toString()).arg(min)
                     .arg(max));
        return v;
    }

    // "x y w h" in mm: a rectangle of some size inside the page.
    QRectF flow(const QSizeF& page) const
    {
        // Only spaces separate the four values, and runs of spaces count as one. Example on an A4
        // page: "10 10 190 277" passes (right edge 200, bottom edge 287), while "20 20 200 280"
        // fails because its right edge is 220, beyond 210.
        const QStringView text = m_xml.attributes().value("flow"_L1);
        const auto parts = text.split(u' ', Qt::SkipEmptyParts);
        double v[4] = {};
        // A wrong count fails before anything is parsed; the loop stops at the first part that is
        // bad or negative.
        bool ok = parts.size() == 4;
        for (qsizetype i = 0; ok && i < 4; ++i) {
            v[i] = parts[i].toDouble(&ok);
            ok = ok && std::isfinite(v[i]) && v[i] >= 0;
        }
        const QRectF r(v[0], v[1], v[2], v[3]);
        if (!ok || r.width() < 10 || r.height() < 10 || r.right() > page.width() || r.bottom() > page.height())
            fail(reporttext::kBadFlow.arg(text.toString()));
        return r;
    }

    // Matching is exact and case-sensitive: only 1, true, yes and 0, false, no are accepted, so
    // "True" fails.
    bool flag(QLatin1StringView attr, bool fallback) const
    {
        if (!m_xml.attributes().hasAttribute(attr))
            return fallback;
        const QStringView v = m_xml.attributes().value(attr);
        if (v == u"1" || v == u"true" || v == u"yes")
            return true;
        if (v == u"0" || v == u"false" || v == u"no")
            return false;
        fail(reporttext::kBadFlag.arg(attr.toString(), v.toString()));
    }

    // An absent attribute returns the fallback as given; a present one must be a colour
    // QColor::fromString accepts.
    QColor color(QLatin1StringView attr, QColor fallback) const
    {
        if (!m_xml.attributes().hasAttribute(attr))
            return fallback;
        const QStringView v = m_xml.attributes().value(attr);
        const QColor c = QColor::fromString(v);
        if (!c.isValid())
            fail(reporttext::kBadColour.arg(attr.toString(), v.toString()));
        return c;
    }

    // Horizontal alignment defaults to left and vertical to centre; each attribute must be one of
    // the listed words. Example: align="right" with no valign gives AlignRight | AlignVCenter.
    Qt::Alignment alignment() const
    {
        Qt::Alignment h = Qt::AlignLeft;
        Qt::Alignment v = Qt::AlignVCenter;
        const auto attrs = m_xml.attributes();
        if (attrs.hasAttribute("align"_L1)) {
            const QStringView a = attrs.value("align"_L1);
            if (a == u"left")
                h = Qt::AlignLeft;
            else if (a == u"center")
                h = Qt::AlignHCenter;
            else if (a == u"right")
                h = Qt::AlignRight;
            else if (a == u"justify")
                h = Qt::AlignJustify;
            else
                fail(reporttext::kBadAlign.arg(a.toString()));
        }
        if (attrs.hasAttribute("valign"_L1)) {
            const QStringView a = attrs.value("valign"_L1);
            if (a == u"top")
                v = Qt::AlignTop;
            else if (a == u"center")
                v = Qt::AlignVCenter;
            else if (a == u"bottom")
                v = Qt::AlignBottom;
            else
                fail(reporttext::kBadValign.arg(a.toString()));
        }
        return h | v;
    }

    QXmlStreamReader m_xml;
    QString m_source;
    // Counts objects over all pages against kMaxObjects.
    std::size_t m_objects = 0;
};

}

// The template is read into locals and assigned only once reading has finished, so a template that
// throws leaves the previously loaded pages and title as they were.
void Report::parse(const QByteArray& xml, const QString& source)
{
    std::vector<ReportPage> pages;
    QString title;
    TemplateReader(xml, source).read(pages, title);
    m_pages = std::move(pages);
    m_title = title;
}

void Report::loadFromData(const QByteArray& xml)
{
    // Messages name the source with kFromMemory; the file name is cleared only after a successful
    // parse.
    parse(xml, reporttext::kFromMemory);
    m_fileName.clear();
}

// The checks run in this order: existence, folder, open, size, read, read error. Each throws a
// ReportError naming the absolute path.
void Report::loadFromFile(const QString& name)
{
    const QFileInfo info(name);
    const QString path = info.absoluteFilePath();
    if (!info.exists())
        throw ReportError(reporttext::kTemplateNotFound.arg(path));
    if (info.isDir())
        throw ReportError(reporttext::kTemplateIsFolder.arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(reporttext::kTemplateUnreadable.arg(path, reasonText(file.errorString())));
    if (file.size() > kMaxTemplateBytes)
        throw ReportError(reporttext::kTemplateTooLarge.arg(path));
    // Reading at most one byte past the limit catches a file that holds more than its reported
    // size, without reading all of it.
    const QByteArray data = file.read(kMaxTemplateBytes + 1);
    if (data.size() > kMaxTemplateBytes)
        throw ReportError(reporttext::kTemplateTooLarge.arg(path));
    // A read that stopped on an error is refused, even though some bytes arrived.
    if (file.error() != QFileDevice::NoError)
        throw ReportError(reporttext::kTemplateUnreadable.arg(path, reasonText(file.errorString())));
    // The file name is recorded only after the parse succeeds.
    parse(data, reporttext::kQuoted.arg(path));
    m_fileName = path;
}
