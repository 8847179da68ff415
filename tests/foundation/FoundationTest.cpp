/*
 * Checks the services the rest of the app stands on: delays, notifications, archives, strict
 * decoders, the sandbox, configuration, stored defaults and form encoding. Most tests create a
 * TestHarness first and move its manual clock with advance(), so no real time passes; the delay
 * test on RealClock runs the event loop instead. Tests of stored values write, drop what is held
 * in memory with Sandbox::setRoot() or UserDefaults::reset(), and read again.
 */
#include "platform/foundation/Archive.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RealClock.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/TimerSource.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/DeviceProfile.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTest>

class FoundationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void delaysRunInTimeOrderOnTheManualClock()
    {
        TestHarness h;
        QStringList ran;
        // The later delay is scheduled first, so the order in which they run can only come from
        // their due times.
        Dispatch::after(2000, nullptr, [&] { ran << "2s"; });
        Dispatch::after(1000, nullptr, [&] { ran << "1s"; });
        // Due between the other two, so a cancel that did nothing would put "cancelled" between
        // "1s" and "2s" in the final list.
        auto cancelled = Dispatch::after(1500, nullptr, [&] { ran << "cancelled"; });
        Dispatch::cancel(cancelled);
        // 999 and then 1 more meets the due time of 1000 exactly: a delay must not run a
        // millisecond early, nor wait for a millisecond past it.
        h.advance(999);
        QCOMPARE(ran, QStringList());
        h.advance(1);
        QCOMPARE(ran, QStringList{"1s"});
        h.advance(5000);
        QCOMPARE(ran, (QStringList{"1s", "2s"}));
    }

    // A delay cancelled at once on the app's real clock, before the main thread armed its timer
    // (a press lifted before the long-press delay was armed), never runs.
    void aRealDelayCancelledBeforeItIsArmedNeverRuns()
    {
        RealClock clock;
        bool ran = false;
        bool control = false;
        // Scheduling and cancelling in one expression leaves the event loop no chance to run in
        // between.
        clock.cancel(clock.schedule(0, nullptr, [&] { ran = true; }));
        // The control has the same delay of 0 but is scheduled second. Once it has run, the
        // cancelled one would have had its turn as well, so the test needs no guessed waiting
        // time.
        clock.schedule(0, nullptr, [&] { control = true; });
        QElapsedTimer waited;
        waited.start();
        // The limit turns a clock that never fires into a failed check instead of an endless loop.
        while (!control && waited.elapsed() < TestHarness::patience)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QVERIFY(control);
        // One more pass gives anything still queued behind the control a chance to run before the
        // flag is checked.
        QCoreApplication::processEvents();
        QVERIFY(!ran);
    }

    void aDelayDiesWithItsContext()
    {
        TestHarness h;
        bool ran = false;
        auto* owner = new QObject;
        // The owner is the delay's context. It is deleted before the 100 are up, and the delay
        // must go with it.
        Dispatch::after(100, owner, [&] { ran = true; });
        delete owner;
        h.advance(200);
        QVERIFY(!ran);
    }

    void timerSourceFiresAtOnceThenEverySecondUntilCancelled()
    {
        TestHarness h;
        int fired = 0;
        auto* timer = new TimerSource(1000);
        // The source is cancelled from inside its own callback, on the third tick, so it has to
        // stand being stopped while it is firing.
        timer->start([&] {
            if (++fired == 3)
                timer->cancel();
        });
        // Advancing by 0 runs what is due now without moving time: the first tick comes at once,
        // not after the first interval.
        h.advance(0);
        QCOMPARE(fired, 1);
        // Time enough for ten more ticks, yet the count stops at 3 because of the cancel.
        h.advance(10000);
        QCOMPARE(fired, 3);
        // Destroying a running source stops it too.
        timer->start([&] { ++fired; });
        // A cancelled source can be started again and fires at once, which makes the count 4. The
        // 5000 after the delete must add nothing.
        h.advance(0);
        delete timer;
        h.advance(5000);
        QCOMPARE(fired, 4);
    }

    void observersGoAwayWithTheirOwner()
    {
        TestHarness h;
        auto& center = NotificationCenter::shared();
        int heard = 0;
        auto* owner = new QObject;
        center.addObserver(owner, "PUSHNOTIFICATion", [&](const Notification& n) {
            ++heard;
            // Inside the lambda a failed QCOMPARE only leaves the lambda, but it still marks the
            // whole test as failed.
            QCOMPARE(n.userInfo.value("k").toString(), QString("v"));
        });
        center.post("PUSHNOTIFICATion", {}, {{"k", "v"}});
        delete owner;
        center.post("PUSHNOTIFICATion", {}, {{"k", "v"}});
        QCOMPARE(heard, 1);
        // Posts are counted whether or not anyone listens: two were sent and only one was heard.
        QCOMPARE(center.postCount("PUSHNOTIFICATion"), 2);
    }

    void archiveKeepsNullApartFromEmptyText()
    {
        TestHarness h;
        const QString path = Sandbox::caches() + "/record.plist";
        const QVariantMap tree{{"empty", ""},
                               {"null", Archive::null()},
                               {"text", "卢米可"},
                               {"number", 7},
                               {"list", QVariantList{"a", Archive::null()}},
                               {"bytes", QByteArray("\x00\x01", 2)}};
        QVERIFY(Archive::write(path, tree));
        // The owner can read the file and other users cannot, so write() has to see to the
        // permissions as well as the content.
        QVERIFY(QFile(path).permissions() & QFileDevice::ReadOwner);
        QVERIFY(!(QFile(path).permissions() & QFileDevice::ReadOther));
        const auto back = Archive::read(path);
        QVERIFY(back);
        const QVariantMap map = back->toMap();
        // The type is checked first because toString() gives empty text for many other kinds of
        // value, which would hide a null that came back in place of "".
        QCOMPARE(map.value("empty").typeId(), QMetaType::QString);
        QCOMPARE(map.value("empty").toString(), QString(""));
        QVERIFY(Archive::isNull(map.value("null")));
        QCOMPARE(map.value("text").toString(), QString("卢米可"));
        QCOMPARE(map.value("number").toLongLong(), 7);
        // Null has to survive inside a list too, not only as a direct value of the map.
        QVERIFY(Archive::isNull(map.value("list").toList().value(1)));
        // The length is given because the first byte is zero and would otherwise end the literal
        // at once.
        QCOMPARE(map.value("bytes").toByteArray(), QByteArray("\x00\x01", 2));
    }

    void archiveRefusesDamagedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("<html>not a plist</html>");
        // Starts like a real archive and stops after at most 20 bytes, so looking at the opening
        // bytes alone is not enough to refuse it.
        QTest::newRow("truncated") << Archive::encode(QVariantMap{{"a", "b"}}).left(20);
    }
    void archiveRefusesDamagedFiles()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!Archive::decode(bytes));
    }

    // Base64 as the wire writes it, and well-formed UTF-8 only: what either refuses never
    // reaches a screen as text.
    void strictDecoders_data()
    {
        // A row fills either base64 or bytes and leaves the other empty; the test picks the
        // decoder by that. taken tells whether the decoder must accept the input.
        QTest::addColumn<QByteArray>("base64");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("taken");
        QTest::newRow("whole groups") << QByteArray("QUJD") << QByteArray() << true;
        QTest::newRow("padded") << QByteArray("QQ==") << QByteArray() << true;
        QTest::newRow("padding left out") << QByteArray("QQ") << QByteArray() << false;
        QTest::newRow("padding inside") << QByteArray("QQ==QUJD") << QByteArray() << false;
        QTest::newRow("space") << QByteArray("QU JD") << QByteArray() << false;
        QTest::newRow("line break") << QByteArray("QUJD\nQUJD") << QByteArray() << false;
        // Four characters, so the length is right and only the alphabet can be the reason to
        // refuse.
        QTest::newRow("URL-safe alphabet") << QByteArray("-_-_") << QByteArray() << false;
        QTest::newRow("stray character") << QByteArray("QU*D") << QByteArray() << false;
        QTest::newRow("empty") << QByteArray("") << QByteArray() << true;
        QTest::newRow("one padding") << QByteArray("QUI=") << QByteArray() << true;
        QTest::newRow("padding then a character") << QByteArray("QQ=A") << QByteArray() << false;
        QTest::newRow("padding alone") << QByteArray("====") << QByteArray() << false;
        // Four spaces and four characters make 8, again whole groups: the spaces have to be
        // refused for what they are. The same holds for the four line-break bytes in the next row.
        QTest::newRow("leading spaces") << QByteArray("    QUJD") << QByteArray() << false;
        QTest::newRow("trailing line breaks") << QByteArray("QUJD\r\n\r\n") << QByteArray() << false;
        // A whole number of groups, so past the length check: OpenSSL's decoder itself must refuse.
        QTest::newRow("space in a group") << QByteArray("QU D") << QByteArray() << false;
        QTest::newRow("line break in whole groups") << QByteArray("QUJD\nQUJ") << QByteArray() << false;
        QTest::newRow("Chinese") << QByteArray() << QByteArray("卢米可") << true;
        // The literal is split so that the "a" is not read as one more hex digit of the escape
        // before it.
        QTest::newRow("byte order mark") << QByteArray()
                                         << QByteArray("\xef\xbb\xbf"
                                                       "a")
                                         << true;
        QTest::newRow("not UTF-8") << QByteArray() << QByteArray("\xff\xfe", 2) << false;
        // The first two of the three bytes of 卢, as left by a text cut in the middle of a
        // character.
        QTest::newRow("cut short") << QByteArray() << QByteArray("\xe5\x8d", 2) << false;
        // Two bytes that would spell "/" (U+002F), which UTF-8 allows only as the single byte 2F.
        QTest::newRow("overlong slash") << QByteArray() << QByteArray("\xc0\xaf", 2) << false;
        // These three bytes would spell U+D800, a surrogate, which is no character of its own. The
        // next row spells U+110000, one past the last code point.
        QTest::newRow("surrogate") << QByteArray() << QByteArray("\xed\xa0\x80", 3) << false;
        QTest::newRow("above U+10FFFF") << QByteArray() << QByteArray("\xf4\x90\x80\x80", 4) << false;
    }
    void strictDecoders()
    {
        QFETCH(QByteArray, base64);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, taken);
        // The "empty" row has both columns empty and belongs to Base64, which is why empty bytes
        // lead here too. Empty input is accepted and decodes to nothing.
        if (!base64.isEmpty() || bytes.isEmpty()) {
            const auto decoded = Crypto::base64Decode(base64);
            QCOMPARE(decoded.has_value(), taken);
            if (taken)
                QCOMPARE(*decoded, QByteArray::fromBase64(base64));
            return;
        }
        const auto text = Crypto::utf8(bytes);
        QCOMPARE(text.has_value(), taken);
        // isUtf8() must agree with utf8() on every row, as both answer the same question.
        QCOMPARE(Crypto::isUtf8(bytes), taken);
        // Taken text is kept whole, a leading byte order mark included.
        if (taken)
            QCOMPARE(text->toUtf8(), bytes);
    }

    void vendorIdentifierIsMadeOnceAndKept()
    {
        TestHarness h;
        const QString id = Sandbox::vendorIdentifier();
        // 32 hex digits and 4 hyphens, the usual text form of a UUID.
        QCOMPARE(id.size(), 36);
        QCOMPARE(id, id.toUpper());
        // Setting the same home as root again must not lead to a new identifier.
        Sandbox::setRoot(h.home());
        QCOMPARE(Sandbox::vendorIdentifier(), id);
    }

    // The configuration file is read once, not for every value: a change on disk shows in a new
    // home, and an override shows at once, in the screen size too.
    void configurationIsReadOnceAndKeptUntilItChanges()
    {
        TestHarness h;
        const auto writeProbe = [](const QByteArray& value) {
            // QSaveFile replaces the old file only on commit(), so the configuration is never seen
            // half written.
            QSaveFile file(Sandbox::root() + "/lumeko.conf");
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[probe]\nvalue=" + value + "\n");
            QVERIFY(file.commit());
        };
        writeProbe("first");
        // Setting the root, even to the same home, makes the next read go back to the file.
        // Without it, values read before the file was written could still be in use.
        Sandbox::setRoot(h.home());
        QCOMPARE(Configuration::value("probe/value"), QString("first"));
        writeProbe("second");
        // The file already says "second", but the values read earlier are still served until the
        // root is set again.
        QCOMPARE(Configuration::value("probe/value"), QString("first"));
        Sandbox::setRoot(h.home());
        QCOMPARE(Configuration::value("probe/value"), QString("second"));
        Configuration::setOverride("probe/value", "third");
        QCOMPARE(Configuration::value("probe/value"), QString("third"));

        const QSize shown = DeviceProfile::screenSize();
        DeviceProfile::setScreenSize(QSize(414, 736));
        QCOMPARE(DeviceProfile::screenSize(), QSize(414, 736));
        // Puts the earlier size back, so that this test leaves the screen as it found it.
        DeviceProfile::setScreenSize(shown);
        QCOMPARE(DeviceProfile::screenSize(), shown);
    }

    void userDefaultsSurviveANewLaunch()
    {
        TestHarness h;
        UserDefaults::shared().setObject("phoneNUmber", "13800138000");
        UserDefaults::shared().setBool("PUSHSTATE", true);
        // synchronize() has to come before reset(): reset() stands for the end of the launch, and
        // what is read after it must come from storage.
        UserDefaults::shared().synchronize();
        UserDefaults::reset();
        QCOMPARE(UserDefaults::shared().stringForKey("phoneNUmber"), QString("13800138000"));
        QVERIFY(UserDefaults::shared().boolForKey("PUSHSTATE"));
        QVERIFY(!UserDefaults::shared().boolForKey("missing"));
    }

    void formEncodingEscapesEveryReservedByte()
    {
        // A plain "+" in a form body is read as a space, so the one in "a+b/c==" has to become %2B
        // or Base64 data would arrive changed. Spaces are written as %20, and other text as its
        // UTF-8 bytes, so 中 becomes %E4%B8%AD.
        const QByteArray body = HttpClient::formEncode({{"data", "a+b/c=="}, {"imei", "lumeko"}, {"t", "中 文&"}});
        QCOMPARE(body, QByteArray("data=a%2Bb%2Fc%3D%3D&imei=lumeko&t=%E4%B8%AD%20%E6%96%87%26"));
    }
};

LUMEKO_TEST(FoundationTest)
#include "FoundationTest.moc"
