/*
 * Drives the channel editor over the home tab with taps and drags, then compares the places where
 * the channel order shows up: the editor's own list, the stored list, the strip's buttons and the
 * request the test server received. A shared fixture launches the tab, opens the editor and turns
 * card positions into window points. Closing with the button or the dimmed background is expected
 * to send the order, while choosing a card or closing after a failed fetch sends nothing. The
 * channelsChanged flag, shown as a red dot, decides whether opening the editor fetches the list
 * again.
 */
#include "core/ui/LargeTouchButton.h"
#include "feeds/ChannelCardCollectionViewCell.h"
#include "feeds/ChannelEditorView.h"
#include "feeds/ChannelList.h"
#include "feeds/ChannelStripView.h"
#include "feeds/HomeViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/ReorderableCollectionView.h"
#include "platform/ui/Window.h"
#include "tests/feeds/HomeTab.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {
QStringList channelTitles(const QList<ChannelModel>& channels)
{
    QStringList list;
    for (const ChannelModel& channel : channels)
        list.append(channel.toolbar_title.text());
    return list;
}

// The editor open over the home tab, its list laid out.
struct OpenEditor {
    explicit OpenEditor(bool signedIn = true)
    {
        // Signing in comes before the launch, so the first channel list is already asked for as
        // that user.
        if (signedIn)
            tab.harness.signIn();
        tab.launch();
        QVERIFY(tab.waitForHome());
    }
    // The returned view is deleted once the editor has slid away, so a caller that looks at it
    // after closing keeps it in a QPointer.
    ChannelEditorView* open()
    {
        tab.driver().tap(tab.home()->navView()->barToolBtn());
        tab.harness.settle();
        return tab.home()->toolView();
    }
    // The layout gives the frame in content coordinates; taking off the scroll offset makes it
    // relative to the grid, and mapTo carries it to the window, where the driver taps. The
    // position is a place in the current order, not a particular channel: after a move the same
    // number means another card.
    QPoint cardCentre(int position) const
    {
        ReorderableCollectionView* grid = tab.home()->toolView()->channelCollection();
        const QRectF frame = grid->layout()->frameForItem(IndexPath::forItem(position));
        return grid->mapTo(tab.window(), (frame.center() - grid->contentOffset()).toPoint());
    }
    void drag(int from, int to)
    {
        // Both points are worked out before the drag begins, so the target is the place as it lay
        // before cards moved aside.
        tab.driver().drag(cardCentre(from), cardCentre(to), 16);
        tab.harness.advance(500);
    }
    HomeTab tab;
};

// The order before any edit, and the source of the positions used below. Places 0 and 1 belong to
// the fixed cards.
const QStringList editorServerTitles{"推荐", "热门", "足球", "篮球", "关注", "跑步", "健身", "极限", "美女", "其他"};
}

class ChannelEditorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tenChannelsAndADraggedCard()
    {
        OpenEditor e;
        ChannelEditorView* editor = e.open();
        QVERIFY(editor);
        QCOMPARE(editor->channelView()->geometry(), QRect(0, 0, 375, 444));
        QCOMPARE(editor->geometry(), QRect(0, 0, 375, 444));
        // The backdrop covers the whole window while the editor ends at 444, so points further
        // down belong to the dimmed part.
        QCOMPARE(e.tab.home()->hiddenView()->geometry(), QRect(0, 0, 375, 667));
        // The page colour at the list's edge shows through the dimming at 40 %.
        QVERIFY(e.tab.window()->grab().toImage().pixelColor(4, 500).lightness() < 110);
        auto* fixed = qobject_cast<ChannelCardCollectionViewCell*>(
            editor->channelCollection()->cellForItem(IndexPath::forItem(1)));
        QCOMPARE(fixed->property("backgroundHex").toString(), QString("#f6f7f9"));
        QCOMPARE(fixed->myLabel()->text(), QString("热门"));
        TestHarness::grab(e.tab.window(), "feeds-editor-open-375x667");

        // 跑步 moves from place 5 to place 2, and 足球, 篮球 and 关注 shift one place back to make room.
        e.drag(5, 2);
        QCOMPARE(channelTitles(editor->dataArray()),
                 (QStringList{"推荐", "热门", "跑步", "足球", "篮球", "关注", "健身", "极限", "美女", "其他"}));
        // Fixed cards neither move nor take another card.
        e.drag(3, 0);
        // The check that follows covers the first two titles and the count. Where the card from
        // place 3 comes to rest among the movable ones is left open.
        e.drag(1, 6);
        QCOMPARE(channelTitles(editor->dataArray()).mid(0, 2), (QStringList{"推荐", "热门"}));
        QCOMPARE(channelTitles(editor->dataArray()).size(), 10);

        // Since the later drags leave that order open, it is read here, while the editor still
        // exists, and serves as the expected value for the request, the stored list and the
        // relaunch.
        const QStringList edited = channelTitles(editor->dataArray());
        QVERIFY(e.tab.driver().tap(editor->shutDownBtn()));
        QVERIFY(e.tab.harness.waitForReplies("sethomepagetoolbar"));
        const QVariantList sent = e.tab.server()
                                      .last("sethomepagetoolbar")
                                      ->envelope.value("info")
                                      .toMap()
                                      .value("homepage_toolbar")
                                      .toList();
        QCOMPARE(sent.size(), 10);
        for (int i = 0; i < sent.size(); ++i) {
            // The positions are numbered afresh from 0 in the edited order and travel as strings.
            QCOMPARE(sent[i].toMap().value("position_index").toString(), QString::number(i));
            QCOMPARE(sent[i].toMap().value("toolbar_title").toString(), edited[i]);
        }
        QCOMPARE(channelTitles(ChannelList::stored()), edited);
        QCOMPARE(e.tab.alertTexts(), QStringList());
        QVERIFY(!e.tab.home()->hiddenView());
        QCOMPARE(e.tab.home()->navView()->channelButtons()[2]->text(), QString("跑步"));
        // Reordering changes the strip but not the page being shown.
        QCOMPARE(e.tab.home()->currentPageName(), QString("热门"));
        // The next fetch gives back what was kept for this user.
        e.tab.relaunch();
        QVERIFY(e.tab.waitForHome());
        QCOMPARE(channelTitles(e.tab.home()->homePageToolModelData()), edited);
    }

    void theRedDotMakesTheNextEditorFetch()
    {
        OpenEditor e;
        NotificationCenter::shared().post("VideoCategory");
        QVERIFY(e.tab.home()->navView()->channelsChangedDot()->isVisible());
        QVERIFY(e.tab.home()->channelsChanged());
        ChannelEditorView* editor = e.open();
        // The count runs from the launch, whose own fetch was the first; the flag set by the
        // notification causes the second.
        QVERIFY(e.tab.harness.waitForReplies("gethomepagetoolbar", 2));
        QCOMPARE(channelTitles(editor->dataArray()), editorServerTitles);
        QVERIFY(e.tab.driver().tap(editor->shutDownBtn()));
        QVERIFY(!e.tab.home()->navView()->channelsChangedDot()->isVisible());
        QVERIFY(!e.tab.home()->channelsChanged());
        e.open();
        e.tab.harness.settle();
        // With the flag cleared by the close, opening the editor again must not ask. Settling
        // first gives an unwanted request time to arrive and be counted.
        QCOMPARE(e.tab.server().count("gethomepagetoolbar"), 2);
    }

    void aFailedFetchStillLetsTheEditorClose()
    {
        OpenEditor e;
        NotificationCenter::shared().post("VideoCategory");
        e.tab.server().overrideCommand("gethomepagetoolbar",
                                       [](const QVariantMap&) { return CommandReply::fail("频道列表暂不可用"); });
        ChannelEditorView* editor = e.open();
        QVERIFY(e.tab.harness.waitForReplies("gethomepagetoolbar", 2));
        QCOMPARE(e.tab.alertTexts(), QStringList{"频道列表暂不可用"});
        AlertCenter::shared().dismissAll();
        // Without a list the editor is 64 high instead of 444, which still leaves the close button
        // within reach.
        QCOMPARE(editor->channelView()->geometry(), QRect(0, 0, 375, 64));
        QVERIFY(e.tab.driver().tap(editor->shutDownBtn()));
        // The dot and the flag outlast the failed fetch, and because of them the next opening asks
        // a third time.
        QVERIFY(e.tab.home()->navView()->channelsChangedDot()->isVisible());
        QVERIFY(e.tab.home()->channelsChanged());
        // The editor has no list here, and sending one would replace the user's saved order with
        // nothing.
        QCOMPARE(e.tab.server().count("sethomepagetoolbar"), 0);
        e.tab.server().clearOverrides();
        e.open();
        QVERIFY(e.tab.harness.waitForReplies("gethomepagetoolbar", 3));
    }

    void aTapOnTheDimmedBackgroundCloses()
    {
        OpenEditor e;
        // A QPointer turns null when its object is deleted, which is how the last check can tell
        // that the view is gone.
        QPointer<ChannelEditorView> editor = e.open();
        QVERIFY(e.tab.home()->hiddenView());
        // At y = 600 the tap lands below the 444-high list, on the backdrop.
        e.tab.driver().tapAt(QPoint(180, 600));
        QVERIFY(e.tab.harness.waitForReplies("sethomepagetoolbar"));
        e.tab.finishTransitions();
        QVERIFY(!e.tab.home()->hiddenView());
        // Slid away and gone.
        QVERIFY(!editor);
    }

    void aTappedCardBecomesTheCurrentPage()
    {
        OpenEditor e;
        QPointer<ChannelEditorView> editor = e.open();
        // The result is dropped on purpose: this empties the record, so the later check sees
        // notifications posted from the tap onwards.
        e.tab.takePosted();
        e.tab.driver().tapAt(e.cardCentre(3));
        e.tab.finishTransitions();
        QCOMPARE(e.tab.home()->currentPageName(), QString("篮球"));
        QCOMPARE(e.tab.home()->currentPosition(), 3);
        QCOMPARE(e.tab.home()->navView()->selectedPosition(), 3);
        QVERIFY(e.tab.takePosted().contains("firstTouchLoadHomePage12"));
        // Choosing a card without having moved any leaves both the server and the stored list
        // alone.
        QCOMPARE(e.tab.server().count("sethomepagetoolbar"), 0);
        QCOMPARE(channelTitles(ChannelList::stored()), editorServerTitles);
        QVERIFY(!editor);
    }

    void theFollowingCardSignedOutKeepsThePage()
    {
        OpenEditor e(false);
        ChannelEditorView* editor = e.open();
        // 健身 goes from place 6 to place 2 and pushes 关注 from 4 to 5, so the tap has to aim at
        // place 5.
        e.drag(6, 2);
        // The card as moved; the tap below may close the editor.
        QCOMPARE(channelTitles(editor->dataArray()).at(5), QString("关注"));
        e.tab.driver().tapAt(e.cardCentre(5));
        e.tab.finishTransitions();
        QVERIFY(e.tab.loginPresented());
        QCOMPARE(e.tab.home()->currentPageName(), QString("热门"));
        QCOMPARE(e.tab.home()->currentPosition(), 1);
        // The moved card shows in the strip even though the login screen came up and no order was
        // sent.
        QCOMPARE(e.tab.home()->navView()->channelButtons()[2]->text(), QString("健身"));
        QCOMPARE(e.tab.server().count("sethomepagetoolbar"), 0);
    }
};

LUMEKO_TEST(ChannelEditorTest)
#include "ChannelEditorTest.moc"
