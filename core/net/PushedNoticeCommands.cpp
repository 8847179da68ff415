#include "core/net/PushedNoticeCommands.h"

#include "core/net/CommandCall.h"
#include "core/net/Envelope.h"
#include "core/net/ReplyRecords.h"
#include "core/ui/Look.h"
#include "helpers/SharedHelpers.h"
#include "platform/ui/DeviceProfile.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString systemKind = QStringLiteral("pmsgreceivesystem");
const QString commentKind = QStringLiteral("pmsgreceivecomment");

std::optional<QByteArray> base64(const QString& text)
{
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
    const QJsonDocument json = QJsonDocument::fromJson(*bytes);
    if (json.isObject())
        notice.msgModel->setValuesForKeysWithDictionary(json.object().value("data").toVariant().toMap());
}

qreal textHeight(const QString& text, qreal fontSize, qreal margin)
{
    return SharedHelpers::setLabelWidth(text, Look::systemFont(fontSize), DeviceProfile::screenSize().width() - margin)
        .height();
}
}

void PushedNoticeCommands::pushedNotices(const QString& kind, const std::optional<QString>& timeMillis,
                                         QObject* context, std::function<void(const PushedNoticePage&)> done,
                                         FailureHandler failed)
{
    QVariantMap info{{"msg_command", kind}, {"msg_count", QString::number(pageCount)}};
    if (timeMillis)
        info.insert("time_millis", *timeMillis);
    const auto parse = kind == systemKind ? parseSystemNotices
        : kind == commentKind             ? parseCommentNotices
                                          : parseContentNotices;
    CommandCall::send<PushedNoticePage>(Envelope::make("getpushedmsg", info), parse, context, std::move(done),
                                        std::move(failed));
}

PushedNoticePage PushedNoticeCommands::parseSystemNotices(const QVariantMap& reply)
{
    PushedNoticePage page = ReplyRecords::shared<PushedNoticeModel>(reply, "msg_result");
    for (const auto& notice : page) {
        notice->messageText = QString::fromUtf8(base64(notice->msg_content.text()).value_or(QByteArray()));
        notice->cellHeight = notice->messageText.isEmpty() ? 0 : textHeight(notice->messageText, 12, 110);
    }
    return page;
}

PushedNoticePage PushedNoticeCommands::parseCommentNotices(const QVariantMap& reply)
{
    PushedNoticePage page = parseContentNotices(reply);
    for (const auto& notice : page) {
        PushedNoticeContentModel& content = *notice->msgModel;
        content.commentHeight = textHeight(QStringLiteral("回复了你的评论: ") + content.comment_text.text(), 14, 130);
    }
    return page;
}

PushedNoticePage PushedNoticeCommands::parseContentNotices(const QVariantMap& reply)
{
    PushedNoticePage page = ReplyRecords::shared<PushedNoticeModel>(reply, "msg_result");
    for (const auto& notice : page)
        decodeContent(*notice);
    return page;
}
