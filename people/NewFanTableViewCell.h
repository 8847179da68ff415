#pragma once

#include "people/PersonFollowTableViewCell.h"

// The row of the new-fans list: the people row, but the own row is found by the display name,
// a followed title is slate, and a tap goes to the host without a network check.
class NewFanTableViewCell : public PersonFollowTableViewCell {
    Q_OBJECT
public:
    using PersonFollowTableViewCell::PersonFollowTableViewCell;

protected:
    bool isOwnRow(const UserInfoModel& record) const override;
    QColor followedTitleColor() const override { return Look::slate; }
    bool checksNetwork() const override { return false; }
};
