#pragma once

#include "core/model/ClientVersion.h"

// A newer version as "getclientversion" announces it, in the words the about screen shows.
struct ClientVersionOffer {
    QString message;  // the description, a line break after every "。"
    QString cancelTitle;  // "取消", or empty when the update is forced

    static ClientVersionOffer from(const ClientVersion& version);
};
