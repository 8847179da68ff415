#pragma once

#include "core/model/UserInfoModel.h"
#include "platform/ui/TableViewCell.h"

#include <QLabel>

// A friend in the picker: round avatar, name and, for a star, the small badge.
class InviteFriendCell : public TableViewCell {
    Q_OBJECT
public:
    explicit InviteFriendCell(const QString& identifier = {}, QWidget* parent = nullptr);

    virtual void setFriend(const UserInfoModel& record);

    QLabel* headImage() const { return head_; }
    QLabel* nameTitle() const { return name_; }
    QLabel* vipImage() const { return vip_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* head_;
    QLabel* name_;
    QLabel* vip_;
};
