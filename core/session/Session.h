#pragma once

#include "core/model/DisplayProfileModel.h"
#include "core/model/SessionModel.h"
#include "core/session/MessagingHooks.h"
#include "platform/services/SocialAccount.h"

#include <QObject>
#include <memory>

// Who is signed in, for the whole run: the session record and display profile, their stored
// files, the drafts box's owner and the messaging connection's sign-in. Where the files lie
// (AppFilePaths), the digests of texts (TextDigests) and what the network does (NetworkState,
// NetworkMonitor) are asked of those classes directly.
class Session : public QObject {
    Q_OBJECT
public:
    // The stored notices or their unread counts changed.
    static inline const QString noticesChangedNotification = QStringLiteral("PUSHNOTIFICATion");

    static Session& shared();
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

    // The stem of an uploaded file's name, from the session's token.
    QString uploadNameStem() const;
    bool isCurrentUser(const QString& userId);

    QString userPhoneNumber() const { return userPhoneNumber_; }
    void setUserPhoneNumber(const QString& value) { userPhoneNumber_ = value; }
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
    static void noteIfDamaged(const QString& path);

    std::unique_ptr<SessionModel> sessionModel_;
    std::unique_ptr<DisplayProfileModel> displayProfile_;
    QString userPhoneNumber_;
    int tokenRefreshRetries_ = 0;
    MessagingHooks messaging_;
};
