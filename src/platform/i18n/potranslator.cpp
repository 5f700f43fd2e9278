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
    return c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\r';
}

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
    while (pos < len && isBlank(line[pos]))
        ++pos;
    return pos == len;
}

struct Entry
{
    bool fuzzy = false;
    bool broken = false;
    std::optional<QByteArray> context;
    std::optional<QByteArray> id;
    std::optional<QByteArray> idPlural;
    std::map<int, QByteArray> forms; // msgstr is form 0
    QByteArray* field = nullptr;      // where continuation lines go

    bool hasForms() const { return !forms.empty(); }
};

QString headerPluralRule(const QString& header)
{
    const QStringList lines = header.split(u'\n');
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (!trimmed.startsWith(u"Plural-Forms:", Qt::CaseInsensitive))
            continue;
        const qsizetype at = trimmed.indexOf(u"plural=");
        if (at < 0)
            return {};
        QString rule = trimmed.mid(at + 7);
        const qsizetype semicolon = rule.indexOf(u';');
        if (semicolon >= 0)
            rule.truncate(semicolon);
        return rule.trimmed();
    }
    return {};
}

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
            if (pos + 1 < len && text[pos + 1] == ',')
                readFlags(QByteArray(text + pos + 2, len - pos - 2));
            return;
        }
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
        if (end >= len || !(isBlank(text[end]) || text[end] == '"')) {
            spoil();
            return;
        }

        QByteArray* target = nullptr;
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

    void flush()
    {
        Entry done = std::move(m_entry);
        m_entry = Entry{};
        if (done.broken || !done.id || done.forms.empty())
            return;

        // msgstr[n] must run 0, 1, 2 ... without gaps.
        QStringList forms;
        int expected = 0;
        for (const auto& [index, bytes] : done.forms) {
            if (index != expected++)
                return;
            forms.append(QString::fromUtf8(bytes));
        }

        if (done.id->isEmpty()) {
            if (!done.context && result.pluralRule.isEmpty())
                result.pluralRule = headerPluralRule(forms.first());
            return;
        }
        if (done.fuzzy)
            return;
        for (const QString& form : std::as_const(forms))
            if (form.isEmpty())
                return; // untranslated
        const QString id = QString::fromUtf8(*done.id);
        if (done.context) {
            const QPair<QString, QString> key(QString::fromUtf8(*done.context), id);
            if (!result.withContext.contains(key))
                result.withContext.insert(key, forms);
        } else if (!result.withoutContext.contains(id)) {
            result.withoutContext.insert(id, forms);
        }
    }

private:
    // A line that cannot be read: it spoils the entry in progress.
    void spoil() { m_entry.broken = true; }

    void readFlags(const QByteArray& flags)
    {
        const QList<QByteArray> parts = flags.split(',');
        for (const QByteArray& flag : parts)
            if (flag.trimmed() == "fuzzy")
                m_entry.fuzzy = true;
    }

    Entry m_entry;
};

// ---------------------------------------------------------- plural formulas

// Recursive descent over gettext's C subset, evaluating as it goes.
class PluralEvaluator
{
public:
    PluralEvaluator(QStringView rule, qulonglong n) : m_s(rule), m_n(n) {}

    std::optional<qulonglong> run()
    {
        const auto value = conditional();
        skipBlanks();
        if (!value || m_failed || m_pos != m_s.size())
            return std::nullopt;
        return value;
    }

private:
    using Value = std::optional<qulonglong>;
    static constexpr int maxDepth = 64;

    void skipBlanks()
    {
        while (m_pos < m_s.size() && m_s[m_pos].isSpace())
            ++m_pos;
    }

    bool take(QStringView token)
    {
        skipBlanks();
        if (m_s.mid(m_pos).startsWith(token)) {
            m_pos += token.size();
            return true;
        }
        return false;
    }

    // True when the next character is c and not the start of a longer operator.
    bool takeSingle(QChar c, QChar notFollowedBy)
    {
        skipBlanks();
        if (m_pos < m_s.size() && m_s[m_pos] == c
            && !(m_pos + 1 < m_s.size() && m_s[m_pos + 1] == notFollowedBy)) {
            ++m_pos;
            return true;
        }
        return false;
    }

    struct DepthGuard
    {
        explicit DepthGuard(int& d) : depth(++d) {}
        ~DepthGuard() { --depth; }
        int& depth;
    };

    Value conditional()
    {
        DepthGuard guard(m_depth);
        if (m_depth > maxDepth)
            return fail();
        const Value cond = logicalOr();
        if (!cond)
            return fail();
        if (!take(u"?"))
            return cond;
        const Value yes = conditional();
        if (!yes || !take(u":"))
            return fail();
        const Value no = conditional();
        if (!no)
            return fail();
        return *cond ? yes : no;
    }

    Value logicalOr()
    {
        Value left = logicalAnd();
        while (left && take(u"||")) {
            const Value right = logicalAnd();
            if (!right)
                return fail();
            left = (*left || *right) ? 1 : 0;
        }
        return left;
    }

    Value logicalAnd()
    {
        Value left = equality();
        while (left && take(u"&&")) {
            const Value right = equality();
            if (!right)
                return fail();
            left = (*left && *right) ? 1 : 0;
        }
        return left;
    }

    Value equality()
    {
        Value left = relational();
        while (left) {
            bool equal;
            if (take(u"=="))
                equal = true;
            else if (take(u"!="))
                equal = false;
            else
                break;
            const Value right = relational();
            if (!right)
                return fail();
            left = ((*left == *right) == equal) ? 1 : 0;
        }
        return left;
    }

    Value relational()
    {
        Value left = additive();
        while (left) {
            int op;
            if (take(u"<="))
                op = 0;
            else if (take(u">="))
                op = 1;
            else if (takeSingle(u'<', u'<'))
                op = 2;
            else if (takeSingle(u'>', u'>'))
                op = 3;
            else
                break;
            const Value right = additive();
            if (!right)
                return fail();
            const qulonglong a = *left, b = *right;
            const bool r = op == 0 ? a <= b : op == 1 ? a >= b : op == 2 ? a < b : a > b;
            left = r ? 1 : 0;
        }
        return left;
    }

    Value additive()
    {
        Value left = multiplicative();
        while (left) {
            bool plus;
            if (take(u"+"))
                plus = true;
            else if (take(u"-"))
                plus = false;
            else
                break;
            const Value right = multiplicative();
            if (!right)
                return fail();
            left = plus ? *left + *right : *left - *right;
        }
        return left;
    }

    Value multiplicative()
    {
        Value left = unary();
        while (left) {
            QChar op;
            if (take(u"*"))
                op = u'*';
            else if (take(u"/"))
                op = u'/';
            else if (take(u"%"))
                op = u'%';
            else
                break;
            const Value right = unary();
            if (!right)
                return fail();
            if (op != u'*' && *right == 0)
                return fail();
            left = op == u'*' ? *left * *right : op == u'/' ? *left / *right : *left % *right;
        }
        return left;
    }

    Value unary()
    {
        DepthGuard guard(m_depth);
        if (m_depth > maxDepth)
            return fail();
        if (takeSingle(u'!', u'=')) {
            const Value v = unary();
            if (!v)
                return fail();
            return *v ? 0 : 1;
        }
        return primary();
    }

    Value primary()
    {
        skipBlanks();
        if (m_pos >= m_s.size())
            return fail();
        const QChar c = m_s[m_pos];
        if (c == u'n') {
            ++m_pos;
            return m_n;
        }
        if (c.isDigit() && c.unicode() < 128) {
            qulonglong value = 0;
            while (m_pos < m_s.size() && m_s[m_pos].unicode() >= '0' && m_s[m_pos].unicode() <= '9') {
                if (value > 100000000000000000ULL)
                    return fail();
                value = value * 10 + (m_s[m_pos].unicode() - '0');
                ++m_pos;
            }
            return value;
        }
        if (c == u'(') {
            ++m_pos;
            const Value v = conditional();
            if (!v || !take(u")"))
                return fail();
            return v;
        }
        return fail();
    }

    Value fail()
    {
        m_failed = true;
        return std::nullopt;
    }

    QStringView m_s;
    qulonglong m_n;
    qsizetype m_pos = 0;
    int m_depth = 0;
    bool m_failed = false;
};

} // namespace

QString PoTranslator::Catalogue::lookup(const QString& context, const QString& source, int n) const
{
    const QStringList* forms = nullptr;
    const auto exact = withContext.constFind(qMakePair(context, source));
    if (exact != withContext.constEnd()) {
        forms = &exact.value();
    } else {
        const auto any = withoutContext.constFind(source);
        if (any == withoutContext.constEnd())
            return {};
        forms = &any.value();
    }
    if (forms->size() == 1 || n < 0)
        return forms->first();

    int index = pluralRule.isEmpty() ? -1 : pluralIndex(pluralRule, qulonglong(n));
    if (index < 0)
        index = n == 1 ? 0 : 1; // gettext's own default, "n != 1"
    if (index >= forms->size())
        return {};
    return forms->at(index);
}

PoTranslator::PoTranslator(QObject* parent) : QTranslator(parent) {}

bool PoTranslator::load(const QString& path)
{
    m_catalogue = Catalogue{};
    if (QFileInfo(path).isDir())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Read in pieces: the file may be a device or grow without end.
    QByteArray data;
    for (;;) {
        const QByteArray chunk = file.read(64 * 1024);
        if (chunk.isEmpty())
            break;
        data.append(chunk);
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
    if (size >= 3 && data.startsWith("\xEF\xBB\xBF")) {
        text += 3;
        size -= 3;
    }
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (text[i] != '\n' && text[i] != '\r')
            continue;
        parser.line(text + start, i - start);
        if (text[i] == '\r' && i + 1 < size && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        parser.line(text + start, size - start);
    parser.flush();
    return std::move(parser.result);
}

int PoTranslator::pluralIndex(QStringView rule, qulonglong n)
{
    const auto value = PluralEvaluator(rule, n).run();
    if (!value || *value > 1000)
        return -1;
    return int(*value);
}

QString PoTranslator::translate(const char* context, const char* sourceText,
                                const char* disambiguation, int n) const
{
    if (!sourceText || !*sourceText)
        return {};
    const QString ctx = QString::fromUtf8(context);
    const QString source = QString::fromUtf8(sourceText);
    if (disambiguation && *disambiguation) {
        const QString found = m_catalogue.lookup(ctx + u'|' + QString::fromUtf8(disambiguation), source, n);
        if (!found.isNull())
            return found;
    }
    return m_catalogue.lookup(ctx, source, n);
}

bool PoTranslator::isEmpty() const
{
    return m_catalogue.isEmpty();
}
