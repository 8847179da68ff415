#pragma once

#include "core/model/LoginWechatModel.h"
#include "core/model/QiNiuTokenModel.h"
#include "core/net/QVLumekoNetService.h"
#include "platform/services/SocialAccount.h"

#include <QObject>
#include <QSize>
#include <functional>
#include <memory>

class QFont;
class QLabel;


// Who is signed in, for the whole run: the session record and display profile, their files,
// the network state, the paid-features switch of the last reply, and the shared hashing helpers.
class SessionId : public QObject {
public:
    static SessionId& shareInstance();
    static bool loginUser();

    QiNiuTokenModel& qiniTokenModel();
    LoginWechatModel& wechatModel();
    void setQiniTokenModel(std::unique_ptr<QiNiuTokenModel> model);
    void setWechatModel(std::unique_ptr<LoginWechatModel> model);

    // Launch-time restore, in this order.
    void getQiNiuTokeModel();
    void setUserInfoModel();
    void getUserIdWithMine();
    void getUserInfoWithUserId();

    void saveQiNiuTokenInfoData(const QVariantMap& reply);
    void setUserInfo(const SocialAccount& account);
    void setPersinWerXIn(const LoginWechatModel& profile);
    bool saveQiNiuTokenModel();
    void LoginOut();

    void clearDraftVideoWithLumekoToken(const QString& token, const QString& userId = {});
    void cleanVideoPath();

    void detectTheNetwork();

    QString setEncryptionPassword(const QString& password) const;
    QString setEncryption() const;
    QString setEncryptionMac() const;
    static QString ChinsesToBase64Str(const QString& value);
    bool isCurrentLoggedInUserWith(const QString& userId);
    static QString setNavBackGroudImage();
    QSize setLabelWidth(const QString& text, const QFont& font, QLabel* label) const;

    static QString getQiNiuFilePath();
    static QString getPersonInfo();
    static QString getPushNewPath();
    static QString getVodiePath();
    static QString getQuestionModelPath();
    static QString draftVideosPath();

    QString pay_switch() const { return pay_switch_; }
    void setPay_switch(const QString& value) { pay_switch_ = value; }
    QString userPhoneNumber() const { return userPhoneNumber_; }
    void setUserPhoneNumber(const QString& value) { userPhoneNumber_ = value; }
    int netWorkStatus() const { return netWorkStatus_; }
    void setNetWorkStatus(int value) { netWorkStatus_ = value; }
    QString erroyRepet() const { return erroyRepet_; }
    void setErroyRepet(const QString& value) { erroyRepet_ = value; }
    int number() const { return number_; }
    void setNumber(int value) { number_ = value; }

    // The messaging connection plugs in here: what the session does with it at a take-over
    // (connect, or disconnect when push is off) and at logout.
    struct MessagingHooks {
        std::function<void()> connect;
        std::function<void()> disconnect;
        std::function<void()> logout;
    };
    void setMessagingHooks(MessagingHooks hooks) { messaging_ = std::move(hooks); }

    // The messaging connection, the notice store and the unread counts (core/notices).
    void connectWithRong();
    void getRongToken();
    void savePushNewWith(const QString& kind, const QVariantMap& notice);
    void deletPushWithType(const QString& kind);
    void setPushedMsgStateByTime(const QString& kind);
    void deletePushInfoWith(const CustomCoding& pushedMessage, ReplyHandler success, ErrorHandler failure,
                            QObject* context = nullptr);
    // The message lists call this after loading; there is nothing left for it to do.
    void setUnreadNewInfoWith(const QVariant& any) { Q_UNUSED(any); }
    QStringList getPushUnreadTypeCountWithPerson();
    QString getSixKindNewNumber();

    // Tests: a fresh session over the current sandbox, as after a new launch.
    static void resetForTesting();

private:
    SessionId();
    void reachabilityChanged(int status);

    std::unique_ptr<QiNiuTokenModel> qiniTokenModel_;
    std::unique_ptr<LoginWechatModel> wechatModel_;
    QString pay_switch_;
    QString userPhoneNumber_;
    int netWorkStatus_ = 0;
    QString erroyRepet_;
    int number_ = 0;
    bool monitoring_ = false;
    MessagingHooks messaging_;
};
