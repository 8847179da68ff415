/*
 * Puts a gate in front of each way the user can insert text: key presses, input method commits,
 * and pastes or drops. Each override asks allows() first and passes the event to QPlainTextEdit
 * only if it agrees, while focus changes are reported after the base class has handled them.
 */
#include "platform/ui/TextView.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocument>

TextView::TextView(QWidget* parent) : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    // Editing starts with a tap, never by itself when the window or screen comes up.
    setFocusPolicy(Qt::ClickFocus);
}

QString TextView::text() const
{
    // Raw text keeps non-breaking spaces, which toPlainText() would turn into ordinary ones.
    QString raw = document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return raw;
}

void TextView::setText(const QString& text)
{
    setPlainText(text);
    moveCursor(QTextCursor::End);
}

void TextView::keyPressEvent(QKeyEvent* event)
{
    // Control characters other than line breaks and tabs insert nothing (deletions, moves).
    QString inserted = event->text();
    // The key's own text is usually a carriage return, which would miss the test below.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        inserted = QStringLiteral("\n");
    // Control shortcuts pass unasked; a paste among them is checked in insertFromMimeData().
    const bool inserts = !inserted.isEmpty() && (inserted.at(0).isPrint() || inserted == "\n" || inserted == "\t")
        && !(event->modifiers() & Qt::ControlModifier);
    if (inserts && !allows(inserted)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextView::inputMethodEvent(QInputMethodEvent* event)
{
    // Only committed text is checked; a composition in progress passes through.
    if (!event->commitString().isEmpty() && !allows(event->commitString())) {
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void TextView::insertFromMimeData(const QMimeData* source)
{
    if (source && source->hasText() && !source->text().isEmpty() && !allows(source->text()))
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

void TextView::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    if (didBegin_)
        didBegin_();
}

void TextView::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (didEnd_)
        didEnd_();
}
