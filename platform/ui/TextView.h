#pragma once

#include <QPlainTextEdit>
#include <functional>

// A multi-line text input that asks before any text goes in (typing, input methods, pastes
// and drops) and says when editing begins and ends. Deleting is never asked about.
class TextView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextView(QWidget* parent = nullptr);

    // Asked with the text about to go in; false refuses it.
    void setShouldChangeText(std::function<bool(const QString& replacement)> check)
    {
        shouldChange_ = std::move(check);
    }
    void setDidBeginEditing(std::function<void()> handler) { didBegin_ = std::move(handler); }
    void setDidEndEditing(std::function<void()> handler) { didEnd_ = std::move(handler); }

    // The text as typed (line breaks as "\n"; no other character is changed).
    QString text() const;
    // Room between the edges and the text.
    void setTextContainerInset(const QMargins& inset) { setViewportMargins(inset); }
    // Replaces the whole text and leaves the cursor at its end.
    void setText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool allows(const QString& replacement) const { return !shouldChange_ || shouldChange_(replacement); }

    std::function<bool(const QString&)> shouldChange_;
    std::function<void()> didBegin_;
    std::function<void()> didEnd_;
};
