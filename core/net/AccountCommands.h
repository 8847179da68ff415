#pragma once

#include "core/model/SessionModel.h"
#include "core/net/CommandFailure.h"

#include <QObject>

// The form registration and password reset send: a "+86" phone number, the password digest
// and the SMS code.
struct PhoneCodeForm {
    QString phone;
    QString passwordDigest;
    QString verifyNumber;
};

// A login through a social account: "login_type" and "login_name_id", and for WeChat its open
// and union ids as well.
struct SocialLogin {
    QString loginType;
    QString loginNameId;
    bool weixin = false;
    QString weixinOpenId;
    QString weixinUnionId;
};

// What a social login hands back: the new session record, and whether the server knew the
// account already (its reply names "loginex" in "base"; a new account has a profile to fill).
struct SocialSignIn {
    SessionModel session;
    bool existingAccount = false;
};

// A profile save: the picture address and the texts as the user chose them; the area, the
// birthday and the gender go only when there is one.
struct UserInfoChange {
    // The server's "user_gender" "1" and "2"; an unset gender is not sent.
    enum class Gender { Unset, Man, Woman };

    QString portrait;
    QString name;
    QString area;
    QString birthday;
    Gender gender = Gender::Unset;
};

// Signing in and the account itself. The sign-in replies carry the new session record in
// "data"; none of these commands but the profile save carries a token.
class AccountCommands {
public:
    using SignedIn = std::function<void(const SessionModel& session)>;

    static void login(const QString& phone, const QString& passwordDigest, QObject* context, SignedIn done,
                      FailureHandler failed);
    static void loginWithSocialAccount(const SocialLogin& login, QObject* context,
                                       std::function<void(const SocialSignIn&)> done, FailureHandler failed);
    // "smscode": the server texts a code to the phone.
    static void requestSmsCode(const QString& phone, QObject* context, std::function<void()> done,
                               FailureHandler failed);
    static void registerAccount(const PhoneCodeForm& form, QObject* context, SignedIn done, FailureHandler failed);
    static void resetPassword(const PhoneCodeForm& form, QObject* context, SignedIn done, FailureHandler failed);
    // "setuserinfo"; `done` gets the name the server saved ("" when it sent none).
    static void setUserInfo(const UserInfoChange& change, QObject* context,
                            std::function<void(const QString& savedName)> done, FailureHandler failed);

    static SessionModel parseSession(const QVariantMap& reply);
    static SocialSignIn parseSocialSignIn(const QVariantMap& reply);
    static QString parseSavedName(const QVariantMap& reply);
};
