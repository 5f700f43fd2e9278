// The help document the build generates beside the executable.
#include "reporttestsupport.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace reporttest;

TEST(HelpDocument, is_a_polish_a4_pdf_beside_the_executable)
{
    const QString pdf = QDir(QStringLiteral(VV_BINARY_DIR)).filePath("Pomoc_Vovivuz.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf)) << "not generated: " << pdf.toStdString();

    const ToolResult info = runTool("pdfinfo", {pdf});
    ASSERT_TRUE(info.finished);
    EXPECT_EQ(info.exitCode, 0);
    EXPECT_TRUE(info.out.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts")))
        << info.out.toStdString();

    const ToolResult text = runTool("pdftotext", {"-enc", "UTF-8", pdf, "-"});
    ASSERT_TRUE(text.finished);
    const QString body = text.out.simplified();
    for (const char* expected : {"Co sprawdza program", "Dane wejściowe", "Wyniki i wniosek",
                                 "panel własnego gruntu", "Raport", "Zamknij", "żwiry i pospółki",
                                 "Studnia wymaga zabezpieczenia przed wyporem!"}) {
        SCOPED_TRACE(expected);
        EXPECT_TRUE(body.contains(QString::fromUtf8(expected)));
    }
}
