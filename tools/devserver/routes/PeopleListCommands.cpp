/*
 * Answers five people lists through one shared handler. It finds the viewer by token, reads the
 * page, and lets the command's Lister give the whole list of ids in order. Only the ids on the
 * asked page are then turned into cards with the viewer's follow state. A Lister returns nothing
 * when its own parameters are wrong, which gets the same reply as a bad page.
 */
#include "tools/devserver/routes/PeopleListCommands.h"
#include "tools/devserver/routes/CommandReply.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/routes/PageQuery.h"
#include "tools/devserver/world/FollowGraph.h"
#include "tools/devserver/world/PersonCard.h"

namespace {

// The keyword of a search: the Base64 of UTF-8 text; none when it does not decode.
std::optional<QString> keywordOf(const QVariantMap& in)
{
    // A missing keyword decodes to empty text without error. Every name contains that, so the
    // search then keeps everyone.
    const auto decoded = QByteArray::fromBase64Encoding(in.value("search_keyword").toString().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return QString::fromUtf8(*decoded);
}

using Lister =
    std::function<std::optional<QStringList>(const QVariantMap& in, const QString& viewerId, DevServer& server)>;

// Keeps the order of `ids`. The match is case-sensitive and may be anywhere in the name; an id
// without a record counts as having an empty name.
QStringList named(const FollowGraph& graph, const QStringList& ids, const QString& keyword)
{
    QStringList kept;
    for (const QString& id : ids)
        if (graph.person(id).value_or(QVariantMap()).value("user_name").toString().contains(keyword))
            kept.append(id);
    return kept;
}

QStringList everyoneBut(const FollowGraph& graph, const QString& viewerId)
{
    QStringList ids = graph.people();
    ids.removeAll(viewerId);
    return ids;
}

// Without "user_id" the fans are the viewer's own. The time limit is strict: with "fans_time"
// 1000, a follow made at 1000 is left out and one at 1001 is kept.
std::optional<QStringList> fans(const QVariantMap& in, const QString& viewerId, DevServer& server)
{
    const FollowGraph& graph = server.follows();
    const QString userId = in.value("user_id").toString();
    const QString owner = userId.isEmpty() ? viewerId : userId;
    if (!in.contains("fans_time"))
        return graph.fansOf(owner);
    bool number = false;
    const qint64 since = in.value("fans_time").toString().toLongLong(&number);
    // A "fans_time" that is present but not a number, empty text included, is refused rather than
    // ignored.
    if (!number)
        return std::nullopt;
    QStringList recent;
    for (const QString& fan : graph.fansOf(owner))
        if (graph.followedSince(fan, owner) > since)
            recent.append(fan);
    return recent;
}

// Has no parameter of its own that can be wrong, so it always gives a list, empty when the owner
// follows no one.
std::optional<QStringList> follows(const QVariantMap& in, const QString& viewerId, DevServer& server)
{
    const FollowGraph& graph = server.follows();
    const QString userId = in.value("user_id").toString();
    return graph.followsOf(userId.isEmpty() ? viewerId : userId);
}

// The viewer is taken out before the names are matched, so people never find themselves.
std::optional<QStringList> search(const QVariantMap& in, const QString& viewerId, DevServer& server)
{
    const FollowGraph& graph = server.follows();
    const auto keyword = keywordOf(in);
    if (!keyword)
        return std::nullopt;
    return named(graph, everyoneBut(graph, viewerId), *keyword);
}

std::optional<QStringList> suggested(const QVariantMap& in, const QString& viewerId, DevServer& server)
{
    const QString type = in.value("hope_type").toString();
    if (type != QLatin1String("2000") && type != QLatin1String("4000"))
        return std::nullopt;
    // The order comes from PersonCard and is kept; removing the viewer only closes the gap.
    QStringList ids =
        type == QLatin1String("2000") ? PersonCard::starsByAnswers(server) : PersonCard::othersByFans(server);
    ids.removeAll(viewerId);
    return ids;
}

// Always works on the viewer's own friends; a "user_id" in the request is not read.
std::optional<QStringList> friends(const QVariantMap& in, const QString& viewerId, DevServer& server)
{
    const FollowGraph& graph = server.follows();
    const auto keyword = keywordOf(in);
    if (!keyword)
        return std::nullopt;
    return named(graph, graph.friendsOf(viewerId), *keyword);
}
}

void PeopleListCommands::install(DevServer& server)
{
    // A new list needs only a Lister and a row here. The table ends with this call, so each
    // handler keeps its own copy of the lister, but a reference to the server.
    const QList<QPair<QString, Lister>> lists{{"userfans", fans},
                                              {"userattention", follows},
                                              {"searchuser", search},
                                              {"hopeattention", suggested},
                                              {"searchfriend", friends}};
    // A structured binding is not captured by older compilers: the lister is copied out.
    for (const auto& entry : lists)
        server.route(entry.first, [&server, lister = entry.second](const QVariantMap& env) {
            const auto viewer =
                server.data().userWhere("lumeko_token", env.value("base").toMap().value("lumeko_token").toString());
            if (!viewer)
                return CommandReply::fail(CommandReply::notSignedIn);
            const QVariantMap in = DevServer::infoOf(env);
            const auto page = PageQuery::from(in);
            const QString viewerId = viewer->value("user_id").toString();
            // The lister does not run when the page is bad, so `page` is set whenever `ids` is,
            // and the loop below may use both.
            const auto ids = page ? lister(in, viewerId, server) : std::nullopt;
            if (!ids)
                return CommandReply::fail(CommandReply::badParameters);
            QVariantList rows;
            for (int i = page->first(int(ids->size())); i < page->end(int(ids->size())); ++i) {
                // An id without a card still gets a row with just its id, so a page is never
                // shorter than its bounds say.
                QVariantMap row = PersonCard::of(server, ids->at(i)).value_or(QVariantMap{{"user_id", ids->at(i)}});
                row.insert("attention_state", server.follows().follows(viewerId, ids->at(i)) ? "true" : "false");
                rows.append(row);
            }
            return CommandReply::ok(QVariantMap{{"page_result", rows}});
        });
}
