/*
 * Keeps a draft's start time and works out its age and expiry from it. The time is stored as
 * seconds since the epoch with shiftSeconds added, and ageInHours adds the same shift to the
 * present, so both sides must change together. It also copies a question's fields into the draft.
 */
#include "recording/DraftModel.h"

#include "helpers/SharedHelpers.h"

#include <cmath>

QDateTime DraftModel::recordDateFor(bool fromQuestion, const QString& questionTime, const QDateTime& savedAt)
{
    if (fromQuestion) {
        // The question's time is the server's, in UTC+8: read in the device's zone, an answer
        // draft elsewhere would live hours longer or shorter than its question.
        const QDateTime asked =
            SharedHelpers::readServerWallTime(questionTime.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // A question time that cannot be read falls back to the saving time below.
        if (asked.isValid())
            return asked.addSecs(shiftSeconds);
    }
    return savedAt.addSecs(shiftSeconds);
}

QDateTime DraftModel::recordDateTime() const
{
    if (!recordDate.hasValue() || recordDate.isNull())
        return {};
    // Seconds are stored as a double; rounding rather than truncating brings back the exact
    // millisecond.
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(recordDate.doubleValue() * 1000)));
}

void DraftModel::setRecordDateTime(const QDateTime& date)
{
    recordDate = QVariant(double(date.toMSecsSinceEpoch()) / 1000.0);
}

double DraftModel::ageInHours(const QDateTime& now) const
{
    const QDateTime recorded = recordDateTime();
    if (!recorded.isValid())
        return qQNaN();
    // The shift cancels out: a draft that started 2 hours ago gives 2.
    const double seconds = double(recorded.msecsTo(now.addSecs(shiftSeconds))) / 1000.0;
    return seconds / 60 / 60;
}

bool DraftModel::isExpired(const QDateTime& now) const
{
    const double age = ageInHours(now);
    // The limit itself is not yet expired: 48.0 hours stays, 48.1 goes. A draft without a valid
    // date has age NaN and is kept.
    return !std::isnan(age) && age > (isVIP.boolValue() ? 47.0 : 48.0);
}

void DraftModel::takeQuestion(const MyQuestionModel& question)
{
    question_id = question.question_id.text();
    question_time = question.question_time.text();
    question_text = question.question_text.text();
    if (question.questionIndexPath)
        question_indexPath =
            QVariant(QVariantList{question.questionIndexPath->section, question.questionIndexPath->row});
}

QStringList DraftModel::idList(const RecordValue& value)
{
    QStringList ids;
    for (const QVariant& id : value.variant().toList())
        ids << id.toString();
    return ids;
}
