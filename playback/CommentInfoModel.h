#pragma once

// The comment record lives with the other records now; the detail screen still looks for it here.
#include "core/model/CommentInfoModel.h"
