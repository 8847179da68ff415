#pragma once

#include "core/model/DisplayProfileModel.h"
#include "core/model/SessionModel.h"
#include "core/net/NetworkState.h"
#include "core/session/AppFilePaths.h"
#include "core/session/MessagingHooks.h"
#include "core/session/TextDigests.h"
#include "platform/services/SocialAccount.h"

#include <QObject>
#include <memory>

// Who is signed in, for the whole run: the session record and display profile, and the network
// state. The files, digests and network flags live in classes of their own; the session still
// answers for them, as callers have always asked it.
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

    QString passwordDigest(const QString& password) const { return TextDigests::passwordDigest(password); }
    QString uploadNameStem() const;
    QString bodyKeyText() const { return TextDigests::bodyKeyText(); }
    static QString base64OfText(const QString& value) { return TextDigests::base64OfText(value); }
    bool isCurrentUser(const QString& userId);
    static QString navigationBarImageName();

    static QString sessionModelPath() { return AppFilePaths::sessionModel(); }
    static QString displayProfilePath() { return AppFilePaths::displayProfile(); }
    static QString noticeStorePath() { return AppFilePaths::noticeStore(); }
    static QString draftsArchivePath() { return AppFilePaths::draftsArchive(); }
    static QString answeringQuestionPath() { return AppFilePaths::answeringQuestion(); }
    static QString draftVideosPath() { return AppFilePaths::draftVideos(); }

    QString pay_switch() const { return NetworkState::shared().pay_switch(); }
    void setPay_switch(const QString& value) { NetworkState::shared().setPay_switch(value); }
    QString userPhoneNumber() const { return userPhoneNumber_; }
    void setUserPhoneNumber(const QString& value) { userPhoneNumber_ = value; }
    int networkStatus() const { return networkStatus_; }
    void setNetworkStatus(int value) { networkStatus_ = value; }
    QString networkAlertShown() const { return NetworkState::shared().networkAlertShown(); }
    void setNetworkAlertShown(const QString& value) { NetworkState::shared().setNetworkAlertShown(value); }
    int tokenRefreshRetries() const { return tokenRefreshRetries_; }
    void setTokenRefreshRetries(int value) { tokenRefreshRetries_ = value; }

    // The messaging connection (core/notices) plugs in here.
    void setMessagingHooks(MessagingHooks hooks) { messaging_ = std::move(hooks); }
    // Connects the messaging client with the session's token, once the connection has plugged in.
    void connectMessaging();

    // Tests: a fresh session over the current sandbox, as after a new launch.
    static void resetForTesting();

private:
    Session();
    void reachabilityChanged(int status);
    static void noteIfDamaged(const QString& path);

    std::unique_ptr<SessionModel> sessionModel_;
    std::unique_ptr<DisplayProfileModel> displayProfile_;
    QString userPhoneNumber_;
    int networkStatus_ = 0;
    int tokenRefreshRetries_ = 0;
    bool monitoring_ = false;
    MessagingHooks messaging_;
};
