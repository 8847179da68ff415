#include "core/settings/FeedbackMessage.h"

#include "core/session/Session.h"

QString FeedbackMessage::checkText(const QString& feedback)
{
    QString text = feedback.trimmed();
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

QVariantMap FeedbackMessage::envelope(const QString& lumekoToken, const QString& feedback, const QString& contact)
{
    QVariantMap info{{"question_text", Session::base64OfText(feedback)}};
    if (!contact.isEmpty())
        info.insert("contact_address", Session::base64OfText(contact));
    return {{"base", QVariantMap{{"lumeko_token", lumekoToken}, {"command", "feedback"}}}, {"info", info}};
}
