#pragma once

#include <QString>

#include "core/ui/BaseViewController.h"

class QLabel;
class QPushButton;

// "微信绑定": the user signs in with WeChat so that earnings can be paid into that wallet. A
// binding the server accepts is announced with "bangDingWechat" once the screen has gone.
class WeChatBindingViewController : public BaseViewController {
    Q_OBJECT
public:
    // The server took the binding and the screen has gone.
    static inline const QString boundNotification = QStringLiteral("bangDingWechat");

    WeChatBindingViewController() = default;

    QLabel* weChatImgView() const { return picture_; }
    QPushButton* bindButton() const { return bindButton_; }
    QPushButton* notNowButton() const { return notNow_; }

protected:
    void viewDidLoad() override;

private:
    void signInWithWeChat();
    void bind();
    void bound();

    QLabel* picture_ = nullptr;
    QPushButton* bindButton_ = nullptr;
    QPushButton* notNow_ = nullptr;
};
