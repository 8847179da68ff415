#pragma once

#include <QString>
#include <QVariant>
#include <functional>

// Walks a reply through its maps and lists and puts in place of every text what `change` makes of
// it, given the key it stands under (empty inside a list).
class ReplyWalk {
public:
    using Change = std::function<QVariant(const QString& key, const QString& text)>;
    static QVariant changed(const QVariant& value, const Change& change, const QString& key = {});
};
