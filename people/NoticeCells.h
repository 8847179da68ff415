#pragma once

#include "people/NoticeCell.h"

// The row of each notice list.

// A comment on the user's video, or a reply to the user's comment.
class CommentNoticeCell : public NoticeCell {
    Q_OBJECT
public:
    explicit CommentNoticeCell(const QString& identifier = QStringLiteral("CommentNoticeCell"));
    void fill(const PushedNoticeModel& notice) override;
};

// A system message: the text, and its time from the send time.
class SystemNoticeCell : public NoticeCell {
    Q_OBJECT
public:
    explicit SystemNoticeCell(const QString& identifier = QStringLiteral("system"));
    void fill(const PushedNoticeModel& notice) override;
    // The send time (milliseconds) written as a UTC+8 server time, then made relative.
    static QString sendTimeText(const QString& sendMillis);
};

// Someone mentioned the user in a video.
class MentionNoticeCell : public NoticeCell {
    Q_OBJECT
public:
    explicit MentionNoticeCell(const QString& identifier = QStringLiteral("comme"));
    void fill(const PushedNoticeModel& notice) override;
};

// Someone liked the user's video.
class LikeNoticeCell : public NoticeCell {
    Q_OBJECT
public:
    explicit LikeNoticeCell(const QString& identifier = QStringLiteral("CommentTableViewCell"));
    void fill(const PushedNoticeModel& notice) override;
};

// Someone invited the user to a topic.
class InvitationNoticeCell : public NoticeCell {
    Q_OBJECT
public:
    explicit InvitationNoticeCell(const QString& identifier = QStringLiteral("invated"));
    void fill(const PushedNoticeModel& notice) override;
};
