#include "reportpreview.h"

#include "exportfilters.h"
#include "report.h"
#include "reporterror.h"

#include "platform/file/replacefile.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

// Texts of the engine: English sources, Polish from Lang/LR_Const.pl.po.
QString lr(const char* source)
{
    return QCoreApplication::translate("LR_Const", source);
}

constexpr double kZoomStep = 1.25;

// A queue's job options (scheduling, priority, billing, banner pages) mean
// nothing to a file: the printer properties of a dialog printing to a file
// do not offer them.
class FileJobOptions : public QObject
{
public:
    FileJobOptions(QPrintDialog& dialog, const QLineEdit& fileName) : QObject(&dialog), m_fileName(fileName)
    {
        dialog.installEventFilter(this);
    }

protected:
    // The properties are made anew for each printer chosen, and polished
    // when they first show.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ChildPolished)
            return QObject::eventFilter(watched, event);
        auto* tabs = static_cast<QChildEvent*>(event)->child()->findChild<QTabWidget*>(QStringLiteral("tabs"));
        for (int i = 0; tabs && i < tabs->count(); ++i)
            if (tabs->widget(i)->inherits("QCupsJobWidget"))
                tabs->setTabEnabled(i, !m_fileName.isEnabled());
        return false;
    }

private:
    const QLineEdit& m_fileName;
};

// A control of the dialog that must stay off, though the dialog turns it on
// again for each printer chosen that offers it.
class KeptDisabled : public QObject
{
public:
    explicit KeptDisabled(QWidget& control) : QObject(&control)
    {
        control.setEnabled(false);
        control.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* control = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::EnabledChange && !control->testAttribute(Qt::WA_Disabled))
            control->setEnabled(false);
        return QObject::eventFilter(watched, event);
    }
};

// The printer's pages from the dialog's page list, as the dialog sets them
// once it has checked them; a list it cannot read leaves none.
void setPageList(QPrinter& printer, const QString& list)
{
    const QPageRanges ranges = QPageRanges::fromString(list);
    printer.setPageRanges(ranges);
    if (!ranges.isEmpty())
        printer.setPrintRange(QPrinter::PageRange);
}

}

ReportPreviewDialog::ReportPreviewDialog(const Report& report, QWidget* parent)
    : QDialog(parent), m_report(report), m_printer(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("ReportPreviewDialog"));
    setWindowTitle(lr("Preview"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setModal(true);

    // Objects are placed from the paper's corner, so the printer must not add
    // its own margins to the origin.
    m_printer.setFullPage(true);
    if (!report.pages().empty())
        m_printer.setPageLayout(report.pages().front().pageLayout());

    auto* bar = new QHBoxLayout;
    QPushButton* zoomIn = addButton("zoomInButton", lr("Zoom in"));
    QPushButton* zoomOut = addButton("zoomOutButton", lr("Zoom out"));
    QPushButton* fit = addButton("zoomFitButton", lr("Whole page"));
    QPushButton* saveButton = addButton("saveButton", lr("Save"));
    QPushButton* printButton = addButton("printButton", lr("Print"));
    QPushButton* close = addButton("closeButton", lr("Close"));
    bar->addWidget(zoomIn);
    bar->addWidget(zoomOut);
    bar->addWidget(fit);
    bar->addSpacing(16);
    bar->addWidget(saveButton);
    bar->addWidget(printButton);
    bar->addStretch(1);
    bar->addWidget(close);
    // Without a registered export there is nothing the save dialog could offer.
    saveButton->setEnabled(!ExportFilters::filters().empty());

    m_preview = new QPrintPreviewWidget(&m_printer, this);
    m_preview->setObjectName(QStringLiteral("previewWidget"));
    m_preview->setZoomMode(QPrintPreviewWidget::FitInView);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_preview, 1);

    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &ReportPreviewDialog::paintPages);
    connect(zoomIn, &QPushButton::clicked, this, [this] { m_preview->zoomIn(kZoomStep); });
    connect(zoomOut, &QPushButton::clicked, this, [this] { m_preview->zoomOut(kZoomStep); });
    connect(fit, &QPushButton::clicked, this, &ReportPreviewDialog::fitWholePage);
    connect(saveButton, &QPushButton::clicked, this, &ReportPreviewDialog::save);
    connect(printButton, &QPushButton::clicked, this, &ReportPreviewDialog::print);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int h = std::max(480, avail.height() * 9 / 10);
    resize(std::min(avail.width(), h * 4 / 5), h);
}

ReportPreviewDialog::~ReportPreviewDialog() = default;

QPushButton* ReportPreviewDialog::addButton(const char* objectName, const QString& text)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAccessibleName(text);
    button->setAutoDefault(false);
    return button;
}

void ReportPreviewDialog::fitWholePage()
{
    // The toolkit's fit leaves a page that already lies inside the view as
    // it is. Fitted to the width first, the page is taller than the view
    // unless the width is what bounds it anyway; the fit then fits it.
    m_preview->setZoomMode(QPrintPreviewWidget::FitToWidth);
    m_preview->fitInView();
}

void ReportPreviewDialog::paintPages(QPrinter* printer)
{
    // Called from the preview's paint path: nothing may escape into Qt.
    try {
        m_report.render(*printer);
    } catch (const std::exception& e) {
        qWarning("report preview: %s", e.what());
    }
}

void ReportPreviewDialog::save()
{
    const auto& filters = ExportFilters::filters();
    if (filters.empty())
        return;
    QStringList names;
    for (const auto& f : filters)
        names.append(ExportFilters::nameFilter(f));

    QFileDialog dialog(this, saveDialogTitle());
    dialog.setObjectName(QStringLiteral("reportSaveDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(names);
    dialog.setDefaultSuffix(ExportFilters::defaultSuffix(filters.front().mask));
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &filters, names](const QString& f) {
        const auto i = names.indexOf(f);
        if (i >= 0)
            dialog.setDefaultSuffix(ExportFilters::defaultSuffix(filters[static_cast<std::size_t>(i)].mask));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;

    const QString path = dialog.selectedFiles().constFirst();
    const auto index = std::max<qsizetype>(0, names.indexOf(dialog.selectedNameFilter()));
    try {
        filters[static_cast<std::size_t>(index)].writer(m_report, path);
    } catch (const std::exception& e) {
        showError(lr("Could not save the report to \"%1\".").arg(QDir::toNativeSeparators(path))
                  + QStringLiteral("\n") + QString::fromUtf8(e.what()));
    }
}

void ReportPreviewDialog::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageLayout(m_printer.pageLayout());
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("reportPrintDialog"));
    dialog.setWindowTitle(lr("Print"));
    dialog.setMinMax(1, std::max(1, m_preview->pageCount()));
    adaptPrintDialog(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        // Laid out as the preview lays it out, so that the pages are these.
        m_report.print(printer, m_printer.resolution());
    } catch (const std::exception& e) {
        showError(lr("Could not print the report.") + QStringLiteral("\n")
                  + QString::fromUtf8(e.what()));
    }
}

void ReportPreviewDialog::adaptPrintDialog(QPrintDialog& dialog)
{
    // The toolkit's dialog has no hooks for this: its parts are found by the
    // names it gives them, and where one is missing what needs it is left out.
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));   // enabled for a file
    auto* pages = dialog.findChild<QRadioButton*>(QStringLiteral("pagesRadioButton"));
    auto* pageList = dialog.findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"));

    // The dialog checks that its page list gave the printer pages before it
    // gives them (Qt 6.4), so it refuses every list unless they are given
    // first. A list that cannot be given them is not offered at all.
    const bool listHonoured = buttons && pages && pageList;
    if (!listHonoured) {
        for (QWidget* part : std::initializer_list<QWidget*>{pages, pageList})
            if (part)
                new KeptDisabled(*part);
    }
    if (fileName)
        new FileJobOptions(dialog, *fileName);
    if (!buttons)
        return;

    // On Print the dialog opens the file chosen to print to, to see that it
    // can be written, and on a FIFO it would wait for a reader for ever. What
    // is no regular file is refused before that, as a save refuses it.
    disconnect(buttons, &QDialogButtonBox::accepted, &dialog, nullptr);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, [this, &dialog, fileName, listHonoured, pages, pageList] {
        if (fileName && fileName->isEnabled()) {
            const QString path = fileName->text();
            if (const QString reason = refusedTarget(path); !reason.isEmpty()) {
                showError(lr("Could not print the report.") + QStringLiteral("\n")
                          + reporttext::kFileNotSaved.arg(QFileInfo(path).absoluteFilePath(), reason));
                return;
            }
        }
        // Checked, the list is the dialog's choice even where it has turned
        // it off (a file chosen after a queue): it prints it all the same.
        if (listHonoured && pages->isChecked())
            setPageList(*dialog.printer(), pageList->text());
        // The dialog's own checks of the file, then its choices into the printer.
        if (!QMetaObject::invokeMethod(&dialog, "_q_checkFields"))
            dialog.accept();
    });
}

void ReportPreviewDialog::showError(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, lr("Error"), text, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("reportErrorBox"));
    box.setTextFormat(Qt::PlainText);   // it names a file and an error: never markup
    box.exec();
}

void Report::showPreview(QWidget* parent)
{
    if (m_pages.empty())
        throw ReportError(reporttext::kPreviewWithoutTemplate);
    ReportPreviewDialog dialog(*this, parent);
    dialog.exec();
}
