// Entry point: the application object, the PDF export of the report engine,
// the main window and the event loop.
#include "platform/number/numberformat.h"
#include "platform/report/exportfilters.h"
#include "platform/report/report.h"
#include "platform/ui/application.h"
#include "platform/ui/apppaths.h"
#include "platform/ui/dialogs.h"
#include "statyka/okno/tform1.h"

#include <clocale>

int main(int argc, char** argv)
{
    Application app(argc, argv);
    // QApplication takes the C library's locale from the environment; the
    // program's own number rules must not depend on it.
    std::setlocale(LC_NUMERIC, "C");
    // The report engine writes it into its PDFs as their creator.
    QCoreApplication::setApplicationName(TForm1::nazwaProgramu());

    ExportFilters::registerFilter(QStringLiteral("Plik PDF (*.pdf)"), QStringLiteral("*.pdf"),
                                  [](const Report& report, const QString& path) { report.writePdf(path); });

    QtDialogs dialogs;
    UslugiOkna uslugi;
    uslugi.dialogs = &dialogs;
    uslugi.katalogProgramu = AppPaths::executableDir();
    uslugi.format = NumberFormat::fromLocale(QLocale::system());
    uslugi.formatZSystemu = true;

    TForm1 Form1(uslugi);
    dialogs.setParent(&Form1);
    Form1.show();
    return app.exec();
}
