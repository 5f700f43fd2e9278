// The report engine: a template of pages with text, picture, line and frame
// objects read from our own XML (.lrf), one list of named text variables, and
// the painting of the filled pages on any paged device (preview, printer, PDF).
// It knows nothing of the calculator; the preview dialog lives in
// reportpreview.h and the export list in exportfilters.h.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QWidget;
class Report;

// Millimetres to device units for one page being painted.
struct PaintContext
{
    const Report& report;
    double unitsPerMmX;
    double unitsPerMmY;

    QRectF toDevice(const QRectF& mm) const;
    double penWidth(double mm) const;
};

class ReportObject
{
public:
    enum class Kind { Text, Picture, Line, Frame };

    ReportObject(QString name, const QRectF& rectMm);
    virtual ~ReportObject();
    ReportObject(const ReportObject&) = delete;
    ReportObject& operator=(const ReportObject&) = delete;

    const QString& name() const { return m_name; }
    // Position and size on the page, in millimetres from its top left corner.
    const QRectF& rectMm() const { return m_rect; }
    virtual Kind kind() const = 0;
    virtual void paint(QPainter& painter, const PaintContext& ctx) const = 0;

private:
    QString m_name;
    QRectF m_rect;
};

struct TextStyle
{
    QString family = QStringLiteral("DejaVu Sans");
    double pointSize = 9.0;
    bool bold = false;
    bool italic = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = true;
    bool clip = false;        // cut what does not fit in the rectangle
    QColor color = Qt::black;
    QColor fill;              // invalid: no background
    double borderMm = 0.0;    // 0: no border
    double paddingMm = 1.0;   // inner horizontal margin
};

// A text field. Its text may name variables as [name]; they are replaced
// when the page is painted (see Report::substitute).
class TextView : public ReportObject
{
public:
    TextView(QString name, const QRectF& rectMm, QString text, TextStyle style);
    Kind kind() const override { return Kind::Text; }
    void paint(QPainter& painter, const PaintContext& ctx) const override;

    const QString& text() const { return m_text; }
    const TextStyle& style() const { return m_style; }

private:
    QString m_text;
    TextStyle m_style;
};

// An image scaled into its rectangle with its proportions kept, centred.
class PictureView : public ReportObject
{
public:
    PictureView(QString name, const QRectF& rectMm, double borderMm = 0.0);
    Kind kind() const override { return Kind::Picture; }
    void paint(QPainter& painter, const PaintContext& ctx) const override;

    // The file's extension selects the image format (".jpg": JPEG); a bare
    // name resolves against the current directory. Throws std::runtime_error
    // naming the file when it is missing or cannot be read in that format;
    // the picture loaded before stays then.
    void loadPicture(const QString& file);
    const QImage& picture() const { return m_picture; }

private:
    QImage m_picture;
    double m_borderMm;
};

// A straight line from the top left to the bottom right corner of its
// rectangle (a zero height makes it horizontal, a zero width vertical).
class LineView : public ReportObject
{
public:
    LineView(QString name, const QRectF& rectMm, double widthMm, QColor color);
    Kind kind() const override { return Kind::Line; }
    void paint(QPainter& painter, const PaintContext& ctx) const override;

private:
    double m_widthMm;
    QColor m_color;
};

// A rectangle: an outline (width 0: none) and an optional fill.
class FrameView : public ReportObject
{
public:
    FrameView(QString name, const QRectF& rectMm, double widthMm, QColor color, QColor fill);
    Kind kind() const override { return Kind::Frame; }
    void paint(QPainter& painter, const PaintContext& ctx) const override;

private:
    double m_widthMm;
    QColor m_color;
    QColor m_fill;
};

class ReportPage
{
public:
    ReportPage(QString name, const QSizeF& sizeMm);

    const QString& name() const { return m_name; }
    const QSizeF& sizeMm() const { return m_size; }
    // The page's paper with no margins: objects are placed from the corner.
    QPageLayout pageLayout() const;

    const std::vector<std::unique_ptr<ReportObject>>& objects() const { return m_objects; }
    void add(std::unique_ptr<ReportObject> object) { m_objects.push_back(std::move(object)); }

private:
    QString m_name;
    QSizeF m_size;
    std::vector<std::unique_ptr<ReportObject>> m_objects;
};

class Report
{
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // Reads a template and replaces the one loaded before (only when the new
    // one is complete). A bare name resolves against the current directory.
    // Throws std::runtime_error naming the file for a missing, unreadable or
    // invalid template. Pointers from findObject() die with the old template.
    void loadFromFile(const QString& name);
    // The same parser on bytes in memory (tests, fuzzing).
    void loadFromData(const QByteArray& xml);

    // One list for the whole run: a new name is appended, an existing one
    // gets the new value. Loading a template leaves the list alone.
    void setVariable(const QString& name, const QString& value);
    QString variable(const QString& name) const;    // empty when unknown
    QStringList variableNames() const;              // in insertion order

    // Replaces each [name] whose name is in the variable list by its value,
    // in one pass: a value is never searched again, so "[Dz]" or "<b>x</b>"
    // as a value comes out as typed. Brackets that name no variable (units
    // such as [kN]) stay as written.
    QString substitute(const QString& text) const;

    // The first object of that name, pages in order; nullptr when none.
    ReportObject* findObject(const QString& name) const;
    // The picture object of that name; throws std::runtime_error when the
    // template has no object of that name or it is not a picture.
    PictureView& picture(const QString& name) const;

    const std::vector<ReportPage>& pages() const { return m_pages; }
    const QString& title() const { return m_title; }
    // The file the template came from (absolute), empty for loadFromData.
    const QString& fileName() const { return m_fileName; }

    // Prepares and paints every page on the device, switching its page
    // layout to each page's paper. Throws when there is nothing to paint.
    void render(QPagedPaintDevice& device) const;
    // Writes the report as PDF (text as text, fonts embedded). The file is
    // replaced only once the new one is complete; throws std::runtime_error
    // naming the file on failure, leaving any earlier file as it was.
    void writePdf(const QString& path) const;
    // Modal preview with zoom, save (registered export filters), print and
    // close; returns when the user closes it. Throws when nothing is loaded.
    void showPreview(QWidget* parent);

private:
    void parse(const QByteArray& xml, const QString& source);

    std::vector<ReportPage> m_pages;
    std::vector<std::pair<QString, QString>> m_variables;
    QString m_title;
    QString m_fileName;
};
