#pragma once

#include "people/PersonFollowTableViewCell.h"

// A suggested user: avatar, large star badge, nickname and a follow-only button, open ("+关注")
// exactly when the state is "false" and shut ("已关注") otherwise.
class SuggestedPersonCell : public PersonFollowTableViewCell {
    Q_OBJECT
public:
    explicit SuggestedPersonCell(const QString& identifier = {}, QWidget* parent = nullptr);

    // Shows the suggestion over what setRecord() showed.
    void setSuggestion(const UserInfoModel& record);

protected:
    bool isOwnRow(const UserInfoModel& record) const override;
};
