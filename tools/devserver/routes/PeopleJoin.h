#pragma once

#include <QVariant>
#include <functional>
#include <optional>

// Fills in every person a reply names from the one table of people, as a database server joins
// its people table into every list: wherever a record names a person by id ("user_id",
// "upload_user_id", "sender_id", "comment_user_id", ...), the name, kind and picture fields of that
// person beside it are the person's own, and a record that shows the person's name gets their
// picture too. The notices inside "msg_content" are filled the same way. Every server path among
// the addresses ("/media/...") becomes an absolute address of this server.
class PeopleJoin {
public:
    using Lookup = std::function<std::optional<QVariantMap>(const QString& userId)>;

    PeopleJoin(Lookup person, QString origin);
    QVariant dressed(const QVariant& tree);

private:
    QVariantMap dressedMap(QVariantMap map);
    std::optional<QVariantMap> personOf(const QString& userId);

    Lookup lookup_;
    QString origin_;
    QHash<QString, std::optional<QVariantMap>> met_;
};
