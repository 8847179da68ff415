/*
 * Takes pictures of the home tab's hot page, the channel editor and a topic page on two screen
 * sizes, and checks in the first one that no piece of a channel title shows beside the editor
 * button. All three come from one running app, so the editor is shut again before the topic page
 * is pushed.
 */
#include "core/ui/LargeTouchButton.h"
#include "feeds/ChannelEditorView.h"
#include "feeds/ChannelStripView.h"
#include "feeds/HomeViewController.h"
#include "feeds/TopicDetailViewController.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "tests/feeds/HomeTab.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

namespace {
// Lets the pictures the screen asked for arrive.

// Light points (a title) in the last few points of the strip's scrolling row, on the window.
int partTitlePoints(const QImage& window, ChannelStripView* strip)
{
    const QWidget* row = strip->navBarScroll();
    // The picture covers the whole window, so the row's corner is worked out in window
    // coordinates.
    const QPoint origin = row->mapTo(row->window(), QPoint(0, 0));
    int light = 0;
    // Leaves out 4 points at the top and bottom and looks at the last 5 columns: a row 300 wide
    // starting at x 0 is read from 295 to 299. A grey value above 170 counts as part of a title.
    for (int y = origin.y() + 4; y < origin.y() + row->height() - 4; ++y)
        for (int x = origin.x() + row->width() - 5; x < origin.x() + row->width(); ++x)
            light += qGray(window.pixel(x, y)) > 170 ? 1 : 0;
    return light;
}

QString sizeName(QSize size)
{
    return QString("%1x%2").arg(size.width()).arg(size.height());
}
}

class FeedsGrabsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theHomeTabAndATopicPage_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("375x667") << QSize(375, 667);
        QTest::newRow("320x480") << QSize(320, 480);
    }
    void theHomeTabAndATopicPage()
    {
        QFETCH(QSize, screen);
        HomeTab tab(screen);
        tab.harness.signIn();
        tab.launch();
        QVERIFY(tab.waitForHome());
        QVERIFY(tab.harness.waitUntilQuiet());
        const QImage hot(TestHarness::grab(tab.window(), "feeds-hot-page-" + sizeName(screen)));
        // The channel strip ends before the editor button with no sliver of a title: its last
        // points show the bar alone.
        QCOMPARE(partTitlePoints(hot, tab.home()->navView()), 0);

        tab.driver().tap(tab.home()->navView()->barToolBtn());
        QVERIFY(tab.harness.waitUntilQuiet());
        QVERIFY(tab.home()->toolView());
        TestHarness::grab(tab.window(), "feeds-editor-" + sizeName(screen));
        // Shut through its own button, so that the editor does not lie over the topic page in the
        // next picture.
        tab.driver().tap(tab.home()->toolView()->shutDownBtn());
        tab.finishTransitions();

        auto* topic = new TopicDetailViewController;
        // Set before the push, so the page knows its topic by the time it loads and asks for the
        // details.
        topic->setTopicId("7");
        topic->setTopicName("冬季晨跑");
        tab.home()->navigationController()->pushViewController(topic, false);
        tab.finishTransitions();
        QVERIFY(tab.harness.waitForReplies("getactivitydetail"));
        // The details are in by now; this wait covers what the page asks for because of them.
        QVERIFY(tab.harness.waitUntilQuiet());
        TestHarness::grab(tab.window(), "feeds-topic-page-" + sizeName(screen));
    }
};

LUMEKO_TEST(FeedsGrabsTest)
#include "FeedsGrabsTest.moc"
