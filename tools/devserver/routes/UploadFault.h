#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// A broken object store for trying the app's failure paths: the upload route stores the file
// as usual, then answers with no body, without "hash" or with an empty "key". The fault may
// hit every upload or only the cover ("...vedioCoverImage") or only the clip ("...Movie").
struct UploadFault {
    enum class Kind { None, NoBody, NoHash, EmptyKey };
    enum class Target { Any, Cover, Video };

    Kind kind = Kind::None;
    Target target = Target::Any;

    // "none", "nobody", "nohash" or "emptykey", optionally followed by ":cover" or ":video".
    static std::optional<UploadFault> parse(const QString& text);
    static QString names();

    bool hits(const QString& key) const;
    // The body the route answers with instead of {"key", "hash"}; "" for no body.
    QByteArray body(const QString& key, const QString& hash) const;
};
