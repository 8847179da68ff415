#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

class DevServer;

// The notices what one user does sends to another: a follow, a like, a comment or a reply, a
// gift, a mention in a comment or a published video, an invitation in a published video (questions and answers send
// theirs with the paid road). Each goes to the account concerned, live through the messaging hub and kept for
// "getpushedmsg"; nobody is told of what they did themselves.
class ActionNotices {
public:
    static void followed(DevServer& server, const QString& actor, const QString& followed);
    static void liked(DevServer& server, const QString& actor, const QString& videoId);
    // `comment` as stored: its id, text, time, type and what it answers.
    // The users the comment mentions ("@name") are told of it as a mention.
    static void commented(DevServer& server, const QString& actor, const QString& videoId, const QVariantMap& comment,
                          const QString& repliedUserId, const QStringList& mentioned = {});
    static void gave(DevServer& server, const QString& actor, const QString& videoId, const QString& giftId);
    // The mentioned and invited users of a video just published.
    static void published(DevServer& server, const QString& actor, const QString& videoId, const QStringList& mentioned,
                          QStringList invited, const QString& topicId);

    // A question put to its star, and its answer told to its asker, as the stored question reads.
    static void asked(DevServer& server, const QString& questionId);
    static void answered(DevServer& server, const QString& questionId);

    // What the test endpoint and --notice send: a sample account does to `recipient`, now, what
    // the notice of `kind` tells of (follows, comments on their newest work, asks them...), and
    // the notice comes of that action. The "msg_id", or why this world has nothing to tell of
    // (the recipient takes no questions, has no work, asked nothing that was answered).
    struct Staged {
        QString msgId;
        QString refusal;
    };
    static Staged staged(DevServer& server, const QString& recipient, const QString& kind);

    // The video's fields a notice carries, with its uploader; nothing for an unknown video.
    static std::optional<QVariantMap> videoOf(DevServer& server, const QString& videoId);

    // "pmsgvipanswervip" for an asker who takes questions, else "pmsgvipansweruser".
    static QString answerKindFor(DevServer& server, const QString& asker);

private:
    static void tell(DevServer& server, const QString& actor, const QString& recipient, const QString& kind,
                     QVariantMap about);
    // Each user named once, however often the list names them.
    static void tellMentioned(DevServer& server, const QString& actor, QStringList mentioned, QVariantMap about);
};
