// The preview dialog and the export list, driven as a user drives them:
// every modal dialog is found through QApplication::activeModalWidget() and
// every wait is bounded, so a missing dialog fails the test and never hangs.
#include "platform/report/exportfilters.h"
#include "platform/report/report.h"
#include "platform/report/reporterror.h"
#include "platform/report/reportpreview.h"
#include "support/filesizelimit.h"
#include "support/modal.h"
#include "support/testsupport.h"
#include "reporttestsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include <sys/stat.h>

using namespace reporttest;
using testsupport::ModalWatchdog;
using testsupport::onModal;

namespace {

// Types the name into the dialog's file name edit and presses Save.
void typeFileName(QFileDialog* save, const QString& path)
{
    // The folder and the bare file name are set separately, as a user picks a folder and then
    // types a name. "fileNameEdit" is the object name of the name edit in Qt's own file dialog.
    save->setDirectory(QFileInfo(path).path());
    auto* edit = save->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    edit->setText(QFileInfo(path).fileName());
    static_cast<QDialog*>(save)->accept();   // what the Save button does
}

// Object names of the only buttons the preview may hold; the first test compares every button of
// the dialog against this list.
const char* const kButtons[] = {"zoomInButton", "zoomOutButton", "zoomFitButton",
                                "saveButton",   "printButton",   "closeButton"};

QPushButton* button(QWidget* dialog, const char* name)
{
    // The button is found by object name. A missing one is reported as a non-fatal failure
    // carrying its name, and null is returned.
    auto* b = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    EXPECT_NE(b, nullptr) << name;
    return b;
}

class ReportPreview : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The filter list is global and shared by all tests, so each test starts with exactly one
        // PDF entry, and TearDown clears it again.
        ExportFilters::clear();
        ExportFilters::registerFilter("Plik PDF (*.pdf)", "*.pdf", ExportFilters::pdfWriter());
        // A minimal template: one text field with the [PT] placeholder and one picture, enough for
        // one page.
        report.loadFromData(page(R"(<text name="Memo1" x="20" y="20" w="100" h="8">[PT]</text>)"
                                 R"(<picture name="Picture3" x="20" y="40" w="50" h="80"/>)"));
        report.setVariable("PT", "0,00");
    }

    void TearDown() override { ExportFilters::clear(); }

    // Opens the preview and runs act on it; act must close it.
    void withPreview(const std::function<void(ReportPreviewDialog*)>& act)
    {
        bool seen = false;
        // The handler is registered before showPreview, because showPreview stays in the dialog's
        // modal loop until act closes it.
        onModal<ReportPreviewDialog>([&](ReportPreviewDialog* dlg) {
            seen = true;
            act(dlg);
        });
        report.showPreview(nullptr);
        EXPECT_TRUE(seen);
        // No modal widget is left, so act did close the preview.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }

    Report report;
    ModalWatchdog watchdog;   // no test may stay inside a modal dialog
};

}

TEST_F(ReportPreview, offers_zoom_save_print_and_close_and_nothing_else)
{
    withPreview([](ReportPreviewDialog* dlg) {
        QStringList names;
        // Every QAbstractButton is collected, not only push buttons, so an extra tool or radio
        // button also breaks the comparison.
        for (auto* b : dlg->findChildren<QAbstractButton*>())
            names << b->objectName();
        // Both lists are sorted, so the order in which the buttons were created does not matter.
        names.sort();
        QStringList expected;
        for (const char* name : kButtons)
            expected << QString::fromLatin1(name);
        expected.sort();
        EXPECT_EQ(names, expected);
        EXPECT_EQ(button(dlg, "closeButton")->text(), "Close");
        EXPECT_EQ(button(dlg, "saveButton")->text(), "Save");
        EXPECT_TRUE(button(dlg, "saveButton")->isEnabled());
        EXPECT_TRUE(dlg->isModal());
        // The fixture's template fills a single page.
        EXPECT_EQ(dlg->previewWidget()->pageCount(), 1);
        button(dlg, "closeButton")->click();
    });
}

TEST_F(ReportPreview, zoom_buttons_change_the_scale_and_fit_shows_the_whole_page)
{
    withPreview([](ReportPreviewDialog* dlg) {
        QPrintPreviewWidget* view = dlg->previewWidget();
        const double start = view->zoomFactor();
        button(dlg, "zoomInButton")->click();
        EXPECT_GT(view->zoomFactor(), start);
        // After a zoom step the view leaves fit mode and holds a custom factor.
        EXPECT_EQ(view->zoomMode(), QPrintPreviewWidget::CustomZoom);
        const double in = view->zoomFactor();
        button(dlg, "zoomOutButton")->click();
        // Two steps out after one step in, so the factor ends below the zoomed-in value whatever
        // the step size is.
        button(dlg, "zoomOutButton")->click();
        EXPECT_LT(view->zoomFactor(), in);
        button(dlg, "zoomFitButton")->click();
        EXPECT_EQ(view->zoomMode(), QPrintPreviewWidget::FitInView);
        button(dlg, "closeButton")->click();
    });
}

TEST_F(ReportPreview, whole_page_fits_the_page_as_on_opening_after_any_zoom)
{
    withPreview([](ReportPreviewDialog* dlg) {
        QPrintPreviewWidget* view = dlg->previewWidget();
        const double opened = view->zoomFactor();
        for (const char* zoom : {"zoomOutButton", "zoomInButton"}) {
            SCOPED_TRACE(zoom);
            button(dlg, zoom)->click();
            // processEvents lets the view apply the pending zoom before its factor is read.
            QApplication::processEvents();
            EXPECT_NE(view->zoomFactor(), opened);
            button(dlg, "zoomFitButton")->click();
            QApplication::processEvents();
            // Fit must give back the factor the dialog opened with, within a relative 1e-9 for
            // floating point noise. This holds both after zooming out and after zooming in.
            EXPECT_NEAR(view->zoomFactor(), opened, opened * 1e-9);
            EXPECT_EQ(view->zoomMode(), QPrintPreviewWidget::FitInView);
        }
        button(dlg, "closeButton")->click();
    });
}

TEST_F(ReportPreview, save_dialog_offers_only_the_registered_pdf_and_writes_it)
{
    QTemporaryDir dir;
    const QString chosen = dir.filePath("moj_raport");   // the suffix comes from the mask
    bool saveSeen = false;
    withPreview([&](ReportPreviewDialog* dlg) {
        // Registered inside act, so it catches the file dialog that the Save click opens.
        onModal<QFileDialog>([&](QFileDialog* save) {
            saveSeen = true;
            EXPECT_EQ(save->windowTitle(), "Save as");
            EXPECT_EQ(save->nameFilters(), QStringList{"Plik PDF (*.pdf)"});
            EXPECT_EQ(save->selectedNameFilter(), "Plik PDF (*.pdf)");
            EXPECT_EQ(save->acceptMode(), QFileDialog::AcceptSave);
            // The overwrite confirmation must stay switched on.
            EXPECT_FALSE(save->testOption(QFileDialog::DontConfirmOverwrite));
            typeFileName(save, chosen);
        });
        button(dlg, "saveButton")->click();
        button(dlg, "closeButton")->click();
    });
    EXPECT_TRUE(saveSeen);
    // The name was typed without a suffix, so the file written carries ".pdf", taken from the
    // mask.
    QFile pdf(chosen + ".pdf");
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

// The longest name the system takes, 255 bytes: written, nothing beside it.
TEST_F(ReportPreview, saves_under_the_longest_name_the_system_allows)
{
    QTemporaryDir dir;
    // 251 letters plus ".pdf" give 255 characters, all ASCII, so 255 bytes.
    const QString name = QString(251, u'r') + QStringLiteral(".pdf");
    withPreview([&](ReportPreviewDialog* dlg) {
        onModal<QFileDialog>([&](QFileDialog* save) { typeFileName(save, dir.filePath(name)); });
        button(dlg, "saveButton")->click();
        button(dlg, "closeButton")->click();
    });
    EXPECT_TRUE(testsupport::readFile(dir.filePath(name)).startsWith("%PDF-"));
    // The directory holds that one entry only, so no temporary file was left.
    EXPECT_EQ(testsupport::entries(dir.path()), QStringList{name});
}

TEST_F(ReportPreview, cancelled_save_writes_nothing)
{
    int calls = 0;
    // Registering the same type again replaces the writer with a counter, so any call is seen
    // without a file being written.
    ExportFilters::registerFilter("Plik PDF (*.pdf)", "*.pdf",
                                  [&](const Report&, const QString&) { ++calls; });
    withPreview([&](ReportPreviewDialog* dlg) {
        // Rejecting the file dialog is what Cancel does.
        onModal<QFileDialog>([](QFileDialog* save) { save->reject(); });
        button(dlg, "saveButton")->click();
        button(dlg, "closeButton")->click();
    });
    EXPECT_EQ(calls, 0);
}

TEST_F(ReportPreview, asks_before_overwriting_and_no_keeps_the_file)
{
    QTemporaryDir dir;
    const QString chosen = dir.filePath("raport.pdf");
    QFile existing(chosen);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("earlier");
    existing.close();
    int calls = 0;
    ExportFilters::registerFilter("Plik PDF (*.pdf)", "*.pdf",
                                  [&](const Report&, const QString&) { ++calls; });
    bool asked = false;
    withPreview([&](ReportPreviewDialog* dlg) {
        onModal<QFileDialog>([&](QFileDialog* save) {
            // The question opens during the file dialog's accept, so its handler must exist before
            // typeFileName. After No, the file dialog stays open, so it is rejected here.
            onModal<QMessageBox>([&](QMessageBox* question) {
                asked = question->text().contains("raport.pdf");
                question->button(QMessageBox::No)->click();
                save->reject();
            });
            // An existing name is accepted, which brings up the overwrite question.
            typeFileName(save, chosen);
        });
        button(dlg, "saveButton")->click();
        button(dlg, "closeButton")->click();
    });
    EXPECT_TRUE(asked);
    // The answer No means the writer was never called.
    EXPECT_EQ(calls, 0);
}

TEST_F(ReportPreview, failed_save_says_so_naming_the_file)
{
    QTemporaryDir dir;
    const QString chosen = dir.filePath("raport.pdf");
    // The writer fails with its own text, which must reach the message box together with the path.
    ExportFilters::registerFilter("Plik PDF (*.pdf)", "*.pdf", [](const Report&, const QString&) {
        throw std::runtime_error("dysk pełny");
    });
    QString message;
    withPreview([&](ReportPreviewDialog* dlg) {
        onModal<QFileDialog>([&](QFileDialog* save) {
            onModal<QMessageBox>([&](QMessageBox* box) {
                message = box->text();
                box->accept();
            });
            typeFileName(save, chosen);
        });
        button(dlg, "saveButton")->click();
        button(dlg, "closeButton")->click();
    });
    // The path is looked for with native separators, the form the message shows.
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(chosen))) << message.toStdString();
    EXPECT_TRUE(message.contains("dysk pełny")) << message.toStdString();
}

TEST_F(ReportPreview, failed_save_shows_markup_in_the_error_as_plain_text)
{
    QTemporaryDir dir;
    ExportFilters::registerFilter("Plik PDF (*.pdf)", "*.pdf", [](const Report&, const QString&) {
        // The exception text holds markup; rendered as rich text, the tags would disappear from
        // the label.
        throw std::runtime_error("<b>x</b><img src=/etc/passwd>");
    });
    Qt::TextFormat format = Qt::AutoText;
    QString shown;
    withPreview([&](ReportPreviewDialog* dlg) {
        onModal<QFileDialog>([&](QFileDialog* save) {
            onModal<QMessageBox>([&](QMessageBox* box) {
                format = box->textFormat();
                // qt_msgbox_label is the QLabel inside QMessageBox that holds the text, so its
                // text is what the user sees.
                if (const auto* label = box->findChild<QLabel*>("qt_msgbox_label"))
                    shown = label->text();
                box->accept();
            });
            // The file name carries a tag too, so the path in the message is checked as plain text
            // as well.
            typeFileName(save, dir.filePath("<b>raport.pdf"));
        });
        button(dlg, "saveButton")->click();
        button(dlg, "closeButton")->click();
    });
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_TRUE(shown.contains("<b>raport.pdf")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("<b>x</b><img src=/etc/passwd>")) << shown.toStdString();
}

TEST_F(ReportPreview, save_is_disabled_without_a_registered_export)
{
    // With no filter registered at all, Save must be disabled.
    ExportFilters::clear();
    withPreview([](ReportPreviewDialog* dlg) {
        EXPECT_FALSE(button(dlg, "saveButton")->isEnabled());
        button(dlg, "closeButton")->click();
    });
}

TEST_F(ReportPreview, print_goes_through_the_print_dialog)
{
    bool printSeen = false;
    withPreview([&](ReportPreviewDialog* dlg) {
        onModal<QPrintDialog>([&](QPrintDialog* print) {
            printSeen = true;
            // Rejecting the dialog prints nothing; the test only checks that the dialog appeared.
            print->reject();
        });
        button(dlg, "printButton")->click();
        button(dlg, "closeButton")->click();
    });
    EXPECT_TRUE(printSeen);
}

namespace {

// A report of several pages (three by default): a long text continued on
// added pages, each with its footer.
void longReport(Report& report, int sentences = 12000)
{
    // The text box is far smaller than the long text, so the text continues on added pages. The
    // footer marked repeat="1" appears on each page with its number and the page count.
    report.loadFromData(page(R"(<text name="Memo1" x="20" y="20" w="170" h="30">[TXT]</text>)"
                             R"(<text name="Stopka" repeat="1" x="20" y="280" w="170" h="6">Strona [PAGE] z [PAGES]</text>)"));
    report.setVariable("TXT", testsupport::repeated(QStringLiteral("Zdanie numer %1."), sentences));
}

// The footers' page numbers of a PDF, page after page.
std::vector<int> footers(const QString& pdf)
{
    std::vector<int> out;
    // The first member of each pair is kept: the page number read from that page's footer.
    for (const auto& footer : pageFooters(pdf))
        out.push_back(footer.first);
    return out;
}

// In the print dialog: print to a PDF file, with the options set as a user
// sets them, then Print.
void printToFile(QPrintDialog* print, const QString& path, const std::function<void()>& options)
{
    auto* printers = print->findChild<QComboBox*>("printers");
    ASSERT_NE(printers, nullptr);
    printers->setCurrentIndex(printers->count() - 1);   // "Print to File (PDF)" comes last
    auto* file = print->findChild<QLineEdit*>("filename");
    ASSERT_NE(file, nullptr);
    // The file name edit is enabled only once the file printer is chosen, so this checks that the
    // choice took effect.
    ASSERT_TRUE(file->isEnabled());
    file->setText(path);
    options();
    auto* buttons = print->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    // The Ok button of the box is the dialog's Print button.
    buttons->button(QDialogButtonBox::Ok)->click();
}

template <class T>
T* option(QPrintDialog* print, const char* name)
{
    // A non-fatal lookup by object name, like button(): a missing option fails with its name.
    auto* w = print->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

}

TEST_F(ReportPreview, prints_the_range_copies_and_order_chosen_in_the_print_dialog)
{
    longReport(report);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("wydruk.pdf");
    int pages = 0;
    withPreview([&](ReportPreviewDialog* dlg) {
        pages = dlg->previewWidget()->pageCount();
        onModal<QPrintDialog>([&](QPrintDialog* print) {
            printToFile(print, pdf, [&] {
                // printRange selects the from..to range set below.
                option<QRadioButton>(print, "printRange")->setChecked(true);
                option<QSpinBox>(print, "from")->setValue(2);
                option<QSpinBox>(print, "to")->setValue(3);
                option<QSpinBox>(print, "copies")->setValue(2);
                option<QCheckBox>(print, "collate")->setChecked(false);
                option<QCheckBox>(print, "reverse")->setChecked(true);
            });
        });
        button(dlg, "printButton")->click();
        // Printing leaves the preview open.
        EXPECT_TRUE(dlg->isVisible());
        button(dlg, "closeButton")->click();
    });
    ASSERT_GE(pages, 3);
    // Worked case: pages 2 to 3, two copies, uncollated and reversed, so each page is printed
    // twice, the last page first: 3, 3, 2, 2.
    EXPECT_EQ(footers(pdf), (std::vector<int>{3, 3, 2, 2}));
}

TEST_F(ReportPreview, failed_print_to_a_file_keeps_the_earlier_file_and_the_preview)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("wydruk.pdf");
    // A large earlier file that must come through the failed print unchanged.
    const QByteArray earlier(300000, 'x');
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(earlier), earlier.size());
    }
    const QStringList before = testsupport::entries(dir.path());
    QString message;
    bool stillOpen = false;
    withPreview([&](ReportPreviewDialog* dlg) {
        onModal<QPrintDialog>([&](QPrintDialog* print) {
            // Print asks to overwrite the existing file; Yes starts the write, which then fails
            // and shows the error box. Each handler is registered before the step that opens its
            // box.
            onModal<QMessageBox>([&](QMessageBox* overwrite) {
                onModal<QMessageBox>([&](QMessageBox* error) {
                    message = error->text();
                    error->accept();
                });
                overwrite->button(QMessageBox::Yes)->click();
            });
            printToFile(print, pdf, [] {});
        });
        {
            // Room for less than the new file: a full disk for this write.
            const testsupport::FileSizeLimit limit(2 * 1024);
            ASSERT_TRUE(limit.active());
            button(dlg, "printButton")->click();
        }
        stillOpen = dlg->isVisible();
        button(dlg, "closeButton")->click();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(message.contains(pdf)) << message.toStdString();
    // The strerror text for EFBIG is decoded from the local 8-bit encoding and must appear in the
    // message.
    EXPECT_TRUE(message.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << message.toStdString();
    EXPECT_EQ(testsupport::readFile(pdf), earlier);
    // The same entries as before, so no temporary file was left beside the earlier file.
    EXPECT_EQ(testsupport::entries(dir.path()), before);
}

TEST_F(ReportPreview, printing_to_a_fifo_is_refused_without_waiting_on_it)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("wydruk.pdf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    QString message;
    bool dialogStayed = false;
    withPreview([&](ReportPreviewDialog* dlg) {
        onModal<QPrintDialog>([&](QPrintDialog* print) {
            onModal<QMessageBox>([&](QMessageBox* error) {
                message = error->text();
                error->accept();
                // This is read before reject: the print dialog is still visible while the error
                // shows, so another file can be chosen.
                dialogStayed = print->isVisible();
                print->reject();
            });
            printToFile(print, fifo, [] {});
        });
        button(dlg, "printButton")->click();
        button(dlg, "closeButton")->click();
    });
    EXPECT_TRUE(dialogStayed);
    // The message ends with the path, the closing quotation mark and the reason that it is not a
    // regular file.
    EXPECT_TRUE(message.contains(fifo + "”: to nie jest zwykły plik.")) << message.toStdString();
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(ReportPreview, printer_properties_for_a_file_offer_no_job_options_of_a_queue)
{
    int jobTabs = 0;
    // The properties dialog is no public type: it is told by its class name.
    QTimer properties;
    // The timer polls every 20 ms for the properties dialog, since onModal needs a type and this
    // dialog's class is found only by name.
    properties.setInterval(20);
    QObject::connect(&properties, &QTimer::timeout, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        if (!shown || !shown->inherits("QPrintPropertiesDialog"))
            return;
        properties.stop();
        auto* tabs = shown->findChild<QTabWidget*>("tabs");
        ASSERT_NE(tabs, nullptr);
        for (int i = 0; i < tabs->count(); ++i) {
            // Exactly one job options tab is expected, and it must be disabled while the printer
            // is the file.
            if (tabs->widget(i)->inherits("QCupsJobWidget")) {
                ++jobTabs;
                EXPECT_FALSE(tabs->isTabEnabled(i));
            }
        }
        // The properties dialog and then the print dialog are closed, so control returns to the
        // preview.
        static_cast<QDialog*>(shown)->reject();
        if (auto* print = qobject_cast<QPrintDialog*>(shown->parentWidget()))
            print->reject();
    });
    withPreview([&](ReportPreviewDialog* dlg) {
        onModal<QPrintDialog>([&](QPrintDialog* print) {
            auto* printers = print->findChild<QComboBox*>("printers");
            ASSERT_NE(printers, nullptr);
            printers->setCurrentIndex(printers->count() - 1);   // "Print to File (PDF)"
            // The timer starts before the click, because the click opens the properties dialog
            // modally and returns only after it closes.
            properties.start();
            print->findChild<QPushButton*>("properties")->click();
        });
        button(dlg, "printButton")->click();
        EXPECT_TRUE(dlg->isVisible());
        button(dlg, "closeButton")->click();
    });
    EXPECT_EQ(jobTabs, 1);
}

namespace {

// What became of a print with a page list: the message shown before the
// dialog closed (none when it printed), and whether the dialog stayed open.
struct ListPrint
{
    QString refusal;
    bool stayedOpen = false;
};

// Prints to a PDF file with the page list typed in, offered as the dialog
// offers it for a queue (for a file it offers none), and the other options
// set as a user sets them. A dialog that stays open is closed.
ListPrint printPageList(ReportPreviewDialog* dlg, const QString& pdf, const QString& list,
                        const std::function<void(QPrintDialog*)>& options)
{
    ListPrint result;
    onModal<QPrintDialog>([&](QPrintDialog* print) {
        // Marked not required, because a valid list shows no box; stop() below ends the watch, so
        // a box from a later step is not caught.
        testsupport::ModalWatch refusal = onModal<QMessageBox>(
            [&](QMessageBox* box) {
                result.refusal = box->text();
                box->accept();
            },
            {.required = false});
        printToFile(print, pdf, [&] {
            auto* pages = option<QRadioButton>(print, "pagesRadioButton");
            auto* edit = option<QLineEdit>(print, "pagesLineEdit");
            ASSERT_TRUE(pages && edit);
            // For file output the dialog disables the page-list radio, so the test enables it as
            // it is offered for a queue.
            pages->setEnabled(true);
            pages->setChecked(true);
            // The list is typed key by key into the edit, as a user types it.
            QTest::keyClicks(edit, list);
            options(print);
        });
        refusal.stop();
        // A dialog still visible after Print means it refused to print, e.g. a list of wrong
        // syntax.
        result.stayedOpen = print->isVisible();
        if (result.stayedOpen)
            print->reject();
    });
    button(dlg, "printButton")->click();
    return result;
}

}

TEST_F(ReportPreview, prints_exactly_the_pages_of_a_page_list_with_copies_and_reverse_order)
{
    longReport(report, 24000);
    struct Case
    {
        const char* list;
        std::function<void(QPrintDialog*)> options;
        std::vector<int> pages;   // footers, page after page
    };
    const auto none = [](QPrintDialog*) {};
    const Case cases[] = {
        {"2,4", none, {2, 4}},
        {"1-2,5", none, {1, 2, 5}},
        {"3", none, {3}},
        {"2,4",
         [](QPrintDialog* print) {
             option<QSpinBox>(print, "copies")->setValue(2);
             option<QCheckBox>(print, "collate")->setChecked(false);
             option<QCheckBox>(print, "reverse")->setChecked(true);
         },
         {4, 4, 2, 2}},
        {"1-2,5",
         [](QPrintDialog* print) {
             option<QSpinBox>(print, "copies")->setValue(2);
             option<QCheckBox>(print, "collate")->setChecked(true);
         },
         {1, 2, 5, 1, 2, 5}},
        // Chosen for a queue and left checked when a file is chosen after
        // it: the dialog turns the list off yet prints it.
        {"2,4", [](QPrintDialog* print) { option<QRadioButton>(print, "pagesRadioButton")->setEnabled(false); },
         {2, 4}},
    };
    QTemporaryDir dir;
    int pageCount = 0;
    std::vector<ListPrint> prints;
    withPreview([&](ReportPreviewDialog* dlg) {
        pageCount = dlg->previewWidget()->pageCount();
        // All cases run in one preview opening, each to its own numbered file.
        for (std::size_t i = 0; i < std::size(cases); ++i)
            prints.push_back(
                printPageList(dlg, dir.filePath(QStringLiteral("wydruk%1.pdf").arg(i)), cases[i].list, cases[i].options));
        button(dlg, "closeButton")->click();
    });
    ASSERT_GE(pageCount, 5);
    ASSERT_EQ(prints.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i << ": " << cases[i].list);
        EXPECT_EQ(prints[i].refusal, QString());
        EXPECT_FALSE(prints[i].stayedOpen);
        EXPECT_EQ(footers(dir.filePath(QStringLiteral("wydruk%1.pdf").arg(i))), cases[i].pages);
    }
}

TEST_F(ReportPreview, a_page_list_of_wrong_syntax_gets_the_dialogs_message_and_prints_nothing)
{
    longReport(report);
    QTemporaryDir dir;
    // A semicolon separator, a descending range and a non-number are each refused by the dialog.
    for (const char* list : {"2;4", "4-2", "x"}) {
        SCOPED_TRACE(list);
        ListPrint print;
        withPreview([&](ReportPreviewDialog* dlg) {
            print = printPageList(dlg, dir.filePath(QStringLiteral("wydruk.pdf")), QString::fromLatin1(list),
                                  [](QPrintDialog*) {});
            button(dlg, "closeButton")->click();
        });
        // The toolkit's own message, which names the list.
        EXPECT_TRUE(print.refusal.contains(QStringLiteral("%1 does not follow the correct syntax").arg(list)))
            << print.refusal.toStdString();
        EXPECT_TRUE(print.stayedOpen);
        // No file of any name was written.
        EXPECT_EQ(testsupport::entries(dir.path()), QStringList());
    }
}

TEST_F(ReportPreview, a_page_list_past_the_last_page_says_no_chosen_page_exists)
{
    longReport(report);
    QTemporaryDir dir;
    int pageCount = 0;
    QString message;
    bool stillOpen = false;
    withPreview([&](ReportPreviewDialog* dlg) {
        pageCount = dlg->previewWidget()->pageCount();
        // Example: with 3 pages the list is "4,6", both pages past the end.
        const QString past = QStringLiteral("%1,%2").arg(pageCount + 1).arg(pageCount + 3);
        // This box opens after the print dialog has closed, so it is watched at the preview level,
        // while printPageList's own watch sees no box.
        onModal<QMessageBox>([&](QMessageBox* error) {
            message = error->text();
            error->accept();
        });
        const ListPrint print =
            printPageList(dlg, dir.filePath(QStringLiteral("wydruk.pdf")), past, [](QPrintDialog*) {});
        EXPECT_EQ(print.refusal, QString());
        stillOpen = dlg->isVisible();
        button(dlg, "closeButton")->click();
    });
    EXPECT_TRUE(stillOpen);
    // The message ends with kNoChosenPage filled in with the page count.
    EXPECT_TRUE(message.endsWith(reporttext::kNoChosenPage.arg(pageCount))) << message.toStdString();
    EXPECT_EQ(testsupport::entries(dir.path()), QStringList());
}

TEST_F(ReportPreview, escape_closes_the_preview_too)
{
    withPreview([](ReportPreviewDialog* dlg) {
        // The key goes where a user's key goes: to the control with the focus.
        QWidget* target = dlg->focusWidget() ? dlg->focusWidget() : dlg;
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_FALSE(dlg->isVisible());
        // Closes the preview if Escape did not, so withPreview still returns.
        if (dlg->isVisible())
            button(dlg, "closeButton")->click();
    });
}

TEST_F(ReportPreview, no_preview_without_a_template)
{
    Report empty;
    // Without a template, showPreview throws and no dialog is left open.
    EXPECT_THROW(empty.showPreview(nullptr), std::runtime_error);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(ExportFilterList, registering_a_type_again_replaces_it)
{
    ExportFilters::clear();
    ExportFilters::registerFilter("Plik PDF (*.pdf)", "*.pdf", ExportFilters::pdfWriter());
    ExportFilters::registerFilter("Plik PDF (*.pdf)", "*.pdf", ExportFilters::pdfWriter());
    // The second registration of the same type replaced the first, leaving one entry with the same
    // text and mask.
    ASSERT_EQ(ExportFilters::filters().size(), 1u);
    EXPECT_EQ(ExportFilters::filters()[0].typeText, "Plik PDF (*.pdf)");
    EXPECT_EQ(ExportFilters::filters()[0].mask, "*.pdf");
    ExportFilters::clear();
}

TEST(ExportFilterList, builds_dialog_entries_and_suffixes_from_the_masks)
{
    struct Case
    {
        const char* type;
        const char* mask;
        const char* entry;
        const char* suffix;
    };
    const Case cases[] = {
        {"Plik PDF (*.pdf)", "*.pdf", "Plik PDF (*.pdf)", "pdf"},
        {"Obraz PNG", "*.png", "Obraz PNG (*.png)", "png"},
        {"Wszystkie", "*", "Wszystkie (*)", ""},
        {"Tekst", "*.txt;*.csv", "Tekst (*.txt;*.csv)", "txt"},
        {"Dziwny", "*.p?f", "Dziwny (*.p?f)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The writer is left empty, because only the dialog entry and the suffix are derived here.
        const ExportFilters::Filter f{c.type, c.mask, {}};
        EXPECT_EQ(ExportFilters::nameFilter(f), QString::fromUtf8(c.entry));
        EXPECT_EQ(ExportFilters::defaultSuffix(c.mask), QString::fromUtf8(c.suffix));
    }
}
