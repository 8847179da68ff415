/*
 * Checks how feed items, invitation pairs and banners are filled from server maps, and how an item
 * survives being archived and restored. Most tests are table driven: a data slot supplies JSON
 * text and the expected outcome, and the slot of the same name feeds it to a record. Field states
 * are compared as text, so that a value never given, a null and an empty text stay distinct.
 * Invitation pairs take their own route through takeInvitations, apart from the filling of the
 * text fields. One test sends a captured page through the harness server, and the last two go
 * through a file in the sandbox caches folder.
 */
#include "core/model/TopicBannerModel.h"
#include "core/model/TopicInvitationModel.h"
#include "core/model/VideoListModel.h"
#include "core/net/ServerReply.h"
#include "platform/foundation/Archive.h"
#include "platform/foundation/Sandbox.h"
#include "tests/core/RecordTestText.h"
#include "tests/support/RequestProbe.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QFile>
#include <QJsonDocument>
#include <QTest>

namespace {
// Parses the stored page into a map. A missing file gives a warning and an empty map, so the tests
// that use it then fail on their own comparisons.
QVariantMap capturedPage()
{
    QFile file(TestHarness::testData("feed-page-20.json"));
    if (!file.open(QIODevice::ReadOnly))
        qWarning("feed-page-20.json is missing");
    return QJsonDocument::fromJson(file.readAll()).toVariant().toMap();
}

// Flattens the pairs to texts such as "10001>10002", so that one comparison covers their number,
// their order and both ids.
QStringList senders(const VideoListModel& item)
{
    QStringList ids;
    for (const TopicInvitationModel& pair : item.senAndReArray)
        ids << pair.sender_id.text() + ">" + pair.recever_id.text();
    return ids;
}
}

class FeedRecordsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Maps are given to one record in turn, as a list fills it and the detail screen
    // later overwrites it from its own reply.
    void fillingByKey_data()
    {
        // The expected column holds the text made by recordState: "none" for a field that was
        // never given, "null" for one given as null, otherwise the value's text.
        QTest::addColumn<QByteArray>("maps");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");

        QTest::newRow("text") << QByteArray(R"([{"video_id":"580120","user_name":"陈跑跑"}])") << "user_name"
                              << "陈跑跑";
        QTest::newRow("key never sent") << QByteArray(R"([{"video_id":"580120"}])") << "hls_uri"
                                        << "none";
        // A null that was sent must stay distinguishable from a key that was not sent, which the
        // row above expects as "none".
        QTest::newRow("null") << QByteArray(R"([{"video_id":"1","hls_uri":null}])") << "hls_uri"
                              << "null";
        QTest::newRow("empty text is not null") << QByteArray(R"([{"hls_uri":""}])") << "hls_uri"
                                                << "";
        // The second map has no praise_count, so the "12" from the first one must survive while
        // play_total is added.
        QTest::newRow("absent key keeps value")
            << QByteArray(R"([{"praise_count":"12","video_id":"9"},{"video_id":"9","play_total":"3"}])")
            << "praise_count"
            << "12";
        QTest::newRow("later map overwrites")
            << QByteArray(R"([{"praise_count":"12"},{"praise_count":"13"}])") << "praise_count"
            << "13";
        // Unlike an absent key, a null that is present replaces the earlier text.
        QTest::newRow("null overwrites") << QByteArray(R"([{"video_note":"跑步"},{"video_note":null}])") << "video_note"
                                         << "null";
        QTest::newRow("number stays number") << QByteArray(R"([{"gift_count":0}])") << "gift_count"
                                             << "0";
        // A JSON number with a zero fraction must read as "120", without a decimal part.
        QTest::newRow("whole double") << QByteArray(R"([{"play_total":120.0}])") << "play_total"
                                      << "120";
        QTest::newRow("unknown keys beside")
            << QByteArray(R"([{"video_width":"720","video_id":"7","x":null}])") << "video_id"
            << "7";
        // Keys must match exactly. In the sorted map "video" and "video_id " sit directly on
        // either side of "video_id", so a match by prefix, or one that ignores case or trailing
        // blanks, would pick up 3, 6, 7 or 2 instead of 5.
        QTest::newRow("near names around it") << QByteArray(
            R"([{"A":"1","Video_id":"2","video":"3","video_id":"5","video_id ":"6","video_idx":"7","zz":"8"}])")
                                              << "video_id"
                                              << "5";
        // The underscore sorts before the letters, so "_" comes ahead of activity_id and
        // "activity_id_" directly after it. The row covers the lower end of the key order with
        // strangers on both sides.
        QTest::newRow("first name in key order")
            << QByteArray(R"([{"_":"0","activity_id":"3101","activity_id_":"x","activity_name":"#每日一练#"}])")
            << "activity_id"
            << "3101";
        // The upper end of the key order: two unknown keys still follow after the wanted one.
        QTest::newRow("last name in key order")
            << QByteArray(R"([{"video_uri":"v","video_uri2":"x","zzz":"z"}])") << "video_uri"
            << "v";
        QTest::newRow("last field") << QByteArray(R"([{"question_private":"1"}])") << "question_private"
                                    << "1";
        // The key belongs to the invitation pair, not to the feed item, so the item ignores it and
        // has no value to give under that name.
        QTest::newRow("misspelt key of the record") << QByteArray(R"([{"recever_id":"5"}])") << "recever_id"
                                                    << "none";
    }
    void fillingByKey()
    {
        QFETCH(QByteArray, maps);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        VideoListModel item;
        // The same item takes the maps in list order, which is what lets a row describe keeping
        // and overwriting.
        for (const QVariant& map : jsonValue(maps).toList())
            item.setValuesForKeysWithDictionary(map.toMap());
        QCOMPARE(recordState(item.valueForKey(field)), expected);
        // A null must also behave as empty text for callers that ask for its length or text
        // without testing for null first.
        if (expected == QLatin1String("null")) {
            QCOMPARE(item.valueForKey(field).length(), 0);
            QCOMPARE(item.valueForKey(field).text(), QString());
        }
    }

    // Keys that no server text field has never reach the client-side fields.
    void unknownAndClientKeysAreIgnored()
    {
        VideoListModel item;
        // The height and list names are the ones used in the archive, so a server reply carrying
        // them must not set those members. The invite_result list is ignored here as well, since
        // takeInvitations is what reads it.
        item.setValuesForKeysWithDictionary(
            jsonValue(R"({"video_id":"3","cellHegih":99,"senAndReArray":[{"sender_id":"1"}],
                                                    "invite_result":[{"sender_id":"1"}],"video_width":"720"})")
                .toMap());
        QCOMPARE(item.video_id.text(), QStringLiteral("3"));
        QCOMPARE(item.cellHeight, 0.0f);
        QVERIFY(item.senAndReArray.isEmpty());
        // Asking for a name the record does not have gives a value without content rather than an
        // error.
        QVERIFY(!item.valueForKey("video_width").hasValue());
        QVERIFY(!item.valueForKey("cellHegih").hasValue());
    }

    void freshRecord()
    {
        const VideoListModel item;
        QVERIFY(item.senAndReArray.isEmpty());
        QCOMPARE(item.cellHeight, 0.0f);
        QVERIFY(!item.video_id.hasValue());
        // An item without element_type counts as a question, the same fallback that the table
        // below expects for unknown types.
        QCOMPARE(item.kind(), VideoListModel::Kind::Question);
    }

    void kindOfItem_data()
    {
        QTest::addColumn<QByteArray>("map");
        QTest::addColumn<int>("kind");
        // Kinds are carried as int, which a test column can hold and print without any support for
        // the enum.
        const int video = int(VideoListModel::Kind::Video);
        const int topic = int(VideoListModel::Kind::SpecialTopic);
        const int question = int(VideoListModel::Kind::Question);
        QTest::newRow("1") << QByteArray(R"({"element_type":"1"})") << video;
        QTest::newRow("2") << QByteArray(R"({"element_type":"2"})") << topic;
        QTest::newRow("3") << QByteArray(R"({"element_type":"3"})") << question;
        // Types other than 1 and 2 fall back to question. "11" makes sure the whole text is
        // compared and not just its first character.
        QTest::newRow("9") << QByteArray(R"({"element_type":"9"})") << question;
        QTest::newRow("11") << QByteArray(R"({"element_type":"11"})") << question;
        QTest::newRow("empty") << QByteArray(R"({"element_type":""})") << question;
        QTest::newRow("null") << QByteArray(R"({"element_type":null})") << question;
        QTest::newRow("missing") << QByteArray(R"({})") << question;
        // Numbers are judged by their text, so 1 reads as "1" and 2.0 as "2".
        QTest::newRow("number 1") << QByteArray(R"({"element_type":1})") << video;
        QTest::newRow("number 2") << QByteArray(R"({"element_type":2.0})") << topic;
    }
    void kindOfItem()
    {
        QFETCH(QByteArray, map);
        QFETCH(int, kind);
        VideoListModel item;
        item.setValuesForKeysWithDictionary(jsonValue(map).toMap());
        QCOMPARE(int(item.kind()), kind);
    }

    void playAddress_data()
    {
        QTest::addColumn<QVariantMap>("map");
        QTest::addColumn<QString>("address");
        const QString hls = QStringLiteral("http://v/h.m3u8");
        const QString file = QStringLiteral("http://v/a.mp4");
        // With both addresses present the stream wins over the file.
        QTest::newRow("hls") << QVariantMap{{"hls_uri", hls}, {"video_uri", file}} << hls;
        QTest::newRow("hls null") << QVariantMap{{"hls_uri", Archive::null()}, {"video_uri", file}} << file;
        // The four-letter text "null" counts as no address, just like a real null, and the file
        // address is used.
        QTest::newRow("hls text null") << QVariantMap{{"hls_uri", "null"}, {"video_uri", file}} << file;
        QTest::newRow("hls missing") << QVariantMap{{"video_uri", file}} << file;
        // With neither address the result is an empty text.
        QTest::newRow("nothing") << QVariantMap() << QString();
    }
    void playAddress()
    {
        QFETCH(QVariantMap, map);
        QFETCH(QString, address);
        VideoListModel item;
        item.setValuesForKeysWithDictionary(map);
        QCOMPARE(item.playAddress(), address);
    }

    // Each map is handed to takeInvitations in turn; the pairs left are "sender>receiver".
    void invitationPairs_data()
    {
        QTest::addColumn<QByteArray>("maps");
        QTest::addColumn<QStringList>("pairs");
        // The first pair carries a key the record does not know and the second a null type;
        // neither may cost the pair its place. The rows below wrap this map in a JSON list, some
        // adding a second map after a comma.
        const QByteArray two = R"({"invite_result":[
            {"activity_id":"3101","sender_id":"10001","recever_id":"10002","receiver_name":"林教练","invite_time":"x"},
            {"activity_id":"3101","sender_id":"10017","recever_id":"10001","sender_type":null}]})";
        QTest::newRow("two pairs") << "[" + two + "]" << QStringList{"10001>10002", "10017>10001"};
        // Without the invite_result key the pairs stay as they are; the next two rows have the
        // key, with an empty list or a null, and that clears them.
        QTest::newRow("reply without the list keeps them")
            << "[" + two + R"(,{"video_id":"1"}])" << QStringList{"10001>10002", "10017>10001"};
        QTest::newRow("empty list clears") << "[" + two + R"(,{"invite_result":[]}])" << QStringList{};
        QTest::newRow("null list clears") << "[" + two + R"(,{"invite_result":null}])" << QStringList{};
        // A new list takes the place of the old one, so two pairs followed by a list of one leave
        // one pair.
        QTest::newRow("replaced, not appended")
            << "[" + two + R"(,{"invite_result":[{"sender_id":"3","recever_id":"4"}]}])" << QStringList{"3>4"};
        // The text, the number and the null are dropped without ending the walk, so the map behind
        // them still becomes a pair.
        QTest::newRow("items that are not maps are skipped")
            << QByteArray(R"([{"invite_result":["junk",7,null,{"sender_id":"5","recever_id":"6"}]}])")
            << QStringList{"5>6"};
        QTest::newRow("not a list") << QByteArray(R"([{"invite_result":"none"}])") << QStringList{};
    }
    void invitationPairs()
    {
        QFETCH(QByteArray, maps);
        QFETCH(QStringList, pairs);
        VideoListModel item;
        for (const QVariant& map : jsonValue(maps).toList())
            item.takeInvitations(map.toMap());
        QCOMPARE(senders(item), pairs);
    }

    void invitationPairFields()
    {
        VideoListModel item;
        // The reply mixes two spellings: the id comes under recever_id, the name and type under
        // receiver_name and receiver_type. The extra receiver_id holds a wrong value to show that
        // it does not reach the id.
        item.takeInvitations(
            jsonValue(R"({"invite_result":[{"activity_id":"3101","activity_name":"#每日一练#","sender_id":"10001",
            "sender_name":"陈跑跑","recever_id":"10002","receiver_name":"林教练","sender_type":"1","receiver_type":"12",
            "receiver_id":"wrong spelling","invite_time":"2017-03-13 20:01:09.0"}]})")
                .toMap());
        QCOMPARE(item.senAndReArray.size(), 1);
        const TopicInvitationModel& pair = item.senAndReArray.first();
        QCOMPARE(pair.activity_name.text(), QStringLiteral("#每日一练#"));
        QCOMPARE(pair.recever_id.text(), QStringLiteral("10002"));
        QCOMPARE(pair.receiver_name.text(), QStringLiteral("林教练"));
        QCOMPARE(pair.receiver_type.text(), QStringLiteral("12"));
        // The archive form has exactly these eight names, in key order. The unknown receiver_id
        // and invite_time from the reply leave no trace in it.
        QCOMPARE(pair.encodeWithCoder().keys(),
                 (QStringList{"activity_id", "activity_name", "receiver_name", "receiver_type", "recever_id",
                              "sender_id", "sender_name", "sender_type"}));
    }

    // The captured page as the app receives it: through the dev server, the wire and the
    // request service.
    void pageItemsFromServer()
    {
        TestHarness harness;
        const QVariantMap page = capturedPage();
        // The command name must equal the one in the envelope's base, or this handler would not
        // answer the request. The page is captured by value, so the handler keeps its own copy.
        harness.server().overrideCommand("homepagehot", [page](const QVariantMap&) { return page; });
        const QVariantMap envelope{{"base", QVariantMap{{"command", "homepagehot"}}},
                                   {"info", QVariantMap{{"page_size", "20"}, {"page_index", "0"}}}};
        const RequestProbe probe = RequestProbe::run(harness, envelope);
        const QList<std::shared_ptr<VideoListModel>> items = VideoListModel::pageItems(probe.reply);
        QCOMPARE(items.size(), 20);

        QStringList kinds;
        for (const auto& item : items)
            kinds << QString::number(int(item->kind()));
        // One digit per item in page order, each being the number of its Kind; for example items
        // 2, 9 and 16 give 1. The text depends on the order of the enum as well as on the page.
        QCOMPARE(kinds.join(""), QStringLiteral("00100200010200001020"));

        const VideoListModel& first = *items.first();
        QCOMPARE(first.video_id.text(), QStringLiteral("580120"));
        QCOMPARE(first.user_name.text(), QStringLiteral("陈跑跑"));
        QCOMPARE(first.upload_time.text(), QStringLiteral("2017-03-14 08:00:00.0"));
        // The stream address of this item is null, so playAddress falls back to the .mp4 file.
        QVERIFY(first.hls_uri.isNull());
        QVERIFY(first.playAddress().endsWith(".mp4"));
        QVERIFY(first.senAndReArray.isEmpty());

        // This item has a null note next to a gift count of zero, which must read as "0" and not
        // as missing. Its stream address is present and so is preferred.
        const VideoListModel& nulls = *items.at(7);
        QVERIFY(nulls.video_note.isNull());
        QCOMPARE(nulls.video_note.length(), 0);
        QCOMPARE(nulls.gift_count.text(), QStringLiteral("0"));
        QVERIFY(nulls.playAddress().endsWith("index.m3u8"));

        QCOMPARE(items.at(2)->activity_note.text(), QStringLiteral("记录每一公里"));
        QCOMPARE(items.at(2)->background_color.text(), QStringLiteral("#6ab04c"));
        QCOMPARE(items.at(11)->question_private.text(), QStringLiteral("1"));
        QCOMPARE(items.at(11)->answer_user_name.text(), QStringLiteral("林教练"));
        // A feed page does not take the pairs; the person page does, from the same item maps.
        QVERIFY(items.at(1)->senAndReArray.isEmpty());
        // The item is changed in place from entry 1 of the same page, so the pairs must match the
        // record they are added to.
        items.at(1)->takeInvitations(ServerReply::data(page).value("page_result").toList().at(1).toMap());
        QCOMPARE(senders(*items.at(1)), (QStringList{"10008>10002", "10017>10008"}));
    }

    void pageItemsOfOddReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("videoIds");
        // No data, a null page and an empty page all have to end in an empty list.
        QTest::newRow("no data") << QByteArray(R"({"base":{"status":"0"}})") << QStringList{};
        QTest::newRow("null page") << QByteArray(R"({"data":{"page_result":null}})") << QStringList{};
        QTest::newRow("empty page") << QByteArray(R"({"data":{"page_result":[]}})") << QStringList{};
        // Text, null and a nested list are passed over, and the maps around them keep their order.
        QTest::newRow("non-map items skipped")
            << QByteArray(R"({"data":{"page_result":[{"video_id":"1"},"x",null,[],{"video_id":"2"}]}})")
            << QStringList{"1", "2"};
    }
    void pageItemsOfOddReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, videoIds);
        QStringList ids;
        for (const auto& item : VideoListModel::pageItems(jsonValue(reply).toMap()))
            ids << item->video_id.text();
        QCOMPARE(ids, videoIds);
    }

    void shownBanners_data()
    {
        QTest::addColumn<QByteArray>("bannerResult");
        QTest::addColumn<QStringList>("bannerIds");
        // Banner b is left out for its state 1, while a and c stay in reply order; the unknown
        // extra key does not matter.
        QTest::newRow("only state 10, in order")
            << QByteArray(R"([{"banner_id":"a","banner_state":"10"},{"banner_id":"b","banner_state":"1"},
                             {"banner_id":"c","banner_state":"10","extra":1}])")
            << QStringList{"a", "c"};
        // The state is compared as a whole text: "100", "10 " and "010" all differ from "10", and
        // a null or absent state does not count as shown.
        QTest::newRow("near misses") << QByteArray(
            R"([{"banner_id":"a","banner_state":"100"},{"banner_id":"b","banner_state":"10 "},
                             {"banner_id":"c","banner_state":"010"},{"banner_id":"d","banner_state":null},{"banner_id":"e"}])")
                                     << QStringList{};
        QTest::newRow("number 10 reads as 10")
            << QByteArray(R"([{"banner_id":"a","banner_state":10}])") << QStringList{"a"};
        QTest::newRow("junk items") << QByteArray(R"(["10",null,{"banner_id":"z","banner_state":"10"}])")
                                    << QStringList{"z"};
        // A map in place of the list gives no banners, even though it carries the right state
        // itself.
        QTest::newRow("not a list") << QByteArray(R"({"banner_state":"10"})") << QStringList{};
    }
    void shownBanners()
    {
        QFETCH(QByteArray, bannerResult);
        QFETCH(QStringList, bannerIds);
        // The banners are looked up under data and then banner_result, so the row's value is
        // wrapped in both levels.
        const QVariantMap reply{{"data", QVariantMap{{"banner_result", jsonValue(bannerResult)}}}};
        QStringList ids;
        for (const TopicBannerModel& banner : TopicBannerModel::shownBanners(reply))
            ids << banner.banner_id.text();
        QCOMPARE(ids, bannerIds);
    }

    void bannerFields()
    {
        const QVariantMap topic{{"banner_id", "3101"},         {"banner_type", "4"},
                                {"banner_state", "10"},        {"banner_uri", "http://i/b.jpg"},
                                {"banner_note1", "每日一练"},  {"banner_note2", "坚持打卡"},
                                {"activity_id", "3101"},       {"activity_name", "#每日一练#"},
                                {"icon_uri", "http://i/i.png"}};
        // Both banners have state 10, so both are returned; they differ in type, 4 against 1, and
        // this one has no activity.
        const QVariantMap video{{"banner_id", "580120"},
                                {"banner_type", "1"},
                                {"banner_state", "10"},
                                {"banner_note2", Archive::null()}};
        const QVariantMap reply{{"data", QVariantMap{{"banner_result", QVariantList{topic, video}}}}};
        const QList<TopicBannerModel> banners = TopicBannerModel::shownBanners(reply);
        QCOMPARE(banners.size(), 2);
        QVERIFY(banners[0].opensSpecialTopic());
        QCOMPARE(banners[0].banner_note1.text(), QStringLiteral("每日一练"));
        QCOMPARE(banners[0].banner_uri.text(), QStringLiteral("http://i/b.jpg"));
        QCOMPARE(banners[0].icon_uri.text(), QStringLiteral("http://i/i.png"));
        QVERIFY(!banners[1].opensSpecialTopic());
        // banner_note2 was sent as null and banner_note1 was not sent at all, and the record must
        // keep the two apart.
        QVERIFY(banners[1].banner_note2.isNull());
        QVERIFY(!banners[1].banner_note1.hasValue());
    }

    void archiveRoundTrip()
    {
        TestHarness harness;
        VideoListModel item;
        item.setValuesForKeysWithDictionary(
            capturedPage().value("data").toMap().value("page_result").toList().at(1).toMap());
        item.takeInvitations(capturedPage().value("data").toMap().value("page_result").toList().at(1).toMap());
        // The values set from here on are ones an archive could easily alter: a null, a text
        // without content, a negative 64-bit number and a fraction. 57.5 has an exact binary form,
        // so storing it in a wider type loses nothing.
        item.video_note = RecordValue::null();
        item.shared_tag_text = QString();
        item.praise_count = RecordValue(QVariant(qint64(-3)));
        item.cellHeight = 57.5f;
        const QString path = Sandbox::caches() + "/feed-item.plist";
        QVERIFY(item.archiveTo(path));

        VideoListModel back;
        // A value set beforehand shows that restoring overwrites the record instead of filling
        // gaps.
        back.video_id = "stale";
        QVERIFY(back.restoreFrom(path));
        // Walking the fields by name compares the whole set that forEachField visits, so a field
        // added there is checked without a change here.
        item.forEachField([&](const char* name, RecordValue& value) {
            const RecordValue restored = back.valueForKey(name);
            // A field never given comes back as the null value; everything else as it was.
            const QString expected = value.hasValue() ? recordState(value) : QStringLiteral("null");
            if (recordState(restored) != expected)
                QFAIL(qPrintable(QString("%1: %2 came back as %3").arg(name, expected, recordState(restored))));
        });
        // Makes sure the page gave the item real content, so that the loop above did not merely
        // compare nulls.
        QVERIFY(!item.upload_user_portrait_uri.isNull());
        // The empty text must come back as empty text and not turn into the null value.
        QCOMPARE(recordState(back.shared_tag_text), QString());
        QCOMPARE(back.praise_count.integerValue(), -3);
        QCOMPARE(back.cellHeight, 57.5f);
        QCOMPARE(senders(back), senders(item));
        // The pairs are archived with their other fields too, not just with the two ids that
        // senders compares.
        QCOMPARE(back.senAndReArray.at(1).sender_name.text(), QStringLiteral("阿杰爱篮球"));
    }

    // An archive written without the list and height (or with odd entries there) restores an
    // empty list and no height.
    void archiveWithoutClientFields()
    {
        TestHarness harness;
        const QString path = Sandbox::caches() + "/feed-item.plist";
        // The archive holds a text where the list belongs and a null where the height belongs;
        // restoring must still succeed.
        QVERIFY(
            Archive::write(path,
                           QVariantMap{{"video_id", "9"}, {"senAndReArray", "junk"}, {"cellHegih", Archive::null()}}));
        VideoListModel back;
        // The record starts with one pair and a height of 4, so the empty list and zero height
        // below can come from the restore alone and not from the defaults.
        back.senAndReArray.append(TopicInvitationModel());
        back.cellHeight = 4;
        QVERIFY(back.restoreFrom(path));
        QCOMPARE(back.video_id.text(), QStringLiteral("9"));
        // A field the archive does not mention is null after restoring, whereas in a fresh record
        // it has no value at all.
        QVERIFY(back.user_id.isNull());
        QVERIFY(back.senAndReArray.isEmpty());
        QCOMPARE(back.cellHeight, 0.0f);
    }
};

LUMEKO_TEST(FeedRecordsTest)
#include "FeedRecordsTest.moc"
