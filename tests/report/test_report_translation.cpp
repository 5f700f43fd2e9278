// The preview in Polish: the engine's catalogue read by the program's own
// PO translator, as the window loads it at start.
#include "platform/i18n/potranslator.h"
#include "platform/report/exportfilters.h"
#include "platform/report/report.h"
#include "platform/report/reportpreview.h"
#include "reporttestsupport.h"
#include "support/modal.h"

#include <QFileDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace reporttest;
using testsupport::ModalWatchdog;
using testsupport::onModal;

namespace {

// Remembers every text of the engine the catalogue has no translation for.
class RecordingTranslator : public PoTranslator
{
public:
    // Called for each text the engine translates. A text in the LR_Const context that comes back
    // empty is recorded before the empty result is returned unchanged.
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override
    {
        QString t = PoTranslator::translate(context, source, disambiguation, n);
        if (t.isEmpty() && qstrcmp(context, "LR_Const") == 0)
            missing.insert(QString::fromUtf8(source));
        return t;
    }
    // Mutable because translate is const.
    mutable std::set<QString> missing;
};

}

TEST(ReportTranslation, preview_texts_are_polish_and_close_reads_zamknij)
{
    RecordingTranslator polish;
    ASSERT_TRUE(polish.load(sourceFile("resources/Lang/LR_Const.pl.po")));
    // Installed application-wide, so the preview's texts are looked up through this catalogue.
    QCoreApplication::installTranslator(&polish);
    // Registering the PDF filter gives the save dialog a file type to offer; ExportFilters::clear
    // removes it again after the dialog closes.
    ExportFilters::registerFilter("Plik PDF (*.pdf)", "*.pdf", ExportFilters::pdfWriter());
    Report report;
    report.loadFromData(page(R"(<picture name="Picture3" w="50" h="80"/>)"));

    std::map<QString, QString> texts;
    QString saveTitle;
    QStringList saveFilters;
    {
        ModalWatchdog watchdog;
        // Runs once the preview shows. It records every button's text by object name, along with
        // the title. It then sets up a handler that rejects the save dialog, clicks save, and
        // closes the preview, which lets showPreview return.
        onModal<ReportPreviewDialog>([&](ReportPreviewDialog* dlg) {
            for (auto* b : dlg->findChildren<QPushButton*>())
                texts[b->objectName()] = b->text();
            texts["title"] = dlg->windowTitle();
            onModal<QFileDialog>([&](QFileDialog* save) {
                saveTitle = save->windowTitle();
                saveFilters = save->nameFilters();
                save->reject();
            });
            dlg->findChild<QPushButton*>("saveButton")->click();
            dlg->findChild<QPushButton*>("closeButton")->click();
        });
        report.showPreview(nullptr);
    }
    // The translator and filters are removed before any check, so a failing expectation cannot
    // leave them in place for later tests.
    QCoreApplication::removeTranslator(&polish);
    ExportFilters::clear();

    const std::map<QString, QString> expected = {
        {"title", "Podgląd raportu"}, {"zoomInButton", "Powiększ"}, {"zoomOutButton", "Pomniejsz"},
        {"zoomFitButton", "Cała strona"}, {"saveButton", "Zapisz"},  {"printButton", "Drukuj"},
        {"closeButton", "Zamknij"},
    };
    EXPECT_EQ(texts, expected);
    // The save dialog's title and file type are fixed texts, never translated.
    EXPECT_EQ(saveTitle, "Save as");
    EXPECT_EQ(saveFilters, QStringList{"Plik PDF (*.pdf)"});
    // gtest builds the message only when the check fails, which is when missing has at least one
    // entry, so begin() is read only then.
    EXPECT_TRUE(polish.missing.empty()) << "not in the catalogue: " << polish.missing.begin()->toStdString();
}

TEST(ReportTranslation, every_engine_message_has_a_polish_text_keeping_its_placeholders)
{
    // Each message needs a non-empty Polish text that differs from the English, and "%1" must
    // appear in the translation exactly when it appears in the source, so the argument still has a
    // place.
    const char* const sources[] = {"Preview", "Zoom in", "Zoom out", "Whole page", "Save", "Print",
                                   "Close", "Error", "Could not save the report to \"%1\".",
                                   "Could not print the report."};
    PoTranslator polish;
    ASSERT_TRUE(polish.load(sourceFile("resources/Lang/LR_Const.pl.po")));
    for (const char* source : sources) {
        SCOPED_TRACE(source);
        const QString t = polish.translate("LR_Const", source);
        EXPECT_FALSE(t.isEmpty());
        EXPECT_NE(t, QString::fromUtf8(source));
        EXPECT_EQ(t.contains("%1"), QString::fromUtf8(source).contains("%1"));
    }
}
