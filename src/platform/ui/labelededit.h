// A line edit that carries its caption in a label 4 px to its left. The label
// is the edit's buddy, so the edit's accessible name is the caption, and it is
// enabled exactly when the edit is. Entered other than by a mouse click (Tab,
// Shift+Tab, the program moving the focus, the window's first focus) the edit
// selects its whole text, so that typing replaces the value; a click only
// places the caret, and the focus coming back from another window or a popup
// keeps the selection the user left.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

class LabeledEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString labelText READ labelText WRITE setLabelText)
public:
    explicit LabeledEdit(QWidget* parent = nullptr);

    QString labelText() const;
    void setLabelText(const QString& text);
    QLabel* editLabel() const { return m_label; }

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void placeLabel();

    QPointer<QLabel> m_label;
    bool m_leftForAnotherWindow = false;   // the focus went to a popup, dialog or other window
};
