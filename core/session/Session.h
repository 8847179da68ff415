#pragma once

#include "core/model/DisplayProfileModel.h"
#include "core/model/SessionModel.h"
#include "core/net/RequestService.h"
#include "platform/services/SocialAccount.h"

#include <QObject>
#include <QSize>
#include <functional>
#include <memory>

class QFont;
class QLabel;


// Who is signed in, for the whole run: the session record and display profile, their files,
// the network state, the paid-features switch of the last reply, and the shared hashing helpers.
class Session : public QObject {
    Q_OBJECT
public:
    static Session& instance();
    static bool isSignedIn();

    SessionModel& sessionModel();
    DisplayProfileModel& displayProfile();
    void setSessionModel(std::unique_ptr<SessionModel> model);
    void setDisplayProfile(std::unique_ptr<DisplayProfileModel> model);

    // Launch-time restore, in this order.
    void restoreSession();
    void restoreDisplayProfile();
    void refreshUserInfoIfMissing();
    void refreshUserInfo();

    // A sign-in's new session record replaces the fields it has; drafts of another user go.
    void takeOverSession(const SessionModel& granted);
    void takeOverSession(const QVariantMap& reply);
    void setUserInfo(const SocialAccount& account);
    void saveDisplayProfile(const DisplayProfileModel& profile);
    bool saveSessionModel();
    void signOut();

    void clearDraftsOfOtherUser(const QString& token, const QString& userId = {});
    void wipeDrafts();

    void startNetworkMonitor();

    QString passwordDigest(const QString& password) const;
    QString uploadNameStem() const;
    QString bodyKeyText() const;
    static QString base64OfText(const QString& value);
    bool isCurrentUser(const QString& userId);
    static QString navigationBarImageName();
    QSize setLabelWidth(const QString& text, const QFont& font, QLabel* label) const;

    static QString sessionModelPath();
    static QString displayProfilePath();
    static QString noticeStorePath();
    static QString draftsArchivePath();
    static QString answeringQuestionPath();
    static QString draftVideosPath();

    QString pay_switch() const { return pay_switch_; }
    void setPay_switch(const QString& value) { pay_switch_ = value; }
    QString userPhoneNumber() const { return userPhoneNumber_; }
    void setUserPhoneNumber(const QString& value) { userPhoneNumber_ = value; }
    int networkStatus() const { return networkStatus_; }
    void setNetworkStatus(int value) { networkStatus_ = value; }
    QString networkAlertShown() const { return networkAlertShown_; }
    void setNetworkAlertShown(const QString& value) { networkAlertShown_ = value; }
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
    void connectMessaging();
    void refreshMessagingToken();
    void append(const QString& kind, const QVariantMap& notice);
    void markKindRead(const QString& kind);
    void markKindReadOnServer(const QString& kind);
    void deletePushedNotice(const ArchivableRecord& pushedMessage, ReplyHandler success, ErrorHandler failure,
                            QObject* context = nullptr);
    // The message lists call this after loading; there is nothing left for it to do.
    void setUnreadNewInfoWith(const QVariant& any) { Q_UNUSED(any); }
    QStringList unreadCountsByKind();
    QString unreadTotal();

    // Tests: a fresh session over the current sandbox, as after a new launch.
    static void resetForTesting();

private:
    Session();
    void reachabilityChanged(int status);

    std::unique_ptr<SessionModel> sessionModel_;
    std::unique_ptr<DisplayProfileModel> displayProfile_;
    QString pay_switch_;
    QString userPhoneNumber_;
    int networkStatus_ = 0;
    QString networkAlertShown_;
    int number_ = 0;
    bool monitoring_ = false;
    MessagingHooks messaging_;
};
