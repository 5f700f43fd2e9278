// Main of the window tests: the program's application object (offscreen) with
// the program's name, the PDF export registered as the program registers it,
// then GoogleTest.
#include "platform/report/exportfilters.h"
#include "platform/report/report.h"
#include "platform/ui/application.h"
#include "statyka/okno/tform1.h"

#include <gtest/gtest.h>
#include <clocale>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    Application app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QCoreApplication::setApplicationName(TForm1::nazwaProgramu());
    ExportFilters::registerFilter(QStringLiteral("Plik PDF (*.pdf)"), QStringLiteral("*.pdf"),
                                  ExportFilters::pdfWriter());
    return RUN_ALL_TESTS();
}
