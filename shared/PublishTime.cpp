/*
 * Cuts the last two characters before asking SharedHelpers for the relative time.
 */
#include "shared/PublishTime.h"

#include "helpers/SharedHelpers.h"

QString PublishTime::relative(const QString& serverTime)
{
    if (serverTime.length() < 2)
        return {};
    return SharedHelpers::relative(serverTime.chopped(2));
}
