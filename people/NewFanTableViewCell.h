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
    QString followedTitleColor() const override { return QStringLiteral("#8497a2"); }
    bool checksNetwork() const override { return false; }
};
