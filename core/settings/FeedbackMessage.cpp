/*
 * Leaves nothing of blank input: " \n " becomes empty, "a\nb" becomes "ab".
 */
#include "core/settings/FeedbackMessage.h"

QString FeedbackMessage::checkText(const QString& feedback)
{
    QString text = feedback.trimmed();
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}
