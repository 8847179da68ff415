#pragma once

#include "people/NoticeCell.h"

// Someone invited the user to a topic.
class InvitationNoticeCell : public NoticeCell {
    Q_OBJECT
public:
    explicit InvitationNoticeCell(const QString& identifier = QStringLiteral("invated"));
    void fill(const PushedNoticeModel& notice) override;
};
