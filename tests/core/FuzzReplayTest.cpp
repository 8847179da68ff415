#include "fuzz/targets/FuzzTargets.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Every input the fuzzers ever broke something with, kept under tests/data/fuzz/<target>/,
// goes through its target again on every run: reaching the end is the check.
class FuzzReplayTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keptInputsPassTheirTarget_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("path");
        const QDir kept(TestHarness::testData("fuzz"));
        for (const QString& target : kept.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QFileInfo& input : QDir(kept.filePath(target)).entryInfoList(QDir::Files, QDir::Name))
                QTest::newRow(qPrintable(target + "/" + input.fileName())) << target << input.filePath();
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
