/*
 * Keeps the channel list in the user defaults, each channel encoded as an archive of its own.
 * store() and stored() are inverse steps that preserve the order, and initial() picks between the
 * stored and the built-in list by asking hasStored().
 */
#include "feeds/ChannelList.h"

#include "platform/foundation/Archive.h"
#include "platform/foundation/UserDefaults.h"

const QString ChannelList::defaultsKey = QStringLiteral("homePageClassification");

bool ChannelList::hasStored()
{
    // A missing key and a stored empty list both read as an empty array, so after storing no
    // channels initial() goes back to the built-in titles.
    return !UserDefaults::shared().objectForKey(defaultsKey).toList().isEmpty();
}

QList<ChannelModel> ChannelList::stored()
{
    QList<ChannelModel> channels;
    for (const QVariant& element : UserDefaults::shared().objectForKey(defaultsKey).toList()) {
        const std::optional<QVariant> archive = Archive::decode(element.toByteArray());
        // initWithCoder() needs a map, and toMap() on another type would yield an empty one and so
        // a channel without data.
        if (!archive || archive->typeId() != QMetaType::QVariantMap)
            continue;
        ChannelModel channel;
        channel.initWithCoder(archive->toMap());
        channels.append(channel);
    }
    return channels;
}

void ChannelList::store(const QList<ChannelModel>& channels)
{
    QVariantList elements;
    for (const ChannelModel& channel : channels)
        elements.append(Archive::encode(channel.encodeWithCoder()));
    UserDefaults::shared().setObject(defaultsKey, elements);
    UserDefaults::shared().synchronize();
}

QList<ChannelModel> ChannelList::builtIn()
{
    QList<ChannelModel> channels;
    for (const char* title : {"推荐", "热门", "足球", "篮球", "极限", "关注", "美女", "其他"}) {
        ChannelModel channel;
        channel.toolbar_title = QString::fromUtf8(title);
        channels.append(channel);
    }
    return channels;
}

QList<ChannelModel> ChannelList::initial()
{
    return hasStored() ? stored() : builtIn();
}
