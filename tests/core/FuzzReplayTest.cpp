#include "fuzz/targets/FuzzTargets.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Every input the fuzzers ever broke something with, kept under tests/data/fuzz/<target>/,
// and every seed of fuzz/seeds/<target>/ goes through its target again on every run: reaching
// the end is the check.
class FuzzReplayTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keptInputsPassTheirTarget_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("path");
        // The fuzzers' seeds too: every target is run by the ordinary tests, and known to run.
        for (const QString& folder : {TestHarness::testData("fuzz"), TestHarness::testData("../../fuzz/seeds")}) {
            const QDir kept(folder);
            for (const QString& target : kept.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                QVERIFY2(FuzzTargets::targets().contains(target), qPrintable(target));
                for (const QFileInfo& input : QDir(kept.filePath(target)).entryInfoList(QDir::Files, QDir::Name))
                    QTest::newRow(qPrintable(target + "/" + input.fileName())) << target << input.filePath();
            }
        }
    }
    void keptInputsPassTheirTarget()
    {
        QFETCH(QString, target);
        QFETCH(QString, path);
        TestHarness h;
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        FuzzTargets::storeNoticeMac();
        FuzzTargets::run(target, file.readAll());
    }
};

LUMEKO_TEST(FuzzReplayTest)
#include "FuzzReplayTest.moc"
