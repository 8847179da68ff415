/*
 * Asks for one kind of pushed notice and decodes each notice's Base64 content before the page
 * reaches the caller. The kind picks the parser: system notices become plain text, the others fill
 * a content record from JSON. A notice whose content cannot be decoded stays in the page.
 */
#include "core/net/PushedNoticeCommands.h"

#include "core/net/CommandCall.h"
#include "core/net/Envelope.h"
#include "core/net/ReplyRecords.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString systemKind = QStringLiteral("pmsgreceivesystem");

std::optional<QByteArray> base64(const QString& text)
{
    // Strict decoding: one stray character fails the whole text instead of being skipped. An empty
    // text is no failure and gives empty bytes.
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

// The content record from Base64 of {"data": {...}}; empty when any step fails.
void decodeContent(PushedNoticeModel& notice)
{
    const auto bytes = base64(notice.msg_content.text());
    if (!bytes)
        return;
    // Bytes that are not valid JSON give a null document, which the object test below also turns
    // away.
    const QJsonDocument json = QJsonDocument::fromJson(*bytes);
    if (json.isObject())
        notice.msgModel->setValuesForKeysWithDictionary(json.object().value("data").toVariant().toMap());
}
}

void PushedNoticeCommands::pushedNotices(const QString& kind, const std::optional<QString>& timeMillis,
                                         QObject* context, std::function<void(const PushedNoticePage&)> done,
                                         FailureHandler failed)
{
    QVariantMap info{{"msg_command", kind}, {"msg_count", QString::number(pageCount)}};
    if (timeMillis)
        info.insert("time_millis", *timeMillis);
    // Only an exact match with systemKind selects the text parser.
    const auto parse = kind == systemKind ? parseSystemNotices : parseContentNotices;
    CommandCall::sendNeeding<PushedNoticePage>(Envelope::make("getpushedmsg", info), QStringLiteral("msg_result"),
                                               parse, context, std::move(done), std::move(failed));
}

PushedNoticePage PushedNoticeCommands::parseSystemNotices(const QVariantMap& reply)
{
    PushedNoticePage page = ReplyRecords::shared<PushedNoticeModel>(reply, "msg_result");
    // The page holds shared pointers, so writing through the const reference changes its notices.
    // Content that fails to decode gives an empty messageText.
    for (const auto& notice : page)
        notice->messageText = QString::fromUtf8(base64(notice->msg_content.text()).value_or(QByteArray()));
    return page;
}

PushedNoticePage PushedNoticeCommands::parseContentNotices(const QVariantMap& reply)
{
    PushedNoticePage page = ReplyRecords::shared<PushedNoticeModel>(reply, "msg_result");
    for (const auto& notice : page)
        decodeContent(*notice);
    return page;
}
