#pragma once

#include "platform/services/SocialAccount.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

// The social login client for WeChat, QQ and Weibo. There are no other apps to hand a login
// to on this machine, so whether each app is "installed" and what a login answers come from
// the settings ("social/wechat_installed", "social/wechat_uid" ...) or from a test's script.
// It logs nothing: an account's access token never reaches a console or a file.
class SocialClient : public QObject {
    Q_OBJECT
public:
    enum Platform { WechatSession, WechatTimeline, QQ, Qzone, Sina };

    // Response codes of a login.
    static constexpr int success = 200;
    static constexpr int cancelled = 2009;

    using LoginCompletion = std::function<void(int responseCode)>;

    static SocialClient& shared();

    bool isInstalled(Platform platform) const;

    // Runs the other app's login and calls `completion` once, later, on the main thread (never
    // once `context` is gone). With code 200 the account is then in storedAccount().
    void getUserInfoWithPlatform(Platform platform, QObject* context, LoginCompletion completion);
    // The account of the last successful login through that platform.
    std::optional<SocialAccount> storedAccount(Platform platform) const;

    // URLs the other apps open into this one; true when the client took it.
    bool handleOpenURL(const QUrl& url);
    // The app became active again (after another app handled a login or share, or any return
    // to the foreground); the client settles what it was waiting for.
    void applicationDidBecomeActive() { ++activations_; }
    int activationCount() const { return activations_; }

    // Tests: what the device has installed and what the next logins answer.
    void setInstalled(Platform platform, bool installed);
    void scriptLogin(Platform platform, int responseCode, std::optional<SocialAccount> account = std::nullopt);
    int loginCount(Platform platform) const { return logins_.value(platform); }
    const QList<QUrl>& openedURLs() const { return opened_; }
    // Back to what the settings say (tests start from here).
    void reset();

    static QString settingsName(Platform platform);

private:
    struct Script {
        int code = success;
        std::optional<SocialAccount> account;
    };
    Script answerFor(Platform platform) const;

    QHash<int, bool> installed_;
    QHash<int, Script> scripts_;
    QHash<int, SocialAccount> accounts_;
    QHash<int, int> logins_;
    QList<QUrl> opened_;
    int activations_ = 0;
};
