/*
 * Builds the real dialogs on QMessageBox and QInputDialog. Windows-style flags become buttons and
 * an icon, and the button pressed becomes a Windows-style result. Each call shows a modal dialog
 * parented to m_parent and returns once it closes.
 */
#include "dialogs.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace {

// Example: with an average character width of 7 px, the edit is at least 84 × 7 = 588 px wide.
constexpr int kInputBoxChars = 84;   // 80 characters and the edit's margins

}

int QtDialogs::messageBox(const QString& text, const QString& caption, int flags)
{
    QMessageBox box(m_parent);
    box.setWindowTitle(caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    // Bits 0x30 select the icon; only the warning value sets one, and any other value shows none.
    if ((flags & 0x30) == MbIconWarning)
        box.setIcon(QMessageBox::Warning);
    // The low four bits select the buttons. Only MbYesNo gives Yes and No, with Enter meaning Yes
    // and Escape meaning No; every other value, MbOk included, gives a single OK.
    if ((flags & 0x0F) == MbYesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return IdYes;
    case QMessageBox::No:
        return IdNo;
    case QMessageBox::Ok:
        return IdOk;
    // Any other outcome of exec maps to IdCancel.
    default:
        return IdCancel;
    }
}

QString QtDialogs::inputBox(const QString& caption, const QString& prompt, const QString& defaultText)
{
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    // A description is one long line: show about 80 characters of it at once.
    // The limit goes first, so that a long earlier text opens whole.
    if (auto* edit = dialog.findChild<QLineEdit*>()) {
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * kInputBoxChars);
        edit->setMaxLength(kFreeTextMaxLength);
    }
    dialog.setTextValue(defaultText);
    // Cancel or closing returns defaultText unchanged, which is also what OK returns when nothing
    // was edited.
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : defaultText;
}
