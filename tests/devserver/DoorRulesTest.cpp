/*
 * Runs each writing command of the development server through tables of sound and faulty requests,
 * and checks the reply's error text and status and, for a refusal, that the users' screens read
 * the same as before. A table row is a Door; most tests hand it to sendAtTheDoor, which starts a
 * fresh DoorWorld, takes a snapshot, sends the request and compares. Addresses exist only once a
 * DoorWorld has uploaded its files, so rows hold names such as "$fanClip" that are swapped in just
 * before sending. Tests that need more than one request, or look at the object store itself, have
 * bodies of their own.
 */
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WireClient.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/world/SampleImages.h"
#include "tools/devserver/world/StateStore.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

// What each writing command takes and refuses at its door, at the wire's own types: every field
// is a text (an id or a price sent as a JSON number is refused, not read as a text), each within
// the caps of the app's own input screens. A refusal carries the text the app shows and changes
// nothing; the sound request beside it goes through. The fan is 陈跑跑 (10001), the star 林教练
// (10002); question 41001 waits for the star, answer 40001 may be watched for 100.
namespace {

// Left default constructed and so empty. An empty errtext is what sendAtTheDoor and
// setHomePageToolbar test to tell a row that goes through from a refused one.
const QString accepted;
const QString refusedParameters = QStringLiteral("参数错误");
const QString wrongLength = QStringLiteral("视频时长与文件不符");
const QString notAVideo = QStringLiteral("视频文件无效");

// One request and the reply it must get. Rows fill it by position, so the order of the fields is
// part of every Door{...} written below.
struct Door {
    // Chooses the client that sends: the star's when true, the fan's otherwise.
    bool byStar = false;
    // Handed to WireClient::send as its third argument; the rows for answering, asking and
    // watching set it.
    bool timed = false;
    // The fields as QVariants, so the type of a value is part of the test: "30001" and 30001 are
    // different requests. A text that is exactly one of the names in DoorWorld::resolved is
    // replaced before sending.
    QVariantMap info;
    // The reply's "errtext"; empty for a request that goes through.
    QString errtext;
};

// A sign-in of both users, with a clip and a picture each in the object store, and what a
// command's refusal must leave as it was.
struct DoorWorld {
    // Declared before the clients, which are built from it: members are constructed in this order
    // and destroyed in reverse, so the harness outlives both clients.
    TestHarness h;
    WireClient fan{h}, star{h};
    // Filled by the constructor and left empty if a sign-in fails, which is how ready() notices.
    QString fanClip, fanCover, starClip, starCover, fanText, fanStill, firstComment;

    // Signs in first, since the uploads and storedByAnOlderServer act for a signed-in user. A
    // failed sign-in ends it early and leaves the addresses empty. A QVERIFY here would only leave
    // the constructor and let the test run on, so the verdict waits for ready().
    DoorWorld()
    {
        if (!fan.loginAsFan() || !star.loginAsStar())
            return;
        fanClip = fan.upload("door-clip.mp4", WireClient::clip(), "video");
        fanCover = fan.upload("door-cover.png", SampleImages::png(32, 32, 0x3366cc, 0x99ccff), "image");
        starClip = star.upload("door-answer.mp4", WireClient::clip(), "video");
        // PNG bytes under a .jpg name: the name plays no part, because the store reads a picture's
        // type from its bytes.
        starCover = star.upload("door-answer.jpg", SampleImages::png(32, 32, 0xcc6633, 0xffcc99), "image");
        // These two go around the upload door, which would refuse them: a text is filed as an
        // image and a still picture as a video. They let the rows show that publishing looks at
        // the bytes again and does not rely on the kind on record.
        fanText = storedByAnOlderServer("door-text.jpg", "no picture at all", "image");
        fanStill = storedByAnOlderServer("door-still.mp4", WireClient::picture(), "video");
        // The id of the first comment under video 30001, needed by the row that replies to an
        // existing comment. If the list is empty the chain of value() calls yields an empty text
        // and ready() is false.
        firstComment = WireClient::rows(fan.send("getusercommentinfo",
                                                 {{"root_id", "30001"}, {"page_size", "1"}, {"page_index", "0"}}))
                           .value(0)
                           .toMap()
                           .value("comment_id")
                           .toString();
    }
    // Tests call this under QVERIFY before anything else, so that a failed setup is reported as
    // such and not as a wrong reply to some later command.
    bool ready() const
    {
        return !fanClip.isEmpty() && !fanCover.isEmpty() && !starClip.isEmpty() && !firstComment.isEmpty();
    }

    // An object of the fan's that a server before this one took under a token of `kind`
    // whatever it held, as a data file of that server still keeps it; its address.
    QString storedByAnOlderServer(const QString& name, const QByteArray& bytes, const QString& kind)
    {
        // Writes the row straight into the table, so no check of the bytes takes place. The
        // content type is image/png whatever the bytes are, and the owner is the fan, so the fan
        // must be signed in by now.
        h.server().state().run(
            "INSERT INTO uploads (name, kind, user_id, content_type, bytes) VALUES (?, ?, ?, 'image/png', ?)",
            {name, kind, fan.userId(), bytes});
        // The address is made from the name alone. It therefore stays the same when
        // anAnswerCoverIsAPicture gives the row to another owner.
        return h.server().url("/media/" + name);
    }

    // Fills the addresses and ids the rows name by their stand-ins.
    QVariantMap resolved(QVariantMap info) const
    {
        // Only a value whose whole text equals a name is replaced, so {"video_uri", "$fanClip"}
        // becomes the clip's address while 30001, "3" or a list pass through with their types
        // intact. A new name must be added here, or it is sent as it stands.
        const QHash<QString, QString> names{{"$fanClip", fanClip},     {"$fanCover", fanCover},
                                            {"$fanText", fanText},     {"$fanStill", fanStill},
                                            {"$starClip", starClip},   {"$starCover", starCover},
                                            {"$comment", firstComment}};
        // Works on the copy taken by value, so the row's own map is unchanged. Only values are
        // assigned, never keys, which keeps the iterator valid.
        for (auto it = info.begin(); it != info.end(); ++it)
            if (names.contains(it.value().toString()))
                it.value() = names.value(it.value().toString());
        return info;
    }

    // What the writing commands change, as the users' own screens read it back.
    QVariantMap snapshot()
    {
        // Collects the state through ordinary read requests into one map, so a single QCOMPARE
        // covers it all. A refusal is only checked against the keys gathered here: a new writing
        // command whose effect shows under none of them needs a key of its own.
        const QVariantMap me = WireClient::data(fan.send("getuserinfo"));
        // Video 30004 is the one the rows for likes and gifts act on, so its praise_state and
        // gift_count would show a refused request that took effect after all.
        const QVariantMap gym = WireClient::data(fan.send("getvideoinfo", {{"video_id", "30004"}}));
        // One row per page is enough, as only the count beside the rows is used. The comment rows
        // act on this video, 30001.
        const QVariantMap onVideo = WireClient::data(
            fan.send("getusercommentinfo", {{"root_id", "30001"}, {"page_size", "1"}, {"page_index", "0"}}));
        // The titles are kept as a list in the order received, so that a mere change of order
        // counts as a difference.
        QStringList channels;
        for (const QVariant& channel :
             WireClient::data(fan.send("gethomepagetoolbar")).value("toolbar_result").toList())
            channels.append(channel.toMap().value("toolbar_title").toString());
        // The question's state is read by the star, to whom it is addressed, and the rest by the
        // fan. Both users must therefore be signed in before a snapshot is taken.
        return {{"name", me.value("user_name")},
                {"gender", me.value("user_gender")},
                {"birthday", me.value("user_birthday")},
                {"area", me.value("user_area")},
                {"works", me.value("achievement_video_count")},
                {"follows", me.value("attention_count")},
                {"comments", onVideo.value("comment_count")},
                {"channels", channels},
                {"open question",
                 WireClient::rows(star.send("getquestionfromuser", {{"page_size", "1"}, {"page_index", "0"}}))
                     .value(0)
                     .toMap()
                     .value("question_state")},
                {"spent", WireClient::data(fan.send("usermoneybalance")).value("expense_total")},
                {"liked", gym.value("praise_state")},
                {"gifts", gym.value("gift_count")}};
    }
};

// The characters the rows repeat each take one QString unit, so the number given is also the
// length in characters: repeated("练", 201) is one above the cap of 200.
QString repeated(const QString& text, int times)
{
    return text.repeated(times);
}

// The default channels as the app sends them back, in this order of their titles.
QVariantList channelsInOrder(DoorWorld& world, const QStringList& titles, const QString& oddTitle = {})
{
    // Starts from what the server offers, so the other fields of each channel go back as they came
    // and only the order, the position and perhaps one title are the test's doing.
    QVariantList offered = WireClient::data(world.fan.send("gethomepagetoolbar")).value("toolbar_result").toList();
    QVariantList list;
    // The outer loop runs over the wanted titles and so sets the order. A title left out of the
    // list is left out of the request, and one the server does not offer is silently dropped.
    for (const QString& title : titles)
        for (const QVariant& channel : std::as_const(offered))
            if (channel.toMap().value("toolbar_title") == title) {
                QVariantMap sent = channel.toMap();
                // The position is the size of the list before the entry is added, so the first
                // gets "0" and the next "1". It is sent as a text, the type channelFieldsAreTexts
                // insists on.
                sent.insert("position_index", QString::number(list.size()));
                // Only the football entry is renamed, and after it was matched by its true title.
                // With the default order and the odd title 篮球, the request holds that title twice,
                // at positions 2 and 3.
                if (!oddTitle.isEmpty() && title == QStringLiteral("足球"))
                    sent.insert("toolbar_title", oddTitle);
                list.append(sent);
            }
    return list;
}

// A small JPEG picture, as the app sends its covers and avatars.
QByteArray resource(const char* name)
{
    // Reads any file of the devserver's media resources whole; the store test uses it for a
    // playlist and for clip segments. A file that cannot be opened gives an empty array, which
    // that test's write check turns into a failure.
    QFile file(QStringLiteral(":/devserver/media/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Two frames of one pixel, a tenth of a second each, looping.
QByteArray animatedGif()
{
    // One frame with its delay, written once and appended twice below: a single frame would be a
    // still picture and not the animated case the store must refuse.
    const QByteArray frame = QByteArray::fromHex("21f904000a000000"
                                                 "2c000000000100010000"
                                                 "0202440100");
    return QByteArray::fromHex("47494638396101000100800000ffffff000000"
                               "21ff0b4e45545343415045322e300301000000")
        + frame + frame + ';';
}

// Moves the chunk offsets of the boxes in [from, to) of an MP4 by `by` (a clip of 4 GiB or less,
// whose offsets are 32-bit).
void shiftChunkOffsets(QByteArray& boxes, qsizetype from, qsizetype to, qint64 by)
{
    // Walks the boxes side by side. Each starts with a 32-bit big-endian size that counts its own
    // header, followed by a four-letter type, so fewer than 8 bytes left cannot hold another box
    // and end the loop.
    for (qsizetype at = from; at + 8 <= to;) {
        const quint32 size = qFromBigEndian<quint32>(boxes.constData() + at);
        const QByteArray type = boxes.mid(at + 4, 4);
        // Only the containers on the way down to a chunk offset table are entered. The call starts
        // 8 bytes in, past the container's header, and ends where the container does.
        if (type == "trak" || type == "mdia" || type == "minf" || type == "stbl")
            shiftChunkOffsets(boxes, at + 8, at + size, by);
        if (type == "stco") {
            // After the 8-byte header an stco box has 4 bytes of version and flags, then the count
            // at 12, then the entries from 16 on, 4 bytes each.
            const quint32 count = qFromBigEndian<quint32>(boxes.constData() + at + 12);
            for (quint32 i = 0; i < count; ++i) {
                char* entry = boxes.data() + at + 16 + 4 * i;
                // The sum is made in 64 signed bits, since `by` may be negative, and cut back to
                // 32 bits for writing. An entry of 1000 shifted by -800 becomes 200. The entry
                // keeps its width, so no box size has to change.
                qToBigEndian<quint32>(quint32(qFromBigEndian<quint32>(entry) + by), entry);
            }
        }
        // A box size below 8, such as the 0 that means "to the end of the file", would leave `at`
        // standing still and the loop running for ever; at least a header's length is skipped.
        at += qMax<quint32>(size, 8);
    }
}

// The clip with its index after its pictures, as a camera or an album's editor writes one.
QByteArray indexLast(const QByteArray& clip)
{
    // Sorts the top-level boxes into those ahead of the moov box, the moov itself and those behind
    // it. Boxes in the order ftyp, moov, mdat come out as ftyp, mdat, moov. The sample data must
    // all lie behind the moov to begin with, because one shift is applied to all offsets.
    QByteArray before, index, after;
    for (qsizetype at = 0; at + 8 <= clip.size();) {
        const quint32 size = qMax<quint32>(qFromBigEndian<quint32>(clip.constData() + at), 8);
        // `index` is still empty until the moov has been seen, which is what sends a box to
        // `before` or to `after`.
        const QByteArray box = clip.mid(at, size);
        (box.mid(4, 4) == "moov" ? index : index.isEmpty() ? before : after) += box;
        at += size;
    }
    // The sample data moves towards the start by exactly the length of the moov taken out ahead of
    // it, so its offsets drop by that much. Without this the clip would point at the wrong bytes
    // and would not be the sound clip the store test needs. The walk starts at 8 to step over the
    // moov's own header.
    shiftChunkOffsets(index, 8, index.size(), -index.size());
    return before + after + index;
}

// The order matters, as the toolbar rows move entries by index: 推荐 is 0, 热门 1, 足球 2, 篮球 3. The
// titles must be those the server offers, or channelsInOrder drops them.
const QStringList defaultTitles{"推荐", "热门", "足球", "篮球", "关注", "跑步", "健身", "极限", "美女", "其他"};
}
// Lets Qt Test carry a Door in a data column. The macro specialises a Qt template, so it stands at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Door)

class DoorRulesTest : public QObject {
    Q_OBJECT

    static void columns() { QTest::addColumn<Door>("door"); }

    // Sends the row's request and checks its reply and, for a refusal, that nothing changed.
    static void sendAtTheDoor(const QString& command)
    {
        // QVERIFY and QCOMPARE return from this function only, not from the slot that called it.
        // That is enough because each slot does nothing after the call. A new DoorWorld for each
        // row keeps an accepted request from changing what the next row finds.
        QFETCH(Door, door);
        DoorWorld world;
        QVERIFY(world.ready());
        // Taken after the setup and before the request, so that the uploads made by DoorWorld are
        // not mistaken for an effect of the command.
        const QVariantMap before = world.snapshot();
        WireClient& user = door.byStar ? world.star : world.fan;
        const QVariantMap reply = user.send(command, world.resolved(door.info), door.timed);
        // The text is compared before the status, so a failing row reports the message the server
        // gave and not just a "1" in place of a "0".
        QCOMPARE(WireClient::errtext(reply), door.errtext);
        QCOMPARE(WireClient::status(reply), QString(door.errtext.isEmpty() ? "0" : "1"));
        // Only refusals are held to an unchanged snapshot; an accepted request is expected to
        // change something.
        if (!door.errtext.isEmpty())
            QCOMPARE(world.snapshot(), before);
    }

    // A row of `base`'s request with `changes` over its fields.
    static void row(const Door& base, const char* name, const QVariantMap& changes, const QString& errtext)
    {
        // QMap::insert with a map overwrites the fields that are already there and adds the
        // others, so a row differs from its sound request just in what it names. A field cannot be
        // removed this way: QVariant() leaves the key in place with an invalid value.
        Door door = base;
        door.info.insert(changes);
        door.errtext = errtext;
        QTest::newRow(name) << door;
    }

    // The sound requests the rows change.
    static inline const Door profile{false, false, {{"user_name", WireClient::base64("陈跑跑")}}, accepted};
    // Refers to the uploads by name, because this constant is built before any DoorWorld exists.
    // The 3 seconds are the true length of the clip, so that a row changing another field is not
    // refused for its duration.
    static inline const Door publish{false,
                                     false,
                                     {{"video_uri", "$fanClip"},
                                      {"cover_uri", "$fanCover"},
                                      {"duration_second", "3"},
                                      {"video_note", WireClient::base64("练习")}},
                                     accepted};
    // Sent by the star, to whom question 41001 is put, with the star's own clip and cover: files
    // of another user are refused here.
    static inline const Door answer{
        true,
        true,
        {{"question_id", "41001"}, {"video_uri", "$starClip"}, {"cover_uri", "$starCover"}, {"duration_second", "3"}},
        accepted};
    static inline const Door ask{false,
                                 true,
                                 {{"answer_user", "10002"},
                                  {"question_content", WireClient::base64("配速怎么练？")},
                                  {"question_private", "0"},
                                  {"question_price", "500"}},
                                 accepted};
    // A comment on the video itself: type "2", with commented_id equal to root_id. The reply rows
    // switch to type "3" and name a comment in commented_id instead.
    static inline const Door comment{false,
                                     false,
                                     {{"comment_text", WireClient::base64("好")},
                                      {"commented_type", "2"},
                                      {"commented_id", "30001"},
                                      {"commented_user", "10002"},
                                      {"root_id", "30001"},
                                      {"root_type", "2"}},
                                     accepted};

private Q_SLOTS:
    // Qt Test runs a slot once for each row of the slot of the same name ending in _data. The rows
    // go in pairs around a limit where there is one, the last value accepted and the first
    // refused.
    void setUserInfo_data()
    {
        columns();
        const QString tooLong = QStringLiteral("昵称不能超过十个字符");
        const QString badBirthday = QStringLiteral("生日格式不正确");
        row(profile, "a name of ten characters", {{"user_name", WireClient::base64("一二三四五六七八九十")}}, accepted);
        row(profile, "a name of eleven characters", {{"user_name", WireClient::base64("一二三四五六七八九十一")}},
            tooLong);
        row(profile, "a name of forty characters", {{"user_name", WireClient::base64(repeated("跑", 40))}}, tooLong);
        // Three blanks are within the length cap, yet get the text for an empty name: the server
        // looks at what is left without the blanks.
        row(profile, "a name of blanks", {{"user_name", WireClient::base64("   ")}}, QStringLiteral("昵称不能为空"));
        // A name that cannot be decoded gets the general parameter text, not one of the name's
        // own, which are for names that could be read.
        row(profile, "a name that is not Base64", {{"user_name", "不是Base64!"}}, refusedParameters);
        row(profile, "a name as a number", {{"user_name", 5}}, refusedParameters);
        row(profile, "gender 2", {{"user_gender", "2"}}, accepted);
        row(profile, "gender 7", {{"user_gender", "7"}}, refusedParameters);
        row(profile, "gender as a number", {{"user_gender", 1}}, refusedParameters);
        row(profile, "a birthday of 29 February in a leap year", {{"user_birthday", "2000-02-29"}}, accepted);
        row(profile, "a birthday of 31 February", {{"user_birthday", "1990-02-31"}}, badBirthday);
        row(profile, "a birthday of 31 April", {{"user_birthday", "1990-04-31"}}, badBirthday);
        // A real calendar day, refused for its year alone, unlike the two rows above, whose days
        // do not exist.
        row(profile, "a birthday before the wheel's years", {{"user_birthday", "1969-12-31"}}, badBirthday);
        // Also a real day, 3 February 1990. It is refused for its form, since month and day need
        // two digits each.
        row(profile, "a birthday without its zeros", {{"user_birthday", "1990-2-3"}}, badBirthday);
        row(profile, "a region", {{"user_area", WireClient::base64("浙江省 杭州市 西湖区")}}, accepted);
        row(profile, "a region of 65 characters", {{"user_area", WireClient::base64(repeated("区", 65))}},
            refusedParameters);
        row(profile, "a region that is not Base64", {{"user_area", "%%%"}}, refusedParameters);
    }
    void setUserInfo() { sendAtTheDoor("setuserinfo"); }

    void uploadVideo_data()
    {
        columns();
        const QString tooLong = QStringLiteral("您输入的字数不能超过200");
        row(publish, "a video", {}, accepted);
        row(publish, "a note of 200 characters", {{"video_note", WireClient::base64(repeated("练", 200))}}, accepted);
        row(publish, "a note of 201 characters", {{"video_note", WireClient::base64(repeated("练", 201))}}, tooLong);
        row(publish, "a note of 600 characters", {{"video_note", WireClient::base64(repeated("练", 600))}}, tooLong);
        // An empty note is a text and goes through, while an invalid value in its place is
        // refused: the field may be empty but must be sent as a text.
        row(publish, "an empty note", {{"video_note", ""}}, accepted);
        row(publish, "no note", {{"video_note", QVariant()}}, refusedParameters);
        // Fails the range check with the general text, as 600 does below. The 599 passes that
        // check and is only then found to differ from the file, hence its other message. Both ends
        // of the range are thus pinned without a ten-minute clip.
        row(publish, "a clip of 0 seconds", {{"duration_second", "0"}}, refusedParameters);
        // The clip is three seconds long, and the app declares whole seconds.
        row(publish, "a clip of 3 seconds said to be 599", {{"duration_second", "599"}}, wrongLength);
        // Two seconds too many here and two too few in the next row, so the comparison has to hold
        // in both directions.
        row(publish, "a clip of 3 seconds said to be 5", {{"duration_second", "5"}}, wrongLength);
        row(publish, "a clip of 3 seconds said to be 1", {{"duration_second", "1"}}, wrongLength);
        // The record says "video" and the owner is right, so the bytes alone can give this
        // refusal.
        row(publish, "a picture an older server took as a clip", {{"video_uri", "$fanStill"}}, notAVideo);
        row(publish, "a clip of 600 seconds", {{"duration_second", "600"}}, refusedParameters);
        row(publish, "seconds as a number", {{"duration_second", 3}}, refusedParameters);
        // The sound request carries no activity_id, so this row also shows that the field is
        // optional.
        row(publish, "a topic", {{"activity_id", "7"}}, accepted);
        row(publish, "a topic as a number", {{"activity_id", 7}}, refusedParameters);
        // The list itself is of the right type; it is the number inside it that is refused, so the
        // elements are checked too.
        row(publish, "an invitation as a number", {{"invite_user", QVariantList{10002}}}, refusedParameters);
        row(publish, "a cover that is no picture", {{"cover_uri", "$fanText"}}, QStringLiteral("封面不是图片"));
    }
    void uploadVideo() { sendAtTheDoor("uploadvideo"); }

    void uploadAnswerVideo_data()
    {
        columns();
        row(answer, "an answer", {}, accepted);
        row(answer, "a clip of 3 seconds said to be 30", {{"duration_second", "30"}}, wrongLength);
        row(answer, "a question id as a number", {{"question_id", 41001}}, refusedParameters);
        row(answer, "a question id of letters", {{"question_id", "abc"}}, refusedParameters);
        row(answer, "a clip of 0 seconds", {{"duration_second", "0"}}, refusedParameters);
        // The cover exists but belongs to the fan. The star is told that it does not exist, so
        // ownership is part of finding a file.
        row(answer, "a cover of the fan's", {{"cover_uri", "$fanCover"}}, QStringLiteral("视频或封面不存在"));
    }
    void uploadAnswerVideo() { sendAtTheDoor("uploadanswervideo"); }

    // A cover of the star's that holds no picture, as a server before this one took it.
    void anAnswerCoverIsAPicture()
    {
        DoorWorld world;
        QVERIFY(world.ready());
        // The cover must belong to the star first, or the reply would be the one for a file that
        // is not the sender's, as in the row with the fan's cover, and the bytes would never come
        // into question. Needing this step is why the case is no row of the table above.
        world.h.server().state().run("UPDATE uploads SET user_id = ? WHERE name = 'door-text.jpg'",
                                     {world.star.userId()});
        const QString text = world.fanText;
        const QVariantMap reply = world.star.send(
            "uploadanswervideo",
            {{"question_id", "41001"}, {"video_uri", world.starClip}, {"cover_uri", text}, {"duration_second", "3"}},
            true);
        QCOMPARE(WireClient::errtext(reply), QString("封面不是图片"));
        // "0" is the state of a question still waiting, so the refused answer has not used it up.
        QCOMPARE(world.snapshot().value("open question"), QVariant("0"));
    }

    // The object store keeps only what a token was issued for, as FFmpeg or the picture's first
    // bytes tell it, whatever the upload says: a refusal keeps nothing, and the app's uploader
    // hands back no object.
    // A token stores what its kind is, read from the bytes: a video token a whole MP4 or MOV clip
    // and nothing FFmpeg reads otherwise (an ffconcat or HLS text naming files in the server's
    // folder, an animated picture, a clip cut short), a picture or avatar token a JPEG or PNG
    // picture. What is kept is served as what it is, never sniffed.
    void theStoreTakesItsTokensKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("bytes");
        // The type it is served with; "" when refused.
        QTest::addColumn<QByteArray>("type");
        const QByteArray clip = WireClient::clip();
        const QByteArray png = WireClient::picture();
        const QByteArray jpeg = WireClient::jpeg();
        // `refused` stays empty, and the test derives from an empty type that nothing may be kept.
        const QByteArray mp4("video/mp4"), asPng("image/png"), asJpeg("image/jpeg"), refused;
        QTest::newRow("a clip with a video token") << "video" << clip << mp4;
        QTest::newRow("a clip with its index last with a video token") << "video" << indexLast(clip) << mp4;
        QTest::newRow("a clip cut at 2,000 bytes") << "video" << clip.left(2000) << refused;
        // QByteArray::left returns the whole array when asked for more than it holds, so this row
        // is a cut clip only as long as the sample clip is longer than 10,240 bytes.
        QTest::newRow("a clip cut at 10 KiB") << "video" << clip.left(10 * 1024) << refused;
        QTest::newRow("a clip cut at half") << "video" << clip.left(clip.size() / 2) << refused;
        // indexLast only reorders the boxes, so half of the original size is half of this one as
        // well. What is lost is the end of the file, where the index now lies, while the row above
        // loses the end of the pictures.
        QTest::newRow("a clip with its index last cut at half")
            << "video" << indexLast(clip).left(clip.size() / 2) << refused;
        // The file it names really lies in the working folder, put there by the test, so a refusal
        // cannot be put down to a missing file.
        QTest::newRow("an ffconcat text naming a clip in the server's folder")
            << "video" << QByteArray("ffconcat version 1.0\nfile gym.mp4\nduration 3\n") << refused;
        QTest::newRow("an HLS playlist of segments in the server's folder")
            << "video" << resource("gym.m3u8") << refused;
        QTest::newRow("an animated GIF with a video token") << "video" << animatedGif() << refused;
        QTest::newRow("a PNG picture with a video token") << "video" << png << refused;
        QTest::newRow("a JPEG picture with a video token") << "video" << jpeg << refused;
        QTest::newRow("a text with a video token") << "video" << QByteArray("no clip at all") << refused;
        QTest::newRow("a PNG picture with a picture token") << "image" << png << asPng;
        QTest::newRow("a JPEG picture with a picture token") << "image" << jpeg << asJpeg;
        QTest::newRow("a JPEG followed by a page with a picture token")
            << "image" << jpeg + "<html><script>alert(1)</script></html>" << asJpeg;
        // The first 20 bytes look like a JPEG, so this row shows that a matching start is not
        // enough without a picture behind it.
        QTest::newRow("a JPEG head alone with a picture token") << "image" << jpeg.left(20) << refused;
        QTest::newRow("an animated GIF with a picture token") << "image" << animatedGif() << refused;
        QTest::newRow("a clip with a picture token") << "image" << clip << refused;
        QTest::newRow("a JPEG picture with an avatar token") << "icon" << jpeg << asJpeg;
        QTest::newRow("a clip with an avatar token") << "icon" << clip << refused;
        QTest::newRow("a page with an avatar token") << "icon" << QByteArray("<html><body>hi</body></html>") << refused;
    }
    void theStoreTakesItsTokensKind()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, type);
        const bool kept = !type.isEmpty();
        // The files a text may name lie in the server's working folder, a folder of the test's own.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Done before the server starts. The write must return more than 0, so a missing resource,
        // which reads as empty, fails here. Each QFile closes at the end of its turn, which
        // flushes it to disk.
        for (const char* name : {"gym.mp4", "gym0.ts", "gym1.ts", "gym2.ts"}) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(resource(name)) > 0);
        }
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        // Goes back to the old folder even when a check below returns early, since the current
        // folder belongs to the whole process. Being declared after `folder`, the guard runs
        // before the temporary folder is deleted, so the process is never left in a folder that is
        // being removed.
        const auto back = qScopeGuard([&]() { QDir::setCurrent(before); });
        TestHarness h;
        WireClient fan(h);
        QVERIFY(fan.loginAsFan());
        // The uploader's claim is no type the object is served as.
        QCOMPARE(!fan.upload("door-object", bytes, kind, "text/html").isEmpty(), kept);
        // The server's own record must agree with what the uploader was told: no address handed
        // back and no upload on record, or both.
        QCOMPARE(h.server().isUploadOf("door-object", fan.userId(), kind), kept);
        const WireClient::Fetched served = WireClient::fetch(h, h.server().url("/media/door-object"));
        // Fetched by the plain name even when the upload was refused, so bytes kept in spite of
        // the refusal would be found here.
        QCOMPARE(served.status, kept ? 200 : 404);
        if (kept) {
            QCOMPARE(served.type, type);
            QCOMPARE(served.typeOptions, QByteArray("nosniff"));
        }
    }

    // A row an older server kept with the type its uploader claimed is served as what it is.
    void anOlderUploadIsServedAsWhatItIs()
    {
        TestHarness h;
        // The token is for an image, and what is put under it is a JPEG with page text behind it,
        // claimed as text/html. The upload is accepted for its bytes, and the claim must not come
        // back as the served type.
        const QString token = h.server().data().uploadToken("image", "10001");
        QVERIFY(h.server().putUpload("older-cover", WireClient::jpeg() + "<html></html>", "text/html", token));
        const WireClient::Fetched served = WireClient::fetch(h, h.server().url("/media/older-cover"));
        QCOMPARE(served.status, 200);
        QCOMPARE(served.type, QByteArray("image/jpeg"));
        QCOMPARE(served.typeOptions, QByteArray("nosniff"));
    }

    void submitQuestion_data()
    {
        columns();
        const QString tooLong = QStringLiteral("您输入的字数不能超过100");
        row(ask, "a question", {}, accepted);
        row(ask, "a question of 100 characters", {{"question_content", WireClient::base64(repeated("问", 100))}},
            accepted);
        row(ask, "a question of 101 characters", {{"question_content", WireClient::base64(repeated("问", 101))}},
            tooLong);
        // Blanks get the general parameter text here, while a name or a comment of blanks has a
        // message of its own.
        row(ask, "a question of blanks", {{"question_content", WireClient::base64("  ")}}, refusedParameters);
        row(ask, "a price as a number", {{"question_price", 500}}, refusedParameters);
        row(ask, "a star as a number", {{"answer_user", 10002}}, refusedParameters);
        row(ask, "privacy 2", {{"question_private", "2"}}, refusedParameters);
    }
    void submitQuestion() { sendAtTheDoor("submitquestiontovip"); }

    void onlookAnswer_data()
    {
        columns();
        // These rows write out the whole request, as it has only two fields. The price is the 100
        // that answer 40001 costs, so the next row differs from this one in the type alone.
        QTest::newRow("watching") << Door{false, true, {{"question_id", "40001"}, {"onlook_price", "100"}}, accepted};
        QTest::newRow("a price as a number")
            << Door{false, true, {{"question_id", "40001"}, {"onlook_price", 100}}, refusedParameters};
        QTest::newRow("a question id as a number")
            << Door{false, true, {{"question_id", 40001}, {"onlook_price", "100"}}, refusedParameters};
    }
    void onlookAnswer() { sendAtTheDoor("onlookanswer"); }

    void reportVideo_data()
    {
        columns();
        QTest::newRow("a video") << Door{false, false, {{"video_id", "30001"}}, accepted};
        // The id is well formed but belongs to no video, so it passes the parameter check and gets
        // the message of the lookup. The number and the empty text below are stopped before that.
        QTest::newRow("a made-up video") << Door{false,
                                                 false,
                                                 {{"video_id", "99999999"}},
                                                 QStringLiteral("视频不存在")};
        QTest::newRow("a video id as a number") << Door{false, false, {{"video_id", 30001}}, refusedParameters};
        QTest::newRow("no video") << Door{false, false, {{"video_id", ""}}, refusedParameters};
    }
    void reportVideo() { sendAtTheDoor("reportvideo"); }

    void setHomePageToolbar_data()
    {
        columns();
        // Built per row from the server's own channels: "$order" names the titles in order.
        auto row = [](const char* name, const QStringList& titles, const QString& errtext,
                      const QString& oddTitle = {}) {
            // "$order" and "$odd" only carry the row's data to the slot; they are never sent. The
            // lambda hides the class's own row() within this function.
            QTest::newRow(name) << Door{false, false, {{"$order", titles}, {"$odd", oddTitle}}, errtext};
        };
        QStringList moved = defaultTitles;
        // Takes 足球 from index 2 to 5, giving 推荐, 热门, 篮球, 关注, 跑步, 足球 and the rest as before. The
        // first two stay put, which is what makes this order acceptable.
        moved.move(2, 5);
        row("the channels reordered", moved, accepted);
        QStringList noRecommended = defaultTitles;
        noRecommended.removeAll("推荐");
        row("a list without 推荐", noRecommended, QStringLiteral("频道列表不完整"));
        QStringList noHot = defaultTitles;
        noHot.removeAll("热门");
        row("a list without 热门", noHot, QStringLiteral("频道列表不完整"));
        QStringList hotFirst = defaultTitles;
        hotFirst.swapItemsAt(0, 1);
        row("热门 before 推荐", hotFirst, QStringLiteral("推荐和热门频道不能移动"));
        QStringList hotLast = defaultTitles;
        // 足球 and those after it each move up by one, so nothing is missing from the list and only
        // the place of 热门 is wrong.
        hotLast.move(1, hotLast.size() - 1);
        row("热门 moved to the end", hotLast, QStringLiteral("推荐和热门频道不能移动"));
        row("a marked-up title", defaultTitles, QStringLiteral("频道不存在"), "<font color=red>足球</font>");
        // 篮球 is a title the server knows, but the entry sent under it is the football one. A title
        // must therefore match its own entry, not just any channel.
        row("a title of another channel", defaultTitles, QStringLiteral("频道不存在"), "篮球");
    }
    void setHomePageToolbar()
    {
        // Has a body of its own because the list is built from the server's channels at run time,
        // and because an accepted order is read back as well.
        QFETCH(Door, door);
        DoorWorld world;
        QVERIFY(world.ready());
        const QVariantMap before = world.snapshot();
        const QVariantList list =
            channelsInOrder(world, door.info.value("$order").toStringList(), door.info.value("$odd").toString());
        const QVariantMap reply = world.fan.send("sethomepagetoolbar", {{"homepage_toolbar", list}});
        QCOMPARE(WireClient::errtext(reply), door.errtext);
        QVariantMap after = world.snapshot();
        if (door.errtext.isEmpty()) {
            QCOMPARE(after.value("channels").toStringList(), door.info.value("$order").toStringList());
            // Once the new order is confirmed, the old one is put back in the map, so that the
            // last comparison can serve both cases: a refusal changed nothing, and an accepted
            // order changed nothing else.
            after.insert("channels", before.value("channels"));
        }
        QCOMPARE(after, before);
    }

    // Positions and titles of the wire's own type.
    void channelFieldsAreTexts()
    {
        DoorWorld world;
        QVERIFY(world.ready());
        QVariantList list = channelsInOrder(world, defaultTitles);
        // toMap() returns a copy, so the changed entry has to be written back into the list. The
        // position 0 is the right value for the first channel and only its type is wrong.
        QVariantMap first = list[0].toMap();
        first.insert("position_index", 0);
        list[0] = first;
        QCOMPARE(WireClient::errtext(world.fan.send("sethomepagetoolbar", {{"homepage_toolbar", list}})),
                 refusedParameters);
    }

    void doComment_data()
    {
        // In the row with a full box, 499 characters and " @" make 501, the length refused in the
        // row before. It goes through because one person is named in notify_user and the space put
        // before that name does not count.
        columns();
        row(comment, "a comment", {}, accepted);
        row(comment, "a comment of 500 characters", {{"comment_text", WireClient::base64(repeated("赞", 500))}},
            accepted);
        row(comment, "a comment of 501 characters", {{"comment_text", WireClient::base64(repeated("赞", 501))}},
            QStringLiteral("评论内容长度不能超过500"));
        // The app puts a space before each person it names, beyond what its box counts.
        row(comment, "a full box naming one person",
            {{"comment_text", WireClient::base64(repeated("赞", 499) + " @")}, {"notify_user", QVariantList{"10002"}}},
            accepted);
        row(comment, "a comment of blanks", {{"comment_text", WireClient::base64("   ")}},
            QStringLiteral("评论内容不能为空！"));
        row(comment, "a video id as a number", {{"root_id", 30001}}, refusedParameters);
        row(comment, "a kind of 5", {{"commented_type", "5"}}, refusedParameters);
        // A comment on the video names that video as the one it comments on; a reply names one
        // of the video's comments.
        row(comment, "a comment on the video naming another video", {{"commented_id", "30004"}}, refusedParameters);
        // "$comment" becomes the first comment under video 30001, the same video as root_id, so
        // the reply and its target belong together.
        row(comment, "a reply to a comment of the video", {{"commented_type", "3"}, {"commented_id", "$comment"}},
            accepted);
        row(comment, "a reply to a made-up comment", {{"commented_type", "3"}, {"commented_id", "99999999"}},
            refusedParameters);
    }
    void doComment() { sendAtTheDoor("docomment"); }

    void praiseVideo_data()
    {
        columns();
        QTest::newRow("a like") << Door{false, false, {{"video_id", "30004"}, {"action_mark", "true"}}, accepted};
        QTest::newRow("a video id as a number")
            << Door{false, false, {{"video_id", 30004}, {"action_mark", "true"}}, refusedParameters};
        // The mark is a text on the wire as well: "true" is accepted and the JSON value true is
        // not.
        QTest::newRow("a mark as a truth value")
            << Door{false, false, {{"video_id", "30004"}, {"action_mark", true}}, refusedParameters};
    }
    void praiseVideo() { sendAtTheDoor("praisevideodo"); }

    void follow_data()
    {
        columns();
        QTest::newRow("a follow") << Door{false, false, {{"user_id", "10101"}, {"action_mark", "true"}}, accepted};
        QTest::newRow("a user id as a number")
            << Door{false, false, {{"user_id", 10101}, {"action_mark", "true"}}, refusedParameters};
        QTest::newRow("a user id of letters")
            << Door{false, false, {{"user_id", "x10101"}, {"action_mark", "true"}}, refusedParameters};
    }
    void follow() { sendAtTheDoor("attentiondo"); }

    void sendGift_data()
    {
        columns();
        // User 10002 is the uploader of video 30004. The refused rows would show up in the
        // snapshot's "gifts" or "spent" if a gift were booked all the same.
        QTest::newRow("a gift") << Door{false,
                                        false,
                                        {{"gift_id", "1"}, {"video_id", "30004"}, {"user_id", "10002"}},
                                        accepted};
        QTest::newRow("a gift id as a number")
            << Door{false, false, {{"gift_id", 1}, {"video_id", "30004"}, {"user_id", "10002"}}, refusedParameters};
        QTest::newRow("a video id as a number")
            << Door{false, false, {{"gift_id", "1"}, {"video_id", 30004}, {"user_id", "10002"}}, refusedParameters};
        // The gift goes to the video's uploader, 林教练 (10002), and to no one else.
        QTest::newRow("a gift to the sender")
            << Door{false, false, {{"gift_id", "1"}, {"video_id", "30004"}, {"user_id", "10001"}}, refusedParameters};
        QTest::newRow("a gift to someone made up") << Door{
            false, false, {{"gift_id", "1"}, {"video_id", "30004"}, {"user_id", "99999999"}}, refusedParameters};
    }
    void sendGift() { sendAtTheDoor("sendgift"); }

    void markKindRead_data()
    {
        columns();
        const QVariantMap sound{{"msg_command", "pmsgreceivecomment"},
                                {"time_millis", "1735531200000"},
                                {"msg_state", "20"}};
        QTest::newRow("a kind read") << Door{false, false, sound, accepted};
        QVariantMap numeric = sound;
        // A double holds this whole number exactly, so the row differs from the sound one in type
        // and not in value.
        numeric.insert("time_millis", 1735531200000.0);
        QTest::newRow("a time as a number") << Door{false, false, numeric, refusedParameters};
        QVariantMap state = sound;
        // Still a text and still a number when read, so this row tests the range of the state and
        // not its type.
        state.insert("msg_state", "-1");
        QTest::newRow("a state of -1") << Door{false, false, state, refusedParameters};
        QVariantMap kind = sound;
        kind.insert("msg_command", "pmsgmadeup");
        QTest::newRow("a made-up kind") << Door{false, false, kind, refusedParameters};
    }
    void markKindRead() { sendAtTheDoor("setpushedmsgstatebytime"); }

    // Marking a kind read marks that user's notices of it up to the time told, and only those.
    void aKindReadShowsInItsList()
    {
        DoorWorld world;
        QVERIFY(world.ready());
        // Gives the states in the order of the list. Asking for 100 notices is enough to get all
        // 18 at once, so the comparisons cover the whole kind.
        auto states = [&](WireClient& user) {
            QStringList list;
            for (const QVariant& notice :
                 WireClient::data(
                     user.send("getpushedmsg",
                               {{"msg_command", "pmsgreceivecomment"}, {"msg_count", "100"}, {"time_millis", ""}}))
                     .value("msg_result")
                     .toList())
                list.append(notice.toMap().value("msg_state").toString());
            return list;
        };
        const QStringList before = states(world.fan);
        // The test counts on 18 unread notices of this kind in the sample data; a change there has
        // to be carried into the numbers below as well.
        QCOMPARE(before, QStringList(18, "10"));
        const QVariantList notices =
            WireClient::data(
                world.fan.send("getpushedmsg",
                               {{"msg_command", "pmsgreceivecomment"}, {"msg_count", "100"}, {"time_millis", ""}}))
                .value("msg_result")
                .toList();
        // Up to the sixth newest: the five newer stay unread.
        const QString sixth = notices[5].toMap().value("send_time").toString();
        auto mark = [&](const QString& millis) {
            return WireClient::status(
                world.fan.send("setpushedmsgstatebytime",
                               {{"msg_command", "pmsgreceivecomment"}, {"time_millis", millis}, {"msg_state", "20"}}));
        };
        QCOMPARE(mark(sixth), QString("0"));
        // The notice sent at the very time told is marked too: entries 0 to 4 stay "10", entry 5
        // and the twelve after it become "20", which makes 5 + 13 = 18. This needs the fifth and
        // sixth newest to have different send times.
        QStringList expected = QStringList(5, "10") + QStringList(13, "20");
        QCOMPARE(states(world.fan), expected);
        // An older time moves no mark back.
        QCOMPARE(mark(notices[17].toMap().value("send_time").toString()), QString("0"));
        // The second mark named the time of entry 17, the oldest. The list must look the same as
        // after the first: nothing newly read and nothing set back to unread.
        QCOMPARE(states(world.fan), expected);
        // Another kind of the same user is untouched.
        QCOMPARE(WireClient::data(
                     world.fan.send("getpushedmsg",
                                    {{"msg_command", "pmsgreceiveatme"}, {"msg_count", "100"}, {"time_millis", ""}}))
                     .value("msg_result")
                     .toList()
                     .constFirst()
                     .toMap()
                     .value("msg_state"),
                 QVariant("10"));
    }

    // The lists of a person's page answer for a person, as the page does.
    void listsOfNobody_data()
    {
        // The command doubles as the name of its row, so a failure names the request at once.
        QTest::addColumn<QString>("command");
        for (const char* command : {"userfans", "userattention", "userachievement", "useranswer", "getuserinfo"})
            QTest::newRow(command) << QString(command);
    }
    void listsOfNobody()
    {
        QFETCH(QString, command);
        DoorWorld world;
        QVERIFY(world.ready());
        // Without a user_id the command answers for the signed-in user, which the last check
        // relies on.
        const QVariantMap page{{"page_size", "20"}, {"page_index", "0"}};
        QVariantMap nobody = page;
        nobody.insert("user_id", "99999999");
        const QVariantMap refused = world.fan.send(command, nobody);
        QCOMPARE(WireClient::status(refused), QString("1"));
        QCOMPARE(WireClient::errtext(refused), QString("该用户不存在"));
        QVariantMap star = page;
        star.insert("user_id", "10002");
        // The same request for an existing person and for oneself must succeed, so the refusal
        // above is due to the unknown id and not to the paging fields.
        QCOMPARE(WireClient::status(world.fan.send(command, star)), QString("0"));
        QCOMPARE(WireClient::status(world.fan.send(command, page)), QString("0"));
    }

    // One object makes one video, and one cover stands for one video, by whatever address.
    void oneObjectOneVideo_data()
    {
        QTest::addColumn<QString>("clipAgain");
        QTest::addColumn<QString>("coverAgain");
        QTest::addColumn<QString>("errtext");
        const QString published = QStringLiteral("该视频已发布");
        // Both files are used again here, and the message expected is the one about the video, not
        // the cover.
        QTest::newRow("the same addresses") << "$clip"
                                            << "$cover" << published;
        // The cover is a new one, so the clip alone can be the reason. In the cover row it is the
        // other way round, with a new clip.
        QTest::newRow("the clip under https") << "$https-clip"
                                              << "$cover2" << published;
        QTest::newRow("the clip with a query") << "$query-clip"
                                               << "$cover2" << published;
        QTest::newRow("the cover again") << "$clip2"
                                         << "$https-cover" << QStringLiteral("该封面已被使用");
    }
    void oneObjectOneVideo()
    {
        QFETCH(QString, clipAgain);
        QFETCH(QString, coverAgain);
        QFETCH(QString, errtext);
        DoorWorld world;
        QVERIFY(world.ready());
        // The same bytes as the first clip under another name. The row that uses it expects the
        // cover's message, so an object is told by its name and not by its content.
        const QString clip2 = world.fan.upload("door-clip-2.mp4", WireClient::clip(), "video");
        const QString cover2 =
            world.fan.upload("door-cover-2.png", SampleImages::png(16, 16, 0x112233, 0x445566), "image");
        // As in DoorWorld::resolved, the rows hold names because the addresses are not known until
        // the files are uploaded. The replaced ones are made on copies, as the world's own
        // addresses are still needed for the first video.
        const QHash<QString, QString> addresses{{"$clip", world.fanClip},
                                                {"$cover", world.fanCover},
                                                {"$clip2", clip2},
                                                {"$cover2", cover2},
                                                {"$https-clip", QString(world.fanClip).replace("http://", "https://")},
                                                {"$query-clip", world.fanClip + "?v=2"},
                                                {"$https-cover",
                                                 QString(world.fanCover).replace("http://", "https://")}};
        const QVariantMap first{{"video_uri", world.fanClip},
                                {"cover_uri", world.fanCover},
                                {"duration_second", "3"},
                                {"video_note", WireClient::base64("一次")}};
        QCOMPARE(WireClient::status(world.fan.send("uploadvideo", first)), QString("0"));
        // Taken after the first video went through, so the count of works already includes it and
        // a second one would show.
        const QVariantMap before = world.snapshot();
        QVariantMap again = first;
        again.insert("video_uri", addresses.value(clipAgain));
        again.insert("cover_uri", addresses.value(coverAgain));
        const QVariantMap reply = world.fan.send("uploadvideo", again);
        QCOMPARE(WireClient::errtext(reply), errtext);
        QCOMPARE(world.snapshot(), before);
    }
};

// The class has Q_OBJECT and is declared in a .cpp, so the code moc makes for it must be included
// after the class, as the next line does; without it the program would not link.
LUMEKO_TEST(DoorRulesTest)
#include "DoorRulesTest.moc"
