/*
 * Registers the dev server's handlers for signing in, opening and recovering accounts, editing a
 * profile, and a few replies read at startup. Each handler reads the envelope's "info", refuses at
 * the first check that fails, and only then changes the shared SampleData. The paths that sign
 * someone in end in sessionData, which opens a fresh session and builds the record the app keeps.
 * Later commands find their user again through the token in the envelope's "base". A code
 * requested by "smscode" is what "register" and "forgetpassword" take afterwards, so that command
 * has to come first.
 */
#include "tools/devserver/routes/CoreCommands.h"
#include "tools/devserver/routes/CommandReply.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/routes/Base64Text.h"
#include "tools/devserver/world/SampleImages.h"

#include <QRegularExpression>
#include <optional>

namespace {
// A missing "base" or token gives an empty text here, not an error; the refusal is left to the
// caller's user lookup.
QString token(const QVariantMap& envelope)
{
    return envelope.value("base").toMap().value("lumeko_token").toString();
}

// What a login, registration or reset hands the app: the whole session record.
QVariantMap sessionData(DevServer& server, const QVariantMap& user)
{
    // Building this record has a side effect, since it opens a session. Handlers therefore call it
    // last, once every check has passed. The icon, image and video bases are all the same media
    // address.
    const QString media = server.host() + "/media";
    // Each sign-in gets its own session and messaging tokens; whoever held the last messaging
    // token is not let in again.
    const SampleData::SessionTokens tokens = server.data().openSession(user.value("user_id").toString());
    return {{"lumeko_token", tokens.session},
            {"qiniu_upload_icon_token", server.data().uploadToken("icon", user.value("user_id").toString())},
            {"qiniu_upload_image_token", server.data().uploadToken("image", user.value("user_id").toString())},
            {"qiniu_upload_video_token", server.data().uploadToken("video", user.value("user_id").toString())},
            {"qiniu_web_icon_base", media},
            {"qiniu_web_image_base", media},
            {"qiniu_web_video_base", media},
            {"getui_alias", "alias-" + user.value("user_id").toString()},
            {"user_type", user.value("user_type")},
            {"user_name", user.value("user_name")},
            {"rong_token", tokens.messaging},
            {"user_id", user.value("user_id")},
            {"answer_droit", user.value("answer_droit")}};
}

// An empty map stands for "no such user", so callers test isEmpty() before reading any field.
QVariantMap userWithToken(DevServer& server, const QString& tokenText)
{
    return server.data().userWhere("lumeko_token", tokenText).value_or(QVariantMap());
}

// Takes either the Chinese word or the digit and gives the digit. Any other text gives an empty
// result, which the caller has to settle.
QString genderCode(const QString& sex)
{
    if (sex == QStringLiteral("男") || sex == QLatin1String("1"))
        return QStringLiteral("1");
    if (sex == QStringLiteral("女") || sex == QLatin1String("2"))
        return QStringLiteral("2");
    return {};
}

// The mobile numbers the app's own rule accepts: eleven digits starting 13x, 15x but 154, 17x, 18x.
bool isMobileNumber(const QString& text)
{
    // The pattern is anchored, so the whole text must match: a twelfth digit or a leading space is
    // refused. Being static, it is built once and shared by later calls.
    static const QRegularExpression mobile(
        QRegularExpression::anchoredPattern(QStringLiteral("1(3[0-9]|5[0-35-9]|7[0-9]|8[0-9])[0-9]{8}")));
    return mobile.match(text).hasMatch();
}

// A social account's id as its provider hands it: present, and of a sane length.
constexpr qsizetype socialIdLimit = 128;

const QString tooManyRegistrations = QStringLiteral("注册过于频繁，请稍后再试");
// A code that was not sent to the number, was sent over ten minutes ago or was taken already.
const QString wrongCode = QStringLiteral("验证码错误");
}

void CoreCommands::install(DevServer& server)
{
    // Handlers capture this reference, which binds them to the server's own SampleData and not to
    // a local of install. The server and its data must outlive the routes.
    SampleData& data = server.data();

    server.route("login", [&server, &data](const QVariantMap& env) {
        // The number is looked up first, so an unknown number and a wrong password get different
        // messages.
        const auto user = data.userWhere("mobile_number", DevServer::infoOf(env).value("mobile_number").toString());
        if (!user)
            return CommandReply::fail("该手机号尚未注册");
        if (!SampleData::passwordMatches(*user, DevServer::infoOf(env).value("password").toString()))
            return CommandReply::fail("密码错误");
        return CommandReply::ok(sessionData(server, *user));
    });

    server.route("loginex", [&server, &data](const QVariantMap& env) {
        const QVariantMap in = DevServer::infoOf(env);
        // Maps the wire's login type to the user field holding that provider's id: "2" searches
        // qq_uid, for example. An unlisted type gives an empty key, which the check below refuses
        // before it could serve as a field name in a lookup or a new account.
        static const QHash<QString, QString> idKeys{{"3", "wechat_union_id"}, {"2", "qq_uid"}, {"4", "weibo_uid"}};
        const QString key = idKeys.value(in.value("login_type").toString());
        const QString socialId = in.value("login_name_id").toString();
        if (key.isEmpty() || socialId.trimmed().isEmpty() || socialId.size() > socialIdLimit)
            return CommandReply::fail("不支持的登录方式");
        if (const auto user = data.userWhere(key, in.value("login_name_id").toString())) {
            QVariantMap reply = CommandReply::ok(sessionData(server, *user));
            // toMap() hands back a copy, so the changed "base" has to be put into the reply again
            // or the added "command" would be lost.
            QVariantMap base = reply.value("base").toMap();
            base.insert("command", "loginex");
            reply.insert("base", base);
            return reply;
        }
        // A first social login makes a new account; its reply carries no "command".
        if (!server.admitRegistration())
            return CommandReply::fail(tooManyRegistrations);
        // Only the provider's id is given for the new account. Admission is asked for on this path
        // alone, so a returning social user is never turned away by the registration limit.
        const QVariantMap user = data.addUser({{key, in.value("login_name_id")}});
        return CommandReply::ok(sessionData(server, user));
    });

    server.route("smscode", [&data](const QVariantMap& env) {
        const QString number = DevServer::infoOf(env).value("mobile_number").toString();
        // An empty number is tested apart from a malformed one only to give its own message; the
        // pattern would refuse both.
        if (number.isEmpty())
            return CommandReply::fail("手机号码不能为空");
        if (!isMobileNumber(number))
            return CommandReply::fail("手机号码格式不正确");
        data.sendSmsCode(number);
        return CommandReply::ok();
    });

    server.route("register", [&server, &data](const QVariantMap& env) {
        const QVariantMap in = DevServer::infoOf(env);
        const QString number = in.value("mobile_number").toString();
        if (!isMobileNumber(number))
            return CommandReply::fail("手机号码格式不正确");
        // This comes before the code is taken: a code works once, and a number that is already
        // registered should not use it up.
        if (data.userWhere("mobile_number", number))
            return CommandReply::fail("该手机号已注册");
        if (!data.takeSmsCode(number, in.value("verify_number").toString()))
            return CommandReply::fail(wrongCode);
        if (!server.admitRegistration())
            return CommandReply::fail(tooManyRegistrations);
        // The account is added only after the number, the code and the admission have all passed,
        // so a refusal at any of them leaves no account behind.
        const QVariantMap user =
            data.addUser({{"mobile_number", in.value("mobile_number")}, {"password_digest", in.value("password")}});
        return CommandReply::ok(sessionData(server, user));
    });

    server.route("forgetpassword", [&server, &data](const QVariantMap& env) {
        const QVariantMap in = DevServer::infoOf(env);
        const QString number = in.value("mobile_number").toString();
        const auto user = data.userWhere("mobile_number", number);
        if (!user)
            return CommandReply::fail("该手机号尚未注册");
        if (!data.takeSmsCode(number, in.value("verify_number").toString()))
            return CommandReply::fail(wrongCode);
        data.updateUser(user->value("user_id").toString(), {{"password_digest", in.value("password")}});
        // `user` was read before the update and still holds the old password field. That does not
        // matter here, because sessionData reads only the id, type, name and answer right, none of
        // which this command changes.
        return CommandReply::ok(sessionData(server, *user));
    });

    server.route("setuserinfo", [&server, &data](const QVariantMap& env) {
        const QVariantMap user = userWithToken(server, token(env));
        if (user.isEmpty())
            return CommandReply::fail(CommandReply::notSignedIn);
        const QVariantMap in = DevServer::infoOf(env);
        const auto name = Base64Text::decoded(in.value("user_name").toString());
        const auto area = Base64Text::decoded(in.value("user_area").toString());
        if (!name || !area || name->trimmed().isEmpty())
            return CommandReply::fail("昵称不能为空");
        // The decoded name is compared, and a match with the user's own id is let through, so
        // saving a profile without changing the nickname works.
        if (const auto other = data.userWhere("user_name", *name);
            other && other->value("user_id") != user.value("user_id"))
            return CommandReply::fail("该昵称已被使用");
        // Changes are gathered here and written in one call at the end. A picture refused further
        // down therefore leaves the name and the other fields as they were. Fields the app did not
        // send are not added, so they are not overwritten.
        QVariantMap changes{{"user_name", *name}};
        if (in.contains("user_area"))
            changes.insert("area", *area);
        // The profile keeps the word, not the digit: "2" and "女" are both stored as "女", and every
        // other value as "男".
        if (in.contains("user_gender"))
            changes.insert("sex",
                           genderCode(in.value("user_gender").toString()) == QLatin1String("2") ? QStringLiteral("女")
                                                                                                : QStringLiteral("男"));
        if (in.contains("user_birthday"))
            changes.insert("birthday", in.value("user_birthday"));
        // Only a picture the user put in the store with the avatar token becomes their avatar:
        // anyone else's object, another host or another scheme would be served to others.
        if (in.contains("portrait_uri")) {
            const QString key = server.mediaKeyOf(in.value("portrait_uri").toString());
            if (key.isEmpty() || !server.isUploadOf(key, user.value("user_id").toString(), QStringLiteral("icon")))
                return CommandReply::fail(QStringLiteral("头像不存在，请重新上传"));
            // The store's key is kept, not the address the app sent.
            changes.insert("icon", key);
        }
        data.updateUser(user.value("user_id").toString(), changes);
        return CommandReply::ok(QVariantMap{{"user_name", *name}});
    });

    server.route("getclientversion", [&data](const QVariantMap&) {
        // Three outcomes: "none" replies without any version fields, "forced" sends the version
        // with force_update "true", and any other mode sends it with "false". The flag is a text,
        // not a truth value.
        const QString mode = data.clientUpdate();
        if (mode == QLatin1String("none"))
            return CommandReply::ok();
        QVariantMap version = data.clientVersion();
        version.insert("force_update", mode == QLatin1String("forced") ? "true" : "false");
        return CommandReply::ok(version);
    });

    server.route("getimagereplace", [&server](const QVariantMap&) {
        return CommandReply::ok(QVariantMap{{"splash_result",
                                             QVariantMap{{"image_uri_4", server.url("/media/splash-480.png")},
                                                         {"image_uri_5", server.url("/media/splash-568.png")},
                                                         {"image_uri_6", server.url("/media/splash-667.png")},
                                                         {"image_uri_6p", server.url("/media/splash-736.png")}}}});
    });

    server.route("feedback", [&server](const QVariantMap& env) {
        // The reply depends on the sign-in alone; nothing in "info" is read.
        if (userWithToken(server, token(env)).isEmpty())
            return CommandReply::fail(CommandReply::notSignedIn);
        return CommandReply::ok();
    });

    SampleImages::install(server);
}
