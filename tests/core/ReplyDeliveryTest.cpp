#include "core/model/VideoListModel.h"
#include "core/net/CommandCall.h"
#include "core/net/NetworkState.h"
#include "core/net/RequestService.h"
#include "core/session/Session.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/transport/WireCodec.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QThread>
#include <atomic>

namespace {
bool onMainThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// A reply body as the server sends it: the JSON sealed for this device.
QByteArray sealed(const QJsonObject& reply)
{
    return WireCodec::encrypt(QJsonDocument(reply).toJson(QJsonDocument::Compact), Sandbox::vendorIdentifier());
}

QJsonObject reply(const QString& name, const QJsonArray& items = {})
{
    return {{"base", QJsonObject{{"status", "0"}, {"errtext", name}, {"pay_switch", "false"}}},
            {"data", QJsonObject{{"page_result", items}}}};
}

// The captured feed page's items repeated `count` times: a reply that takes a while to decode.
QJsonArray manyItems(int count)
{
    QFile file(TestHarness::testData("feed-page-20.json"));
    file.open(QIODevice::ReadOnly);
    const QJsonArray page =
        QJsonDocument::fromJson(file.readAll()).object()["data"].toObject()["page_result"].toArray();
    QJsonArray items;
    for (int i = 0; i < count; ++i)
        items.append(page.at(i % page.size()));
    return items;
}
}

// Replies are decoded on the worker pool; what the screens see must not change: callbacks on
// the main thread, in the order the replies arrived, and none for a screen that has closed.
class ReplyDeliveryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void callbacksRunOnTheMainThreadInArrivalOrder()
    {
        TestHarness h;
        RequestService& service = RequestService::shared();
        QStringList heard;
        bool allOnMain = true;
        auto success = [&](QVariantMap r) {
            allOnMain = allOnMain && onMainThread();
            heard << r["base"].toMap()["errtext"].toString();
        };
        auto failure = [&](const QString&) {
            allOnMain = allOnMain && onMainThread();
            heard << "undecodable";
        };
        // The first reply is the longest to decode; the later ones are done long before it.
        service.receive(sealed(reply("long", manyItems(2000))), success, failure);
        service.receive(sealed(reply("short")), success, failure);
        service.receive("not base64 at all", success, failure);
        service.receive(sealed(reply("last")), success, failure);
        QVERIFY(heard.isEmpty());
        QVERIFY(h.waitFor([&] { return heard.size() == 4; }));
        QCOMPARE(heard, (QStringList{"long", "short", "undecodable", "last"}));
        QVERIFY(allOnMain);
    }

    void recordsAreParsedOnThePoolAndHandedOverWithTheReply()
    {
        TestHarness h;
        h.server().overrideCommand("homepagehot",
                                   [](const QVariantMap&) { return reply("page", manyItems(40)).toVariantMap(); });
        std::atomic<bool> parsedOffMain = false;
        using Items = QList<std::shared_ptr<VideoListModel>>;
        Items items;
        // The accepted reply's record only reaches `done`.
        CommandCall::sendReading<Items>(
            QVariantMap{{"base", QVariantMap{{"command", "homepagehot"}}}},
            [&](const QVariantMap& r) {
                parsedOffMain = !onMainThread();
                return std::optional<Items>(VideoListModel::pageItems(r));
            },
            nullptr, [&](const Items& parsed) { items = parsed; }, {});
        QVERIFY(h.waitFor([&] { return !items.isEmpty(); }));
        QVERIFY(parsedOffMain);
        QCOMPARE(items.size(), 40);
        QVERIFY(!items.first()->video_id.isEmpty());
    }

    void aScreenClosedWhileItsReplyIsDecodedHearsNothing()
    {
        TestHarness h;
        NetworkState::shared().setPaySwitch("true");
        bool heard = false;
        auto* screen = new QObject;
        RequestService::shared().receive(
            sealed(reply("late", manyItems(500))), [&](QVariantMap) { heard = true; },
            [&](const QString&) { heard = true; }, screen);
        // The reply has arrived and is on the pool when the screen goes.
        delete screen;
        QVERIFY(h.waitFor([&] { return RequestService::shared().repliesUnderWay() == 0; }));
        h.settle();
        QVERIFY(!heard);
        // What belongs to the session still happens.
        QCOMPARE(NetworkState::shared().paySwitch(), QStringLiteral("false"));
    }
};

LUMEKO_TEST(ReplyDeliveryTest)
#include "ReplyDeliveryTest.moc"
