/*
 * Checks how RecordValue reads the values a JSON reply can hold, and how records built from such
 * values are filled, archived and restored. A value is in one of three states: never given, null,
 * or holding something. The tests follow these states from jsonValue() through the record's fields
 * into the archive and back, where "never given" turns into null. The launch check then shows why
 * that matters, as a null field counts as present and sends no request. Tests that touch files
 * build a TestHarness before they ask for a path; the others work on values alone.
 */
#include "core/model/DisplayProfileModel.h"
#include "core/model/RecordValue.h"
#include "core/model/SessionModel.h"
#include "core/session/AppFilePaths.h"
#include "core/session/Session.h"
#include "platform/foundation/Archive.h"
#include "platform/foundation/Sandbox.h"
#include "tests/core/RecordTestText.h"
#include "tests/support/RequestProbe.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QFile>
#include <QTest>
#include <limits>

class RecordsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The null value and a field never given both read as empty; only the null value
    // counts as having a value.
    void nullAnswersEmptyValues_data()
    {
        QTest::addColumn<RecordValue>("value");
        QTest::addColumn<bool>("hasValue");
        QTest::newRow("null value") << RecordValue::null() << true;
        QTest::newRow("json null") << RecordValue(jsonValue("null")) << true;
        QTest::newRow("no value") << RecordValue() << false;
    }
    void nullAnswersEmptyValues()
    {
        QFETCH(RecordValue, value);
        QFETCH(bool, hasValue);
        QCOMPARE(value.hasValue(), hasValue);
        QCOMPARE(value.length(), 0);
        QVERIFY(value.isEmpty());
        QCOMPARE(value.text(), QString());
        QCOMPARE(value.integerValue(), 0);
        QCOMPARE(value.longlongValue(), 0);
        QCOMPARE(value.intValue(), 0);
        QCOMPARE(value.doubleValue(), 0.0);
        QCOMPARE(value.floatValue(), 0.0f);
        QCOMPARE(value.boolValue(), false);
        // Null splits into no pieces at all, while the empty text in splittingText() yields one
        // empty piece.
        QCOMPARE(value.componentsSeparatedByString(","), QStringList());
        // Null reads as empty text but doesn't equal it, so code that compares with an empty
        // string misses null; isEmpty() catches it.
        QVERIFY(!(value == QString()));
    }

    // What readers get from the values a reply can hold.
    void readingValues_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("integer");
        QTest::addColumn<double>("real");
        QTest::addColumn<bool>("boolean");
        // Integers out of range stop at these limits rather than wrap: 1e20 is above the qint64
        // maximum of about 9.2e18 and reads as that maximum.
        const qint64 max = std::numeric_limits<qint64>::max();
        const qint64 min = std::numeric_limits<qint64>::min();
        QTest::newRow("zero") << QByteArray("0") << "0" << qint64(0) << 0.0 << false;
        QTest::newRow("zero as real") << QByteArray("0.0") << "0" << qint64(0) << 0.0 << false;
        QTest::newRow("whole real") << QByteArray("12.0") << "12" << qint64(12) << 12.0 << true;
        QTest::newRow("negative real") << QByteArray("-3.0") << "-3" << qint64(-3) << -3.0 << true;
        // The boolean doesn't follow the integer: 0.1 is cut to 0 and yet is true.
        QTest::newRow("fraction") << QByteArray("0.1") << "0.1" << qint64(0) << 0.1 << true;
        QTest::newRow("fraction 2") << QByteArray("4.35") << "4.35" << qint64(4) << 4.35 << true;
        QTest::newRow("big integer") << QByteArray("12345678901") << "12345678901" << qint64(12345678901)
                                     << 12345678901.0 << true;
        QTest::newRow("huge real") << QByteArray("1e20") << "1e+20" << max << 1e20 << true;
        QTest::newRow("huge negative real") << QByteArray("-1e20") << "-1e+20" << min << -1e20 << true;
        QTest::newRow("true") << QByteArray("true") << "1" << qint64(1) << 1.0 << true;
        QTest::newRow("false") << QByteArray("false") << "0" << qint64(0) << 0.0 << false;
        QTest::newRow("text") << QByteArray(R"("7")") << "7" << qint64(7) << 7.0 << true;
        QTest::newRow("empty text") << QByteArray(R"("")") << "" << qint64(0) << 0.0 << false;
        QTest::newRow("leading zeros") << QByteArray(R"("007")") << "007" << qint64(7) << 7.0 << true;
        // Numbers in text are read from the front: spaces are skipped, and reading stops at the
        // first character that doesn't fit. This row gives 42, while text() keeps the spaces and
        // the letters.
        QTest::newRow("spaces and rest") << QByteArray(R"("  42abc")") << "  42abc" << qint64(42) << 42.0 << true;
        // The integer and real readings stop at different places: "3.5kg" gives 3 and 3.5, and
        // "2e3" below gives 2 and 2000.
        QTest::newRow("real text") << QByteArray(R"("3.5kg")") << "3.5kg" << qint64(3) << 3.5 << true;
        QTest::newRow("exponent text") << QByteArray(R"("2e3")") << "2e3" << qint64(2) << 2000.0 << true;
        QTest::newRow("sign only") << QByteArray(R"("-")") << "-" << qint64(0) << 0.0 << false;
        QTest::newRow("negative text") << QByteArray(R"("-12")") << "-12" << qint64(-12) << -12.0 << true;
        // The last character is a full-width 3, which isn't taken as a digit.
        QTest::newRow("wide digits stop") << QByteArray(R"("12３")") << "12３" << qint64(12) << 12.0 << true;
        QTest::newRow("too long") << QByteArray(R"("99999999999999999999")") << "99999999999999999999" << max << 1e20
                                  << true;
        QTest::newRow("too long negative")
            << QByteArray(R"("-99999999999999999999")") << "-99999999999999999999" << min << -1e20 << true;
        // For words the boolean goes by the text, not by a number: "YES" and "true" are true
        // though they read as 0, and "false" is false.
        QTest::newRow("yes") << QByteArray(R"("YES")") << "YES" << qint64(0) << 0.0 << true;
        QTest::newRow("true text") << QByteArray(R"("true")") << "true" << qint64(0) << 0.0 << true;
        QTest::newRow("false text") << QByteArray(R"("false")") << "false" << qint64(0) << 0.0 << false;
    }
    void readingValues()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, text);
        QFETCH(qint64, integer);
        QFETCH(double, real);
        QFETCH(bool, boolean);
        const RecordValue value(jsonValue(json));
        QVERIFY(value.hasValue());
        QVERIFY(!value.isNull());
        QCOMPARE(value.text(), text);
        // The length is that of the text, for numbers too: 12.0 reads as "12" and has length 2.
        QCOMPARE(value.length(), text.length());
        QCOMPARE(value.integerValue(), integer);
        QCOMPARE(value.doubleValue(), real);
        QCOMPARE(value.boolValue(), boolean);
    }

    void splittingText()
    {
        QCOMPARE(RecordValue("a,b").componentsSeparatedByString(","), (QStringList{"a", "b"}));
        QCOMPARE(RecordValue("").componentsSeparatedByString(","), QStringList{""});
    }

    // Filling a session record the way a login reply does.
    void fillingTheSessionRecord()
    {
        SessionModel record;
        record.user_name = "陈跑跑";
        // The dictionary is merged in: user_id is set, user_name keeps its value because the reply
        // lacks it, and the unknown key is dropped.
        record.setValuesForKeysWithDictionary(jsonValue(R"({"user_id":"7","no_such_field":"x"})").toMap());
        QCOMPARE(recordState(record.user_id), QStringLiteral("7"));
        QCOMPARE(recordState(record.user_name), QStringLiteral("陈跑跑"));
        // No other field may have been given a value. QFAIL returns from the lambda alone, so the
        // walk goes on over the remaining fields after a failure.
        record.forEachField([](const char* name, RecordValue& value) {
            if (qstrcmp(name, "user_id") != 0 && qstrcmp(name, "user_name") != 0 && value.hasValue())
                QFAIL(name);
        });
        QVERIFY(!record.valueForKey("no_such_field").hasValue());

        // A null in the reply is not the same as a missing key: it replaces the name, while
        // user_id, missing here, stays.
        record.setValuesForKeysWithDictionary(jsonValue(R"({"user_name":null})").toMap());
        QVERIFY(record.user_name.isNull());
        QCOMPARE(record.user_name.length(), 0);
        QCOMPARE(record.user_name.componentsSeparatedByString(","), QStringList());
        QCOMPARE(recordState(record.user_id), QStringLiteral("7"));

        record.setValue("answer_droit", "1");
        record.setValue("not_a_field", "1");
        QCOMPARE(recordState(record.answer_droit), QStringLiteral("1"));
    }

    // Every field is archived under its own name, the server's key; "" stays apart from null.
    void archiveKeys()
    {
        SessionModel record;
        record.lumeko_token = "tok-kept-in-record";
        record.user_name = "";
        record.rong_user_id = RecordValue::null();
        const QVariantMap archive = record.encodeWithCoder();
        QCOMPARE(archive.value("lumeko_token").toString(), QStringLiteral("tok-kept-in-record"));
        // QVariantMap keeps its keys sorted, so this list has to be in alphabetical order, and a
        // new field must be added at its place.
        QCOMPARE(archive.keys(),
                 (QStringList{"answer_droit", "getui_alias", "lumeko_token", "qiniu_upload_icon_token",
                              "qiniu_upload_image_token", "qiniu_upload_video_token", "qiniu_web_icon_base",
                              "qiniu_web_image_base", "qiniu_web_video_base", "rong_token", "rong_user_id", "user_id",
                              "user_name", "user_type"}));
        // The first field was never given and the second was set to null. The archive stores both
        // as null, so the difference is gone after a restore.
        QVERIFY(Archive::isNull(archive.value("answer_droit")));
        QVERIFY(Archive::isNull(archive.value("rong_user_id")));
        // toString() would be empty for a null as well, hence the check of the type.
        QCOMPARE(archive.value("user_name").typeId(), QMetaType::QString);
        QCOMPARE(DisplayProfileModel().encodeWithCoder().keys(),
                 (QStringList{"addressStr", "dateStr", "iconStr", "sexStr", "tokenStr", "userID", "userName"}));
    }

    void archiveAndRestore()
    {
        TestHarness harness;
        const QString path = Sandbox::caches() + "/QiNiuModel.plist";
        SessionModel record;
        record.lumeko_token = "tok-kept-in-record";
        record.user_id = "12";
        record.user_name = "";
        record.user_type = RecordValue(QVariant(qint64(12)));
        QVERIFY(record.archiveTo(path));
        // The record holds a login token, so neither the group nor others may read the file.
        QCOMPARE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

        SessionModel back;
        // Set beforehand to show that a restored null replaces an existing value instead of being
        // skipped.
        back.answer_droit = "1";
        QVERIFY(back.restoreFrom(path));
        QCOMPARE(recordState(back.lumeko_token), QStringLiteral("tok-kept-in-record"));
        QCOMPARE(recordState(back.user_name), QString());
        QCOMPARE(back.user_type.text(), QStringLiteral("12"));
        QCOMPARE(back.user_type.integerValue(), 12);
        // Never given before archiving: now the null value, empty, yet it counts as a value.
        QVERIFY(back.answer_droit.isNull());
        QCOMPARE(back.answer_droit.length(), 0);
        QVERIFY(back.answer_droit.hasValue());
        QVERIFY(back.getui_alias.isNull());
    }

    // The launch-time user-info check sees a restored null answer right as present.
    void launchUserInfoCheck_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<int>("sent");
        QTest::newRow("id and null answer right") << "12" << 0;
        QTest::newRow("empty id") << "" << 1;
    }
    void launchUserInfoCheck()
    {
        QFETCH(QString, userId);
        QFETCH(int, sent);
        TestHarness harness;
        SessionModel record;
        record.lumeko_token = "tok-kept-in-record";
        record.user_id = userId;
        // The archive has to be in place before restoreSession() runs; the null answer right
        // checked below shows that it was read.
        QVERIFY(record.archiveTo(AppFilePaths::sessionModel()));
        Session::shared().restoreSession();
        QVERIFY(Session::shared().sessionModel().answer_droit.isNull());
        // A request sent after the check comes back after any the check sent.
        RequestProbe probe;
        probe.send({{"base", QVariantMap{{"command", "getclientversion"}}}});
        // With `sent` at 0 the probe's reply alone ends the wait; with 1 the server must have seen
        // the user-info request too. `>=` lets a surplus request through to the exact count below,
        // which fails on it.
        QVERIFY(harness.waitFor([&] { return probe.done() && harness.server().count("getuserinfo") >= sent; }));
        QCOMPARE(harness.server().count("getuserinfo"), sent);
    }

    void unreadableArchiveRestoresNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Empty bytes mean that the test writes no file.
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("garbage") << QByteArray("bplist00 not really");
        QTest::newRow("xml text") << QByteArray("<?xml version=\"1.0\"?><plist/>");
        // This one is a well-formed archive, so restoreFrom() has to notice that its top level is
        // not a map.
        QTest::newRow("not a map") << Archive::encode(QVariantList{"a"});
    }
    void unreadableArchiveRestoresNothing()
    {
        TestHarness harness;
        QFETCH(QByteArray, bytes);
        const QString path = Sandbox::caches() + "/QiNiuModel.plist";
        // The QFile closes at the end of this block, so the bytes are written out before
        // restoreFrom() reads them.
        if (!bytes.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        SessionModel record;
        // Given beforehand so that a failed restore that cleared or overwrote fields would show.
        // The name, never given, must stay "none" and not turn into null.
        record.user_id = "7";
        QVERIFY(!record.restoreFrom(path));
        QCOMPARE(recordState(record.user_id), QStringLiteral("7"));
        QCOMPARE(recordState(record.user_name), QStringLiteral("none"));
    }
};

LUMEKO_TEST(RecordsTest)
#include "RecordsTest.moc"
