#pragma once

#include <QStringList>

// The notice kinds: the sender ids of the private messages that carry server notices.
class NoticeKinds {
public:
    static const QString system;
    static const QString attention;
    static const QString comment;
    static const QString atMe;
    static const QString praiseVideo;
    static const QString invitation;
    static const QString gift;
    static const QString vipReceiveQuestion;
    static const QString vipAnswerVip;
    static const QString vipAnswerUser;
    static const QString videoKind;

    // All eleven.
    static const QStringList& all();
    // The six that make up the message centre's total, in the order their counts are listed.
    static const QStringList& sixCounted();
    static bool isNoticeKind(const QString& senderId) { return all().contains(senderId); }
};
