/*
 * Walks a reply from the top down and rebuilds it: lists item by item, maps through dressedMap,
 * and other values returned as they are. In a map the values are handled first, nested ones
 * included, and the fields of the people it names second. What personOf finds is kept in met_ for
 * the life of the object, so a person whose record changes later still shows as first met.
 */
#include "tools/devserver/routes/PeopleJoin.h"

#include <QJsonDocument>

namespace {
// How a record names a person: by the id key, with these name, kind and picture keys beside it.
struct PersonKeys {
    const char* id;
    const char* name;
    // Null here or in picture means that records with this id key have no such field, and
    // dressedMap skips it.
    const char* type;
    const char* picture;
};

// Rows apply in order. The sender_id and sender_user_id rows share their other keys, so in a
// record holding both, the later known person wins.
const PersonKeys personKeys[] = {
    {"user_id", "user_name", "user_type", "portrait_uri"},
    {"upload_user_id", "upload_user_name", "upload_user_type", "upload_user_portrait_uri"},
    {"sender_id", "sender_name", "sender_type", "sender_portrait_uri"},
    {"sender_user_id", "sender_name", "sender_type", "sender_portrait_uri"},
    {"comment_user_id", "comment_user_name", "comment_user_type", "comment_user_portrait_uri"},
    {"answer_user_id", "answer_user_name", "answer_user_type", "answer_portrait_uri"},
    {"question_user_id", "question_user_name", "question_user_type", "question_portrait_uri"},
    {"root_user_id", "root_user_name", "root_user_type", "root_user_portrait_uri"},
    {"activity_sponsor_id", "activity_sponsor_nickname", nullptr, "activity_sponsor_icon"},
    {"recever_id", "receiver_name", "receiver_type", nullptr},
    {"commented_use_id", "commented_user_name", nullptr, nullptr},
};

bool isAddressKey(const QString& key)
{
    return key.endsWith(QLatin1String("_uri")) || key.endsWith(QLatin1String("_icon"));
}
}

PeopleJoin::PeopleJoin(Lookup person, QString origin) : lookup_(std::move(person)), origin_(std::move(origin)) {}

std::optional<QVariantMap> PeopleJoin::personOf(const QString& userId)
{
    const auto it = met_.constFind(userId);
    if (it != met_.constEnd())
        return *it;
    // A person not found is remembered too, so an id is looked up at most once; an empty id never
    // reaches the lookup.
    return *met_.insert(userId, userId.isEmpty() ? std::nullopt : lookup_(userId));
}

QVariant PeopleJoin::dressed(const QVariant& tree)
{
    if (tree.typeId() == QMetaType::QVariantList) {
        QVariantList list = tree.toList();
        for (QVariant& item : list)
            item = dressed(item);
        return list;
    }
    if (tree.typeId() == QMetaType::QVariantMap)
        return dressedMap(tree.toMap());
    return tree;
}

QVariantMap PeopleJoin::dressedMap(QVariantMap map)
{
    for (auto it = map.begin(); it != map.end(); ++it) {
        const QString text = it.value().toString();
        if (it.value().typeId() == QMetaType::QString && isAddressKey(it.key()) && text.startsWith('/'))
            it.value() = origin_ + text;
        else if (it.key() == QLatin1String("msg_content") && it.value().typeId() == QMetaType::QString) {
            // A notice's payload is Base64 of JSON; a system notice's plain text stays as it is.
            const auto decoded =
                QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            // Text that is not Base64, or decodes to something other than a JSON object, fails the
            // check below and stays unchanged.
            const QJsonDocument notice = decoded ? QJsonDocument::fromJson(*decoded) : QJsonDocument();
            if (notice.isObject())
                it.value() = QString::fromLatin1(
                    QJsonDocument::fromVariant(dressed(notice.toVariant())).toJson(QJsonDocument::Compact).toBase64());
        } else {
            it.value() = dressed(it.value());
        }
    }
    // Runs after the loop over the values, so a picture put in here stays exactly as the lookup
    // gave it, without origin_ in front.
    for (const PersonKeys& keys : personKeys) {
        if (!map.contains(keys.id))
            continue;
        const auto person = personOf(map.value(keys.id).toString());
        // For an unknown person the record keeps the fields it came with.
        if (!person)
            continue;
        const bool named = map.contains(keys.name);
        if (named)
            map.insert(keys.name, person->value("user_name"));
        if (keys.type && map.contains(keys.type))
            map.insert(keys.type, person->value("user_type"));
        // The picture is the one field that may be added: a shown name is enough, while name and
        // type are only replaced where present.
        if (keys.picture && (named || map.contains(keys.picture)))
            map.insert(keys.picture, person->value("portrait_uri"));
        if (keys.id == QLatin1String("user_id")) {
            if (map.contains("nick_name"))
                map.insert("nick_name", person->value("user_name"));
            if (map.contains("answer_droit"))
                map.insert("answer_droit", person->value("answer_droit"));
        }
    }
    return map;
}
