#pragma once

#include "people/NoticeCell.h"

// Someone mentioned the user in a video.
class MentionNoticeCell : public NoticeCell {
    Q_OBJECT
public:
    explicit MentionNoticeCell(const QString& identifier = QStringLiteral("comme"));
    void fill(const PushedNoticeModel& notice) override;
};
