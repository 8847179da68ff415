#include "fuzz/targets/FuzzTargets.h"

#include "core/model/MyQuestionModel.h"
#include "core/model/SessionModel.h"
#include "core/model/VideoListModel.h"
#include "core/net/BodyCipher.h"
#include "core/net/ChannelCommands.h"
#include "core/net/HotFeedCommands.h"
#include "core/net/LikeCommands.h"
#include "core/net/MyQuestionCommands.h"
#include "core/net/PeopleCommands.h"
#include "core/net/PersonCommands.h"
#include "core/net/QuestionCommands.h"
#include "core/net/RequestService.h"
#include "core/net/ServerReply.h"
#include "core/net/TopicCommands.h"
#include "core/net/UserCommands.h"
#include "core/notices/NoticeDecoder.h"
#include "core/notices/NoticeStoreWriter.h"
#include "core/notices/ReceivedNoticeModel.h"
#include "feeds/ChannelList.h"
#include "helpers/SharedHelpers.h"
#include "platform/foundation/Archive.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/ObjectStoreUploader.h"
#include "platform/ui/MarkupText.h"
#include "recording/DraftStore.h"
#include "recording/VideoUploader.h"
#include "tools/devserver/routes/MediaProbe.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cmath>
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

template <class Items> void archiveAll(const Items& items)
{
    for (const auto& item : items)
        archiveRoundTrip(*item);
}

// The bytes as a reply body, and the same bytes sealed as the server seals its replies.
template <class Read> void forEachReply(const QByteArray& bytes, Read read)
{
    if (const auto reply = RequestService::decodeReply(bytes))
        read(*reply);
    if (const auto sealed = BodyCipher::encryptAESBytes(bytes))
        if (const auto reply = RequestService::decodeReply(*sealed))
            read(*reply);
}

// A file's tree that reads is whole: it writes again and reads back.
void requireWritesBack(const QVariant& tree)
{
    const QByteArray again = Archive::encode(tree);
    require(!again.isEmpty() && Archive::decode(again).has_value());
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

void FuzzTargets::prepare(bool laysOutText)
{
    // Records are pure (the lists measure their rows), so a core application serves: a GUI one
    // would load fonts the fuzzers never need, and its font caches outlive the process's end.
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        if (laysOutText) {
            new QGuiApplication(argc, argv);
            // Qt keeps the thread's font cache in a store made at the first text measured, and
            // the application empties it as it goes. Static objects go in the reverse order of
            // their making, so a static application outlived the store and left the cache to
            // the leak check. The store is made first here, and the application goes before it.
            QFontMetricsF(QFont()).height();
            std::atexit([] { delete QCoreApplication::instance(); });
        } else {
            static QCoreApplication app(argc, argv);
        }
    }
    // The home is kept in memory where the machine has a memory file system: the settings
    // target lays down a file for every input, and the settings store writes and renames its
    // own beside it.
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    static QTemporaryDir home(memory.isDir() && memory.isWritable()
                                  ? memory.filePath() + QStringLiteral("/lumeko-fuzz-XXXXXX")
                                  : QDir::tempPath() + QStringLiteral("/lumeko-fuzz-XXXXXX"));
    Sandbox::setRoot(home.path());
    storeNoticeMac();
}

void FuzzTargets::storeNoticeMac()
{
    UserDefaults::shared().setObject("rong_mac", noticeMac);
}

void FuzzTargets::replyDecoder(const QByteArray& bytes)
{
    forEachReply(bytes, readReply);
}

void FuzzTargets::feedRecords(const QByteArray& bytes)
{
    forEachReply(bytes, [](const QVariantMap& reply) {
        if (const auto items = HotFeedCommands::feedItems(reply, [](VideoListModel&) {}))
            archiveAll(*items);
        if (const auto page = TopicCommands::topicDetailFrom(reply)) {
            archiveRoundTrip(*page->topic);
            archiveAll(page->items);
        }
        if (const auto channels = ChannelCommands::channelsFrom(reply))
            for (int i = 0; i < channels->size(); ++i)
                ChannelCommands::toolbarElement(channels->at(i), i);
        archiveAll(LikeCommands::parseVideoItems(reply));
    });
}

void FuzzTargets::peopleRecords(const QByteArray& bytes)
{
    forEachReply(bytes, [](const QVariantMap& reply) {
        archiveAll(PeopleCommands::parseUsers(reply));
        archiveAll(PersonCommands::parseVideos(reply));
        archiveAll(PersonCommands::parseAnswers(reply));
        if (const auto person = UserCommands::readUserInfo(reply))
            archiveRoundTrip(*person);
    });
}

void FuzzTargets::qaRecords(const QByteArray& bytes)
{
    forEachReply(bytes, [](const QVariantMap& reply) {
        archiveAll(QuestionCommands::parseQuestions(reply));
        for (const MyQuestionModel& question : MyQuestionCommands::parsePage(reply))
            archiveRoundTrip(question);
    });
}

void FuzzTargets::draftsArchive(const QByteArray& bytes)
{
    QVariantList again;
    for (const DraftModel& draft : DraftStore::fromTree(Archive::decode(bytes))) {
        DraftStore::clipName(draft.fileName.text());
        again.append(draft.encodeWithCoder());
    }
    if (!again.isEmpty())
        requireWritesBack(again);
}

void FuzzTargets::questionFile(const QByteArray& bytes)
{
    const auto tree = Archive::decode(bytes);
    if (!tree || tree->typeId() != QMetaType::QVariantMap)
        return;
    MyQuestionModel question;
    question.initWithCoder(tree->toMap());
    archiveRoundTrip(question);
}

void FuzzTargets::noticeStore(const QByteArray& bytes)
{
    const NoticeStoreWriter::Kinds kinds = NoticeStoreWriter::kindsFrom(Archive::decode(bytes));
    QVariantMap again;
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it) {
        for (const QVariant& entry : it.value()) {
            ReceivedNoticeModel notice;
            notice.initWithCoder(entry.toMap());
            archiveRoundTrip(notice);
        }
        again.insert(it.key(), it.value());
    }
    if (!again.isEmpty() && !Archive::encode(again).isEmpty())
        requireWritesBack(again);
}

void FuzzTargets::uploadReply(const QByteArray& bytes)
{
    for (const int status : {200, 403}) {
        UploadInfo info;
        const QVariantMap answer = ObjectStoreUploader::readAnswer(status, bytes, info);
        // A success is a store's answer that was read, never a failure.
        require(!info.isOK() || status == 200);
        VideoUploader::namesObject(answer);
    }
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

void FuzzTargets::settingsFile(const QByteArray& bytes)
{
    const QString path = Sandbox::preferences() + QStringLiteral("/defaults.ini");
    // A store still loaded goes before the bytes are laid down: one with a change to write
    // would write it when it goes, over the bytes, and what is read would be its own file.
    UserDefaults::reset();
    // Laid down plainly: the bytes are what is tried, not the app's durable write, whose wait
    // for the disk on every input left the fuzzer little time for the readers.
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)
            && file.write(bytes) == bytes.size());
    file.close();
    // The built-in list, which comes when the bytes hold none, is the same for every input.
    if (ChannelList::hasStored())
        for (const ChannelModel& channel : ChannelList::initial())
            archiveRoundTrip(channel);
    UserDefaults& defaults = UserDefaults::shared();
    for (const QString& key : {ChannelList::defaultsKey, QStringLiteral("rong_mac")}) {
        (void)defaults.stringForKey(key);
        (void)defaults.integerForKey(key);
        (void)defaults.boolForKey(key);
    }
    // Now and then written back: the list read is the list a later launch reads.
    if (!bytes.isEmpty() && (bytes.front() & 1) && ChannelList::hasStored()) {
        const QList<ChannelModel> kept = ChannelList::stored();
        ChannelList::store(kept);
        UserDefaults::reset();
        require(ChannelList::stored().size() == kept.size());
    }
    // Nothing is left to write later; the replay stores the notice mac again before each input.
    UserDefaults::reset();
}

void FuzzTargets::markupText(const QByteArray& bytes)
{
    static const StyleBook book = SharedHelpers::styledTextStyle(QStringLiteral("#00a0e9"), 12);
    const QString utf16(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / qsizetype(sizeof(QChar)));
    for (const QString& text : {QString::fromUtf8(bytes), utf16}) {
        (void)MarkupText::toHtml(text, book);
        (void)MarkupText::plainText(text, book);
        // Escaped into a row's tags, the text is the row's text, whatever it holds: the tags
        // take it (each lone surrogate one replacement character) and never show.
        const QString row =
            QStringLiteral("<body><help>@") + MarkupText::escape(text) + QStringLiteral("</help></body>");
        const QString shown = MarkupText::plainText(row, book);
        require(shown.size() == text.size() + 1 && shown.isValidUtf16());
        require(MarkupText::toHtml(row, book).count(QStringLiteral("<a ")) == 1);
    }
}

void FuzzTargets::mediaProbe(const QByteArray& bytes)
{
    QBuffer source;
    source.setData(bytes);
    require(source.open(QIODevice::ReadOnly));
    if (const std::optional<double> seconds = MediaProbe::videoSeconds(source))
        require(std::isfinite(*seconds) && *seconds > 0);
    const QString type = MediaProbe::pictureType(source);
    require(type.isEmpty() || type == QLatin1String("image/jpeg") || type == QLatin1String("image/png"));
}

void FuzzTargets::cappedText(const QByteArray& bytes)
{
    if (bytes.size() < 2)
        return;
    QFont font;
    font.setPixelSize(14);
    const int width = ((quint8(bytes[0]) & 0x1f) << 8 | quint8(bytes[1])) % 400;
    const qreal height = (quint8(bytes[0]) >> 5) * QFontMetricsF(font).lineSpacing();
    const QByteArray rest = bytes.mid(2);
    const QString utf16(reinterpret_cast<const QChar*>(rest.constData()), rest.size() / qsizetype(sizeof(QChar)));
    // The text as a label shows it: without the zero-width breaks the cut puts in, the
    // zero-width joiner Qt's eliding puts before "…" where the letter it cuts after joins, nor
    // U+009C, a control that shows nothing, which the cut takes out.
    const auto shownOf = [](QString text) {
        return text.remove(QChar(0x200b)).remove(QChar(0x200d)).remove(QChar(0x9c));
    };
    // The characters in order, whatever breaks or spaces stand between them.
    const auto squeezed = [](const QString& text) { return text.simplified().remove(QLatin1Char(' ')); };
    for (const QString& text : {QString::fromUtf8(rest), utf16}) {
        const QString capped = SharedHelpers::cappedText(text, font, width, height);
        if (capped.isEmpty())
            continue;
        // Within the box as a word-wrapping label draws it, and where the text starts, the end of
        // a cut text "…".
        const QRectF room(0, 0, width, 1e6);
        require(QFontMetricsF(font).boundingRect(room, Qt::TextWordWrap, capped).height() <= height + 0.5);
        QString shown = shownOf(capped);
        if (shown == shownOf(text))
            continue;
        require(shown.endsWith(QChar(0x2026)));
        shown.chop(1);
        require(squeezed(shownOf(text)).startsWith(squeezed(shown)));
    }
}

namespace {
using Target = void (*)(const QByteArray&);
const QList<QPair<QString, Target>>& table()
{
    static const QList<QPair<QString, Target>> targets{
        {"reply_decoder", FuzzTargets::replyDecoder},   {"notice_decoder", FuzzTargets::noticeDecoder},
        {"archive_reader", FuzzTargets::archiveReader}, {"feed_records", FuzzTargets::feedRecords},
        {"people_records", FuzzTargets::peopleRecords}, {"qa_records", FuzzTargets::qaRecords},
        {"drafts_archive", FuzzTargets::draftsArchive}, {"question_file", FuzzTargets::questionFile},
        {"notice_store", FuzzTargets::noticeStore},     {"upload_reply", FuzzTargets::uploadReply},
        {"settings_file", FuzzTargets::settingsFile},   {"markup_text", FuzzTargets::markupText},
        {"media_probe", FuzzTargets::mediaProbe},       {"capped_text", FuzzTargets::cappedText},
    };
    return targets;
}
}

void FuzzTargets::run(const QString& target, const QByteArray& bytes)
{
    for (const auto& [name, function] : table())
        if (name == target)
            return function(bytes);
}

QStringList FuzzTargets::targets()
{
    QStringList names;
    for (const auto& entry : table())
        names.append(entry.first);
    return names;
}
