#pragma once

#include <QString>

// A tap on the answerer's avatar or name in a question cell.
class WaterfallQuestionCollectionViewCellDelegate {
public:
    virtual ~WaterfallQuestionCollectionViewCellDelegate() = default;
    virtual void enterPersonHomePageFromQuestion(const QString& userId) = 0;
};
