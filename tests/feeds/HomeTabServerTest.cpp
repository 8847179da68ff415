/*
 * Checks the dev server's home tab commands without any screen: the channel list, the hot feed
 * with its details, and the envelope log. Most requests are built as raw envelopes and go through
 * send(), which returns the reply map for inspection; the test of saved orders goes through the
 * app's own ChannelCommands instead. Each test, and each data row, builds its own TestHarness, so
 * a channel list saved by one is not met by another.
 */
#include "core/net/ChannelCommands.h"
#include "core/net/Envelope.h"
#include "core/net/ServerReply.h"
#include "core/session/Session.h"
#include "tests/support/RequestProbe.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Makes a well-formed channel whose tag follows from its place: position 1 gets kind_tag "12". The
// malformed rows start from it, so each breaks one rule and keeps the rest valid.
QVariantMap channel(int position, const QString& title)
{
    return {{"position_index", QString::number(position)},
            {"toolbar_title", title},
            {"toolbar_command", "getvideobykindtag"},
            {"kind_tag", QString::number(11 + position)}};
}

QVariantMap channelOf(int position, const QString& title, const QString& command, const QString& tag)
{
    return {{"position_index", QString::number(position)},
            {"toolbar_title", title},
            {"toolbar_command", command},
            {"kind_tag", tag}};
}

// Waits for the reply through the probe. With no info given, the envelope is made by the overload
// that takes the command alone.
QVariantMap send(TestHarness& harness, const QString& command, const QVariantMap& info = {})
{
    return RequestProbe::run(harness, info.isEmpty() ? Envelope::make(command) : Envelope::make(command, info)).reply;
}
}

class HomeTabServerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aMalformedChannelListIsRefused_data()
    {
        QTest::addColumn<QVariant>("list");
        QTest::newRow("no list") << QVariant("推荐,热门");
        QTest::newRow("empty") << QVariant(QVariantList{});
        QTest::newRow("no title") << QVariant(QVariantList{channel(0, "")});
        // Both channels are valid by themselves; only the order 1, 0 is wrong.
        QTest::newRow("positions out of order") << QVariant(QVariantList{channel(1, "足球"), channel(0, "篮球")});
        // The first entry is good, so the server has to look past it to refuse the list.
        QTest::newRow("not a map") << QVariant(QVariantList{channel(0, "足球"), "篮球"});
    }
    void aMalformedChannelListIsRefused()
    {
        QFETCH(QVariant, list);
        TestHarness harness;
        harness.signIn();
        const QVariantMap reply = send(harness, "sethomepagetoolbar", {{"homepage_toolbar", list}});
        QCOMPARE(ServerReply::errtext(reply), QString("参数错误"));
        // Ten is the size of the list a user gets who has saved none, so this shows that the
        // refused list was not stored in part either.
        QCOMPARE(send(harness, "gethomepagetoolbar").value("data").toMap().value("toolbar_result").toList().size(), 10);
    }

    void eachUserKeepsTheirOrder()
    {
        TestHarness harness;
        harness.signIn();
        // The fixed channels in their places, two others swapped.
        QList<ChannelModel> mine = ChannelModel::listFrom(
            {channelOf(0, "推荐", "recommend", "0"), channelOf(1, "热门", "homepagehot", "1"),
             channelOf(2, "篮球", "getvideobykindtag", "12"), channelOf(3, "足球", "getvideobykindtag", "11")});
        bool saved = false;
        // The failure callback does nothing, so a refused save shows up as the wait below running
        // out. The callbacks write to locals by reference, which is why each call is waited for
        // before the next begins.
        ChannelCommands::setHomePageToolbar(
            mine, nullptr, [&]() { saved = true; }, [](const CommandFailure&) {});
        QVERIFY(harness.waitFor([&]() {
            harness.settle();
            return saved;
        }));
        QList<ChannelModel> fetched;
        ChannelCommands::homePageToolbar(nullptr, [&](const QList<ChannelModel>& list) { fetched = list; }, {});
        QVERIFY(harness.waitFor([&]() {
            harness.settle();
            // An empty list counts as not arrived yet; the four saved channels end the wait.
            return !fetched.isEmpty();
        }));
        QCOMPARE(fetched.size(), 4);
        QCOMPARE(fetched[2].toolbar_title.text(), QString("篮球"));
        // A second account on the same server still gets the ten default channels, so the saved
        // order belongs to the user and not to the server as a whole.
        harness.signIn("13900139000");
        QCOMPARE(send(harness, "gethomepagetoolbar").value("data").toMap().value("toolbar_result").toList().size(), 10);
    }

    void theHotFeedAndTheDetailAgree()
    {
        TestHarness harness;
        const QVariantList first = send(harness, "homepagehot", {{"page_size", "20"}, {"page_index", "0"}})
                                       .value("data")
                                       .toMap()
                                       .value("page_result")
                                       .toList();
        // Asks for 45 items in one page, enough to meet all three kinds and the single video
        // without an address.
        const QVariantList all = send(harness, "homepagehot", {{"page_size", "45"}, {"page_index", "0"}})
                                     .value("data")
                                     .toMap()
                                     .value("page_result")
                                     .toList();
        QCOMPARE(first.size(), 20);
        QCOMPARE(all.size(), 45);
        QMap<QString, int> kinds;
        int withoutAddress = 0;
        for (const QVariant& item : all) {
            const QVariantMap map = item.toMap();
            ++kinds[map.value("element_type").toString()];
            if (map.value("element_type") != QLatin1String("1"))
                continue;
            // Adds 1 when the key is missing. The detail is still compared for that video, so it
            // has to be answerable as well.
            withoutAddress += !map.contains("video_uri");
            const QVariantMap detail =
                send(harness, "getvideoinfo", {{"video_id", map.value("video_id")}}).value("data").toMap();
            QCOMPARE(detail.value("video_note"), map.value("video_note"));
            QCOMPARE(detail.value("cover_uri"), map.value("cover_uri"));
        }
        // QMap keeps its keys sorted, so the comparison does not depend on the order in which the
        // kinds appear in the feed.
        QCOMPARE(kinds.keys(), (QList<QString>{"1", "2", "3"}));
        QCOMPARE(withoutAddress, 1);
        QCOMPARE(ServerReply::errtext(send(harness, "getactivitydetail",
                                           {{"activity_id", "77"}, {"page_size", "20"}, {"page_index", "0"}})),
                 QString("专题不存在"));
    }

    void theLogHasEveryEnvelopeWithTokensMasked()
    {
        TestHarness harness;
        harness.signIn();
        QTemporaryDir folder;
        const QString path = folder.filePath("envelopes.log");
        // Logging starts after the sign-in, so just the two sends below are expected in the file.
        QVERIFY(harness.server().logEnvelopesTo(path));
        send(harness, "homepagehot", {{"page_size", "20"}, {"page_index", "0"}});
        send(harness, "gethomepagetoolbar");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Trimming drops the final line break, which would otherwise give an empty third element.
        const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
        QCOMPARE(lines.size(), 2);
        const QVariantMap first = QJsonDocument::fromJson(lines[0]).toVariant().toMap();
        QCOMPARE(first.value("base").toMap().value("command").toString(), QString("homepagehot"));
        QCOMPARE(first.value("base").toMap().value("lumeko_token").toString(), QString("***"));
        QCOMPARE(first.value("info").toMap().value("page_index").toString(), QString("0"));
        // Looks for the real token across all lines, so a leak in some other field, or in the
        // second envelope, is caught too.
        QVERIFY(!lines.join().contains(Session::shared().sessionModel().lumeko_token.text().toUtf8()));
    }
};

LUMEKO_TEST(HomeTabServerTest)
#include "HomeTabServerTest.moc"
