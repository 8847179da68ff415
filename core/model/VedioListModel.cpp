/*
 * Builds feed items from a server reply and carries their invitation pairs and measured height
 * through an archive. The same pair loop serves both sources: takeInvitations() fills pairs from
 * server keys, restoreOtherFields() from the maps encodeOtherFields() wrote. The two archive
 * methods therefore have to agree on keys and types.
 */
#include "core/model/VedioListModel.h"

#include "core/net/ServerReply.h"
#include "platform/foundation/Archive.h"

namespace {
const QString inviteResultKey = QStringLiteral("invite_result");
const QString senAndReArrayKey = QStringLiteral("senAndReArray");
const QString cellHegihKey = QStringLiteral("cellHegih");

// Only maps make pairs; anything else a list holds is skipped.
template<class Each>
void forEachMap(const QVariant& list, Each each)
{
    for (const QVariant& item : list.toList())
        if (item.typeId() == QMetaType::QVariantMap)
            each(item.toMap());
}

// The member pointer picks how each map is read: setValuesForKeysWithDictionary for a reply,
// initWithCoder for an archive.
QList<SendAndReciveModel> pairsFrom(const QVariant& list, void (CustomCoding::*fill)(const QVariantMap&))
{
    QList<SendAndReciveModel> pairs;
    forEachMap(list, [&](const QVariantMap& map) {
        SendAndReciveModel pair;
        (pair.*fill)(map);
        pairs.append(pair);
    });
    return pairs;
}
}

VedioListModel::Kind VedioListModel::kind() const
{
    const QString type = element_type.text();
    if (type == QLatin1String("1"))
        return Kind::Video;
    if (type == QLatin1String("2"))
        return Kind::SpecialTopic;
    // A missing type ends here as well.
    return Kind::Question;
}

QString VedioListModel::playAddress() const
{
    const QString hls = hls_uri.text();
    // An empty address or a text such as "null" holds no "http" and falls back to the file.
    return hls.contains(QLatin1String("http")) ? hls : video_uri.text();
}

void VedioListModel::takeInvitations(const QVariantMap& map)
{
    const auto it = map.constFind(inviteResultKey);
    if (it == map.constEnd())
        return;
    // A key that is present but holds no maps clears the pairs.
    senAndReArray = pairsFrom(*it, &CustomCoding::setValuesForKeysWithDictionary);
}

QList<std::shared_ptr<VedioListModel>> VedioListModel::pageItems(const QVariantMap& reply)
{
    QList<std::shared_ptr<VedioListModel>> items;
    const QVariantList page = ServerReply::data(reply).value("page_result").toList();
    items.reserve(page.size());
    forEachMap(page, [&](const QVariantMap& map) {
        auto item = std::make_shared<VedioListModel>();
        item->setValuesForKeysWithDictionary(map);
        items.append(std::move(item));
    });
    return items;
}

void VedioListModel::encodeOtherFields(QVariantMap& archive) const
{
    QVariantList pairs;
    for (const SendAndReciveModel& pair : senAndReArray)
        pairs.append(pair.encodeWithCoder());
    archive.insert(senAndReArrayKey, pairs);
    archive.insert(cellHegihKey, double(cellHegih));
}

void VedioListModel::restoreOtherFields(const QVariantMap& archive)
{
    senAndReArray = pairsFrom(archive.value(senAndReArrayKey), &CustomCoding::initWithCoder);
    const QVariant height = archive.value(cellHegihKey);
    // Any other type gives 0, even a text such as "44" that toFloat() could convert.
    const bool number = height.typeId() == QMetaType::Double || height.typeId() == QMetaType::LongLong;
    cellHegih = number ? height.toFloat() : 0;
}
