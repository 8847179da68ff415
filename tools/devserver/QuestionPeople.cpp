/*
 * Resolves a person's id to the fields that question rows show. A fixed table wins, then the name
 * in the kept account, then the directory of people, so the sample people look the same whatever
 * the database holds.
 */
#include "tools/devserver/QuestionPeople.h"

#include "tools/devserver/StateStore.h"
#include "tools/devserver/WorldPeople.h"

#include <iterator>

namespace {
struct Person {
    const char* id;
    const char* name;
    const char* type;
    const char* title;
    const char* note;
};
// The stars, then the fans who ask them.
const Person people[] = {
    {"10002", "林教练", "12", "国家一级田径教练", "专注中长跑训练十年"},
    {"10003", "周教头", "11", "前职业足球运动员", "带你读懂每一场比赛"},
    {"10004", "王跑者", "10", "马拉松爱好者", "跑过二十场全马"},
    {"10001", "陈跑跑", "1", "", ""},
    {"10005", "李小球", "11", "", ""},
    {"10006", "赵小飞", "1", "", ""},
};

// Returns a pointer into the static table, valid for the whole run, or null for anyone else.
const Person* sampled(const QString& id)
{
    for (const Person& one : people)
        if (id == QLatin1String(one.id))
            return &one;
    return nullptr;
}
}

// Wraps around the six entries: 7 gives the second one, "10003". The index must not be negative.
QString QuestionPeople::idAt(int i)
{
    return QString::fromLatin1(people[i % int(std::size(people))].id);
}

QVariantMap QuestionPeople::of(StateStore& store, const QString& id)
{
    if (const Person* one = sampled(id))
        return QVariantMap{{"id", id},
                           {"name", QString::fromUtf8(one->name)},
                           {"type", one->type},
                           {"title", QString::fromUtf8(one->title)},
                           {"note", QString::fromUtf8(one->note)}};
    // Without an account row the name comes out empty, which is what lets the directory step in
    // below.
    QString name =
        store.value("SELECT json_extract(fields, '$.user_name') FROM users WHERE user_id = ?", {id}).toString();
    QString type = QStringLiteral("1");
    // People met in feeds and rankings have no account here, but a name and a kind all the same.
    if (const auto known = WorldPeople::person(id); known && name.isEmpty()) {
        name = known->value("user_name").toString();
        type = known->value("user_type").toString();
    }
    // The title needs a type above 10: "11" gets it, "10" does not. Someone found nowhere ends up
    // with an empty name and type "1".
    const QString title = type.toInt() > 10 ? QStringLiteral("卢米可认证运动达人") : QString();
    return QVariantMap{{"id", id}, {"name", name}, {"type", type}, {"title", title}, {"note", ""}};
}
