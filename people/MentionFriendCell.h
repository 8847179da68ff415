#pragma once

#include "people/InviteFriendCell.h"

class QPushButton;

// A friend in the picker's mention mode: the invitation row with a mark that shows whether the
// friend is chosen. The row takes the tap; the mark only shows.
class MentionFriendCell : public InviteFriendCell {
    Q_OBJECT
public:
    explicit MentionFriendCell(const QString& identifier = {}, QWidget* parent = nullptr);

    void setChosen(bool chosen);
    bool isChosen() const { return chosen_; }
    QPushButton* selectBtn() const { return select_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* select_;
    bool chosen_ = false;
};
