/*
 * Builds binary property lists byte by byte, puts them where the app keeps its session, display
 * profile and notices, and checks that it starts signed out and without notices, then writes good
 * files over them. The builder collects objects and hands back their indexes, which containers
 * added later use as references; `file` lays the objects out and `archive` wraps a record in the
 * root the app expects. The remaining tests call the archive code directly: text with U+0000 is
 * refused, and large unsigned numbers survive a round trip.
 */
#include "core/app/AppDelegate.h"
#include "core/model/DisplayProfileModel.h"
#include "core/notices/NoticeStore.h"
#include "core/session/AppFilePaths.h"
#include "core/session/Session.h"
#include "platform/foundation/Archive.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/TestRegistry.h"

#include <QFile>
#include <QTest>
#include <functional>
#include <limits>

namespace {
// A binary property list put together object by object, as a damaged disk block, a hand edit
// or another program could leave one. Objects refer to each other by index (one byte).
class PlistBytes {
public:
    // The result is the reference other objects store. References are one byte wide, so a list may
    // hold up to 256 objects. The largest built here, `nested(200)`, has 204: the arrays, three
    // strings and the root dictionary.
    int add(const QByteArray& object)
    {
        objects_.append(object);
        return int(objects_.size() - 1);
    }
    int ascii(const QByteArray& text) { return add(marker(0x50, text.size()) + text); }
    int utf16(const QString& text)
    {
        // High byte first, so U+0041 becomes 00 41. The length in the marker counts UTF-16 units,
        // not bytes, which is why it comes from `text` and not from `units`.
        QByteArray units;
        for (const QChar c : text) {
            units.append(char(c.unicode() >> 8));
            units.append(char(c.unicode() & 0xff));
        }
        return add(marker(0x60, text.size()) + units);
    }
    int array(const QList<int>& refs) { return add(marker(0xA0, refs.size()) + indexes(refs)); }
    int dict(const QList<QPair<int, int>>& entries)
    {
        // The format wants the key references together and then the value references, in the same
        // order, so the pairs are split into two lists.
        QList<int> keys;
        QList<int> values;
        for (const auto& [key, value] : entries) {
            keys.append(key);
            values.append(value);
        }
        return add(marker(0xD0, entries.size()) + indexes(keys) + indexes(values));
    }
    // The file: header, objects, a table of two-byte offsets, and the trailer.
    QByteArray file(int top) const
    {
        QByteArray bytes("bplist00");
        QList<int> offsets;
        for (const QByteArray& object : objects_) {
            // The offset is taken before the object is appended, so it marks the object's first
            // byte. Object 0 starts at 8, just after the eight-byte header.
            offsets.append(int(bytes.size()));
            bytes += object;
        }
        const qint64 table = bytes.size();
        for (const int offset : offsets)
            bytes += bigEndian(offset, 2);
        // The trailer is 32 bytes: six zeros, the offset width 2, the reference width 1, then
        // object count, top object and table position in eight bytes each. The widths have to
        // agree with `bigEndian(offset, 2)` and `indexes`.
        bytes += QByteArray(6, '\0') + char(2) + char(1);
        bytes += bigEndian(objects_.size(), 8) + bigEndian(top, 8) + bigEndian(table, 8);
        return bytes;
    }
    // An archive as the app writes one, around `top`.
    QByteArray archive(int top)
    {
        return file(dict({{ascii("$archiver"), ascii("LumekoArchiver")}, {ascii("$top"), top}}));
    }

private:
    // A kind with its length: in the marker below 15, else in a one-byte integer after it.
    static QByteArray marker(int kind, qsizetype length)
    {
        // ASCII text of 14 bytes gets the single byte 5E; with 15 it gets 5F 10 0F, where 10
        // announces a one-byte integer. That byte limits a length to 255.
        if (length < 15)
            return QByteArray(1, char(kind | int(length)));
        return QByteArray(1, char(kind | 0x0F)) + char(0x10) + char(length);
    }
    static QByteArray indexes(const QList<int>& refs)
    {
        QByteArray bytes;
        for (const int ref : refs)
            bytes.append(char(ref));
        return bytes;
    }
    static QByteArray bigEndian(qint64 value, int width)
    {
        QByteArray bytes;
        // Writes the highest byte first: 300 in two bytes is 01 2C.
        for (int i = width - 1; i >= 0; --i)
            bytes.append(char((value >> (8 * i)) & 0xff));
        return bytes;
    }

    QList<QByteArray> objects_;
};

// A session record of the sample user whose token text is `token` (built by `text`).
QByteArray sessionWith(const std::function<int(PlistBytes&)>& token, const QByteArray& tokenKey = "lumeko_token")
{
    // Objects 0 to 3 are the two keys and their values, and the record is object 4. `archive` then
    // adds 5 to 8, with the root dictionary last.
    PlistBytes plist;
    const int record =
        plist.dict({{plist.ascii(tokenKey), token(plist)}, {plist.ascii("user_id"), plist.ascii("10001")}});
    return plist.archive(record);
}

QByteArray nested(int depth)
{
    PlistBytes plist;
    // Starts from one empty array and wraps it `depth - 1` times, so a depth of 3 gives [[[]]].
    int inner = plist.array({});
    for (int i = 1; i < depth; ++i)
        inner = plist.array({inner});
    return plist.archive(inner);
}

QByteArray loop()
{
    PlistBytes plist;
    // Object 0 is an array holding itself.
    plist.add(QByteArray(1, char(0xA1)) + char(0));
    // The root dictionary is well formed and its `$top` refers to object 0; a reader that follows
    // references without a check would go round without end.
    return plist.archive(0);
}

void writePoison(const QString& path, const QByteArray& bytes)
{
    // The file is closed when `file` goes out of scope, so the bytes are written out before the
    // caller launches the app.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
}

class PoisonedArchivesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aFileThatDoesNotReadIsAbsent_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The inner lambda copies `text` because it runs later, inside `sessionWith`, when the
        // parameter of the outer one is gone.
        const auto token = [](const QString& text) { return [text](PlistBytes& p) { return p.utf16(text); }; };
        QTest::newRow("U+0000 in a UTF-16 string")
            << sessionWith(token(QStringLiteral("tok-arch") + QChar(0) + "ived"));
        // The length is given because a plain C string would end at the zero: 12 characters, the
        // zero and the x make 14.
        QTest::newRow("U+0000 in a key") << sessionWith(token("tok-archived"), QByteArray("lumeko_token\0x", 14));
        QTest::newRow("U+0000 in an ASCII string")
            << sessionWith([](PlistBytes& p) { return p.ascii(QByteArray("tok\0-10001", 10)); });
        QTest::newRow("truncated") << Archive::encode(QVariantMap{{"lumeko_token", "tok-archived"}}).chopped(9);
        QTest::newRow("wrong root type") << [] {
            PlistBytes plist;
            return plist.file(plist.array({plist.ascii("LumekoArchiver")}));
        }();
        QTest::newRow("a container holding itself") << loop();
        QTest::newRow("nested past any record") << nested(200);
    }
    void aFileThatDoesNotReadIsAbsent()
    {
        QFETCH(QByteArray, bytes);
        // The same bytes where a well-formed session would sign the sample user in.
        QVERIFY(Archive::decode(sessionWith([](PlistBytes& p) { return p.ascii("tok-archived"); })));
        // The check above shows that the builder's own output decodes, so for the rows made with
        // it a refusal comes from the damage and not from the way the bytes were put together.
        QVERIFY(!Archive::decode(bytes));

        ShellFixture f;
        ShellFixture::markGuideSeen();
        for (const QString& path :
             {AppFilePaths::sessionModel(), AppFilePaths::displayProfile(), AppFilePaths::noticeStore()})
            writePoison(path, bytes);
        f.launch();
        QVERIFY(!Session::isSignedIn());
        QVERIFY(!f.app->launchTrace().contains("messagingConnect"));
        QVERIFY(NoticeStore::kinds().isEmpty());

        // The next writes replace each file whole with one that reads back.
        f.harness.signIn();
        // Sign-in, this append and the profile save below replace the three damaged files one by
        // one; the archive reads that follow and the relaunch prove the new contents.
        NoticeStore::append(QStringLiteral("pmsgreceivesystem"), {{"systemContent", "维护"}});
        DisplayProfileModel profile;
        profile.userName = QStringLiteral("陈跑跑");
        Session::shared().saveDisplayProfile(profile);
        QCOMPARE(Archive::read(AppFilePaths::sessionModel())->toMap().value("lumeko_token").toString(),
                 Session::shared().sessionModel().lumeko_token.text());
        QCOMPARE(NoticeStore::kinds(), QStringList{"pmsgreceivesystem"});
        QCOMPARE(Archive::read(AppFilePaths::displayProfile())->toMap().value("userName").toString(),
                 QString("陈跑跑"));
        f.relaunch();
        QVERIFY(Session::isSignedIn());
    }

    void textsWithUPlus0000AreRefusedNeverCut()
    {
        TestHarness h;
        const QString path = AppFilePaths::sessionModel();
        QVERIFY(Archive::write(path, QVariantMap{{"user_name", "陈跑跑"}}));
        for (const QVariantMap& tree : {QVariantMap{{"user_name", QString("陈") + QChar(0) + "跑跑"}},
                                        QVariantMap{{QString("user") + QChar(0) + "name", "陈跑跑"}}}) {
            // One tree has the U+0000 in a value and the other in a key. `encode` reports the
            // refusal with empty bytes, `write` with false.
            QVERIFY(Archive::encode(tree).isEmpty());
            QVERIFY(!Archive::write(path, tree));
        }
        // The file before the refused writes is still whole.
        QCOMPARE(Archive::read(path)->toMap().value("user_name").toString(), QString("陈跑跑"));
    }

    void unsignedNumbersKeepTheirValue()
    {
        TestHarness h;
        // The largest value would come back as -1 if read as signed, and 2^63 is one more than a
        // signed 64-bit number can hold. The small and the negative number show that ordinary
        // values are not disturbed by this.
        const QVariantMap tree{{"largest", QVariant::fromValue(std::numeric_limits<quint64>::max())},
                               {"above signed", QVariant::fromValue(quint64(1) << 63)},
                               {"small", QVariant::fromValue(quint64(7))},
                               {"negative", qint64(-5)}};
        const auto back = Archive::decode(Archive::encode(tree));
        QVERIFY(back);
        const QVariantMap map = back->toMap();
        QCOMPARE(map.value("largest").toULongLong(), std::numeric_limits<quint64>::max());
        QCOMPARE(map.value("above signed").toULongLong(), quint64(1) << 63);
        QCOMPARE(map.value("small").toULongLong(), quint64(7));
        QCOMPARE(map.value("negative").toLongLong(), qint64(-5));
    }
};

LUMEKO_TEST(PoisonedArchivesTest)
#include "PoisonedArchivesTest.moc"
