#include "core/notices/NoticeKinds.h"
#include "core/notices/NoticeStore.h"
#include "core/session/AppFilePaths.h"
#include "core/session/Session.h"
#include "platform/foundation/Archive.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/TestRegistry.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

namespace {
constexpr int burstSize = 25;

// The child: bursts of comment notices, numbered on from what the store already holds. After
// each burst it reports "handed N" (its write has started), after every third one "settled N"
// once all N are written. It runs until it is killed.
int noticeBursts(const QStringList& arguments)
{
    Sandbox::setRoot(arguments.value(0));
    int sent = int(NoticeStore::notices(NoticeKinds::comment).size());
    QTextStream out(stdout);
    for (;;) {
        for (int burst = 0; burst < 3; ++burst) {
            for (int i = 0; i < burstSize; ++i)
                NoticeStore::append(NoticeKinds::comment,
                                    {{"msg_id", QString::number(++sent)},
                                     {"sender_name", "林教练"},
                                     {"systemContent", QString(40, QChar(u'赛'))}});
            QCoreApplication::processEvents();
            out << "handed " << sent << Qt::endl;
        }
        NoticeStore::waitForWrites();
        out << "settled " << sent << Qt::endl;
    }
}
const int registered = TestRegistry::addChild("notice-bursts", noticeBursts);
}

// A burst of notices killed halfway still leaves a whole store behind: the file reads, and it
// holds at least every notice that was in it when its last write finished, in order.
class NoticeArchiveKillTest : public QObject {
    Q_OBJECT

    // Reads the child's lines until one starts with `word`; its number, or -1.
    static int waitForLine(QProcess& child, const QString& word)
    {
        for (;;) {
            while (child.canReadLine()) {
                const QString line = QString::fromUtf8(child.readLine()).trimmed();
                if (line.startsWith(word))
                    return line.section(' ', 1).toInt();
            }
            if (!child.waitForReadyRead(-1))
                return -1;
        }
    }

private Q_SLOTS:
    void aBurstKilledMidWriteLeavesTheLastFinishedWrite()
    {
        QTemporaryDir home;
        Sandbox::setRoot(home.path());
        const QString path = AppFilePaths::noticeStore();
        for (int round = 0; round < 4; ++round) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(), {"--child", "notice-bursts", home.path()});
            QVERIFY(child.waitForStarted());
            const int settled = waitForLine(child, "settled");
            QVERIFY(settled > 0);
            // Killed right after handing a burst over, while its write is under way.
            QVERIFY(waitForLine(child, "handed") > settled);
            child.kill();
            QVERIFY(child.waitForFinished());

            const auto tree = Archive::read(path);
            QVERIFY2(tree, "the store no longer reads");
            const QVariantList comments = tree->toMap().value(NoticeKinds::comment).toList();
            QVERIFY(comments.size() >= settled);
            for (int i = 0; i < comments.size(); ++i)
                QCOMPARE(comments[i].toMap().value("msg_id").toString(), QString::number(i + 1));
        }
    }
};

LUMEKO_TEST(NoticeArchiveKillTest)
#include "NoticeArchiveKillTest.moc"
