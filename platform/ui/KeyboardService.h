#pragma once

#include <QObject>

class QWidget;

// The soft keyboard as screens see it: it "shows" when a text input gains the focus while none
// had it, and "hides" when the focus leaves the last one. Each change is a signal and a
// notification ("KeyboardWillShow" / "KeyboardWillHide", user info "height" in points). Tests
// may show and hide it directly.
class KeyboardService : public QObject {
    Q_OBJECT
public:
    static inline const QString willShowName = QStringLiteral("KeyboardWillShow");
    static inline const QString willHideName = QStringLiteral("KeyboardWillHide");

    static KeyboardService& shared();

    bool isVisible() const { return visible_; }
    // The keyboard's height on this screen size.
    static int height();

    void show();
    void hide();
    static bool isTextInput(const QWidget* widget);

Q_SIGNALS:
    void willShow(int height);
    void willHide();

private:
    KeyboardService();
    void focusChanged(QWidget* old, QWidget* now);
    bool visible_ = false;
};
