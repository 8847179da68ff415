#pragma once

class QPushButton;

// The host of a people row: its follow button was tapped (the button's tag is the row + 1000).
class PersonFollowTableViewCellDelegate {
public:
    virtual ~PersonFollowTableViewCellDelegate() = default;
    virtual void followButtonTapped(QPushButton* button) = 0;
};
