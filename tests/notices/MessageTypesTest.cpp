/*
 * Checks how the two notice message types are written to JSON, read back and archived. The
 * encoding tests compare exact bytes, then decode with the other type, which holds the two to one
 * common format. The sender and the extra text are optional, and the tests tell a missing value
 * from an empty one throughout. Decoding is also fed unreadable input, which must leave an empty
 * message rather than old values.
 */
#include "core/notices/CountedNoticeMessage.h"
#include "core/notices/UncountedNoticeMessage.h"
#include "tests/support/TestRegistry.h"

#include <QJsonDocument>
#include <QTest>

// The two custom message types as they travel: JSON {"content", "extra", "user"}.
class MessageTypesTest : public QObject {
    Q_OBJECT

    static QVariantMap parsed(const QByteArray& bytes) { return QJsonDocument::fromJson(bytes).toVariant().toMap(); }
    // JSON written with single quotes, to keep the tables readable.
    static QByteArray json(const char* text) { return QByteArray(text).replace('\'', '"'); }

private Q_SLOTS:
    void typesAreNamedAndFlaggedForTheServer()
    {
        // The object names identify the types in transit, so they are compared letter for letter
        // as they stand; a changed letter would make it a different type to the other side.
        QCOMPARE(CountedNoticeMessage::getObjectName(), QStringLiteral("KM:TxtMsg"));
        QCOMPARE(CountedNoticeMessage::persistentFlag(), 3);
        QCOMPARE(UncountedNoticeMessage::getObjectName(), QStringLiteral("KM:UesrTxtMsg"));
        QCOMPARE(UncountedNoticeMessage::persistentFlag(), 0);
        const auto counted = CountedNoticeMessage::messageWithContent("林教练评论了你的视频");
        QCOMPARE(counted->messageObjectName(), QStringLiteral("KM:TxtMsg"));
        // The digest, the short text for a conversation, is the content itself.
        QCOMPARE(counted->conversationDigest(), QStringLiteral("林教练评论了你的视频"));
        QCOMPARE(UncountedNoticeMessage::messageWithContent("x")->messageObjectName(), QStringLiteral("KM:UesrTxtMsg"));
    }

    void encode_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QVariantMap>("user");
        QTest::addColumn<QByteArray>("expected");
        // Parts that are not set are left out of the JSON altogether, not written as null or as
        // empty values.
        QTest::newRow("content only") << QString() << QVariantMap() << json("{'content':'赞'}");
        // The extra is a text that happens to hold JSON, not a nested object, so its own quotes
        // are escaped. In the table `\\'` becomes `\"` once json() has swapped the quotes.
        QTest::newRow("with extra") << "{\"command\":\"pmsgreceivecomment\"}" << QVariantMap()
                                    << json("{'content':'赞','extra':'{\\'command\\':\\'pmsgreceivecomment\\'}'}");
        // The bytes have to match exactly, so key order matters: keys come out sorted, icon, id,
        // name, whatever the order they were set in.
        QTest::newRow("with user") << QString() << QVariantMap{{"name", "林教练"}, {"icon", "a.png"}, {"id", "10002"}}
                                   << json("{'content':'赞','user':{'icon':'a.png','id':'10002','name':'林教练'}}");
        // A sender with only a name is written without empty id and icon entries.
        QTest::newRow("extra and partial user")
            << "e" << QVariantMap{{"name", "林教练"}} << json("{'content':'赞','extra':'e','user':{'name':'林教练'}}");
    }

    void encode()
    {
        QFETCH(QString, extra);
        QFETCH(QVariantMap, user);
        QFETCH(QByteArray, expected);
        CountedNoticeMessage message;
        message.content = "赞";
        // Set only when the row has one, so that the optional stays without a value and the key
        // can be seen to be missing.
        if (!extra.isEmpty())
            message.extra = extra;
        if (!user.isEmpty())
            message.senderUserInfo = MessagingUserInfo{user.value("id").toString(), user.value("name").toString(),
                                                       user.value("icon").toString()};
        QCOMPARE(message.encode(), expected);

        // And back again.
        UncountedNoticeMessage decoded;
        // Encoded as a counted message and decoded as an uncounted one on purpose: a field written
        // or read differently by either type would show up here.
        decoded.decodeWithData(message.encode());
        QCOMPARE(decoded.content, message.content);
        QCOMPARE(decoded.extra, message.extra);
        // Presence is compared first; the fields below are reached through both optionals, and
        // QCOMPARE leaves the test if only one of them has a value.
        QCOMPARE(decoded.senderUserInfo.has_value(), message.senderUserInfo.has_value());
        if (decoded.senderUserInfo) {
            QCOMPARE(decoded.senderUserInfo->name, message.senderUserInfo->name);
            QCOMPARE(decoded.senderUserInfo->portraitUri, message.senderUserInfo->portraitUri);
            QCOMPARE(decoded.senderUserInfo->userId, message.senderUserInfo->userId);
        }
    }

    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("hasExtra");
        QTest::addColumn<QString>("senderName");
        QTest::newRow("content only") << json("{'content':'x'}") << "x" << false << QString();
        QTest::newRow("extra and user") << json("{'content':'x','extra':'{}','user':{'name':'n'}}") << "x" << true
                                        << "n";
        // No bytes, text that is not JSON, and JSON whose top level is not an object are handled
        // alike: empty content, no extra, no sender.
        QTest::newRow("no bytes") << QByteArray() << QString() << false << QString();
        QTest::newRow("not JSON") << QByteArray("content=x") << QString() << false << QString();
        QTest::newRow("a JSON array") << json("['x']") << QString() << false << QString();
        // An extra of the wrong type is dropped on its own; the content beside it is still read.
        QTest::newRow("extra not a text") << json("{'content':'x','extra':{'a':1}}") << "x" << false << QString();
    }

    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, content);
        QFETCH(bool, hasExtra);
        QFETCH(QString, senderName);
        CountedNoticeMessage message;
        // The message starts with old values so that the rows without content or extra prove that
        // decoding clears them, not merely that it leaves them alone.
        message.content = "left over";
        message.extra = "left over";
        message.decodeWithData(bytes);
        QCOMPARE(message.content, content);
        // Looks at presence, not text: the extra '{}' holds nothing useful but still counts as
        // set.
        QCOMPARE(message.extra.has_value(), hasExtra);
        QCOMPARE(message.senderUserInfo ? message.senderUserInfo->name : QString(), senderName);
    }

    void archiveKeepsContentAndExtra()
    {
        CountedNoticeMessage message;
        message.content = "x";
        message.extra = "{\"command\":\"pmsgreceivegift\"}";
        // The archive is a plain map with the same key names as the JSON, and the extra is stored
        // in it as text.
        QCOMPARE(message.encodeWithCoder(), (QVariantMap{{"content", "x"}, {"extra", *message.extra}}));
        CountedNoticeMessage restored;
        restored.initWithCoder(message.encodeWithCoder());
        QCOMPARE(restored.content, QStringLiteral("x"));
        QCOMPARE(restored.extra, message.extra);

        CountedNoticeMessage plain;
        // An archive without an extra must restore to an unset one. Restoring it as an empty text
        // would add an "extra" key to both the archive and the JSON checked below.
        plain.initWithCoder({{"content", "y"}});
        QVERIFY(!plain.extra);
        QCOMPARE(plain.encodeWithCoder(), (QVariantMap{{"content", "y"}}));
        QCOMPARE(parsed(plain.encode()), (QVariantMap{{"content", "y"}}));
    }
};

LUMEKO_TEST(MessageTypesTest)
#include "MessageTypesTest.moc"
