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
    // The same, and into the notices a reply lists: the JSON object a "msg_content" carries is
    // walked too, and the plain text of a system notice is handed to `change` under the key
    // "msg_content" (each encoded again as it came).
    static QVariant changedWithNotices(const QVariant& value, const Change& change);
};
