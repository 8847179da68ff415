#include "qa/AnswerDrafts.h"

#include "recording/DraftStore.h"

AnswerDrafts AnswerDrafts::read()
{
    AnswerDrafts drafts;
    for (const DraftModel& draft : DraftStore::read()) {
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
