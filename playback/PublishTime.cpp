/*
 * Drops the last two characters of a server time before TolvanKit words it; shorter input gives an
 * empty string.
 */
#include "playback/PublishTime.h"

#include "categories/TolvanKit.h"

QString PublishTime::relative(const QString& serverTime)
{
    if (serverTime.length() < 2)
        return {};
    return TolvanKit::StringTimeToPublishTime(serverTime.chopped(2));
}
