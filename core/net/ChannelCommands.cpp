/*
 * Reads the home page's channel list from the server and writes it back. Reading goes through
 * channelsFrom on the worker pool; writing maps each channel through toolbarElement and expects no
 * record in return.
 */
#include "core/net/ChannelCommands.h"

#include "core/net/CommandCall.h"
#include "core/net/Envelope.h"
#include "core/net/ServerReply.h"

void ChannelCommands::homePageToolbar(QObject* context, std::function<void(QList<ChannelModel>)> done,
                                      FailureHandler failed)
{
    const auto token = Envelope::sessionToken().isEmpty() ? Envelope::Token::None : Envelope::Token::Session;
    CommandCall::sendReading<QList<ChannelModel>>(Envelope::make(QStringLiteral("gethomepagetoolbar"), token),
                                                  channelsFrom, context, std::move(done), std::move(failed));
}

void ChannelCommands::setHomePageToolbar(const QList<ChannelModel>& channels, QObject* context,
                                         std::function<void()> done, FailureHandler failed)
{
    QVariantList elements;
    for (int i = 0; i < channels.size(); ++i)
        elements.append(toolbarElement(channels[i], i));
    CommandCall::send(Envelope::make(QStringLiteral("sethomepagetoolbar"), {{"homepage_toolbar", elements}}), context,
                      std::move(done), std::move(failed));
}

std::optional<QList<ChannelModel>> ChannelCommands::channelsFrom(const QVariantMap& reply)
{
    const QVariant list = ServerReply::data(reply).value("toolbar_result");
    // The type is tested because toList() would make a missing value an empty list; returning
    // nothing sends the caller to `failed` instead of showing a page without channels.
    if (list.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    return ChannelModel::listFrom(list.toList());
}

QVariantMap ChannelCommands::toolbarElement(const ChannelModel& channel, int position)
{
    // The position comes from the caller's loop, not from the channel, and goes as text: the third
    // channel is sent with "2".
    return {{"position_index", QString::number(position)},
            {"toolbar_title", channel.toolbar_title.text()},
            {"toolbar_command", channel.toolbar_command.text()},
            {"kind_tag", channel.kind_tag.text()},
            {"icon_uri", channel.icon_uri.text()},
            {"icon_state", channel.icon_state.text()}};
}
