#include "program.h"
#include "firstpaint.h"

#include "platform/file/replacefile.h"
#include "platform/number/numberformat.h"
#include "platform/report/exportfilters.h"
#include "platform/report/report.h"
#include "platform/ui/application.h"
#include "platform/ui/apppaths.h"
#include "platform/ui/dialogs.h"
#include "statyka/okno/tform1.h"

#include <clocale>

int runProgram(int& argc, char** argv, ProgramRun run)
{
    keepRunningPastFileSizeLimit();
    Application app(argc, argv);
    // QApplication takes the C library's locale from the environment; the
    // program's own number rules must not depend on it.
    std::setlocale(LC_NUMERIC, "C");
    // The report engine writes it into its PDFs as their creator.
    QCoreApplication::setApplicationName(TForm1::nazwaProgramu());

    ExportFilters::registerFilter(QStringLiteral("Plik PDF (*.pdf)"), QStringLiteral("*.pdf"),
                                  ExportFilters::pdfWriter());

    QtDialogs dialogs;
    UslugiOkna uslugi;
    uslugi.dialogs = &dialogs;
    uslugi.katalogProgramu = AppPaths::executableDir();
    uslugi.format = NumberFormat::fromLocale(QLocale::system());
    uslugi.formatZSystemu = true;

    QuitAfterFirstPaint firstPaint;
    TForm1 Form1(uslugi);
    dialogs.setParent(&Form1);
    if (run == ProgramRun::UntilFirstPaint)
        Form1.installEventFilter(&firstPaint);
    Form1.show();
    return app.exec();
}
