/*
 * Recognises the signed-in user's own row by comparing names, not ids.
 */
#include "people/NewFanTableViewCell.h"

#include "core/session/Session.h"

bool NewFanTableViewCell::isOwnRow(const UserInfoModel& record) const
{
    return record.user_name.text() == Session::shared().displayProfile().userName.text();
}
