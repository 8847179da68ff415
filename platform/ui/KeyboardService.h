#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// The soft keyboard as screens see it: it "shows" when a text input gains the focus while none
// had it, and "hides" when the focus leaves the last one. Each change is a signal and a
// notification ("KeyboardWillShow" / "KeyboardWillHide", user info "height" in points and
// "duration", the milliseconds the keyboard takes to slide in or out). Tests may show and hide
// it directly.
//
// An input whose screen goes (pushed over, covered by a presentation, closed) gives the
// keyboard up, as a view that leaves the window does on the phone.
//
// A text input takes the focus from a touch or when its screen asks for it, never because the
// focus moved on by itself (a window coming up, the focused view going away), as a phone has
// no key that moves it.
//
// An input may bring a keyboard of its own (its input view, such as the emoji keyboard): while
// it has the focus the system keyboard steps aside, though the service still counts as shown.
class KeyboardService : public QObject {
    Q_OBJECT
public:
    static inline const QString willShowName = QStringLiteral("KeyboardWillShow");
    static inline const QString willHideName = QStringLiteral("KeyboardWillHide");
    static constexpr qint64 slideMs = 250;

    static KeyboardService& shared();

    bool isVisible() const { return visible_; }
    // The keyboard's height on this screen size.
    static int height();

    void show();
    void hide();
    static bool isTextInput(const QWidget* widget);

    // A press anywhere in `area` (a screen's view) ends the typing in whatever input has the
    // focus and puts the keyboard away; the press still does what it does there.
    void endEditingOnTapOutside(QWidget* area);

    // `view` takes the system keyboard's place while `input` has the focus; null gives the
    // input the system keyboard back.
    void setInputView(QWidget* input, QWidget* view);
    // Shown, and no input view in its place.
    bool isSystemKeyboardUp() const { return systemUp_; }

Q_SIGNALS:
    void willShow(int height);
    void willHide();
    // The system keyboard is to come up (true) or go (false).
    void systemKeyboardChanged(bool up);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyboardService();
    void focusChanged(QWidget* old, QWidget* now);
    void updateSystemKeyboard();
    void endEditingOutside(QWidget* pressed);

    bool visible_ = false;
    bool systemUp_ = false;
    QHash<const QWidget*, QPointer<QWidget>> inputViews_;
    QList<QPointer<QWidget>> tapOutsideAreas_;
};
