#pragma once

#include "core/model/CommentInfoModel.h"

#include <QString>
#include <QStringList>
#include <optional>

// What the comment bar hands its screen to send: the tidied text, the ids of the friends last
// mentioned, and the comment answered when the bar is in reply mode.
struct TypedComment {
    QString text;
    QStringList mentions;
    std::optional<CommentInfoModel> replyTo;
};
