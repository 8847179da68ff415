#include "core/model/MyQuestionModel.h"
#include "core/session/AppFilePaths.h"
#include "core/session/Session.h"
#include "platform/foundation/Archive.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QFile>
#include <QTest>

class MyQuestionModelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theQuestionFileKeepsAll29Fields()
    {
        TestHarness harness;
        MyQuestionModel question;
        QVariantMap server;
        question.forEachField([&](const char* name, RecordValue&) {
            server.insert(QString::fromLatin1(name), QStringLiteral("%1-值").arg(QString::fromLatin1(name)));
        });
        server.insert("unknown_key", "ignored");
        question.setValuesForKeysWithDictionary(server);
        question.questionIndexPath = IndexPath(2, 7);
        question.comefromQuestion = true;
        question.cellHeight = 38.5;
        const QString path = AppFilePaths::answeringQuestion();
        QVERIFY(question.writeQuestionFile(path));

        const auto tree = Archive::read(path);
        QVERIFY(tree);
        const QVariantMap archive = tree->toMap();
        QCOMPARE(archive.size(), 29);
        QCOMPARE(archive.value("question_indexPath").toList(), (QVariantList{2, 7}));
        QCOMPARE(archive.value("comefromQuestion").typeId(), QMetaType::Bool);
        QCOMPARE(archive.value("cellHeight").toDouble(), 38.5);

        const auto back = MyQuestionModel::readQuestionFile(path);
        QVERIFY(back);
        QCOMPARE(back->presentValues(), question.presentValues());
        QCOMPARE(back->questionIndexPath, std::optional<IndexPath>(IndexPath(2, 7)));
        QVERIFY(back->comefromQuestion);
        QCOMPARE(back->cellHeight, 38.5);
    }

    void fieldsWithoutAValueReadBackEmpty()
    {
        TestHarness harness;
        MyQuestionModel question;
        question.question_id = QStringLiteral("40001");
        const QString path = AppFilePaths::answeringQuestion();
        QVERIFY(question.writeQuestionFile(path));
        const auto back = MyQuestionModel::readQuestionFile(path);
        QVERIFY(back);
        QCOMPARE(back->question_id.text(), QString("40001"));
        QVERIFY(back->video_id.isEmpty());
        QVERIFY(!back->questionIndexPath);
        QVERIFY(!back->comefromQuestion);
        QCOMPARE(back->cellHeight, 0.0);

        QFile garbage(path);
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write("not a property list");
        garbage.close();
        QVERIFY(!MyQuestionModel::readQuestionFile(path));
    }
};

LUMEKO_TEST(MyQuestionModelTest)

#include "MyQuestionModelTest.moc"
