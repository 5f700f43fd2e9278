// The report template loader on any bytes: it either loads a template or
// throws std::runtime_error with a message, never anything else; a loaded
// template answers for its objects and fills its texts.
#include "platform/report/report.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Report report;
    report.setVariable(QStringLiteral("PT"), QStringLiteral("0,00"));
    report.setVariable(QStringLiteral("Dz"), QStringLiteral("[Dz]"));
    try {
        report.loadFromData(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const std::runtime_error& e) {
        if (e.what()[0] == '\0')
            std::abort();   // the error dialog needs a message
        return 0;
    }
    if (report.pages().empty())
        std::abort();   // a loaded template has a page
    int objects = 0;
    for (const ReportPage& page : report.pages()) {
        for (const auto& object : page.objects()) {
            if (++objects > 256)
                return 0;
            if (report.findObject(object->name()) == nullptr)
                std::abort();
            if (object->kind() == ReportObject::Kind::Text)
                report.substitute(static_cast<const TextView&>(*object).text());
        }
    }
    return 0;
}
