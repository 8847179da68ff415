#pragma once

#include "people/NoticeCell.h"

// A comment on the user's video, or a reply to the user's comment.
class CommentNoticeCell : public NoticeCell {
    Q_OBJECT
public:
    explicit CommentNoticeCell(const QString& identifier = QStringLiteral("CommentNoticeCell"));
    void fill(const PushedNoticeModel& notice) override;
};
