/*
 * Reads a PO catalogue into two hash tables and answers Qt's translation requests from them. load
 * checks the file and reads it whole. parse strips a UTF-8 byte-order mark and cuts the bytes into
 * lines, which the anonymous Parser takes one at a time. Parser builds an Entry until a blank
 * line, a comment or a new keyword closes it, and flush then keeps the entry or drops it.
 * translate and isEmpty only read the Catalogue that load last stored.
 */
#include "platform/i18n/potranslator.h"

#include <QFile>
#include <QFileInfo>

#include <cctype>
#include <map>
#include <optional>

namespace {

// ---------------------------------------------------------------- PO parsing

bool isBlank(char c)
{
    // Newline characters are not here: parse has already cut the text at every '\n' and '\r'.
    return c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\r';
}

// Gives the value of one hex digit, or -1 so that the caller stops at the first character that is
// no digit.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads one C-style quoted string starting at pos (which must hold '"') and
// appends its bytes to out. Only blanks may follow the closing quote.
bool readQuoted(const char* line, qsizetype len, qsizetype pos, QByteArray& out)
{
    if (pos >= len || line[pos] != '"')
        return false;
    ++pos;
    for (;;) {
        if (pos >= len)
            return false; // no closing quote
        const char c = line[pos++];
        if (c == '"')
            break;
        if (c != '\\') {
            out.append(c);
            continue;
        }
        if (pos >= len)
            return false;
        const char e = line[pos++];
        switch (e) {
        case 'n': out.append('\n'); break;
        case 't': out.append('\t'); break;
        case 'r': out.append('\r'); break;
        case 'a': out.append('\a'); break;
        case 'b': out.append('\b'); break;
        case 'f': out.append('\f'); break;
        case 'v': out.append('\v'); break;
        case '"': out.append('"'); break;
        case '\\': out.append('\\'); break;
        case '\'': out.append('\''); break;
        case '?': out.append('?'); break;
        // At most two hex digits are taken, so \x414 gives the byte 0x41 followed by the character
        // '4'.
        case 'x': {
            int value = 0;
            int digits = 0;
            while (digits < 2 && pos < len && hexValue(line[pos]) >= 0) {
                value = value * 16 + hexValue(line[pos++]);
                ++digits;
            }
            if (digits == 0)
                return false;
            out.append(char(value));
            break;
        }
        default:
            // An octal escape takes up to three digits in all, and the mask keeps one byte, so
            // \777 (511) gives 0xff.
            if (e >= '0' && e <= '7') {
                int value = e - '0';
                for (int i = 0; i < 2 && pos < len && line[pos] >= '0' && line[pos] <= '7'; ++i)
                    value = value * 8 + (line[pos++] - '0');
                out.append(char(value & 0xff));
                break;
            }
            return false; // unknown escape
        }
    }
    // Any text after the closing quote other than blanks, a second quoted string for one, makes
    // the line unreadable.
    while (pos < len && isBlank(line[pos]))
        ++pos;
    return pos == len;
}

// One PO entry while it is being read; Parser holds only one at a time.
struct Entry
{
    bool fuzzy = false;
    bool broken = false;
    // The optionals tell an absent keyword from one with an empty string, such as the empty msgid
    // of the header.
    std::optional<QByteArray> context;
    std::optional<QByteArray> id;
    std::optional<QByteArray> idPlural;
    std::map<int, QByteArray> forms; // msgstr is form 0
    QByteArray* field = nullptr;      // where continuation lines go

    bool hasForms() const { return !forms.empty(); }
};

// parse feeds it one line at a time, without the line end. flush must be called after the last
// line, or the final entry is lost.
class Parser
{
public:
    PoTranslator::Catalogue result;

    void line(const char* text, qsizetype len)
    {
        qsizetype pos = 0;
        while (pos < len && isBlank(text[pos]))
            ++pos;
        if (pos == len) {
            flush();
            return;
        }
        if (text[pos] == '#') {
            // Comments open an entry: whatever came before is complete.
            if (m_entry.broken || m_entry.context || m_entry.id || m_entry.hasForms())
                flush();
            // Only "#," lines carry flags. The flush above runs first, so a fuzzy flag marks the
            // entry that follows, not the one just closed.
            if (pos + 1 < len && text[pos + 1] == ',')
                readFlags(QByteArray(text + pos + 2, len - pos - 2));
            return;
        }
        // A bare string continues the string of the last keyword. With none open, as when field is
        // null after a flush, the entry is spoiled.
        if (text[pos] == '"') {
            if (m_entry.broken)
                return;
            if (!m_entry.field || !readQuoted(text, len, pos, *m_entry.field))
                m_entry.broken = true;
            return;
        }

        qsizetype end = pos;
        while (end < len && (std::isalpha(static_cast<unsigned char>(text[end])) || text[end] == '_'))
            ++end;
        const QByteArray keyword(text + pos, end - pos);

        int formIndex = -1;
        // msgstr[n] reads digits only while the value stays under 1000. An index of 1000 or more,
        // or an empty or unclosed bracket, spoils the entry.
        if (keyword == "msgstr" && end < len && text[end] == '[') {
            qsizetype close = end + 1;
            int value = 0;
            while (close < len && text[close] >= '0' && text[close] <= '9' && value < 1000)
                value = value * 10 + (text[close++] - '0');
            if (close == end + 1 || close >= len || text[close] != ']' || value >= 1000) {
                spoil();
                return;
            }
            formIndex = value;
            end = close + 1;
        }
        // The keyword must be followed by a blank or the opening quote, so "msgidx" or a keyword
        // at the end of the line spoils the entry.
        if (end >= len || !(isBlank(text[end]) || text[end] == '"')) {
            spoil();
            return;
        }

        QByteArray* target = nullptr;
        // msgctxt or msgid flushes the entry in progress when it already holds that keyword or
        // anything read after it. A msgid_plural or msgstr out of order spoils the entry instead.
        if (keyword == "msgctxt") {
            if (m_entry.broken || m_entry.context || m_entry.id || m_entry.hasForms())
                flush();
            target = &m_entry.context.emplace();
        } else if (keyword == "msgid") {
            if (m_entry.broken || m_entry.id || m_entry.hasForms())
                flush();
            target = &m_entry.id.emplace();
        } else if (keyword == "msgid_plural") {
            if (m_entry.broken || !m_entry.id || m_entry.idPlural || m_entry.hasForms()) {
                m_entry.broken = true;
                return;
            }
            target = &m_entry.idPlural.emplace();
        } else if (keyword == "msgstr") {
            const int index = formIndex < 0 ? 0 : formIndex;
            if (m_entry.broken || !m_entry.id || m_entry.forms.count(index)) {
                m_entry.broken = true;
                return;
            }
            // The nodes of a std::map do not move when more are inserted, so field stays valid
            // while further forms are added.
            target = &m_entry.forms[index];
        } else {
            spoil();
            return;
        }
        m_entry.field = target;
        while (end < len && isBlank(text[end]))
            ++end;
        if (!readQuoted(text, len, end, *target))
            m_entry.broken = true;
    }

    // Moves the entry out and starts a fresh one, so field is null until the next keyword. A kept
    // entry goes into result only when no earlier entry had the same key, so the first of two
    // duplicates wins.
    void flush()
    {
        Entry done = std::move(m_entry);
        m_entry = Entry{};
        // The header (empty msgid) is no translation.
        if (done.broken || !done.id || done.id->isEmpty() || done.fuzzy || done.forms.empty())
            return;
        // msgstr[n] must run 0, 1, 2 ... without gaps; an empty one marks the
        // entry untranslated.
        int expected = 0;
        // The map is walked in index order, so forms {0, 2} fail at 2 and forms {0, 1} pass.
        for (const auto& [index, bytes] : done.forms)
            if (index != expected++ || bytes.isEmpty())
                return;

        // A plural entry answers with its first form, whatever the count.
        const QString id = QString::fromUtf8(*done.id);
        const QString text = QString::fromUtf8(done.forms.begin()->second);
        // The decoder drops a leading byte-order mark: a text of nothing else
        // is empty, as untranslated as an empty one.
        if (id.isEmpty() || text.isEmpty())
            return;
        // An empty msgctxt still counts as a context: such an entry goes into withContext under an
        // empty context string.
        if (done.context) {
            const QPair<QString, QString> key(QString::fromUtf8(*done.context), id);
            if (!result.withContext.contains(key))
                result.withContext.insert(key, text);
        } else if (!result.withoutContext.contains(id)) {
            result.withoutContext.insert(id, text);
        }
    }

private:
    // A line that cannot be read: it spoils the entry in progress.
    void spoil() { m_entry.broken = true; }

    void readFlags(const QByteArray& flags)
    {
        // Flags are split at commas and trimmed, so "#, c-format, fuzzy" marks the entry fuzzy.
        const QList<QByteArray> parts = flags.split(',');
        for (const QByteArray& flag : parts)
            if (flag.trimmed() == "fuzzy")
                m_entry.fuzzy = true;
    }

    Entry m_entry;
};

} // namespace

// QHash::value gives a null QString when source is absent, which is how translate tells a miss
// from a hit.
QString PoTranslator::Catalogue::lookup(const QString& context, const QString& source) const
{
    const auto exact = withContext.constFind(qMakePair(context, source));
    if (exact != withContext.constEnd())
        return exact.value();
    return withoutContext.value(source);
}

PoTranslator::PoTranslator(QObject* parent) : QTranslator(parent) {}

bool PoTranslator::load(const QString& path)
{
    // The catalogue is emptied first, so any early return below leaves none loaded.
    m_catalogue = Catalogue{};
    // Only a regular file of a sane size: opening a FIFO would wait for a
    // writer for ever, and a device or a huge file would fill the memory.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > maxFileSize)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Read in pieces: the file may have grown since.
    QByteArray data;
    for (;;) {
        // Reads 64 KiB at a time. An empty chunk means either the end of the file or an error, and
        // the error check after the loop tells the two apart.
        const QByteArray chunk = file.read(64 * 1024);
        if (chunk.isEmpty())
            break;
        data.append(chunk);
        // Stops as soon as the data passes maxFileSize, so a file that grew past the limit after
        // the size check is refused too.
        if (data.size() > maxFileSize)
            return false;
    }
    if (file.error() != QFileDevice::NoError)
        return false;
    m_catalogue = parse(data);
    return true;
}

PoTranslator::Catalogue PoTranslator::parse(const QByteArray& data)
{
    Parser parser;
    const char* text = data.constData();
    qsizetype size = data.size();
    // The byte-order mark is skipped before the text is cut into lines, so it cannot spoil the
    // keyword of the first line.
    if (size >= 3 && data.startsWith("\xEF\xBB\xBF")) {
        text += 3;
        size -= 3;
    }
    qsizetype start = 0;
    // Each '\n', '\r' or "\r\n" ends one line, so "a\r\nb\rc" gives the lines a, b and c.
    for (qsizetype i = 0; i < size; ++i) {
        if (text[i] != '\n' && text[i] != '\r')
            continue;
        parser.line(text + start, i - start);
        if (text[i] == '\r' && i + 1 < size && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // A last line without a line end is still read.
    if (start < size)
        parser.line(text + start, size - start);
    parser.flush();
    return std::move(parser.result);
}

QString PoTranslator::translate(const char* context, const char* sourceText,
                                const char* disambiguation, int) const
{
    // A null or empty source text gets a null string, which Qt takes as no translation.
    if (!sourceText || !*sourceText)
        return {};
    const QString ctx = QString::fromUtf8(context);
    const QString source = QString::fromUtf8(sourceText);
    if (disambiguation && *disambiguation) {
        // For context "Okno" and disambiguation "menu" the first lookup is under "Okno|menu". A
        // null result falls through to the plain context.
        const QString found = m_catalogue.lookup(ctx + u'|' + QString::fromUtf8(disambiguation), source);
        if (!found.isNull())
            return found;
    }
    return m_catalogue.lookup(ctx, source);
}

bool PoTranslator::isEmpty() const
{
    return m_catalogue.isEmpty();
}
