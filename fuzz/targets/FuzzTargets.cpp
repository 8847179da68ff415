#include "fuzz/targets/FuzzTargets.h"

#include "core/model/SessionModel.h"
#include "core/model/VideoListModel.h"
#include "core/net/BodyCipher.h"
#include "core/net/RequestService.h"
#include "core/net/ServerReply.h"
#include "core/notices/NoticeDecoder.h"
#include "core/notices/ReceivedNoticeModel.h"
#include "platform/foundation/Archive.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"

#include <QTemporaryDir>
#include <cstdlib>

namespace {
const QString noticeMac = QStringLiteral("fuzz-mac");

// A promise of the code under test that the input broke: the fuzzer keeps such an input.
void require(bool promise)
{
    if (!promise)
        std::abort();
}

// A record filled from a server map goes to disk as an archive; what is written reads back.
void archiveRoundTrip(const ArchivableRecord& record)
{
    const QByteArray bytes = Archive::encode(record.encodeWithCoder());
    if (!bytes.isEmpty())
        require(Archive::decode(bytes).has_value());
}

template <class Record> void fillAndArchive(const QVariant& map)
{
    Record record;
    record.setValuesForKeysWithDictionary(map.toMap());
    archiveRoundTrip(record);
}

void readReply(const QVariantMap& reply)
{
    const bool success = ServerReply::isSuccess(reply);
    require(!success || ServerReply::statusText(reply) == QLatin1String("0"));
    const QVariantMap data = ServerReply::data(reply);
    fillAndArchive<SessionModel>(data);
    for (const QVariant& row : data.value("page_result").toList())
        fillAndArchive<VideoListModel>(row);
}

void readPayload(const QVariantMap& payload)
{
    fillAndArchive<ReceivedNoticeModel>(payload.value("data"));
}
}

void FuzzTargets::prepare()
{
    static QTemporaryDir home;
    Sandbox::setRoot(home.path());
    storeNoticeMac();
}

void FuzzTargets::storeNoticeMac()
{
    UserDefaults::standard().setObject("rong_mac", noticeMac);
}

void FuzzTargets::replyDecoder(const QByteArray& bytes)
{
    if (const auto reply = RequestService::decodeReply(bytes))
        readReply(*reply);
    if (const auto sealed = BodyCipher::encryptAESBytes(bytes))
        if (const auto reply = RequestService::decodeReply(*sealed))
            readReply(*reply);
}

void FuzzTargets::noticeDecoder(const QByteArray& bytes)
{
    const QString text = QString::fromUtf8(bytes);
    const QString mac = noticeMac;
    if (const auto envelope = NoticeDecoder::jsonObject(text))
        if (const auto payload = NoticeDecoder::decodeMessage(envelope->value("res").toString(), mac))
            readPayload(*payload);
    NoticeDecoder::base64Json(text);
    if (const auto sealed = BodyCipher::encryptWithKeyText(text, NoticeDecoder::noticeKeyText(mac)))
        if (const auto payload = NoticeDecoder::decodeMessage(*sealed, mac))
            readPayload(*payload);
}

void FuzzTargets::archiveReader(const QByteArray& bytes)
{
    const auto tree = Archive::decode(bytes);
    if (!tree)
        return;
    // What reads is whole: it writes again and reads back.
    const QByteArray again = Archive::encode(*tree);
    require(!again.isEmpty() && Archive::decode(again).has_value());
    SessionModel record;
    record.initWithCoder(tree->toMap());
    archiveRoundTrip(record);
}

void FuzzTargets::run(const QString& target, const QByteArray& bytes)
{
    if (target == QLatin1String("reply_decoder"))
        replyDecoder(bytes);
    else if (target == QLatin1String("notice_decoder"))
        noticeDecoder(bytes);
    else if (target == QLatin1String("archive_reader"))
        archiveReader(bytes);
}
