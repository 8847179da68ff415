/*
 * Answers a channel's page with a rotated share of the hot feed, chosen by the number in its kind
 * tag, and leaves the paging to DiscoverTabCommands.
 */
#include "tools/devserver/routes/KindTagCommands.h"
#include "tools/devserver/routes/CommandReply.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/routes/DiscoverTabCommands.h"

void KindTagCommands::install(DevServer& server)
{
    server.route("getvideobykindtag", [&server](const QVariantMap& env) {
        const QString tag = env.value("info").toMap().value("kind_tag").toString();
        if (tag.isEmpty())
            return CommandReply::fail(CommandReply::badParameters);
        SampleCatalogue& catalogue = server.data().catalogue();
        QVariantList items;
        if (catalogue.channelTags().contains(tag)) {
            const QVariantList hot = catalogue.hotItems({});
            // Tag "7" gives skip 2: positions 2, 7, 12 and so on are dropped and the rest read two
            // places ahead, starting hot[2], hot[3], hot[5]. A tag that is no number counts as 0.
            const int skip = tag.toInt() % 5;
            for (int i = 0; i < hot.size(); ++i)
                if (i % 5 != skip)
                    items.append(hot[(i + skip) % hot.size()]);
        }
        return DiscoverTabCommands::page(items, env, server.host());
    });
}
