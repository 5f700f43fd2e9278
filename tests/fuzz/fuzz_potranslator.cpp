// The PO catalogue reader on any bytes: parsing never crashes, every entry it
// keeps has a translation and answers its lookups, and an entry without
// context answers any context.
#include "platform/i18n/potranslator.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const PoTranslator::Catalogue catalogue = PoTranslator::parse(bytes);

    int asked = 0;
    for (auto it = catalogue.withContext.cbegin(); it != catalogue.withContext.cend() && asked < 64; ++it, ++asked) {
        if (it.value().isEmpty())
            std::abort();   // an entry is kept only with its translation
        if (catalogue.lookup(it.key().first, it.key().second) != it.value())
            std::abort();   // its own context finds it
    }
    for (auto it = catalogue.withoutContext.cbegin(); it != catalogue.withoutContext.cend() && asked < 128;
         ++it, ++asked) {
        if (it.value().isEmpty())
            std::abort();
        if (catalogue.lookup(QStringLiteral("AnyContext"), it.key()).isNull())
            std::abort();   // an entry without context answers any context
    }
    return 0;
}
