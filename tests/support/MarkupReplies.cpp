/*
 * Rewrites the dev server's replies on their way out: a filter walks the texts of a reply and
 * appends the probe to those that look typed by a person.
 */
#include "tests/support/MarkupReplies.h"

#include "tests/support/ReplyWalk.h"
#include "tests/support/ScreenCheck.h"
#include "tools/devserver/DevServer.h"

#include <QRegularExpression>

namespace {
// Text people type, as opposed to ids, numbers, kinds, dates and addresses the app acts on.
bool typedText(const QString& text)
{
    // Matches the empty string too, so an empty field stays empty, as "2024-01-02 10:30" stays
    // unmarked.
    static const QRegularExpression numbersAndTimes(QStringLiteral("^[0-9 .:+\\-]*$"));
    if (text.startsWith(QLatin1String("http")) || numbersAndTimes.match(text).hasMatch())
        return false;
    // A space or a non-ASCII character marks typed text: "hello world" and "我的" pass, "hello" does
    // not.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0x7f || c == u' '; });
}
}

bool MarkupReplies::wanted()
{
    return qEnvironmentVariable("LUMEKO_MARKUP_REPLIES") == QLatin1String("1");
}

void MarkupReplies::install(DevServer& server)
{
    server.setReplyFilter([](const QVariantMap& reply) { return markedUp(reply).toMap(); });
}

QVariant MarkupReplies::markedUp(const QVariant& value)
{
    return ReplyWalk::changed(value, [](const QString&, const QString& text) {
        return QVariant(typedText(text) ? text + ScreenCheck::markupProbe() : text);
    });
}
