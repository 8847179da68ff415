#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>

// What a command's caller hands in for its answer: the decoded reply, or why there is none.
using ReplyHandler = std::function<void(QVariantMap reply)>;
using ErrorHandler = std::function<void(const QString& error)>;
