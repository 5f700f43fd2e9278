/*
 * Keeps a QLabel beside the edit in step with it. The label is created on the first setLabelText
 * as a child of the edit's parent. It is placed again on every move, resize, font change or parent
 * change, shown and hidden with the edit, and enabled with it. focusOutEvent records whether the
 * focus left for another window or a popup; focusInEvent reads and clears that record to decide
 * whether to select the whole text.
 */
#include "labelededit.h"

#include <QEvent>
#include <QFocusEvent>

namespace {
constexpr int kLabelSpacing = 4;
}

LabeledEdit::LabeledEdit(QWidget* parent) : QLineEdit(parent) {}

QString LabeledEdit::labelText() const
{
    return m_label ? m_label->text() : QString();
}

void LabeledEdit::setLabelText(const QString& text)
{
    if (!m_label) {
        // The label is a sibling, not a child, so it can sit outside the edit's own rectangle.
        m_label = new QLabel(parentWidget());
        m_label->setObjectName(objectName() + QStringLiteral("_Label"));
        m_label->setBuddy(this);
        m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    m_label->setText(text);
    // The form may disable the edit before it names the label.
    m_label->setEnabled(isEnabled());
    setAccessibleName(text);
    placeLabel();
    // The label is shown if the edit would be visible within its parent, or if there is no parent
    // at all.
    m_label->setVisible(isVisibleTo(parentWidget()) || !parentWidget());
}

bool LabeledEdit::event(QEvent* event)
{
    // The base handler runs first, so the label follows the edit's new position, size, font or
    // state.
    const bool result = QLineEdit::event(event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::FontChange:
    case QEvent::ParentChange:
        // When the edit is reparented, the label moves to the new parent before it is placed,
        // because its geometry is in that parent's coordinates.
        if (m_label && m_label->parentWidget() != parentWidget())
            m_label->setParent(parentWidget());
        placeLabel();
        break;
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        if (m_label)
            m_label->setVisible(event->type() == QEvent::ShowToParent);
        break;
    case QEvent::EnabledChange:
        if (m_label)
            m_label->setEnabled(isEnabled());
        break;
    default:
        break;
    }
    return result;
}

void LabeledEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        selectAll();
        break;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        // The window's first focus enters the edit; a window or popup giving
        // the focus back does not.
        if (!m_leftForAnotherWindow)
            selectAll();
        break;
    default:
        // A click places the caret.
        break;
    }
    // Cleared on every focus-in, so the record only ever describes the latest focus-out.
    m_leftForAnotherWindow = false;
}

void LabeledEdit::focusOutEvent(QFocusEvent* event)
{
    // Recorded before the base handler runs; focusInEvent reads it on the next focus-in.
    m_leftForAnotherWindow = event->reason() == Qt::ActiveWindowFocusReason
        || event->reason() == Qt::PopupFocusReason;
    QLineEdit::focusOutEvent(event);
}

void LabeledEdit::placeLabel()
{
    if (!m_label)
        return;
    m_label->setFont(font());
    m_label->adjustSize();
    const QSize size = m_label->sizeHint();
    // Right edge 4 px left of the edit, vertically centred on it. Example: an edit at x 100, y 50,
    // 24 px high, with a label 60 × 16, places the label at x 36, y 54.
    m_label->setGeometry(x() - kLabelSpacing - size.width(), y() + (height() - size.height()) / 2,
                         size.width(), size.height());
}
