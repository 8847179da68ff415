/*
 * Joins a person's stored row with counted figures into one card, and ranks people by the same
 * kind of figures. The card starts from what server.data() gives and has fields and counts laid
 * over it. The three orders differ just in the filter and sort clause they hand to ordered(),
 * which leaves the counting to the database.
 */
#include "tools/devserver/world/PersonCard.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/world/FollowGraph.h"
#include "tools/devserver/world/SampleQuestions.h"
#include "tools/devserver/world/StateStore.h"

namespace {
QString genderOf(const QString& sex)
{
    static const QHash<QString, QString> codes{{QStringLiteral("男"), "1"}, {QStringLiteral("女"), "2"}};
    // Any other value, an empty one included, gives an empty string.
    return codes.value(sex);
}

// Everyone with the figures the orders read, as one statement over the kept rows.
QStringList ordered(DevServer& server, const QString& who, const QString& order)
{
    // The two clauses are pasted in as SQL text, not bound, so they must stay fixed strings from
    // this code. A missing user_type makes type NULL, which passes neither "type >= 11" nor "type
    // < 11".
    const QString sql =
        QStringLiteral(
            "SELECT user_id FROM (SELECT u.user_id, CAST(json_extract(u.fields, '$.user_type') AS INTEGER) AS type, "
            "(SELECT COUNT(*) FROM follows f WHERE f.followed = u.user_id) AS fans, "
            "(SELECT COUNT(*) FROM questions q WHERE q.star = u.user_id AND q.state = '10') AS answers, "
            "(SELECT COALESCE(SUM(q.play_total), 0) FROM questions q WHERE q.star = u.user_id AND q.state = '10') "
            "AS onlookers FROM users u) WHERE %1 ORDER BY %2, CAST(user_id AS INTEGER)")
            .arg(who, order);
    QStringList ids;
    for (const QVariantList& row : server.state().rows(sql))
        ids.append(row.value(0).toString());
    return ids;
}
}

std::optional<QVariantMap> PersonCard::of(DevServer& server, const QString& userId)
{
    auto card = server.data().person(userId);
    const auto stored = server.data().userWhere("user_id", userId);
    if (!card || !stored)
        return std::nullopt;
    card->insert("user_gender", genderOf(stored->value("sex").toString()));
    card->insert("user_birthday", stored->value("birthday").toString());
    card->insert("user_area", stored->value("area").toString());
    card->insert("user_note", stored->value("user_note").toString());
    if (card->value("answer_droit") == QLatin1String("1")) {
        card->insert("user_authentic", stored->value("user_authentic", QStringLiteral("卢米可认证运动达人")));
        card->insert("question_price", QString::number(SampleQuestions::askPrice));
    }
    // The figures are merged in after the stored fields, so on an equal key the figure wins.
    card->insert(server.questions().figuresOf(userId));
    card->insert("fans_count", QString::number(server.follows().fansOf(userId).size()));
    return card;
}

QStringList PersonCard::starsByAnswers(DevServer& server)
{
    return ordered(server, "type >= 11", "answers DESC, onlookers DESC, fans DESC");
}

QStringList PersonCard::everyoneByHeat(DevServer& server)
{
    // The filter "1" is true for every row. Heat is a plain sum: 3 fans and 40 onlookers rank as
    // 43.
    return ordered(server, "1", "fans + onlookers DESC");
}

QStringList PersonCard::othersByFans(DevServer& server)
{
    return ordered(server, "type < 11", "fans DESC");
}
