#pragma once

#include "core/model/UserInfoModel.h"

#include <QList>
#include <memory>

// What the friend picker hands back when the viewer finishes.
class FriendPickerViewControllerDelegate {
public:
    virtual ~FriendPickerViewControllerDelegate() = default;
    // The ticked friends in the picker's order; possibly none.
    virtual void friendsChosen(const QList<std::shared_ptr<UserInfoModel>>& friends) = 0;
};
