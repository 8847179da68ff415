#include "core/lists/PagedList.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

namespace {
// A list whose requests wait until the script answers them. The rows of an answer are
// numbered after the request that brought them (request k, row i: k * 100 + i), so the rows
// show whose answer was taken.
struct ScriptedList {
    ScriptedList()
    {
        list.setLoader([this](int pageIndex, const PagedList<int>::Reply& reply) {
            asked.append(pageIndex);
            replies.append(reply);
        });
        QObject::connect(&list, &PagedListBase::noMorePages, &list, [this]() { ++ends; });
    }

    // Steps: "down" (pull-down), "up" (pull-up), "clear", "drop", "take<k>:<n>" (request k answers n
    // rows), "fail<k>" (request k is refused).
    void run(const QString& script)
    {
        for (const QString& step : script.split(' ', Qt::SkipEmptyParts)) {
            if (step == QLatin1String("down"))
                list.reloadFirstPage();
            else if (step == QLatin1String("up"))
                list.loadNextPage();
            else if (step == QLatin1String("clear"))
                list.clear();
            else if (step == QLatin1String("drop"))
                list.dropAwaited();
            else if (step.startsWith(QLatin1String("take"))) {
                const QStringList parts = step.mid(4).split(':');
                const int k = parts.at(0).toInt();
                QList<int> rows;
                for (int i = 0; i < parts.at(1).toInt(); ++i)
                    rows.append(k * 100 + i);
                replies.at(k).take(rows);
            } else if (step.startsWith(QLatin1String("fail"))) {
                replies.at(QStringView(step).mid(4).toInt()).fail(CommandFailure::refusal({{"errtext", "稍后再试"}}));
            } else {
                QFAIL(qPrintable("unknown step " + step));
            }
        }
    }

    QObject owner;
    PagedList<int> list{&owner};
    QList<int> asked;
    QList<PagedList<int>::Reply> replies;
    int ends = 0;
};
}

class PagedListTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pagesByTheRules_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QList<int>>("asked");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("pageIndex");
        QTest::addColumn<int>("ends");
        using L = QList<int>;
        QTest::newRow("page 0 replaces") << "down take0:3 down take1:2" << L{0, 0} << L{100, 101} << 0 << 0;
        QTest::newRow("later pages append") << "down take0:2 up take1:2" << L{0, 1} << L{0, 1, 100, 101} << 1 << 0;
        QTest::newRow("an empty page ends, and is asked again")
            << "down take0:2 up take1:0 up" << L{0, 1, 1} << L{0, 1} << 0 << 1;
        QTest::newRow("an empty first page is a list without rows")
            << "down take0:2 down take1:0" << L{0, 0} << L{} << 0 << 0;
        QTest::newRow("a refusal steps back")
            << "down take0:2 up fail1 up take2:1" << L{0, 1, 1} << L{0, 1, 200} << 1 << 0;
        QTest::newRow("a refused first page keeps the rows and their pages")
            << "down take0:2 up take1:1 down fail2 up" << L{0, 1, 0, 2} << L{0, 1, 100} << 1 << 0;
        QTest::newRow("a late first page is dropped")
            << "down down take1:2 take0:3" << L{0, 0} << L{100, 101} << 0 << 0;
        QTest::newRow("a late later page is dropped after a pull-down")
            << "down take0:2 up down take1:2 take2:3" << L{0, 1, 0} << L{200, 201, 202} << 0 << 0;
        QTest::newRow("a pull-up while page 0 loads waits for it")
            << "down take0:2 down up take1:2 take2:2" << L{0, 0, 1} << L{100, 101, 200, 201} << 1 << 0;
        QTest::newRow("no next page after an empty first page") << "down up take0:0" << L{0} << L{} << 0 << 0;
        QTest::newRow("no next page after a failed first page") << "down up fail0 up" << L{0, 0} << L{} << 0 << 0;
        QTest::newRow("one pull-up at a time")
            << "down take0:2 up up take1:2 up" << L{0, 1, 2} << L{0, 1, 100, 101} << 1 << 0;
        QTest::newRow("without a first page a pull-up asks it") << "up take0:2" << L{0} << L{0, 1} << 0 << 0;
        QTest::newRow("a dropped answer leaves rows and pages as they were")
            << "down take0:2 up take1:1 down drop take2:3 up" << L{0, 1, 0, 2} << L{0, 1, 100} << 1 << 0;
        QTest::newRow("clear drops the rows and the awaited answer")
            << "down take0:2 up clear take1:2 up" << L{0, 1, 0} << L{} << 0 << 0;
    }
    void pagesByTheRules()
    {
        QFETCH(QString, script);
        ScriptedList scripted;
        scripted.run(script);
        QTEST(scripted.asked, "asked");
        // Compared through a copy: Qt 6.4 compares lists of plain values with memcmp and hands it
        // the null data of an empty list that never held any, besides the emptied rows' own
        // (undefined, and the sanitizer build stops on it). An empty copy holds no data either.
        QTEST(QList<int>(scripted.list.rows().cbegin(), scripted.list.rows().cend()), "rows");
        QTEST(scripted.list.pageIndex(), "pageIndex");
        QTEST(scripted.ends, "ends");
    }
};

LUMEKO_TEST(PagedListTest)
#include "PagedListTest.moc"
