/*
 * Builds the one shared state on the first call.
 */
#include "core/net/NetworkState.h"

NetworkState& NetworkState::shared()
{
    static NetworkState state;
    return state;
}
