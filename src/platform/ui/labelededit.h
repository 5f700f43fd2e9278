// A line edit that carries its caption in a label 4 px to its left. The label
// is the edit's buddy, so the edit's accessible name is the caption.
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

private:
    void placeLabel();

    QPointer<QLabel> m_label;
};
