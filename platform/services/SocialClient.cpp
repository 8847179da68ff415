/*
 * Plays the part of the other apps in a login. A request is counted, answered from a script or the
 * settings, and its account stored before the completion is posted, so the completion can already
 * read storedAccount(). Scripts, accounts and login counts are kept per platform, while the
 * installed state is shared by the two WeChat platforms.
 */
#include "platform/services/SocialClient.h"

#include "platform/foundation/Configuration.h"
#include "platform/foundation/Dispatch.h"

#include <QPointer>

SocialClient& SocialClient::shared()
{
    static SocialClient* client = new SocialClient;
    return *client;
}

QString SocialClient::settingsName(Platform platform)
{
    switch (platform) {
    case WechatSession:
    case WechatTimeline:
        return QStringLiteral("wechat");
    case QQ:
        return QStringLiteral("qq");
    case Qzone:
        return QStringLiteral("qzone");
    case Sina:
        return QStringLiteral("weibo");
    }
    // A value outside the enum gets an empty name.
    return {};
}

bool SocialClient::isInstalled(Platform platform) const
{
    // Both WeChat platforms are the one WeChat app.
    const Platform app = platform == WechatTimeline ? WechatSession : platform;
    // An entry made by setInstalled wins even when it is false. Without one, WechatTimeline reads
    // "social/wechat_installed", the same key as WechatSession.
    auto it = installed_.constFind(app);
    if (it != installed_.constEnd())
        return *it;
    return Configuration::boolValue("social/" + settingsName(app) + "_installed");
}

void SocialClient::setInstalled(Platform platform, bool installed)
{
    // Uses the key isInstalled looks up, so setting either WeChat platform changes the answer for
    // both.
    installed_.insert(platform == WechatTimeline ? WechatSession : platform, installed);
}

void SocialClient::scriptLogin(Platform platform, int responseCode, std::optional<SocialAccount> account)
{
    // The script is not used up by a login: it answers until it is replaced or reset() clears it.
    scripts_.insert(platform, {responseCode, std::move(account)});
}

void SocialClient::reset()
{
    installed_.clear();
    scripts_.clear();
    accounts_.clear();
    logins_.clear();
    opened_.clear();
    activations_ = 0;
}

SocialClient::Script SocialClient::answerFor(Platform platform) const
{
    // Scripts are looked up by the exact platform, so one for WechatSession leaves WechatTimeline
    // to the settings.
    auto it = scripts_.constFind(platform);
    if (it != scripts_.constEnd())
        return *it;
    // Unscripted: the account the settings hold for this app, or a cancelled login.
    const QString prefix = "social/" + settingsName(platform) + "_";
    // The user id alone decides whether the settings hold an account; the other values may be
    // empty, and the access token is left empty here.
    const QString uid = Configuration::value(prefix + "uid");
    if (uid.isEmpty())
        return {cancelled, std::nullopt};
    return {success,
            SocialAccount{Configuration::value(prefix + "icon"), Configuration::value(prefix + "name"), uid, QString(),
                          Configuration::value(prefix + "union_id"), Configuration::value(prefix + "open_id")}};
}

void SocialClient::getUserInfoWithPlatform(Platform platform, QObject* context, LoginCompletion completion)
{
    logins_[platform] += 1;
    const Script answer = answerFor(platform);
    // A code other than 200 leaves the account of an earlier login in place. Success without an
    // account removes it, so that storedAccount() does not return the previous user.
    if (answer.code == success) {
        if (answer.account)
            accounts_.insert(platform, *answer.account);
        else
            accounts_.remove(platform);
    }
    // The flag is needed because a context that was never given and one already destroyed both
    // read as null.
    QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    // The other app answers later, never inside the caller's stack.
    Dispatch::main(this, [guard, hasContext, completion = std::move(completion), code = answer.code]() {
        if (hasContext && !guard)
            return;
        completion(code);
    });
}

std::optional<SocialAccount> SocialClient::storedAccount(Platform platform) const
{
    auto it = accounts_.constFind(platform);
    if (it == accounts_.constEnd())
        return std::nullopt;
    return *it;
}

bool SocialClient::handleOpenURL(const QUrl& url)
{
    opened_.append(url);
    return true;
}
