#pragma once

#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;

// An alert with one text field: title, message, the field and two actions side by side, the
// cancel action on the left. It lies on the window above the screens and takes every touch
// until an action closes it. The field's owner may watch its changes, change its text and
// enable or disable the confirm action.
class TextFieldAlert : public QWidget {
    Q_OBJECT
public:
    static constexpr int boxWidth = 270;

    struct Request {
        QString title;
        QString message;
        QString text;
        QString confirmTitle;
        QString cancelTitle;
        bool confirmEnabled = true;
        // Every change of the field's text while the alert is open.
        std::function<void(TextFieldAlert& alert, const QString& text)> onTextChanged;
        std::function<void(const QString& text)> onConfirm;
        std::function<void()> onCancel;
    };

    // Shows the alert on the app's window and focuses its field.
    static TextFieldAlert* show(Request request);
    // The open one, if any (tests).
    static TextFieldAlert* current();

    QLineEdit* textField() const { return field_; }
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* cancelButton() const { return cancel_; }
    void setConfirmEnabled(bool enabled);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    explicit TextFieldAlert(Request request);
    void close(bool confirmed);

    Request request_;
    QRect box_;
    QLineEdit* field_;
    QPushButton* confirm_;
    QPushButton* cancel_;
};
