/*
 * Serves the home tab: the user's channel list and its saving, the hot list, a topic's detail page
 * and the catalogue's pictures. The handlers share the catalogue inside the server's sample data
 * and two small helpers, one finding the viewer's id and one making addresses absolute for the
 * current host. A channel list sent by the app passes checks of its shape, its channels and
 * repeats before it is stored; reading it back gives the stored list, or the default channels to a
 * guest.
 */
#include "tools/devserver/HomeTabCommands.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/PageQuery.h"
#include "tools/devserver/SampleFeedContent.h"

#include <QSet>
#include <algorithm>
#include <httplib.h>

namespace {
const QString noTopic = QStringLiteral("专题不存在");

// A channel list as the app sends it: one map per channel with a title, a command, a kind tag
// and its position counting from "0".
bool isChannelList(const QVariant& value)
{
    // Only a real list will do, and an empty one is refused.
    if (value.typeId() != QMetaType::QVariantList || value.toList().isEmpty())
        return false;
    const QVariantList list = value.toList();
    // The position must match the place in the list, as text: the third channel needs "2", and
    // "02" or a gap refuses the whole list. The type is tested beside toMap() because that gives
    // an empty map for anything else. Command and kind tag need only be present here; their values
    // are checked by onlyKnownChannels.
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QVariantMap channel = list[i].toMap();
        if (list[i].typeId() != QMetaType::QVariantMap || channel.value("toolbar_title").toString().isEmpty()
            || !channel.contains("toolbar_command") || !channel.contains("kind_tag")
            || channel.value("position_index").toString() != QString::number(i))
            return false;
    }
    return true;
}

// Whether every channel is one the server offers (the same command and kind tag): a list with a
// made-up command would leave the user's home tab with a page that loads nothing.
bool onlyKnownChannels(const QVariantList& list, const QVariantList& offered)
{
    // Titles and positions are left out of the comparison, so a channel with another title still
    // counts as known.
    return std::all_of(list.cbegin(), list.cend(), [&](const QVariant& channel) {
        return std::any_of(offered.cbegin(), offered.cend(), [&](const QVariant& known) {
            return known.toMap().value("toolbar_command") == channel.toMap().value("toolbar_command")
                && known.toMap().value("kind_tag") == channel.toMap().value("kind_tag");
        });
    });
}

// A list that names a channel twice.
QString channelKey(const QVariant& channel)
{
    // The same pair that onlyKnownChannels compares identifies a channel here. The slash keeps
    // pairs apart that would otherwise run together: "ab" with "c" gives "ab/c", "a" with "bc"
    // gives "a/bc".
    return channel.toMap().value("toolbar_command").toString() + '/' + channel.toMap().value("kind_tag").toString();
}

bool hasRepeats(const QVariantList& list)
{
    QSet<QString> seen;
    for (const QVariant& channel : list) {
        if (seen.contains(channelKey(channel)))
            return true;
        seen.insert(channelKey(channel));
    }
    return false;
}
}

void HomeTabCommands::install(DevServer& server)
{
    SampleCatalogue& catalogue = server.data().catalogue();
    // An empty id means either no token or one that names nobody; a handler that must tell these
    // apart looks at the token itself. The handlers capture this helper by value, as it is a local
    // of install() and they run long after it returns.
    auto viewerId = [&server](const QVariantMap& envelope) {
        const auto user = server.userOf(envelope);
        return user ? user->value("user_id").toString() : QString();
    };
    // The host is asked for on every call, so replies carry the one in force when they are made.
    auto absolute = [&server](const QVariant& tree) { return SampleFeedContent::absolute(tree, server.host()); };

    // The captured name excludes the extension and can hold only word characters and hyphens, so
    // neither a dot nor a slash gets through: /catalogue/topic-7.png asks for "topic-7".
    server.get(R"(/catalogue/([\w-]+)\.png)", [](const httplib::Request& req, httplib::Response& res) {
        const QByteArray png = SampleFeedContent::picture(QString::fromStdString(req.matches[1]));
        res.set_content(png.toStdString(), "image/png");
    });

    server.route("gethomepagetoolbar", [&catalogue, viewerId, absolute](const QVariantMap& env) {
        const QString user = viewerId(env);
        // A guest gets the default channels; a token that names no one is refused.
        if (user.isEmpty() && !env.value("base").toMap().value("lumeko_token").toString().isEmpty())
            return DevServer::fail(DevServer::notSignedIn);
        const QVariantList channels = user.isEmpty() ? catalogue.defaultChannels() : catalogue.channelsOf(user);
        return DevServer::ok(QVariantMap{{"toolbar_result", absolute(channels)}});
    });

    server.route("sethomepagetoolbar", [&catalogue, viewerId](const QVariantMap& env) {
        const QString user = viewerId(env);
        if (user.isEmpty())
            return DevServer::fail(DevServer::notSignedIn);
        const QVariant list = DevServer::infoOf(env).value("homepage_toolbar");
        // The shape comes first because the later checks read each entry as a channel map. Nothing
        // is stored until all of them pass, so a refused list leaves the user's earlier one as it
        // was.
        if (!isChannelList(list))
            return DevServer::fail(DevServer::badParameters);
        if (!onlyKnownChannels(list.toList(), catalogue.defaultChannels()))
            return DevServer::fail(QStringLiteral("频道不存在"));
        if (hasRepeats(list.toList()))
            return DevServer::fail(QStringLiteral("频道列表不完整"));
        catalogue.setChannelsOf(user, list.toList());
        return DevServer::ok();
    });

    // No sign-in is required: a guest's empty id goes to the catalogue like any other.
    server.route("homepagehot", [&catalogue, viewerId, absolute](const QVariantMap& env) {
        const auto page = PageQuery::from(DevServer::infoOf(env));
        if (!page)
            return DevServer::fail(DevServer::badParameters);
        return DevServer::ok(QVariantMap{{"page_result", absolute(page->of(catalogue.hotItems(viewerId(env))))}});
    });

    server.route("getactivitydetail", [&catalogue, viewerId, absolute](const QVariantMap& env) {
        const QVariantMap in = DevServer::infoOf(env);
        // The topic is looked up before the page is read, so an unknown topic is reported even
        // when the page fields are bad too.
        const auto topic = catalogue.topic(in.value("activity_id").toString());
        if (!topic)
            return DevServer::fail(noTopic, QStringLiteral("-1"));
        const auto page = PageQuery::from(in);
        if (!page)
            return DevServer::fail(DevServer::badParameters);
        // A copy takes the videos, leaving the found topic unchanged. Addresses are made absolute
        // once the page is in, which covers the topic's own fields and its videos in one pass.
        QVariantMap data = *topic;
        data.insert("page_result", page->of(catalogue.topicVideos(in.value("activity_id").toString(), viewerId(env))));
        return DevServer::ok(absolute(data).toMap());
    });
}
