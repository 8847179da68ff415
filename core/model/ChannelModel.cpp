/*
 * Turns a list of maps into channel records in the same order, and tells by toolbar_command which
 * channels are fixed.
 */
#include "core/model/ChannelModel.h"

const QString ChannelModel::recommendCommand = QStringLiteral("recommend");
const QString ChannelModel::hotCommand = QStringLiteral("homepagehot");
const QString ChannelModel::followingCommand = QStringLiteral("homepageattention");

bool ChannelModel::isFixed() const
{
    return toolbar_command == recommendCommand || toolbar_command == hotCommand;
}

QList<ChannelModel> ChannelModel::listFrom(const QVariantList& maps)
{
    QList<ChannelModel> channels;
    for (const QVariant& item : maps) {
        // Without this test, an entry that is plain text would convert to an empty map and add a
        // channel with no values.
        if (item.typeId() != QMetaType::QVariantMap)
            continue;
        ChannelModel channel;
        channel.setValuesForKeysWithDictionary(item.toMap());
        channels.append(channel);
    }
    return channels;
}
