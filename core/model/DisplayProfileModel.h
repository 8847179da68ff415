#pragma once

#include "core/model/ArchivableRecord.h"

// The signed-in user's name and picture as the screens show them.
class DisplayProfileModel : public ArchivableRecord {
public:
#define LOGIN_WECHAT_FIELDS(F) F(iconStr) F(userName) F(userID) F(tokenStr) F(sexStr) F(addressStr) F(dateStr)
    LUMEKO_RECORD_FIELDS(LOGIN_WECHAT_FIELDS)
#undef LOGIN_WECHAT_FIELDS
};
