#pragma once

#include "core/model/UserInfoModel.h"
#include "core/ui/Look.h"
#include "platform/ui/TableViewCell.h"

#include <QLabel>

class LoadingButton;
class PersonFollowTableViewCellDelegate;

// The people row: avatar, star badge, name and a follow button that shows "已关注" for a user
// followed and "+关注" otherwise; the user's own row has no button. A tap asks the host only
// when the network is known to be there.
class PersonFollowTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    static constexpr int tagBase = 1000;

    explicit PersonFollowTableViewCell(const QString& identifier = {}, QWidget* parent = nullptr);

    // Shows the record in row `row`; the host sets itself as delegate afterwards.
    void setRecord(const UserInfoModel& record, int row);
    void setDelegate(PersonFollowTableViewCellDelegate* delegate) { delegate_ = delegate; }

    QLabel* homePageHeaderImageView() const { return avatar_; }
    QLabel* homePageSmallVimgView() const { return badge_; }
    QLabel* homePageNameLabel() const { return name_; }
    LoadingButton* homePageAttentionBtn() const { return button_; }
    QLabel* enterImgView() const { return arrow_; }

protected:
    // Whose row has no button.
    virtual bool isOwnRow(const UserInfoModel& record) const;
    virtual QColor followedTitleColor() const { return Look::darkGrey; }
    // Whether a tap first needs a known network.
    virtual bool checksNetwork() const { return true; }
    // Shows `name`, ending in "…" when it is longer than its room.
    void setName(const QString& name);
    void resizeEvent(QResizeEvent* event) override;

private:
    void followTapped();

    QLabel* avatar_;
    QLabel* badge_;
    QLabel* name_;
    QString nameText_;
    LoadingButton* button_;
    QLabel* arrow_;
    PersonFollowTableViewCellDelegate* delegate_ = nullptr;
};
