#pragma once

#include "people/NoticeCell.h"

// Someone liked the user's video.
class LikeNoticeCell : public NoticeCell {
    Q_OBJECT
public:
    explicit LikeNoticeCell(const QString& identifier = QStringLiteral("CommentTableViewCell"));
    void fill(const PushedNoticeModel& notice) override;
};
