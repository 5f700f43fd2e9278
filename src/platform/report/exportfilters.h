// The list of export filters the preview's save dialog offers: a file-type
// text, a mask and the writer that produces the file. Filled once at program
// start; the preview reads it. Owns no file dialog and no report.
#pragma once

#include <QString>

#include <functional>
#include <vector>

class Report;

namespace ExportFilters {

using Writer = std::function<void(const Report&, const QString& path)>;

struct Filter
{
    QString typeText;   // "Plik PDF (*.pdf)"
    QString mask;       // "*.pdf"
    Writer writer;
};

// Appends a filter; a filter with the same type text is replaced in place,
// so registering twice never offers the same type twice.
void registerFilter(const QString& typeText, const QString& mask, Writer w);
const std::vector<Filter>& filters();
void clear();

// The entry for a file dialog: the type text when it already carries its
// mask in parentheses, otherwise "typeText (mask)".
QString nameFilter(const Filter& filter);
// The suffix a mask appends ("*.pdf" gives "pdf"); empty for "*" and the like.
QString defaultSuffix(const QString& mask);

// Writes the report with Report::writePdf.
Writer pdfWriter();

}
