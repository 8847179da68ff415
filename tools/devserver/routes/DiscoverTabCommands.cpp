/*
 * Serves the discover tab's banners, user rankings and topics. The list commands build their full
 * list on each request and hand it to page(), which cuts out the part asked for and completes its
 * addresses. Banners and rankings need a signed-in user; the topic commands do not.
 */
#include "tools/devserver/routes/DiscoverTabCommands.h"
#include "tools/devserver/routes/CommandReply.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/routes/PageQuery.h"
#include "tools/devserver/world/DiscoverSamples.h"
#include "tools/devserver/world/SampleFeedContent.h"

namespace {
}

QVariantMap DiscoverTabCommands::page(const QVariantList& all, const QVariantMap& envelope, const QString& host)
{
    const auto query = PageQuery::from(DevServer::infoOf(envelope));
    if (!query)
        return CommandReply::fail(CommandReply::badParameters);
    const int total = int(all.size());
    // mid() takes a start and a length, so the end is turned into a length: first 20 and end 23
    // give 3 rows. Only the rows cut out are then given full addresses.
    const QVariantList rows = all.mid(query->first(total), query->end(total) - query->first(total));
    return CommandReply::ok(QVariantMap{{"page_result", SampleFeedContent::absolute(rows, host)}});
}

void DiscoverTabCommands::install(DevServer& server)
{
    server.route("getfind", [&server](const QVariantMap& env) {
        if (!server.userOf(env))
            return CommandReply::fail(CommandReply::notSignedIn);
        return CommandReply::ok(
            QVariantMap{{"banner_result", SampleFeedContent::absolute(DiscoverSamples::banners(), server.host())}});
    });

    // Makes the handler for one ranking. `which` is captured by value because the handler outlives
    // this call.
    const auto ranking = [&server](DiscoverSamples::Ranking which) {
        return [&server, which](const QVariantMap& env) {
            const auto viewer = server.userOf(env);
            if (!viewer)
                return CommandReply::fail(CommandReply::notSignedIn);
            return page(DiscoverSamples::rankedUsers(server, which, viewer), env, server.host());
        };
    };
    server.route("topvip", ranking(DiscoverSamples::Ranking::Stars));
    server.route("tophot", ranking(DiscoverSamples::Ranking::Hot));

    server.route("searchactivity", [&server](const QVariantMap& env) {
        // The keyword is decoded and checked before any topic is built.
        const auto keyword = DiscoverSamples::keyword(DevServer::infoOf(env).value("search_keyword"));
        if (!keyword)
            return CommandReply::fail(CommandReply::badParameters);
        // The filter runs before paging, so pages are counted over the matching topics only.
        return page(DiscoverSamples::matching(DiscoverSamples::topics(server.data().catalogue()), "activity_name",
                                              *keyword),
                    env, server.host());
    });

    server.route("getactivityinfo", [&server](const QVariantMap& env) {
        return page(DiscoverSamples::topics(server.data().catalogue()), env, server.host());
    });
}
