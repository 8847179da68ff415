#pragma once

#include <QVariantMap>
#include <optional>

// A newer version as "getclientversion" announces it, in the words the about screen shows.
struct ClientVersionOffer {
    QString message;      // the description, a line break after every "。"
    QString cancelTitle;  // "取消", or empty when the update is forced

    // Nothing when the reply's "data" is missing (no newer version). The status is the
    // caller's to check first.
    static std::optional<ClientVersionOffer> fromReply(const QVariantMap& reply);
};
