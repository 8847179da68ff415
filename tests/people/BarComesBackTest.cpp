#include "core/session/AppFilePaths.h"
#include "core/session/Session.h"
#include "people/MineCentreViewController.h"
#include "platform/media/FakeMediaEngine.h"
#include "platform/media/TestPatternWriter.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "recording/ClipPreviewViewController.h"
#include "recording/DraftStore.h"
#include "recording/DraftTableViewCell.h"
#include "recording/DraftsViewController.h"
#include "tests/people/MineTab.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace {
// A draft in the box, with its clip: the clip preview opens it.
void saveDraft()
{
    const QDateTime now = Clock::current().now();
    DraftModel draft;
    draft.fileName = "kept.mp4";
    draft.fileURL = "file:///home/videos/kept.mp4";
    draft.dateStr = now.toString("yyyy-MM-dd HH:mm:ss");
    draft.setRecordDateTime(DraftModel::recordDateFor(false, QString(), now));
    QVERIFY(DraftStore::append(draft) == DraftStore::AppendResult::Saved);
    QDir().mkpath(AppFilePaths::draftVideos());
    QVERIFY(TestPatternWriter::write(AppFilePaths::draftVideos() + "/kept.mp4", TestPatternClip{}));
}

bool barShows(const MineTab& t, const QString& title)
{
    NavigationBar* bar = t.navigation()->navigationBar();
    return ScreenDriver::isShown(bar) && bar->titleText() == title;
}

void finishMoves(MineTab& t)
{
    t.harness.advance(NavigationController::transitionMs);
    t.navigation()->finishTransition();
    t.harness.settle();
}
}

// A screen that hides the navigation bar (the clip preview) does not take it away from the
// screens it goes back to.
class BarComesBackTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void draftsBoxEditAndBackKeepTheMineTabsBar()
    {
        MineTab t;
        FakeMediaEngine::install();
        const auto realEngineAgain = qScopeGuard([]() { FakeMediaEngine::uninstall(); });
        saveDraft();
        QVERIFY(t.harness.waitForReplies("getuserinfo"));
        QVERIFY(barShows(t, "我的"));

        // On the small phone the row lies below the fold: the thumb brings it above the tab bar.
        const auto draftsRowShown = [&t]() {
            TableViewCell* row = t.mine()->table()->cellForRow(IndexPath(1, 2));
            return row && ScreenDriver::isShown(row)
                    && row->mapTo(&t.window, QPoint(0, row->height())).y() < t.window.height() - 49
                ? row
                : nullptr;
        };
        for (int stroke = 0; stroke < 5 && !draftsRowShown(); ++stroke) {
            t.driver.drag(QPoint(40, t.window.height() - 120), QPoint(40, t.window.height() - 220), 10);
            t.harness.advance(1000);
            t.harness.settle();
        }
        TableViewCell* draftsRow = draftsRowShown();
        QVERIFY(draftsRow && t.driver.tap(draftsRow, QPoint(30, draftsRow->height() / 2)));
        finishMoves(t);
        auto* box = qobject_cast<DraftsViewController*>(t.navigation()->topViewController());
        QVERIFY(box);
        QVERIFY(barShows(t, "草稿箱"));

        auto* row = qobject_cast<DraftTableViewCell*>(box->table()->cellForRow(IndexPath::forRow(0)));
        QVERIFY(row && t.driver.tap(row->shareButton()));
        finishMoves(t);
        QVERIFY(qobject_cast<ClipPreviewViewController*>(t.navigation()->topViewController()));
        QVERIFY(t.navigation()->isNavigationBarHidden());

        QVERIFY(t.driver.tap("backControl"));
        finishMoves(t);
        QCOMPARE(t.navigation()->topViewController(), box);
        QVERIFY(barShows(t, "草稿箱"));

        QVERIFY(t.driver.tap("backControl"));
        finishMoves(t);
        QCOMPARE(t.navigation()->viewControllers().size(), 1);
        QVERIFY(barShows(t, "我的"));
        TestHarness::grab(&t.window, "mine-tab-after-drafts-edit");
    }
};

LUMEKO_TEST(BarComesBackTest)
#include "BarComesBackTest.moc"
