// Translation of the toolkit's texts from GNU gettext PO catalogues: reading a
// catalogue and answering Qt's translate() requests from it. Which catalogues
// are loaded, from where and when is the caller's business, not this unit's.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QPair>
#include <QString>
#include <QTranslator>

class PoTranslator : public QTranslator
{
    Q_OBJECT

public:
    // The usable translations of one catalogue. An entry is kept only when it
    // is complete: not fuzzy, a non-empty msgid, and every msgstr non-empty.
    // No catalogue of the program has plural forms: a plural entry is read
    // with its first form, which answers whatever the count.
    struct Catalogue
    {
        // (msgctxt, msgid) -> translation.
        QHash<QPair<QString, QString>, QString> withContext;
        // msgid -> translation, for entries without msgctxt: they answer any context.
        QHash<QString, QString> withoutContext;

        bool isEmpty() const { return withContext.isEmpty() && withoutContext.isEmpty(); }

        // The translation of source in context. An entry of that exact
        // context wins over one without msgctxt. A null string when the
        // catalogue has none.
        QString lookup(const QString& context, const QString& source) const;
    };

    explicit PoTranslator(QObject* parent = nullptr);

    // Replaces the loaded catalogue with the file's. False, with nothing
    // loaded, when the file is no regular file (missing, a folder, a FIFO, a
    // device), cannot be read or is larger than maxFileSize; it never blocks.
    // A readable file always loads: broken entries are skipped.
    bool load(const QString& path);

    // Never fails: whatever cannot be parsed is left out. UTF-8 text, with or
    // without a BOM, LF, CRLF or CR line ends.
    static Catalogue parse(const QByteArray& data);

    // Far above any real catalogue (the program's are under 25 KB).
    static constexpr qint64 maxFileSize = 8 * 1024 * 1024;

    const Catalogue& catalogue() const { return m_catalogue; }

    // A message with a disambiguation is looked up as msgctxt
    // "context|disambiguation" first (as lconvert writes it), then as context.
    // The count n plays no part (see Catalogue).
    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override;

private:
    Catalogue m_catalogue;
};
