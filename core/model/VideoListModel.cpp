/*
 * Fills feed items from server replies, and saves and restores what lies outside their keyed
 * fields: the invitation pairs and the measured height. invitationsIn() reads the pairs both for a
 * feed item, through takeInvitations(), and for a video's description, and tells an absent list
 * from an empty one. What encodeOtherFields() writes, restoreOtherFields() reads back by the same
 * keys.
 */
#include "core/model/VideoListModel.h"

#include "platform/foundation/Archive.h"

namespace {
const QString inviteResultKey = QStringLiteral("invite_result");
const QString senAndReArrayKey = QStringLiteral("senAndReArray");
// This spelling is the stored key, not the field's name; with another one, archives already
// written would restore a height of 0.
const QString cellHeightKey = QStringLiteral("cellHegih");

// Only maps make pairs; anything else a list holds is skipped.
template <class Each> void forEachMap(const QVariant& list, Each each)
{
    for (const QVariant& item : list.toList())
        if (item.typeId() == QMetaType::QVariantMap)
            each(item.toMap());
}

QList<TopicInvitationModel> pairsFrom(const QVariant& list, void (ArchivableRecord::*fill)(const QVariantMap&))
{
    QList<TopicInvitationModel> pairs;
    forEachMap(list, [&](const QVariantMap& map) {
        TopicInvitationModel pair;
        (pair.*fill)(map);
        pairs.append(pair);
    });
    return pairs;
}
}

VideoListModel::Kind VideoListModel::kind() const
{
    const QString type = element_type.text();
    if (type == QLatin1String("1"))
        return Kind::Video;
    if (type == QLatin1String("2"))
        return Kind::SpecialTopic;
    return Kind::Question;
}

QString VideoListModel::playAddress() const
{
    const QString hls = hls_uri.text();
    return hls.contains(QLatin1String("http")) ? hls : video_uri.text();
}

void VideoListModel::takeInvitations(const QVariantMap& map)
{
    if (auto pairs = invitationsIn(map))
        senAndReArray = std::move(*pairs);
}

std::optional<QList<TopicInvitationModel>> VideoListModel::invitationsIn(const QVariantMap& map)
{
    const auto it = map.constFind(inviteResultKey);
    // The test is for the key alone: a list without maps still comes back as an empty list, which
    // replaces the old pairs.
    if (it == map.constEnd())
        return std::nullopt;
    return pairsFrom(*it, &ArchivableRecord::setValuesForKeysWithDictionary);
}

QList<std::shared_ptr<VideoListModel>> VideoListModel::pageItems(const QVariantMap& reply)
{
    QList<std::shared_ptr<VideoListModel>> items;
    const QVariantList page = reply.value("data").toMap().value("page_result").toList();
    items.reserve(page.size());
    forEachMap(page, [&](const QVariantMap& map) {
        auto item = std::make_shared<VideoListModel>();
        item->setValuesForKeysWithDictionary(map);
        items.append(std::move(item));
    });
    return items;
}

void VideoListModel::encodeOtherFields(QVariantMap& archive) const
{
    QVariantList pairs;
    for (const TopicInvitationModel& pair : senAndReArray)
        pairs.append(pair.encodeWithCoder());
    archive.insert(senAndReArrayKey, pairs);
    archive.insert(cellHeightKey, double(cellHeight));
}

void VideoListModel::restoreOtherFields(const QVariantMap& archive)
{
    // An archive without this key leaves the list empty, so pairs held before the restore do not
    // survive it.
    senAndReArray = pairsFrom(archive.value(senAndReArrayKey), &ArchivableRecord::initWithCoder);
    const QVariant height = archive.value(cellHeightKey);
    // Only these two types are taken, so a missing height gives 0 and so does one held as text.
    const bool number = height.typeId() == QMetaType::Double || height.typeId() == QMetaType::LongLong;
    cellHeight = number ? height.toFloat() : 0;
}
