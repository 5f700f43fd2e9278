// The report's modal preview: the prepared pages in a QPrintPreviewWidget
// with zoom in, zoom out, whole page, save (through the registered export
// filters), print (the toolkit's print dialog, kept from offering what the
// printing cannot do) and close. Its texts are English source texts
// translated in the context "LR_Const". It reads the report; it loads and
// finds nothing.
#pragma once

#include <QDialog>
#include <QPrinter>

class QPrintDialog;
class QPrintPreviewWidget;
class QPushButton;
class Report;

class ReportPreviewDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ReportPreviewDialog(const Report& report, QWidget* parent = nullptr);
    ~ReportPreviewDialog() override;

    QPrintPreviewWidget* previewWidget() const { return m_preview; }

    // The texts of the save dialog, fixed by the program (not translated).
    static QString saveDialogTitle() { return QStringLiteral("Save as"); }

private:
    void fitWholePage();
    void paintPages(QPrinter* printer);
    void save();
    void print();
    void adaptPrintDialog(QPrintDialog& dialog);
    void showError(const QString& text);
    QPushButton* addButton(const char* objectName, const QString& text);

    const Report& m_report;
    QPrinter m_printer;
    QPrintPreviewWidget* m_preview = nullptr;
};
