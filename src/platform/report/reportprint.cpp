#include "reportprint.h"
#include "report.h"
#include "reporterror.h"

#include <QLibrary>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrinter>

#include <cups/cups.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <type_traits>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace reportprint {
namespace {

// Where the toolkit's print dialog keeps the options a queue carries out
// itself, as name, value, name, value ... (the key its printing reads them by).
constexpr auto kQueueOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);
// Options of page selection; the program selects the pages itself.
constexpr const char* kPageRanges = "page-ranges";
constexpr const char* kPageSet = "page-set";
// How long a failed job waits to learn whether a network print server takes
// a connection at all.
constexpr int kProbeMs = 5000;

QStringList queueOptions(const QPrinter& printer)
{
    QStringList options = printer.printEngine()->property(kQueueOptionsKey).toStringList();
    if (options.size() % 2 != 0)
        options.removeLast();
    return options;
}

// The print system's calls, from its library loaded when a job first goes
// to a queue, so that the program's start does not pay for it (the print
// dialog has it loaded by then). Null, with the reason, where it is missing.
struct Cups
{
    decltype(&::cupsAddOption) addOption = nullptr;
    decltype(&::cupsFreeOptions) freeOptions = nullptr;
    decltype(&::cupsCreateJob) createJob = nullptr;
    decltype(&::cupsStartDocument) startDocument = nullptr;
    decltype(&::cupsWriteRequestData) writeRequestData = nullptr;
    decltype(&::cupsFinishDocument) finishDocument = nullptr;
    decltype(&::cupsCancelJob2) cancelJob = nullptr;
    decltype(&::cupsLastError) lastError = nullptr;
    decltype(&::cupsLastErrorString) lastErrorString = nullptr;
    decltype(&::cupsServer) server = nullptr;
    decltype(&::ippPort) port = nullptr;
    decltype(&::cupsEncryption) encryption = nullptr;
    decltype(&::httpConnect2) connect = nullptr;
    decltype(&::httpClose) close = nullptr;
    decltype(&::ippErrorString) statusName = nullptr;

    // The last call's reason as the library words it, or its status.
    QString lastReason() const
    {
        const QString reason = QString::fromUtf8(lastErrorString());
        return reason.isEmpty() ? reporttext::kPrintSystemStatus.arg(QString::fromUtf8(statusName(lastError())))
                                : reason;
    }
};

const Cups* cups(QString& reason)
{
    static QLibrary library(QStringLiteral("cups"), 2);
    static Cups calls;
    static const bool loaded = [] {
        const auto get = [](auto& call, const char* name) {
            call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(library.resolve(name));
            return call != nullptr;
        };
        return get(calls.addOption, "cupsAddOption") && get(calls.freeOptions, "cupsFreeOptions")
            && get(calls.createJob, "cupsCreateJob") && get(calls.startDocument, "cupsStartDocument")
            && get(calls.writeRequestData, "cupsWriteRequestData")
            && get(calls.finishDocument, "cupsFinishDocument") && get(calls.cancelJob, "cupsCancelJob2")
            && get(calls.lastError, "cupsLastError") && get(calls.lastErrorString, "cupsLastErrorString")
            && get(calls.server, "cupsServer") && get(calls.port, "ippPort")
            && get(calls.encryption, "cupsEncryption") && get(calls.connect, "httpConnect2")
            && get(calls.close, "httpClose") && get(calls.statusName, "ippErrorString");
    }();
    if (!loaded)
        reason = reporttext::kPrintSystemMissing.arg(reasonText(library.errorString()));
    return loaded ? &calls : nullptr;
}

// Why the print server's local socket takes no connection, in the system's
// words: the library's failed connection keeps no reason of its own (it says
// "Host is down" whatever the cause). Empty where it takes one.
QString socketReason(const QByteArray& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return QString::fromLocal8Bit(std::strerror(ENAMETOOLONG));
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    const int error = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ? 0 : errno;
    ::close(fd);
    return error ? QString::fromLocal8Bit(std::strerror(error)) : QString();
}

// Why the print server takes no connection, naming it; empty when it takes
// one. Asked once a job has failed: the library's own reason then tells of
// its search for the queue, not of the server it could not reach.
QString unreachableServer(const Cups& call)
{
    const QByteArray server = call.server();
    QString reason;
    if (server.startsWith('/')) {
        reason = socketReason(server);
    } else if (http_t* http = call.connect(server.constData(), call.port(), nullptr, AF_UNSPEC, call.encryption(), 1,
                                           kProbeMs, nullptr)) {
        call.close(http);
    } else {
        reason = call.lastReason();
    }
    return reason.isEmpty() ? QString()
                            : reporttext::kPrintServerUnreachable.arg(QString::fromLocal8Bit(server), reasonText(reason));
}

// The reason a job failed: the server's, where it cannot be reached.
QString failure(const Cups& call)
{
    const QString reason = call.lastReason();
    const QString unreachable = unreachableServer(call);
    return unreachable.isEmpty() ? reason : unreachable;
}

}

std::vector<int> pageOrder(int pageCount, const Choices& choices)
{
    std::vector<int> chosen;
    for (int number = 1; number <= pageCount; ++number) {
        if (!choices.ranges.isEmpty() && !choices.ranges.contains(number))
            continue;
        if ((choices.set == PageSet::Odd && number % 2 == 0) || (choices.set == PageSet::Even && number % 2 != 0))
            continue;
        chosen.push_back(number - 1);
    }
    if (choices.reverse)
        std::reverse(chosen.begin(), chosen.end());

    const int copies = std::max(1, choices.copies);
    std::vector<int> order;
    order.reserve(chosen.size() * static_cast<std::size_t>(copies));
    if (choices.collate) {
        for (int copy = 0; copy < copies; ++copy)
            order.insert(order.end(), chosen.begin(), chosen.end());
    } else {
        for (const int page : chosen)
            order.insert(order.end(), static_cast<std::size_t>(copies), page);
    }
    return order;
}

Choices choicesOf(const QPrinter& printer)
{
    Choices choices;
    if (printer.printRange() == QPrinter::PageRange)
        choices.ranges = printer.pageRanges();
    choices.reverse = printer.pageOrder() == QPrinter::LastPageFirst;
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        choices.copies = std::max(1, printer.copyCount());
        choices.collate = printer.collateCopies();
    }
    const QStringList options = queueOptions(printer);
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        if (options[i] == QLatin1StringView(kPageSet)) {
            const QString& set = options[i + 1];
            choices.set = set == u"odd" ? PageSet::Odd : set == u"even" ? PageSet::Even : PageSet::All;
        }
    }
    // The dialog counts the odd and even pages of a range from its first
    // page, for a queue sent the range alone; ours are the page numbers.
    if (choices.set != PageSet::All && !choices.ranges.isEmpty() && choices.ranges.firstPage() % 2 == 0)
        choices.set = choices.set == PageSet::Odd ? PageSet::Even : PageSet::Odd;
    return choices;
}

QueueOptions queueOptionsOf(const QPrinter& printer)
{
    QueueOptions options;
    const QPageLayout layout = printer.pageLayout();
    options.emplace_back("media", layout.pageSize().key().toLocal8Bit());
    if (printer.copyCount() > 1) {
        options.emplace_back("copies", QByteArray::number(printer.copyCount()));
        if (printer.collateCopies())
            options.emplace_back("Collate", "True");
    }
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        options.emplace_back("sides", "one-sided");
        break;
    case QPrinter::DuplexAuto:
        options.emplace_back("sides", layout.orientation() == QPageLayout::Portrait ? "two-sided-long-edge"
                                                                                      : "two-sided-short-edge");
        break;
    case QPrinter::DuplexLongSide:
        options.emplace_back("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        options.emplace_back("sides", "two-sided-short-edge");
        break;
    }
    if (layout.orientation() == QPageLayout::Landscape)
        options.emplace_back("landscape", "");
    const QStringList dialogOptions = queueOptions(printer);
    for (qsizetype i = 0; i + 1 < dialogOptions.size(); i += 2) {
        if (dialogOptions[i] == QLatin1StringView(kPageRanges) || dialogOptions[i] == QLatin1StringView(kPageSet))
            continue;
        options.emplace_back(dialogOptions[i].toLocal8Bit(), dialogOptions[i + 1].toLocal8Bit());
    }
    return options;
}

QString sendToQueue(const QString& queue, const QString& title, const QByteArray& pdf, const QueueOptions& options)
{
    QString reason;
    const Cups* call = cups(reason);
    if (!call)
        return reason;
    // The queue's own name, without the instance of its saved options.
    const QByteArray name = queue.section(u'/', 0, 0).toLocal8Bit();
    const QByteArray jobTitle = title.toUtf8();
    int count = 0;
    cups_option_t* list = nullptr;
    for (const auto& [option, value] : options)
        count = call->addOption(option.constData(), value.constData(), count, &list);
    const int job = call->createJob(CUPS_HTTP_DEFAULT, name.constData(), jobTitle.constData(), count, list);
    call->freeOptions(count, list);
    if (job <= 0)
        return failure(*call);

    const bool sent = call->startDocument(CUPS_HTTP_DEFAULT, name.constData(), job, jobTitle.constData(),
                                          CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE
        && call->writeRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), static_cast<size_t>(pdf.size()))
            == HTTP_STATUS_CONTINUE;
    const bool taken = call->finishDocument(CUPS_HTTP_DEFAULT, name.constData()) == IPP_STATUS_OK;
    if (sent && taken)
        return {};
    reason = failure(*call);
    // Half a document is no job: it is not printed.
    call->cancelJob(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
    return reason;
}

}

void Report::print(const QPrinter& printer, int resolution) const
{
    const reportprint::Choices choices = reportprint::choicesOf(printer);
    // The printer's origin is the paper's corner; its margins only bound the
    // area the pages are fitted into.
    QPageLayout paper = printer.pageLayout();
    paper.setMode(QPageLayout::FullPageMode);
    const bool grey = printer.colorMode() == QPrinter::GrayScale;
    const QByteArray pdf = makePdf([&](QPdfWriter& writer) {
        writer.setResolution(resolution);
        writer.setPageLayout(paper);
        const std::vector<PreparedPage> pages = prepare(writer);
        const std::vector<int> order = reportprint::pageOrder(static_cast<int>(pages.size()), choices);
        if (order.empty())
            throw ReportError(reporttext::kNoChosenPage.arg(pages.size()));
        paint(writer, pages, order, Paper::AsSet, grey);
    });
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        saveFile(printer.outputFileName(), pdf);
        return;
    }
    const QString reason =
        reportprint::sendToQueue(printer.printerName(), m_title, pdf, reportprint::queueOptionsOf(printer));
    if (!reason.isEmpty())
        throw ReportError(reporttext::kNotPrinted.arg(printer.printerName(), reasonText(reason)));
}
