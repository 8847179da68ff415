/*
 * Gives the sample questions their people: idAt() picks an id by position and of() reads that
 * person's row.
 */
#include "tools/devserver/world/QuestionPeople.h"

#include "tools/devserver/world/StateStore.h"

#include <iterator>

namespace {
// The stars of the sample questions, then the fans who ask them.
const char* const sampleIds[] = {"10002", "10003", "10004", "10001", "10005", "10006"};
}

QString QuestionPeople::idAt(int i)
{
    // The index wraps, so 7 gives "10003"; it must not be negative.
    return QString::fromLatin1(sampleIds[i % int(std::size(sampleIds))]);
}

QVariantMap QuestionPeople::of(StateStore& store, const QString& id)
{
    const QVariantMap user = StateStore::map(store.value("SELECT fields FROM users WHERE user_id = ?", {id}));
    // An unknown id or a row without a type counts as type "1", so it gets no default title below.
    const QString type = user.value("user_type", QStringLiteral("1")).toString();
    QString title = user.value("user_authentic").toString();
    if (title.isEmpty() && type.toInt() >= 11)
        title = QStringLiteral("卢米可认证运动达人");
    return QVariantMap{{"id", id},
                       {"name", user.value("user_name")},
                       {"type", type},
                       {"title", title},
                       {"note", user.value("user_note")}};
}
