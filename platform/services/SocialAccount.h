#pragma once

#include <QString>
#include <QVariant>

// A WeChat, QQ or Weibo account as the social client hands it over after a login. The user id
// is whatever the other app answered: normally text, but it may be missing or of another kind,
// and callers must check before they use it.
struct SocialAccount {
    QString iconurl;
    QString name;
    QVariant uid;
    QString accessToken;
    QString unionId;
    QString openId;

    // True when the user id is present and is text.
    bool hasTextUid() const { return uid.typeId() == QMetaType::QString && !uid.toString().isEmpty(); }
};
