/*
 * Stores a question record in a file and reads it back, adding to the archived fields three values
 * that are not server fields: the index path, the answering flag and the text height. The base
 * class calls the two overrides from encodeWithCoder and initWithCoder, so both file functions
 * carry these values too.
 */
#include "core/model/MyQuestionModel.h"

#include "platform/foundation/Archive.h"

namespace {
const QString indexPathKey = QStringLiteral("question_indexPath");
const QString answeringKey = QStringLiteral("comefromQuestion");
const QString heightKey = QStringLiteral("cellHeight");
}

bool MyQuestionModel::writeQuestionFile(const QString& path) const
{
    return archiveTo(path);
}

std::optional<MyQuestionModel> MyQuestionModel::readQuestionFile(const QString& path)
{
    MyQuestionModel model;
    if (!model.restoreFrom(path))
        return std::nullopt;
    return model;
}

void MyQuestionModel::encodeOtherFields(QVariantMap& archive) const
{
    // The index path as [section, row], the form the drafts box keeps it in.
    archive.insert(indexPathKey,
                   questionIndexPath ? QVariant(QVariantList{questionIndexPath->section, questionIndexPath->row})
                                     : Archive::null());
    archive.insert(answeringKey, comefromQuestion);
    archive.insert(heightKey, cellHeight);
}

void MyQuestionModel::restoreOtherFields(const QVariantMap& archive)
{
    const QVariantList path = archive.value(indexPathKey).toList();
    questionIndexPath.reset();
    // [2, 5] gives section 2, row 5; a list of another length, such as the empty one from a
    // missing entry, leaves the path unset.
    if (path.size() == 2)
        questionIndexPath = IndexPath(path.at(0).toInt(), path.at(1).toInt());
    comefromQuestion = archive.value(answeringKey).toBool();
    cellHeight = archive.value(heightKey).toDouble();
}
