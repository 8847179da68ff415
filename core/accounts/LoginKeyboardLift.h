#pragma once

#include <QObject>

class QWidget;

// On a 480-point screen the keyboard would cover the login form: the form goes up while the
// keyboard shows and comes back when it hides, and the close button stays where the user sees it.
class LoginKeyboardLift : public QObject {
    Q_OBJECT
public:
    // `form` is the screen that moves, `closeButton` the button kept in view.
    LoginKeyboardLift(QWidget* form, QWidget* closeButton, int closeButtonTop);

    void keyboardWillShow();
    void keyboardWillHide();

private:
    QWidget* form_;
    QWidget* closeButton_;
    int closeButtonTop_;
};
