#include "tools/devserver/routes/HomeTabCommands.h"
#include "tools/devserver/routes/CommandReply.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/routes/PageQuery.h"
#include "tools/devserver/world/SampleFeedContent.h"

#include <QSet>
#include <algorithm>
#include <httplib.h>
#include <optional>
#include <variant>

namespace {
const QString noTopic = QStringLiteral("专题不存在");
const QString partialList = QStringLiteral("频道列表不完整");

// A channel list as the app sends it: one map per channel with a title, a command, a kind tag
// and its position counting from "0".
bool isChannelList(const QVariant& value)
{
    if (value.typeId() != QMetaType::QVariantList || value.toList().isEmpty())
        return false;
    const QVariantList list = value.toList();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QVariantMap channel = list[i].toMap();
        if (list[i].typeId() != QMetaType::QVariantMap || channel.value("toolbar_title").toString().isEmpty()
            || !channel.contains("toolbar_command") || !channel.contains("kind_tag")
            || channel.value("position_index").toString() != QString::number(i))
            return false;
    }
    return true;
}

// The channel the server offers that `channel` names by its command, kind tag and title: a list
// with a made-up command would leave the user's home tab with a page that loads nothing, and a
// title other than the server's would label the page wrongly.
std::optional<QVariantMap> offeredChannel(const QVariant& channel, const QVariantList& offered)
{
    const QVariantMap sent = channel.toMap();
    for (const QVariant& known : offered) {
        const QVariantMap map = known.toMap();
        if (map.value("toolbar_command") == sent.value("toolbar_command")
            && map.value("kind_tag") == sent.value("kind_tag")
            && map.value("toolbar_title") == sent.value("toolbar_title"))
            return map;
    }
    return std::nullopt;
}

QString channelKey(const QVariant& channel)
{
    return channel.toMap().value("toolbar_command").toString() + '/' + channel.toMap().value("kind_tag").toString();
}

// The fixed channels, in the places the channel editor keeps them: the home tab opens on them by
// their titles.
const QStringList fixedCommands{QStringLiteral("recommend"), QStringLiteral("homepagehot")};

// The list the server keeps for the user: its own records of the channels sent, in the order
// sent; or why the list is refused.
std::variant<QVariantList, QString> orderedChannels(const QVariantList& list, const QVariantList& offered)
{
    QVariantList kept;
    QSet<QString> seen;
    for (const QVariant& channel : list) {
        auto known = offeredChannel(channel, offered);
        if (!known)
            return QStringLiteral("频道不存在");
        if (seen.contains(channelKey(channel)))
            return partialList;
        seen.insert(channelKey(channel));
        known->insert("position_index", QString::number(kept.size()));
        kept.append(*known);
    }
    for (qsizetype i = 0; i < fixedCommands.size(); ++i) {
        const auto at = std::find_if(kept.cbegin(), kept.cend(), [&](const QVariant& channel) {
            return channel.toMap().value("toolbar_command") == fixedCommands[i];
        });
        if (at == kept.cend())
            return partialList;
        if (at - kept.cbegin() != i)
            return QStringLiteral("推荐和热门频道不能移动");
    }
    return kept;
}
}

void HomeTabCommands::install(DevServer& server)
{
    SampleCatalogue& catalogue = server.data().catalogue();
    auto viewerId = [&server](const QVariantMap& envelope) {
        const auto user = server.userOf(envelope);
        return user ? user->value("user_id").toString() : QString();
    };
    auto absolute = [&server](const QVariant& tree) { return SampleFeedContent::absolute(tree, server.host()); };

    server.get(R"(/catalogue/([\w-]+)\.png)", [](const httplib::Request& req, httplib::Response& res) {
        const QByteArray png = SampleFeedContent::picture(QString::fromStdString(req.matches[1]));
        res.set_content(png.toStdString(), "image/png");
    });

    server.route("gethomepagetoolbar", [&catalogue, viewerId, absolute](const QVariantMap& env) {
        const QString user = viewerId(env);
        // A guest gets the default channels; a token that names no one is refused.
        if (user.isEmpty() && !env.value("base").toMap().value("lumeko_token").toString().isEmpty())
            return CommandReply::fail(CommandReply::notSignedIn);
        const QVariantList channels = user.isEmpty() ? catalogue.defaultChannels() : catalogue.channelsOf(user);
        return CommandReply::ok(QVariantMap{{"toolbar_result", absolute(channels)}});
    });

    server.route("sethomepagetoolbar", [&catalogue, viewerId](const QVariantMap& env) {
        const QString user = viewerId(env);
        if (user.isEmpty())
            return CommandReply::fail(CommandReply::notSignedIn);
        const QVariant list = DevServer::infoOf(env).value("homepage_toolbar");
        if (!isChannelList(list))
            return CommandReply::fail(CommandReply::badParameters);
        const auto kept = orderedChannels(list.toList(), catalogue.defaultChannels());
        if (const auto* refusal = std::get_if<QString>(&kept))
            return CommandReply::fail(*refusal);
        catalogue.setChannelsOf(user, std::get<QVariantList>(kept));
        return CommandReply::ok();
    });

    server.route("homepagehot", [&catalogue, viewerId, absolute](const QVariantMap& env) {
        const auto page = PageQuery::from(DevServer::infoOf(env));
        if (!page)
            return CommandReply::fail(CommandReply::badParameters);
        return CommandReply::ok(QVariantMap{{"page_result", absolute(page->of(catalogue.hotItems(viewerId(env))))}});
    });

    server.route("getactivitydetail", [&catalogue, viewerId, absolute](const QVariantMap& env) {
        const QVariantMap in = DevServer::infoOf(env);
        const auto topic = catalogue.topic(in.value("activity_id").toString());
        if (!topic)
            return CommandReply::fail(noTopic, QStringLiteral("-1"));
        const auto page = PageQuery::from(in);
        if (!page)
            return CommandReply::fail(CommandReply::badParameters);
        QVariantMap data = *topic;
        data.insert("page_result", page->of(catalogue.topicVideos(in.value("activity_id").toString(), viewerId(env))));
        return CommandReply::ok(absolute(data).toMap());
    });
}
