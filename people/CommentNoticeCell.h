#pragma once

#include "people/NoticeCell.h"

// A comment on the user's video, or a reply to the user's comment.
class CommentNoticeCell : public NoticeCell {
    Q_OBJECT
public:
    // The screen's width less this is the width the list measures the comment line at.
    static constexpr int textMargin = 130;

    explicit CommentNoticeCell(const QString& identifier = QStringLiteral("CommentNoticeCell"));
    void fill(const PushedNoticeModel& notice) override;
};
