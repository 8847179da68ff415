/*
 * Registers the command that checks the viewer, decodes the keyword, filters the ranked users by
 * name and answers with one page.
 */
#include "tools/devserver/UserSearchCommands.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/DiscoverSamples.h"
#include "tools/devserver/DiscoverTabCommands.h"

void UserSearchCommands::install(DevServer& server)
{
    // The handler keeps a reference to the server, so the server must outlive the registered
    // route.
    server.route("searchuser", [&server](const QVariantMap& env) {
        const auto viewer = DiscoverSamples::viewer(server, env);
        if (!viewer)
            return DevServer::fail(QStringLiteral("登录已过期，请重新登录"));
        const auto keyword = DiscoverSamples::keyword(env.value("info").toMap().value("search_keyword"));
        // This tests the optional and not the text, so an empty keyword passes.
        if (!keyword)
            return DevServer::fail(QStringLiteral("参数错误"));
        const QVariantList users = DiscoverSamples::rankedUsers(server, DiscoverSamples::Ranking::Stars, viewer);
        return DiscoverTabCommands::page(DiscoverSamples::matching(users, "user_name", *keyword), env, server.host());
    });
}
