/*
 * Rewrites a DevServer's replies so that the texts in them reach their limits. install sets a
 * filter on the server that hands each reply to atLimits, which walks it through ReplyWalk and has
 * limitText choose the replacement. The choice goes by the key of the text, and a key that no list
 * or table names keeps its text.
 */
#include "tests/support/LimitsWorld.h"

#include "tests/support/ReplyWalk.h"
#include "tools/devserver/DevServer.h"

#include <QHash>
#include <numeric>

namespace {
const QStringList personNames{"user_name",
                              "nick_name",
                              "sender_name",
                              "comment_user_name",
                              "commented_user_name",
                              "upload_user_name",
                              "answer_user_name",
                              "question_user_name",
                              "receiver_name",
                              "root_user_name",
                              "activity_sponsor_nickname"};
const QStringList notes{"user_note", "sender_note", "video_note", "answer_note"};
const QStringList questions{"question_text", "question_content"};

QString limitText(const QString& key, const QString& text)
{
    // The link's 31 leading characters and the 119 kept of the repeated part make 150.
    static const QHash<QString, QString> fixed{
        {"comment_text",
         QStringLiteral("https://lumeko.example/watch?v=") + QStringLiteral("aZ09").repeated(30).left(119)},
        {"activity_name", QStringLiteral("冬季晨跑打卡").repeated(5)},
        {"gift_name", QStringLiteral("超级无敌豪华跑车火箭")},
    };
    // An empty text stays empty, so that a note or comment nobody wrote does not appear on a
    // screen.
    if (text.isEmpty())
        return text;
    if (personNames.contains(key)) {
        // One person keeps one name on every screen: the name follows from the sample one.
        const int sum = std::accumulate(text.begin(), text.end(), 0, [](int s, QChar c) { return s + c.unicode(); });
        // An odd sum takes the Latin name: "A" is 65 and gets it, while "AA" is 130 and gets the
        // Chinese one.
        return sum % 2 ? LimitsWorld::latinName() : LimitsWorld::chineseName();
    }
    if (notes.contains(key))
        return QStringLiteral("0123456789").repeated(20);
    // The sentence has 12 characters; ten of them make 120, cut to the cap of 100.
    if (questions.contains(key))
        return QStringLiteral("请问怎样在冬天提高配速？").repeated(10).left(100);
    return fixed.value(key, text);
}
}

bool LimitsWorld::wanted()
{
    return qEnvironmentVariable("LUMEKO_LIMITS_WORLD") == QLatin1String("1");
}

void LimitsWorld::install(DevServer& server)
{
    server.setReplyFilter([](const QVariantMap& reply) { return atLimits(reply).toMap(); });
}

QVariant LimitsWorld::atLimits(const QVariant& reply)
{
    return ReplyWalk::changedWithNotices(reply, [](const QString& key, const QString& text) -> QVariant {
        return limitText(key, text);
    });
}

QString LimitsWorld::chineseName()
{
    return QStringLiteral("游泳达人游泳达人游泳");
}

QString LimitsWorld::latinName()
{
    return QStringLiteral("WWWWWWWWWW");
}
