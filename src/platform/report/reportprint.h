// What the program itself does of the print dialog's choices: which of the
// report's pages go out, in which order and how many times. The rest (paper,
// orientation, margins, ink) is the printer's page layout and colour mode,
// read where the job is made (Report::print); what a print queue does itself
// (copies, collation, sides, its own options) is handed to it and never done
// twice. Owns no dialog and paints nothing.
#pragma once

#include <QPageRanges>
#include <QStringList>

#include <utility>
#include <vector>

class QByteArray;
class QPrinter;
class QString;

namespace reportprint {

enum class PageSet { All, Odd, Even };

struct Choices
{
    QPageRanges ranges;          // pages by their numbers; empty: every page
    PageSet set = PageSet::All;  // odd or even page numbers only
    bool reverse = false;        // last page first
    int copies = 1;              // copies the program makes itself
    bool collate = true;         // whole copies one after the other, not each page N times
};

// The pages to print, indices from 0, in the order they go out, copies
// included; empty when no chosen page exists.
std::vector<int> pageOrder(int pageCount, const Choices& choices);

// A queue's options as name and value, in the order the queue takes them
// (a later value of a name replaces an earlier one).
using QueueOptions = std::vector<std::pair<QByteArray, QByteArray>>;

// The choices of a printer as the print dialog left it that fall to the
// program. Printed to a file, the program does them all; a queue makes its
// own copies.
Choices choicesOf(const QPrinter& printer);
// What a queue is asked to do of the same choices, as the toolkit's own
// printing asks it: media, copies and collation, sides, orientation and the
// queue's options set in the dialog, less the page selection, which the
// program has done.
QueueOptions queueOptionsOf(const QPrinter& printer);

// Hands a finished document to a print queue ("name" or "name/instance") as
// one job and waits for the queue to take it whole. Returns the print
// system's reason when it does not (for a print server that cannot be
// reached, that it cannot, naming it), empty on success.
QString sendToQueue(const QString& queue, const QString& title, const QByteArray& pdf,
                    const QueueOptions& options);

}
