#pragma once

#include "core/model/ChannelModel.h"
#include "core/net/CommandFailure.h"

#include <QObject>
#include <optional>

// The home tab's channel list on the server.
class ChannelCommands {
public:
    // "gethomepagetoolbar": the server's channels in page order. The session token goes along
    // only when someone is signed in; there is no "info".
    static void homePageToolbar(QObject* context, std::function<void(QList<ChannelModel>)> done, FailureHandler failed);
    // "sethomepagetoolbar": the channels in their new order, "position_index" counting from "0"
    // in that order.
    static void setHomePageToolbar(const QList<ChannelModel>& channels, QObject* context, std::function<void()> done,
                                   FailureHandler failed);

    // The channels of "data"."toolbar_result"; nothing when that is no list.
    static std::optional<QList<ChannelModel>> channelsFrom(const QVariantMap& reply);
    // One element of "homepage_toolbar"; a field without a value goes as "".
    static QVariantMap toolbarElement(const ChannelModel& channel, int position);
};
