#pragma once

#include "core/ui/BaseViewController.h"
#include "platform/services/SocialClient.h"

#include <QPointer>
#include <QRect>
#include <memory>

namespace Ui {
class LoginViewController;
}
class QLabel;
class QLineEdit;
class QPushButton;
class LargeTouchButton;
class NavigationController;

// The sign-in screen: a mainland phone number and password ("login"), or a WeChat, QQ or
// Weibo account ("loginex"). Screens that need a session present it in its own navigation
// controller (presentFrom); registration, password reset, the agreement page and profile
// completion are pushed on that controller, and "present" closes the whole flow.
class LoginViewController : public BaseViewController {
    Q_OBJECT
public:
    // Closes the whole login flow.
    static inline const QString closeFlowNotification = QStringLiteral("present");
    // Posted once the user is signed in: the following feed reloads.
    static inline const QString loggedInNotification = QStringLiteral("AfterLoginRefreshFocus");

    // A layout constraint of the layout file: only its constant changes by screen size.
    struct LayoutConstraint {
        qreal constant = 0;
    };

    explicit LoginViewController(QWidget* parent = nullptr);
    ~LoginViewController() override;

    // Presents a new login screen inside a new navigation controller over `presenter` (or the
    // window when none); false when the presenter refuses (something is presented already).
    static bool presentFrom(ViewController* presenter, bool animated = true, int status = 0);

    QString isComeFromFocus() const { return isComeFromFocus_; }
    void setIsComeFromFocus(const QString& value) { isComeFromFocus_ = value; }
    int status() const { return status_; }
    void setStatus(int status) { status_ = status; }

    // Outlets of the layout file.
    LargeTouchButton* shutDownBtn() const;
    QLineEdit* phoneField() const;
    QLineEdit* password() const;
    QWidget* logoBackView() const;
    QLabel* thirdLoginLabel() const;
    QWidget* firstView() const;
    QWidget* secondView() const;
    QPushButton* loginButton() const { return loginButton_; }
    QWidget* indicatorView() const { return indicatorView_; }
    bool isIndicatorAnimating() const;
    QLabel* weixinLogin() const { return weixinLogin_; }
    QLabel* qqLogin() const { return qqLogin_; }
    QLabel* weiboLogin() const { return weiboLogin_; }
    const LayoutConstraint& logoHeight() const { return logoHeight_; }
    const LayoutConstraint& heightFir() const { return heightFir_; }
    const LayoutConstraint& heightTwo() const { return heightTwo_; }

    // Pushes the user agreement page "卢米可用户协议" (also the registration screen's link).
    static void pushUserAgreement(NavigationController* nav);
    // The login button's y on this screen size.
    static int loginButtonY();

    // Actions.
    void loginTapped();
    void tapWeixinAction();
    void tapQqAction();
    void tapWeiboAction();
    void forgotPasswordTapped();
    void registerTapped();
    void agreementTapped();
    void shutBtn();
    void backTapped();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Provider { Weixin, QQ, Weibo };
    void layoutOutlets();
    void placeSocialIcons();
    void socialLogin(Provider provider);
    void sendLoginExtended(Provider provider, const SocialAccount& account);
    void textFieldDidEndEditing(QLineEdit* field);
    void startIndicator();
    void stopIndicator();
    void checkIndicatorStatus();
    void pushProfileCompletion();

    std::unique_ptr<Ui::LoginViewController> ui_;
    QString isComeFromFocus_;
    int status_ = 0;
    bool isEdit_ = false;
    bool observesPresent_ = false;
    LayoutConstraint logoHeight_;
    LayoutConstraint heightFir_;
    LayoutConstraint heightTwo_;
    QPushButton* loginButton_ = nullptr;
    QLabel* weixinLogin_ = nullptr;
    QLabel* qqLogin_ = nullptr;
    QLabel* weiboLogin_ = nullptr;
    QPointer<QWidget> indicatorView_;
};
