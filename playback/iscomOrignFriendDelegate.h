#pragma once

#include "people/PersonsetInfoModel.h"

#include <QList>
#include <memory>

// What the friend picker hands back when the viewer finishes.
class iscomOrignFriendDelegate {
public:
    virtual ~iscomOrignFriendDelegate() = default;
    // The ticked friends in the picker's order; possibly none.
    virtual void sendOrignFriendModel(const QList<std::shared_ptr<PersonsetInfoModel>>& friends) = 0;
};
