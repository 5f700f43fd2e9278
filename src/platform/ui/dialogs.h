// The program's own modal dialogs: the message box and the one-line input box,
// with Windows-style flags and results. Tests install a scripted fake.
#pragma once

#include <QString>

class QWidget;

// Free texts of any length (a description, a name) are kept whole: the
// toolkit's edits would keep only the first 32767 characters of a longer paste.
inline constexpr int kFreeTextMaxLength = 1'000'000;

class Dialogs
{
public:
    // Message-box flags and results as the Windows API numbers them.
    enum Flags { MbOk = 0x00, MbYesNo = 0x04, MbIconWarning = 0x30 };
    enum Result { IdOk = 1, IdCancel = 2, IdAbort = 3, IdYes = 6, IdNo = 7 };

    virtual ~Dialogs() = default;
    virtual int messageBox(const QString& text, const QString& caption, int flags) = 0;
    // Returns the edited text on OK and the default text otherwise.
    virtual QString inputBox(const QString& caption, const QString& prompt, const QString& defaultText) = 0;
};

// The real dialogs: QMessageBox with the warning icon, QInputDialog.
class QtDialogs : public Dialogs
{
public:
    explicit QtDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }

    int messageBox(const QString& text, const QString& caption, int flags) override;
    QString inputBox(const QString& caption, const QString& prompt, const QString& defaultText) override;

private:
    QWidget* m_parent;
};
