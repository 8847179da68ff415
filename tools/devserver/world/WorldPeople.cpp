/*
 * Builds the sample people from a hand-written table and two numbered loops, in the same order on
 * each call. Every row passes through one helper, which derives the right to answer and the
 * star-only fields from the type, so the rows cannot disagree with isStar.
 */
#include "tools/devserver/world/WorldPeople.h"

namespace {
struct Named {
    const char* id;
    const char* name;
    const char* type;
    const char* title;
    const char* note;
};

const Named others[] = {{"10003", "周教头", "11", "前职业足球运动员",
                         "退役后做了十五年青训教练，带过的孩子有三个进了职业队。问我技术动作、体能安排、"
                         "比赛阅读和伤病恢复，也可以聊聊怎样陪孩子踢球、怎样挑一双合脚的球鞋"},
                        {"10004", "王跑者", "11", "马拉松爱好者", "跑过二十场全马"},
                        {"10005", "李小球", "1", "", ""},
                        {"10006", "赵小飞", "1", "", ""},
                        {"10009", "夜跑的小鹿", "1", "", ""},
                        {"10012", "街球王", "11", "", ""}};

QVariantMap seed(const QString& id, const QString& name, const QString& type, const QString& title, const QString& note)
{
    // Ids must be numeric, since the sex follows from the remainder by 3: 10005 divides evenly and
    // gets the first value, 10003 does not.
    const bool star = WorldPeople::isStar(type);
    QVariantMap row{{"user_id", id},
                    {"user_name", name},
                    {"user_type", type},
                    {"answer_droit", star ? "1" : "0"},
                    {"icon", "avatar-" + id + ".png"},
                    {"sex", id.toInt() % 3 == 0 ? QStringLiteral("女") : QStringLiteral("男")}};
    if (star) {
        // Stars without a title or note of their own, such as 10012 and the generated ones, get
        // these defaults.
        row.insert("user_authentic", title.isEmpty() ? QStringLiteral("卢米可认证运动达人") : title);
        row.insert("user_note", note.isEmpty() ? QStringLiteral("每天训练一小时") : note);
    }
    return row;
}
}

QList<QVariantMap> WorldPeople::seeds()
{
    QList<QVariantMap> all;
    for (const Named& one : others)
        all.append(seed(QString::fromLatin1(one.id), QString::fromUtf8(one.name), QString::fromLatin1(one.type),
                        QString::fromUtf8(one.title), QString::fromUtf8(one.note)));
    static const char* const givenNames[] = {"晨跑", "飞盘", "篮球", "游泳", "骑行",
                                             "攀岩", "瑜伽", "拳击", "滑板", "足球"};
    // For example, i = 5 gives id 10105, the name 攀岩达人5 and type 11.
    for (int i = 1; i <= 30; ++i)
        all.append(seed(QString::number(10100 + i),
                        QString::fromUtf8(givenNames[i % 10]) + QStringLiteral("达人%1").arg(i),
                        i % 5 == 0 ? "11" : "1", {}, {}));
    // The ranked people, stars and others, so the hot ranking holds both kinds.
    static const char* const stems[] = {"足球小将", "跑步达人", "篮球阿飞", "健身教练", "极限少年"};
    static const char* const types[] = {"12", "11", "11", "1", "20", "1"};
    // Here i = 1 gives id 11001, the name 跑步达人2 and type 11. Stems repeat every 5 and types every
    // 6, so no pairing recurs within the 28 people.
    for (int i = 1; i <= rankedCount; ++i)
        all.append(seed(QString::number(firstRanked + i - 1), QString::fromUtf8(stems[i % 5]) + QString::number(i + 1),
                        QString::fromLatin1(types[i % 6]), {}, {}));
    return all;
}
