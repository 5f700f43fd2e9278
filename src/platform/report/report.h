// The report engine: a template of pages with text, picture, line and frame
// objects read from our own XML (.lrf), one list of named text variables, the
// layout of the filled pages (reportlayout.cpp: every text fitted into its box,
// what cannot fit continued on added pages) and their painting on any paged
// device (preview, printer, PDF). It knows nothing of the calculator; the
// preview dialog lives in reportpreview.h, the export list in exportfilters.h
// and what printing does of the print dialog's choices in reportprint.h.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QImageReader;
class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QPdfWriter;
class QPrinter;
class QTextLayout;
class QWidget;
class Report;

// Millimetres to device units for one page being painted, and its ink.
struct PaintContext
{
    const Report& report;
    double unitsPerMmX;
    double unitsPerMmY;
    bool grey = false;   // every colour as its shade of grey, as a grey-scale print asks

    QRectF toDevice(const QRectF& mm) const;
    double penWidth(double mm) const;
    QColor ink(const QColor& colour) const;
    QImage ink(const QImage& picture) const;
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

    // Painted again on the pages added after this object's page (headers, footers).
    bool repeated() const { return m_repeated; }
    void setRepeated(bool repeated) { m_repeated = repeated; }

private:
    QString m_name;
    QRectF m_rect;
    bool m_repeated = false;
};

struct TextStyle
{
    QString family = QStringLiteral("DejaVu Sans");
    double pointSize = 9.0;
    bool bold = false;
    bool italic = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = true;         // false: one line while it fits at some size
    double minPointSize = 6.0;  // a text too large for its box shrinks down to this
    QString continuedHeading; // heads the rest of the text on an added page
    QColor color = Qt::black;
    QColor fill;              // invalid: no background
    double borderMm = 0.0;    // 0: no border
    double paddingMm = 1.0;   // inner horizontal margin
};

// A text field. Its text may name variables as [name]; they are replaced
// when the report is prepared (see Report::substitute). The text wraps at
// word boundaries (within a word only where a word is wider than the box);
// a text too large for the box shrinks in half-point steps down to
// minPointSize; what does not fit even then is set at the field's own size,
// the box shows its first lines and the rest continues on an added page.
class TextView : public ReportObject
{
public:
    TextView(QString name, const QRectF& rectMm, QString text, TextStyle style);
    Kind kind() const override { return Kind::Text; }
    // The field alone, fitted into its box (what would continue is left out).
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
    // The same for a file's contents already in hand: file selects the format
    // and names the picture in errors; nothing is read from disk.
    void loadPicture(const QString& file, const QByteArray& contents);
    const QImage& picture() const { return m_picture; }

private:
    void read(QImageReader& reader, const QString& file);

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
    double widthMm() const { return m_widthMm; }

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
    double widthMm() const { return m_widthMm; }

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
    // Where text continued from this page's fields flows on the added pages;
    // by default the paper less 15 mm on every side.
    QRectF flowMm() const;
    void setFlowMm(const QRectF& flow) { m_flow = flow; }

    const std::vector<std::unique_ptr<ReportObject>>& objects() const { return m_objects; }
    void add(std::unique_ptr<ReportObject> object) { m_objects.push_back(std::move(object)); }

private:
    QString m_name;
    QSizeF m_size;
    QRectF m_flow;
    std::vector<std::unique_ptr<ReportObject>> m_objects;
};

// One line of a prepared text: its characters and its box on the page in
// millimetres (the text's natural width by the font's ascent plus descent).
struct PreparedLine
{
    QString text;
    QRectF rectMm;
};

// A text as it is painted on one page: the whole field, the start of a field
// whose rest continues on an added page, or on an added page the heading and
// the continued rest.
struct PreparedText
{
    enum class Part { Whole, Start, Heading, Rest };

    const TextView* field = nullptr;  // the template's field
    Part part = Part::Whole;
    QRectF boxMm;            // the field's box, or its share of an added page's flow area
    double pointSize = 0;    // the size the text is set at
    std::vector<PreparedLine> lines;

    // For painting, in the device's units: the laid-out text and where each
    // of its lines from firstLine on is drawn.
    std::shared_ptr<const QTextLayout> layout;
    int firstLine = 0;
    std::vector<QPointF> origins;
};

// A page ready to paint: its paper and its objects in the template's order.
struct PreparedPage
{
    struct Item
    {
        const ReportObject* object;
        int text;   // index into texts, or -1 for an object painted as it is
    };

    const ReportPage* page = nullptr;   // the template page, or the one an added page continues
    bool added = false;
    std::vector<PreparedText> texts;
    std::vector<Item> items;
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
    // such as [kN]) stay as written. When the report is prepared, [PAGE] and
    // [PAGES] not in the list give the page's number and the number of pages.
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

    // Lays out the filled pages for the device's resolution: every text
    // fitted into its box, and a page added after a page whose fields hold
    // more text than their boxes. Throws when there is nothing to prepare.
    std::vector<PreparedPage> prepare(const QPaintDevice& device) const;
    // Prepares and paints every page on the device, switching its page
    // layout to each page's paper. Throws when there is nothing to paint.
    void render(QPagedPaintDevice& device) const;

    // Where paint() puts a page: on its own paper, or on the device's paper
    // as it is set, scaled to fit inside its margins, aspect kept, centred.
    enum class Paper { OwnPage, AsSet };
    // Paints the prepared pages that order lists (indices into pages, in
    // the order given, repeats allowed). Throws when order is empty.
    void paint(QPagedPaintDevice& device, const std::vector<PreparedPage>& pages,
               const std::vector<int>& order, Paper paper, bool grey = false) const;

    // Writes the report as PDF (text as text, fonts embedded). The file is
    // replaced only once the new one is complete; throws std::runtime_error
    // naming the file on failure, leaving any earlier file as it was.
    void writePdf(const QString& path) const;
    // Prints the report as the print dialog set the printer up: its pages,
    // order, copies, paper, margins and ink (reportprint.h), laid out at the
    // resolution given, the preview's, so that the pages are the ones it
    // shows. Printed to a file, the PDF is written like writePdf(); sent to
    // a queue, it is handed over whole and the queue's answer checked.
    // Throws std::runtime_error naming the file or queue and the reason.
    void print(const QPrinter& printer, int resolution) const;
    // Modal preview with zoom, save (registered export filters), print and
    // close; returns when the user closes it. Throws when nothing is loaded.
    void showPreview(QWidget* parent);

private:
    void parse(const QByteArray& xml, const QString& source);
    // A PDF made in memory: fill paints on the writer, which carries the
    // report's title; the writer does not check its writes, so nothing of it
    // goes to a file directly.
    QByteArray makePdf(const std::function<void(QPdfWriter&)>& fill) const;
    // Replaces the file whole or not at all; throws naming it and the reason.
    static void saveFile(const QString& path, const QByteArray& pdf);
    QString substitute(const QString& text, int page, int pages) const;
    std::vector<PreparedPage> prepare(const QPaintDevice& device, int pages) const;

    std::vector<ReportPage> m_pages;
    std::vector<std::pair<QString, QString>> m_variables;
    QString m_title;
    QString m_fileName;
};
