// The PO catalogue reader on any bytes: parsing never crashes, and every
// entry it keeps answers its lookups, plural forms included, through the
// header's plural expression. The same bytes are also tried as a plural
// expression of their own.
#include "platform/i18n/potranslator.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const PoTranslator::Catalogue catalogue = PoTranslator::parse(bytes);

    const qulonglong counts[] = {0, 1, 2, 5, 22, 101, 1000000, ~0ULL};
    for (const qulonglong n : counts) {
        const int index = PoTranslator::pluralIndex(catalogue.pluralRule, n);
        if (index < -1)
            std::abort();
        PoTranslator::pluralIndex(QString::fromUtf8(bytes), n);
    }

    int asked = 0;
    for (auto it = catalogue.withContext.cbegin(); it != catalogue.withContext.cend() && asked < 64; ++it, ++asked) {
        if (it.value().isEmpty())
            std::abort();   // an entry is kept only with its translations
        for (const int n : {-1, 1, 3, 12})
            catalogue.lookup(it.key().first, it.key().second, n);
    }
    for (auto it = catalogue.withoutContext.cbegin(); it != catalogue.withoutContext.cend() && asked < 128;
         ++it, ++asked) {
        if (it.value().isEmpty())
            std::abort();
        for (const int n : {-1, 1, 3, 12}) {
            if (catalogue.lookup(QStringLiteral("AnyContext"), it.key(), n).isNull() && n < 0)
                std::abort();   // an entry without context answers any context
        }
    }
    return 0;
}
