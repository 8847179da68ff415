/*
 * Walks the user through binding a WeChat account. A tap on the bind button starts the WeChat
 * login; a successful login leads to bind, which sends the stored account's ids to the server, and
 * an accepted binding leads to bound, which shows the success message, pops the screen and posts
 * the notification. An attempt that ends earlier leaves the screen in place, so the user may tap
 * again.
 */
#include "qa/WeChatBindingViewController.h"

#include "core/net/PayoutCommands.h"
#include "core/ui/Look.h"
#include "helpers/SharedHelpers.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/SocialClient.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

#include <QLabel>
#include <QPushButton>

void WeChatBindingViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("微信绑定"));
    const int width = DeviceProfile::screenSize().width();
    picture_ = new QLabel(view());
    picture_->setObjectName("WeChatImgView");
    picture_->setScaledContents(true);
    // Centred: on a screen 375 wide the left edge is (375 - 120) / 2 = 127, the half point dropped
    // by integer division.
    picture_->setGeometry((width - 120) / 2, 140, 120, 120);
    Look::setPicture(picture_, QStringLiteral("weixin-icon.svg"));
    auto* note = Look::label(view(), "bindingNote", QRectF(20, 280, width - 40, 40), Look::slate, 14, Qt::AlignCenter);
    note->setWordWrap(true);
    note->setText(QStringLiteral("绑定微信后，回答问题和被围观所得的收益将存入您的微信钱包"));

    bindButton_ = new QPushButton(QStringLiteral("绑定微信"), view());
    bindButton_->setObjectName("bindButton");
    bindButton_->setGeometry(30, 350, width - 60, 44);
    Look::setButtonLook(
        bindButton_,
        {.text = Qt::white, .background = Look::weChatGreen, .radius = 6, .pixelSize = 16, .borderless = true});
    connect(bindButton_, &QPushButton::clicked, this, &WeChatBindingViewController::signInWithWeChat);

    // Made without a parent, since it is placed through the navigation item below rather than in
    // the view.
    notNow_ = new QPushButton(QStringLiteral("暂不绑定"));
    notNow_->setObjectName("notNowButton");
    notNow_->resize(68, 30);
    Look::setButtonLook(notNow_,
                        {.text = Look::slate, .background = Qt::transparent, .pixelSize = 14, .borderless = true});
    connect(notNow_, &QPushButton::clicked, this, [this]() {
        if (NavigationController* nav = navigationController())
            nav->popViewController(true);
    });
    navigationItem()->setRightView(notNow_);
}

void WeChatBindingViewController::signInWithWeChat()
{
    SocialClient::shared().getUserInfoWithPlatform(SocialClient::WechatSession, this, [this](int code) {
        // A cancelled or failed login ends the attempt without a word.
        if (code == SocialClient::success)
            bind();
    });
}

void WeChatBindingViewController::bind()
{
    const auto account = SocialClient::shared().storedAccount(SocialClient::WechatSession);
    // A successful login code does not prove that an account is stored, so one that is absent or
    // has no text uid sends nothing.
    if (!account || !account->hasTextUid())
        return;
    PayoutCommands::bindWeChat(
        account->unionId, account->openId, this, [this]() { bound(); },
        [](const CommandFailure& failure) {
            // A refusal shows its text behind an empty first argument, an unanswered request shows
            // it as the only argument; other kinds of failure show nothing here.
            if (failure.refused())
                SharedHelpers::showMessage(QString(), failure.text);
            else if (failure.kind == CommandFailure::Kind::Unanswered)
                SharedHelpers::showMessage(failure.text);
        });
}

void WeChatBindingViewController::bound()
{
    SharedHelpers::showMessage(QStringLiteral("恭喜，绑定成功"),
                               QStringLiteral("所获收益会存入此微信钱包内，请妥善保管。"));
    // The screen is gone before the Q&A screen hears of the binding and opens the recorder.
    if (NavigationController* nav = navigationController())
        nav->popViewController(false);
    NotificationCenter::shared().post(WeChatBindingViewController::boundNotification);
}
