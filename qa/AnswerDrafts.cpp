#include "qa/AnswerDrafts.h"

#include "core/session/AppFilePaths.h"
#include "core/session/DraftArchive.h"
#include "core/session/Session.h"

#include <QFile>

namespace {
// The archive's bytes when it was last decoded, and what they held.
struct Decoded {
    QByteArray bytes;
    AnswerDrafts drafts;
};
}

AnswerDrafts AnswerDrafts::read()
{
    // Reading the bytes is cheap; decoding them is what a long drafts box costs, so it happens
    // only when the bytes changed.
    static Decoded last{QByteArray(), decode()};
    QFile file(AppFilePaths::draftsArchive());
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (bytes != last.bytes)
        last = {bytes, decode()};
    return last.drafts;
}

AnswerDrafts AnswerDrafts::decode()
{
    AnswerDrafts drafts;
    for (const DraftModel& draft : DraftArchive::read()) {
        const QString questionId = draft.question_id.text();
        if (!questionId.isEmpty() && !drafts.byQuestion_.contains(questionId))
            drafts.byQuestion_.insert(questionId, draft);
    }
    return drafts;
}

std::optional<DraftModel> AnswerDrafts::forQuestion(const QString& questionId) const
{
    const auto found = byQuestion_.constFind(questionId);
    if (questionId.isEmpty() || found == byQuestion_.constEnd())
        return std::nullopt;
    return *found;
}
