/*
 * Builds the one badge object on first use, for every caller.
 */
#include "platform/services/ApplicationIconBadge.h"

ApplicationIconBadge& ApplicationIconBadge::shared()
{
    static ApplicationIconBadge badge;
    return badge;
}
