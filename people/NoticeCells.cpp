/*
 * Fills the rows of the comment, system, mention, like and invitation lists. Each constructor
 * hands the base cell its identifier and layout once, and fill() then writes one notice into the
 * labels, so a reused row shows its new notice. Apart from the system row, which works from the
 * notice itself, the cells read notice.msgModel, which must be set before fill() is called. User
 * text placed inside a <body><help> string is escaped first, because the label would otherwise
 * read its characters as markup.
 */
#include "people/NoticeCells.h"

#include "core/session/Session.h"
#include "platform/ui/MarkupText.h"

#include <QDateTime>
#include <QTimeZone>

namespace {
// The limit is exclusive: a type of 10 gives false and 11 gives true.
bool isStar(const RecordValue& type)
{
    return type.integerValue() > 10;
}

// Builds the styled line from the kind of thing commented on. Type "2" gets the wording for a
// comment on a video, type "1" gives an empty line, and anything else, an empty type included,
// falls through to the wording for a reply.
QString commentLine(const PushedNoticeContentModel& p)
{
    const QString text = QStringLiteral("<body><help>%1</help></body>").arg(MarkupText::escape(p.comment_text.text()));
    if (p.commented_type.text() == QLatin1String("2"))
        return QStringLiteral("评论了你的视频: ") + text;
    if (p.commented_type.text() == QLatin1String("1"))
        return {};
    return QStringLiteral("回复了你的评论: ") + text;
}
}

CommentNoticeCell::CommentNoticeCell(const QString& identifier) : NoticeCell(identifier, {})
{
    setObjectName("CommentNoticeCell");
}

void CommentNoticeCell::fill(const PushedNoticeModel& notice)
{
    const PushedNoticeContentModel& p = *notice.msgModel;
    fillSender(p.comment_user_name.text(), p.comment_user_portrait_uri.text(), "touxiang80.svg",
               isStar(p.comment_user_type));
    setCover(p.root_cover_uri.text());
    setStyledText(commentLine(p), "#666666", 14);
    timeLabel()->setText(relativeTime(p.comment_time.text(), 2));
}

SystemNoticeCell::SystemNoticeCell(const QString& identifier)
    : NoticeCell(identifier, {QStringLiteral("logoImage"), QStringLiteral("contentLabel"), QString(), 0})
{
    setObjectName("SystemNoticeCell");
    // Plain text keeps any tags in a system message visible as typed instead of being rendered.
    textLabel()->setTextFormat(Qt::PlainText);
    nameLabel()->hide();
}

// Text that is not a whole number gives an empty string, so the row then shows no time.
QString SystemNoticeCell::sendTimeText(const QString& sendMillis)
{
    bool number = false;
    const qint64 millis = sendMillis.toLongLong(&number);
    if (!number)
        return {};
    // The integer division drops the milliseconds, and the fixed offset of 8 * 3600 seconds makes
    // the result independent of the device's time zone. For example, "1500" becomes 1000 ms, which
    // is written as "1970-01-01 08:00:01" before relativeTime() reads it.
    const QDateTime sent = QDateTime::fromMSecsSinceEpoch(millis / 1000 * 1000, QTimeZone(8 * 3600));
    return relativeTime(sent.toString("yyyy-MM-dd HH:mm:ss"), 0);
}

void SystemNoticeCell::fill(const PushedNoticeModel& notice)
{
    timeLabel()->setText(sendTimeText(notice.send_time.text()));
    textLabel()->setText(notice.msg_content.text().isEmpty() ? QStringLiteral("一言不合，就发空字段给我")
                                                             : notice.messageText);
}

MentionNoticeCell::MentionNoticeCell(const QString& identifier)
    : NoticeCell(identifier,
                 {QStringLiteral("iconImage"), QStringLiteral("dowllLabel"), QStringLiteral("videoImage"), 5})
{
    setObjectName("MentionNoticeCell");
}

void MentionNoticeCell::fill(const PushedNoticeModel& notice)
{
    const PushedNoticeContentModel& p = *notice.msgModel;
    fillSender(p.sender_name.text(), p.sender_portrait_uri.text(), "touxiang80.svg", false);
    // The name shown is that of the signed-in user, not of the sender, and is read from the
    // session each time the row is filled.
    const QString me = MarkupText::escape(Session::instance().displayProfile().userName.text());
    setStyledText(QStringLiteral("<body><help>@%1</help></body>").arg(me), "#00a0e9", 12);
    timeLabel()->setText(relativeTime(p.send_atme_time.text(), 4));
}

LikeNoticeCell::LikeNoticeCell(const QString& identifier) : NoticeCell(identifier, {})
{
    setObjectName("LikeNoticeCell");
}

void LikeNoticeCell::fill(const PushedNoticeModel& notice)
{
    const PushedNoticeContentModel& p = *notice.msgModel;
    fillSender(p.sender_name.text(), p.sender_portrait_uri.text(), "touxiang80.svg", isStar(p.sender_type));
    setCover(p.video_cover_uri.text());
    textLabel()->setText(QStringLiteral("赞了你的视频"));
    timeLabel()->setText(relativeTime(p.praise_time.text(), 4));
}

InvitationNoticeCell::InvitationNoticeCell(const QString& identifier)
    : NoticeCell(identifier, {QStringLiteral("iconImage"), QStringLiteral("welcomeLabel"), QString(), 0})
{
    setObjectName("InvitationNoticeCell");
}

void InvitationNoticeCell::fill(const PushedNoticeModel& notice)
{
    const PushedNoticeContentModel& p = *notice.msgModel;
    fillSender(p.sender_name.text(), p.sender_portrait_uri.text(), "avatar_default", isStar(p.sender_type));
    // Only the topic name is escaped; the wording and tags around it are fixed and must stay
    // markup.
    const QString topic = MarkupText::escape(p.activity_name.text());
    setStyledText(QStringLiteral("邀你参加 <body><help>“%1”</help></body>  专题").arg(topic), "#00a0e9", 12);
    timeLabel()->setText(relativeTime(p.send_invitation_time.text(), 4));
}
