#pragma once

#include "core/model/DraftModel.h"

#include <QHash>
#include <optional>

// The answer drafts of the drafts box, by question: read once per change of the box, so a
// screenful of ask-me rows costs one decoding of the archive, not one per row.
class AnswerDrafts {
public:
    // What the drafts box holds now (nothing when it does not read).
    static AnswerDrafts read();

    // The first stored draft that answers this question; drafts of no question never match.
    std::optional<DraftModel> forQuestion(const QString& questionId) const;

private:
    static AnswerDrafts decode();

    QHash<QString, DraftModel> byQuestion_;
};
