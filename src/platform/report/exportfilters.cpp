/*
 * Keeps the export filters in one function-local vector that registerFilter fills, filters hands
 * out and clear empties. It also derives the dialog text and the default suffix from a filter's
 * strings.
 */
#include "exportfilters.h"
#include "report.h"

namespace ExportFilters {
namespace {

std::vector<Filter>& registry()
{
    static std::vector<Filter> list;
    return list;
}

}

void registerFilter(const QString& typeText, const QString& mask, Writer w)
{
    for (Filter& f : registry()) {
        if (f.typeText == typeText) {
            f.mask = mask;
            f.writer = std::move(w);
            return;
        }
    }
    registry().push_back({typeText, mask, std::move(w)});
}

const std::vector<Filter>& filters()
{
    return registry();
}

void clear()
{
    registry().clear();
}

QString nameFilter(const Filter& filter)
{
    if (filter.typeText.contains(u'(') && filter.typeText.endsWith(u')'))
        return filter.typeText;
    return QStringLiteral("%1 (%2)").arg(filter.typeText, filter.mask);
}

QString defaultSuffix(const QString& mask)
{
    // Takes the first pattern before any ';' or blank, so "*.pdf;*.PDF" gives "pdf", "*.tar.gz"
    // gives "tar.gz" and "*" gives nothing.
    const QString first = mask.section(u';', 0, 0).section(u' ', 0, 0).trimmed();
    if (!first.startsWith(QStringLiteral("*.")))
        return {};
    const QString suffix = first.mid(2);
    if (suffix.isEmpty() || suffix.contains(u'*') || suffix.contains(u'?'))
        return {};
    return suffix;
}

Writer pdfWriter()
{
    return [](const Report& report, const QString& path) { report.writePdf(path); };
}

}
