#pragma once

#include "core/shell/UpdatePromptViewDelegate.h"
#include "core/shell/WeakDelegate.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTextEdit;

// The prompt for a newer version: a dimmed backdrop over the host's whole view and a white card
// with "新版本来了", the server's description and the buttons "去升级" and "取消", or "去升级"
// alone when the update is forced. Taps go to the delegate, which decides; the prompt never
// removes itself.
class UpdatePromptView : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxTextHeight = 150;

    explicit UpdatePromptView(const QRect& frame, QWidget* parent = nullptr);

    // Held weakly: once a delegate that is a QObject is gone, taps do nothing.
    void setDelegate(UpdatePromptViewDelegate* delegate);
    // `constraint` "true" (exactly) makes the update forced.
    void makeUpdatePrompt(const QString& content, const QString& constraint);

    QWidget* backView() const { return backView_; }
    QLabel* titleLabel() const { return titleLabel_; }
    QTextEdit* textView() const { return textView_; }
    QWidget* downLine() const { return downLine_; }
    QPushButton* leftButton() const { return leftButton_; }
    QPushButton* rightButton() const { return rightButton_; }
    QWidget* centerLine() const { return centerLine_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void leftButtonAction();
    void rightButtonAction();
    QPushButton* makeButton(const QString& title, const QRect& frame, void (UpdatePromptView::*action)());
    QWidget* makeLine(const QRect& frame);

    QWidget* backView_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QTextEdit* textView_ = nullptr;
    QWidget* downLine_ = nullptr;
    QPushButton* leftButton_ = nullptr;
    QPushButton* rightButton_ = nullptr;
    QWidget* centerLine_ = nullptr;
    WeakDelegate<UpdatePromptViewDelegate> delegate_;
};
