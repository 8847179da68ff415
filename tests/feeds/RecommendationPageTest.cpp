/*
 * Runs the home tab's recommendation page against the development server with a fake media engine,
 * covering paging, the cross-fading info panels, likes and follows, and playback. Most cases build
 * a RecommendPage, whose constructor sets up the session and replies before launching, and then
 * call open(), since the page loads nothing until its channel is chosen. Drags move the strip,
 * advancing the harness clock lets it spring to rest, and panel() then finds whichever info panel
 * is in front. What the user sees is compared with the requests the server recorded.
 */
#include "core/accounts/LoginViewController.h"
#include "core/session/Session.h"
#include "core/shell/MainTabBarController.h"
#include "core/ui/LargeTouchButton.h"
#include "core/ui/LoadingButton.h"
#include "feeds/HomeViewController.h"
#include "feeds/RecommendationCardView.h"
#include "feeds/RecommendationInfoView.h"
#include "feeds/RecommendationStripView.h"
#include "feeds/RecommendationViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/FakeMediaEngine.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SpinnerView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/TouchRouter.h"
#include "playback/DetailPlayerHost.h"
#include "playback/InlinePlayerView.h"
#include "playback/VideoDetailTableViewCell.h"
#include "playback/VideoDetailViewController.h"
#include "playback/VideoSharePanelView.h"
#include "playback/ViewAlpha.h"
#include "tests/feeds/HomeTab.h"
#include "tests/support/ReplyWalk.h"
#include "tests/support/SampleAccounts.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"
#include "tools/devserver/world/SampleCatalogue.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QSet>
#include <QTest>

namespace {
// "recommend" answers `sizes[page]` items of the catalogue's shape for each page asked.
DevServer::Handler recommendPagesOf(QList<int> sizes)
{
    // The sizes are captured by value because the server keeps the handler after this function has
    // returned.
    return [sizes](const QVariantMap& env) {
        const int page = env.value("info").toMap().value("page_index").toString().toInt();
        QVariantList items;
        // A page beyond the list gets size 0, so it answers with an empty page and not a failure.
        // Ids differ between pages as long as a page has at most 100 items: item 3 of page 1 is
        // 60103.
        for (int i = 0; i < sizes.value(page); ++i)
            items.append(QVariantMap{{"element_type", "1"},
                                     {"video_id", QString::number(60000 + page * 100 + i)},
                                     {"video_uri", "file:///r.mp4"},
                                     {"user_id", "10009"},
                                     {"user_name", QString("用户%1").arg(i)},
                                     {"praise_count", "1"},
                                     {"play_total", "2"}});
        return CommandReply::ok(QVariantMap{{"page_result", items}});
    };
}

// Which widgets have been painted since it was made.
class PaintWatch : public QObject {
    Q_OBJECT
public:
    // A filter on the application sees the events of every widget, so none has to be named
    // beforehand. Paints from before the watch was made are not known to it.
    PaintWatch() { qApp->installEventFilter(this); }
    bool saw(const QWidget* widget) const { return painted_.contains(widget); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The pointers are only compared and never followed, so a widget may be gone by the time
        // it is asked about.
        if (event->type() == QEvent::Paint)
            painted_.insert(watched);
        // False passes the event on, so the widget still paints as usual.
        return false;
    }

private:
    QSet<const QObject*> painted_;
};

// How strongly a widget is drawn: hidden widgets not at all, faded ones at their opacity.
double drawnOpacity(const QWidget* widget)
{
    // isVisible is also false when a parent is hidden, so a panel in a hidden card area counts as
    // not drawn.
    if (!widget->isVisible())
        return 0;
    const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(widget->graphicsEffect());
    // A disabled effect does not fade anything, so the widget counts as fully drawn. Effects on
    // its parents are not taken into account.
    return effect && effect->isEnabled() ? effect->opacity() : 1.0;
}

// The launched shell with its recommendation page, plus the gestures the cases share. Check ok
// before open(), and call open() before using the panels.
struct RecommendPage {
    explicit RecommendPage(bool signedIn = false, DevServer::Handler recommend = {}, QSize screen = QSize(375, 667),
                           const QString& mobile = SampleAccounts::fanMobile)
        : tab(screen)
    {
        // The engine, the session and the reply all have to be in place before the launch below.
        FakeMediaEngine::install();
        if (signedIn)
            tab.harness.signIn(mobile);
        // Without a handler the server answers from its own catalogue, whose first video is 33001.
        if (recommend)
            tab.server().overrideCommand("recommend", std::move(recommend));
        tab.launch();
        ok = tab.waitForHome();
        // Stays null if the page is of another class; open() tests for that before it taps.
        page = qobject_cast<RecommendationViewController*>(tab.home()->pages().recommend());
    }
    // This body runs before the members are destroyed, so the shell still exists when the fake
    // engine is taken out.
    ~RecommendPage() { FakeMediaEngine::uninstall(); }
    // Switches to "推荐" and waits for its first page.
    bool open() { return page && tab.tapChannel(0) && tab.harness.waitForReplies("recommend"); }
    // The strip, the panels and top() are looked up on each call, so they follow whatever the page
    // holds at that moment.
    RecommendationStripView* strip() const { return page->strip(); }
    // The driver works in window coordinates, so a point at half the strip's height is mapped out
    // of the strip.
    QPoint stripPoint(qreal x) const { return strip()->mapTo(tab.window(), QPoint(int(x), strip()->height() / 2)); }
    // A finger moves the strip by `pages` pages and lets go.
    void swipe(qreal pages)
    {
        // From a neighbour's edge, so a player over the middle card takes no part.
        const QPoint from = stripPoint(pages > 0 ? strip()->width() - 5 : 5);
        // Positive pages pull the finger left and bring later cards in. On a page 300 points wide,
        // swipe(1) drags 300 points left, while swipe(0.1) drags 30 and lets the strip spring back
        // to the same card.
        tab.driver().drag(from, from - QPoint(int(pages * strip()->pageWidth()), 0), 10);
        // The strip comes to rest only once the clock has passed the spring's time; the index and
        // the front panel are read after that.
        tab.harness.advance(ScrollView::springMs);
        tab.harness.settle();
    }
    void swipeTo(int card)
    {
        // Goes forward only, one card per swipe; a target at or before the current card does
        // nothing. The start is read once, so from card 0 swipeTo(3) makes three swipes.
        for (int i = page->currentIndex(); i < card; ++i)
            swipe(1);
    }
    // Presses on the middle card and holds it `dx` points to the left of where it was pressed.
    void holdAt(qreal dx)
    {
        const QPointF from = strip()->rect().center();
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // The first move goes one point past the drag distance, so the press turns into a drag and
        // not a tap; the second sets where the finger rests. No release is sent: a caller that
        // wants the strip to spring back sends one itself.
        send(QEvent::MouseMove, from - QPointF(TouchRouter::dragDistance() + 1, 0), Qt::NoButton);
        send(QEvent::MouseMove, from - QPointF(dx, 0), Qt::NoButton);
    }
    void send(QEvent::Type type, QPointF at, Qt::MouseButton button)
    {
        // A move has no button that caused it, hence NoButton from holdAt, while the left button
        // counts as held.
        QMouseEvent event(type, at, strip()->mapToGlobal(at), button, Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers at once, so offsets and opacities can be read as soon as it returns.
        QApplication::sendEvent(strip(), &event);
    }
    QStringList pagesAsked()
    {
        QStringList pages;
        // Requests come in the order received, so the result also shows repeats of a page.
        for (const auto& request : tab.server().received("recommend"))
            pages.append(request.envelope.value("info").toMap().value("page_index").toString());
        return pages;
    }
    // The info panels drawn over the card area, front first, with the opacity each is drawn at.
    QList<QPair<RecommendationInfoView*, double>> drawnPanels() const
    {
        QList<QPair<RecommendationInfoView*, double>> drawn;
        // Qt keeps child widgets in stacking order with the frontmost last, so walking backwards
        // gives front first. Only direct children of the card area are looked at.
        const QObjectList stack = page->cardArea()->children();
        for (auto it = stack.crbegin(); it != stack.crend(); ++it)
            if (auto* panel = qobject_cast<RecommendationInfoView*>(*it); panel && drawnOpacity(panel) > 0)
                drawn.append({panel, drawnOpacity(panel)});
        return drawn;
    }
    // The panel the user sees: the frontmost one drawn at all.
    RecommendationInfoView* panel() const
    {
        // The answer can change with every drag, so callers ask again after one and do not keep
        // the pointer.
        const auto drawn = drawnPanels();
        return drawn.isEmpty() ? nullptr : drawn.first().first;
    }
    void tapCover()
    {
        // The middle of the strip lies on the current card.
        const QPoint middle = stripPoint(strip()->width() / 2.0);
        tab.driver().tapAt(middle);
        tab.harness.settle();
    }
    ViewController* top() const { return tab.home()->navigationController()->topViewController(); }

    // Initialised with the screen size before the constructor's body runs, so the body can already
    // use the harness and the server.
    HomeTab tab;
    bool ok = false;
    RecommendationViewController* page = nullptr;
};
}

class RecommendationPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadsOnFirstSwitchAndPagesOnTheLastCard()
    {
        // Page 0 is full and page 1 is empty, which makes the page run out right after its first
        // load.
        RecommendPage r(false, recommendPagesOf({20, 0}));
        QVERIFY(r.ok);
        // Launching alone must not ask for recommendations; the first request belongs to the
        // switch of channel.
        QCOMPARE(r.tab.server().count("recommend"), 0);
        QVERIFY(r.open());
        const auto first = r.tab.server().last("recommend")->envelope;
        // The whole map is compared, so an extra field fails too. Both numbers travel as text.
        QCOMPARE(first.value("info").toMap(), (QVariantMap{{"page_size", "20"}, {"page_index", "0"}}));
        QCOMPARE(r.page->items().size(), 20);
        // The first page's last item already has its card, although only the first card is in the
        // middle.
        QVERIFY(r.page->cardAt(19));
        QVERIFY(r.page->cardArea()->isVisible());
        QCOMPARE(r.panel()->nameLabel()->text(), QString("用户0"));

        r.swipeTo(19);
        QCOMPARE(r.page->currentIndex(), 19);
        // Coming to rest on card 19, the last of 20, is what asks for page 1.
        QVERIFY(r.tab.harness.waitForReplies("recommend", 2));
        QCOMPARE(r.pagesAsked(), (QStringList{"0", "1"}));
        // Page 1 brought nothing, so the index went back from 1 to 0 and the 20 items stayed.
        QCOMPARE(r.page->pageIndex(), 0);
        QCOMPARE(r.page->items().size(), 20);
        // The empty page stepped back, so settling on the last card again asks the same page.
        r.swipe(0.1);
        // The third request is for page 1 again; had the index stayed at 1, it would have been for
        // page 2.
        QVERIFY(r.tab.harness.waitForReplies("recommend", 3));
        QCOMPARE(r.pagesAsked().constLast(), QString("1"));
        QCOMPARE(r.panel()->nameLabel()->text(), QString("用户19"));
    }

    void aRefusedFirstPageLeavesNoCards()
    {
        RecommendPage r;
        QVERIFY(r.ok);
        QVERIFY(r.open());
        // Cards have to be there first, or the empty list after the refusal would prove nothing.
        QCOMPARE(r.page->items().size(), 20);
        r.tab.server().overrideCommand("recommend",
                                       [](const QVariantMap&) { return CommandReply::fail("推荐暂停", "-1"); });
        // Asks for the first page again, this time meeting the refusal set above.
        r.page->refreshCurrentPage();
        QVERIFY(r.tab.harness.waitForReplies("recommend", 2));
        QVERIFY(r.page->items().isEmpty());
        QVERIFY(!r.page->cardAt(0));
        // The refusal's text is not shown, unlike that of a refused follow.
        QVERIFY(r.tab.alertTexts().isEmpty());
        // A drag over the empty strip reads no item.
        r.swipe(0.3);
        QCOMPARE(r.page->currentIndex(), 0);
    }

    void countTexts_data()
    {
        QTest::addColumn<QString>("likes");
        QTest::addColumn<QString>("plays");
        QTest::addColumn<QString>("likeText");
        QTest::addColumn<QString>("playText");
        QTest::newRow("99999") << "99999"
                               << "99999"
                               << "99999"
                               << "99999 播放";
        // 100000 is the last count shown in full; 100001 is the first in the short form, for likes
        // and plays alike.
        QTest::newRow("100000") << "100000"
                                << "100000"
                                << "100000"
                                << "100000 播放";
        QTest::newRow("100001") << "100001"
                                << "100001"
                                << "10.0万"
                                << "10.0万 播放";
        // Each count is shortened by itself: 123456 likes become 12.3万 while 0 plays stay plain.
        QTest::newRow("123456") << "123456"
                                << "0"
                                << "12.3万"
                                << "0 播放";
        // Text that is no number is shown as it came, and an empty play count leaves just the
        // suffix with its leading space.
        QTest::newRow("not a number") << "很多"
                                      << ""
                                      << "很多"
                                      << " 播放";
    }
    void countTexts()
    {
        QFETCH(QString, likes);
        QFETCH(QString, plays);
        // The panel is filled on its own, without a page or a server.
        RecommendationInfoView panel(QRect(0, 0, 323, 200));
        VideoListModel item;
        item.praise_count = likes;
        item.play_total = plays;
        panel.fill(item);
        QTEST(panel.likeLabel()->text(), "likeText");
        QTEST(panel.playLabel()->text(), "playText");
        // The play mark follows the like count.
        QCOMPARE(panel.playIcon()->x(), panel.likeLabel()->geometry().right() + 1 + 10);
    }

    void panelsCrossFadeWhileDragging()
    {
        // Page 0 has 20 items, so card 19 is the last one, as the end of this case needs.
        RecommendPage r(false, recommendPagesOf({20}));
        QVERIFY(r.ok);
        QVERIFY(r.open());
        const qreal w = r.strip()->pageWidth();
        r.holdAt(w / 4);
        // The share is measured from the strip and not taken as exactly a quarter, since the drag
        // distance may take a few points of the move.
        const double moved = r.strip()->contentOffset().x() / w;
        QVERIFY(moved > 0.2 && moved < 0.3);
        // The two opacities add up to 1: at a share of 0.25 the current card's panel is at 0.75
        // and the neighbour's at 0.25.
        QVERIFY(qAbs(ViewAlpha::alpha(r.page->infoView()) - (1 - moved)) < 1e-4);
        QVERIFY(qAbs(ViewAlpha::alpha(r.page->tempInfoView()) - moved) < 1e-4);
        QCOMPARE(r.page->tempInfoView()->nameLabel()->text(), QString("用户1"));
        // Let go about a quarter of the way, the strip springs back to card 0, and the front panel
        // must be that card's again.
        r.send(QEvent::MouseButtonRelease, r.strip()->rect().center(), Qt::LeftButton);
        r.tab.harness.advance(ScrollView::springMs);
        QCOMPARE(r.page->currentIndex(), 0);
        QCOMPARE(r.panel()->nameLabel()->text(), QString("用户0"));

        // Past the first card nothing changes.
        r.swipe(-0.5);
        QCOMPARE(ViewAlpha::alpha(r.page->infoView()), 1.0);
        QCOMPARE(ViewAlpha::alpha(r.page->tempInfoView()), 0.0);
        // One card on, the other panel carries the middle card.
        r.swipe(1);
        QCOMPARE(r.page->currentIndex(), 1);
        // The panels trade roles instead of being refilled: after one card the one that faded in
        // stays in front. Code that always took infoView for the current card would act on the
        // faded one.
        QCOMPARE(r.panel(), r.page->tempInfoView());
        QCOMPARE(r.panel()->nameLabel()->text(), QString("用户1"));
        QCOMPARE(ViewAlpha::alpha(r.page->tempInfoView()), 1.0);
        // Past the last card nothing changes either.
        r.swipeTo(19);
        // Read before the drag, to compare with the panel while the finger is still pulling past
        // the end.
        const QString last = r.panel()->nameLabel()->text();
        r.holdAt(w / 3);
        QCOMPARE(r.panel()->nameLabel()->text(), last);
        QCOMPARE(ViewAlpha::alpha(r.panel()), 1.0);
    }

    void signedOutActionsAskForLogin()
    {
        RecommendPage r;
        QVERIFY(r.ok);
        QVERIFY(r.open());
        // The strip does not move in this loop, so the buttons of one panel can be collected once
        // and stay the visible ones.
        const QList<QPushButton*> buttons{r.panel()->likeButton(), r.panel()->followButton(), r.panel()->shareButton()};
        for (QPushButton* button : buttons) {
            QVERIFY(r.tab.driver().tap(button));
            r.tab.finishTransitions();
            QVERIFY2(r.tab.loginPresented(), qPrintable(button->objectName()));
            // The tap must leave the button usable, since no reply will come to enable it again.
            QVERIFY(button->isEnabled());
            r.tab.dismissPresented();
        }
        // The text has not changed ahead of a follow that was never sent.
        QCOMPARE(r.panel()->followButton()->text(), QString("＋关注"));
        QVERIFY(r.tab.driver().tap(r.panel()->nameLabel()));
        r.tab.finishTransitions();
        QVERIFY(r.tab.loginPresented());
        r.tab.dismissPresented();
        // The sum is 0 only if neither command was sent.
        QCOMPARE(r.tab.server().count("praisevideodo") + r.tab.server().count("attentiondo"), 0);

        // The detail page needs no session.
        QVERIFY(r.tab.driver().tap(r.panel()->descriptionLabel()));
        r.tab.finishTransitions();
        QVERIFY(qobject_cast<VideoDetailViewController*>(r.top()));
    }

    void likeAndFollowSignedIn()
    {
        RecommendPage r(true);
        QVERIFY(r.ok);
        QVERIFY(r.open());
        // The sample's count sits exactly on the limit, so a single like changes its form: 100001
        // reads 10.0万.
        QCOMPARE(r.panel()->likeLabel()->text(), QString("100000"));
        QVERIFY(r.tab.driver().tap(r.panel()->likeButton()));
        QVERIFY(r.tab.harness.waitForReplies("praisevideodo"));
        const QVariantMap like = r.tab.server().last("praisevideodo")->envelope.value("info").toMap();
        // The mark is the state wanted, not the one before: "true" asks for a like.
        QCOMPARE(like, (QVariantMap{{"action_mark", "true"}, {"video_id", "33001"}}));
        QCOMPARE(r.panel()->likeLabel()->text(), QString("10.0万"));
        QVERIFY(r.panel()->isLiked());
        QVERIFY(r.panel()->likeButton()->isEnabled());

        LoadingButton* follow = r.panel()->followButton();
        QVERIFY(r.tab.driver().tap(follow));
        // Checked right after the tap, while the reply is still on its way.
        QVERIFY(follow->isLoading());
        QVERIFY(r.tab.harness.waitForReplies("attentiondo"));
        QCOMPARE(r.tab.server().last("attentiondo")->envelope.value("info").toMap().value("action_mark"),
                 QVariant("true"));
        QCOMPARE(follow->text(), QString("已关注"));
        QVERIFY(r.panel()->isFollowing());
        QVERIFY(!follow->isLoading());

        // Set only now, so the first follow succeeds and the tap that would take it back is
        // refused.
        r.tab.server().overrideCommand("attentiondo",
                                       [](const QVariantMap&) { return CommandReply::fail("关注太频繁"); });
        QVERIFY(r.tab.driver().tap(follow));
        QVERIFY(r.tab.harness.waitForReplies("attentiondo", 2));
        QCOMPARE(r.tab.alertTexts(), QStringList{"关注太频繁"});
        // The refused change leaves the button as it was, still following and ready for another
        // tap.
        QCOMPARE(follow->text(), QString("已关注"));
        QVERIFY(follow->isEnabled());
        // The alert centre is shared by the whole process, so the open alert is closed here.
        AlertCenter::shared().dismissAll();
    }

    // Whichever panel a drag left in front, after the user leaves the page and comes back a
    // like or a follow shows on the panel the user sees, agrees with what the server keeps, and
    // a second tap takes it back; the next drag fades only that card's panel and its neighbour's.
    void actionsAfterAReturnLandOnThePanelInFront_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("away");
        QTest::addColumn<QString>("command");
        // Three cards, three ways to leave and two commands make 18 rows.
        for (int card : {1, 2, 3})
            for (const char* away : {"tab", "sign in", "pushed page"})
                for (const char* command : {"praisevideodo", "attentiondo"})
                    QTest::addRow("card %d, %s, %s", card, away, command) << card << away << command;
    }
    void actionsAfterAReturnLandOnThePanelInFront()
    {
        QFETCH(int, card);
        QFETCH(QString, away);
        QFETCH(QString, command);
        // One body serves both commands; this picks the button, the shown state and the field the
        // server keeps. The "sign in" rows are the ones that start without a session.
        const bool like = command == QLatin1String("praisevideodo");
        // The star's own video is the first card, so none of these hides its follow button.
        RecommendPage r(away != QLatin1String("sign in"), {}, QSize(375, 667), SampleAccounts::starMobile);
        QVERIFY(r.ok);
        QVERIFY(r.open());
        r.swipeTo(card);
        QCOMPARE(r.page->currentIndex(), card);
        const auto item = r.page->items().at(card);
        const QString note = item->video_note.text();
        // Needed at the end, when a drag to the left may blend in this neighbour and no other
        // card.
        const QString nextNote = r.page->items().at(card + 1)->video_note.text();
        QVERIFY(r.panel());
        QCOMPARE(r.panel()->descriptionLabel()->text(), note);
        // Looks the panel up at each call: the one in front after the return need not be the one
        // from before it.
        const auto button = [&]() -> QPushButton* {
            return like ? r.panel()->likeButton() : static_cast<QPushButton*>(r.panel()->followButton());
        };
        const auto shown = [&]() { return like ? r.panel()->isLiked() : r.panel()->isFollowing(); };
        // What a reload would show the star.
        const auto kept = [&]() {
            // Asks the catalogue directly on the star's behalf, so the answer does not depend on
            // what the page shows. A video that is not found gives an empty map and reads as
            // false.
            const QVariantMap reloaded = r.tab.server()
                                             .data()
                                             .catalogue()
                                             .videoItems({item->video_id.text()}, SampleAccounts::starId)
                                             .value(0)
                                             .toMap();
            return reloaded.value(like ? "praise_state" : "attention_state").toString() == QLatin1String("true");
        };

        if (away == QLatin1String("tab")) {
            QVERIFY(r.tab.driver().tap(r.tab.tabs()->tabBar()->buttonAt(1)));
            r.tab.finishTransitions();
            QCOMPARE(r.tab.tabs()->selectedIndex(), 1);
            // The other tab's first load is under way meanwhile.
            QVERIFY(r.tab.harness.waitUntilQuiet());
            r.tab.finishTransitions();
            QVERIFY(r.tab.driver().tap(r.tab.tabs()->tabBar()->buttonAt(0)));
        } else if (away == QLatin1String("sign in")) {
            // Signed out, the like or follow button itself brings up the login screen.
            QVERIFY(r.tab.driver().tap(button()));
            r.tab.finishTransitions();
            QVERIFY(r.tab.loginPresented());
            auto* login = qobject_cast<LoginViewController*>(
                qobject_cast<NavigationController*>(r.tab.window()->presentedViewController())->rootViewController());
            QVERIFY(r.tab.driver().type("phoneField", SampleAccounts::starMobile));
            QVERIFY(r.tab.driver().type("password", SampleAccounts::starPassword));
            QVERIFY(r.tab.driver().tap(login->loginButton()));
            // Waits for both the session and the closed screen, as either alone would leave the
            // panel not yet ready for the taps below.
            QVERIFY(r.tab.harness.waitFor([&]() { return Session::isSignedIn() && !r.tab.loginPresented(); }));
        } else {
            QVERIFY(r.tab.driver().tap(r.panel()->descriptionLabel()));
            r.tab.finishTransitions();
            QVERIFY(qobject_cast<VideoDetailViewController*>(r.top()));
            QVERIFY(r.tab.driver().tap(QStringLiteral("backControl")));
        }
        r.tab.finishTransitions();
        QCOMPARE(r.top(), r.tab.home());
        QCOMPARE(r.page->currentIndex(), card);
        QVERIFY(r.panel());
        QCOMPARE(r.panel()->descriptionLabel()->text(), note);
        // The tap that led to the login is not sent afterwards, so the loop below can count its
        // replies from 1.
        QCOMPARE(r.tab.server().count(command), 0);

        for (const bool on : {true, false}) {
            QVERIFY(r.tab.driver().tap(button()));
            // The number is the total since the launch: one after the first tap, two after the
            // second.
            QVERIFY(r.tab.harness.waitForReplies(command, on ? 1 : 2));
            r.tab.harness.settle();
            // The second tap must send "false". A panel holding an outdated state would send
            // "true" again.
            QCOMPARE(r.tab.server().last(command)->envelope.value("info").toMap().value("action_mark").toString(),
                     QString(on ? "true" : "false"));
            QCOMPARE(shown(), on);
            QCOMPARE(kept(), on);
        }

        const qreal w = r.strip()->pageWidth();
        r.holdAt(w / 3);
        QSet<QString> blended;
        // Each panel is known by its card's note, so one left over from another card would add a
        // third text or replace one of the two.
        for (const auto& [panel, opacity] : r.drawnPanels())
            blended.insert(panel->descriptionLabel()->text());
        QCOMPARE(blended, (QSet<QString>{note, nextNote}));
        r.send(QEvent::MouseButtonRelease, r.strip()->rect().center(), Qt::LeftButton);
        r.tab.harness.advance(ScrollView::springMs);
        r.tab.harness.settle();
        QCOMPARE(r.page->currentIndex(), card);
        QCOMPARE(r.panel()->descriptionLabel()->text(), note);
        // At rest a single panel is drawn; the other is hidden or fully faded.
        QCOMPARE(r.drawnPanels().size(), 1);
    }

    // The detail likes the card's own record; the panel shows it when the user comes back.
    void aLikeInTheDetailShowsOnThePanelOnReturn()
    {
        RecommendPage r(true, {}, QSize(375, 667), SampleAccounts::starMobile);
        QVERIFY(r.ok);
        QVERIFY(r.open());
        // A count under a hundred thousand shows every step.
        r.swipeTo(3);
        QVERIFY(!r.panel()->isLiked());
        // Kept as text before the like, since the detail changes the same record.
        const QString likes = r.page->items().at(3)->praise_count.text();
        QCOMPARE(r.panel()->likeLabel()->text(), likes);
        QVERIFY(r.tab.driver().tap(r.panel()->descriptionLabel()));
        r.tab.finishTransitions();
        auto* detail = qobject_cast<VideoDetailViewController*>(r.top());
        QVERIFY(detail);
        // The like button sits in the info cell, which exists only after the detail has loaded its
        // video.
        QVERIFY(r.tab.harness.waitFor([detail]() { return detail->videoIsOk() && detail->infoCell(); }));
        QVERIFY(r.tab.driver().tap(detail->infoCell()->toolButton(1000)));
        QVERIFY(r.tab.harness.waitForReplies("praisevideodo"));
        QVERIFY(r.tab.driver().tap(QStringLiteral("backControl")));
        r.tab.finishTransitions();
        QCOMPARE(r.top(), r.tab.home());
        QVERIFY(r.panel()->isLiked());
        // The panel takes the new count from the record, without the page asking for
        // recommendations again.
        QCOMPARE(r.panel()->likeLabel()->text(), QString::number(likes.toInt() + 1));
    }

    // On a 320-point screen the panel is one row: like and share take their taps, not the
    // uploader's name or avatar beside them.
    void theNarrowPanelsButtonsTakeTheirTaps()
    {
        RecommendPage r(true, {}, QSize(320, 480));
        QVERIFY(r.ok);
        QVERIFY(r.open());
        r.tab.harness.settle();
        for (QWidget* button :
             {static_cast<QWidget*>(r.panel()->likeButton()), static_cast<QWidget*>(r.panel()->shareButton()),
              static_cast<QWidget*>(r.panel()->followButton())}) {
            const QPoint middle = button->mapTo(r.tab.window(), button->rect().center());
            // childAt gives the topmost widget at that point, so a label lying over the button
            // would be returned in its place.
            QCOMPARE(r.tab.window()->childAt(middle), button);
        }
        QVERIFY(r.tab.driver().tap(r.panel()->likeButton()));
        QVERIFY(r.tab.harness.waitForReplies("praisevideodo"));
        QVERIFY(r.panel()->isLiked());
        TestHarness::grab(r.tab.window(), "recommendation-panel-liked-320x480");
    }

    void ownItemHidesFollowAndShareOffersNoDelete()
    {
        RecommendPage r(true);
        QVERIFY(r.ok);
        QVERIFY(r.open());
        // The first card belongs to someone else, which shows that the button is hidden for the
        // own card and not for all.
        QVERIFY(!r.panel()->followButton()->isHidden());
        r.swipeTo(3);
        // "10001" is the signed-in fan, so this card is the user's own video.
        QCOMPARE(r.page->model()->user_id.text(), QString("10001"));
        QVERIFY(r.panel()->followButton()->isHidden());
        QVERIFY(r.tab.driver().tap(r.panel()->shareButton()));
        QVERIFY(r.page->shareView()->isVisible());
        // The share view gets the current card's record: the first card is 33001, so the fourth is
        // 33004.
        QCOMPARE(r.page->shareView()->videoDetailModel().video_id.text(), QString("33004"));
    }

    void grabs_data()
    {
        QTest::addColumn<QSize>("screen");
        // Every video's note; the sample's own when empty.
        QTest::addColumn<QString>("note");
        const QString longNote =
            QStringLiteral("今天的训练打卡：热身十分钟，间歇跑八组，每组四百米，组间慢跑两百米，最后拉伸放松。")
                .repeated(3);
        // Two screens, each with the sample's notes and with the long one, give four rows.
        for (const QSize& screen : {QSize(375, 667), QSize(320, 480)}) {
            const QString size = QString("%1x%2").arg(screen.width()).arg(screen.height());
            QTest::newRow(qPrintable(size)) << screen << QString();
            QTest::newRow(qPrintable(size + " long note")) << screen << longNote;
        }
    }
    void grabs()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, note);
        RecommendPage r(false, {}, screen);
        QVERIFY(r.ok);
        // The filter has to be set before open(), because it changes the reply that fills the
        // panel.
        if (!note.isEmpty())
            r.tab.server().setReplyFilter([note](const QVariantMap& reply) {
                // The outer function keeps its own copy of the note, as the server calls it later;
                // the inner one runs within that call and can refer to it. Texts under other keys
                // go back unchanged.
                return ReplyWalk::changed(reply,
                                          [&note](const QString& key, const QString& text) -> QVariant {
                                              return key == QLatin1String("video_note") ? note : text;
                                          })
                    .toMap();
            });
        QVERIFY(r.open());
        r.tab.harness.settle();
        // The panel stays inside the card area at either size.
        QVERIFY(r.panel()->geometry().bottom() < r.page->cardArea()->height());
        // The first card starts 26 points from the window's left edge on both screens.
        QCOMPARE(r.page->cardAt(0)->mapTo(r.tab.window(), QPoint(0, 0)).x(), 26);
        TestHarness::grab(r.tab.window(),
                          QString("recommendation-page-%1x%2%3")
                              .arg(screen.width())
                              .arg(screen.height())
                              .arg(note.isEmpty() ? QString() : QStringLiteral("-long-note")));
    }

    void playsTheMiddleCardAndReportsThePlay_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("address");
        // Card 0 plays without a swipe. Of the three, only card 4 is expected to play the .m3u8
        // address; card 5 gets the .mp4.
        QTest::newRow("no hls") << 0 << "/media/run.mp4";
        QTest::newRow("hls on the web") << 4 << "/media/gym.m3u8";
        QTest::newRow("hls elsewhere") << 5 << "/media/gym.mp4";
    }
    // However long the first engine of a fresh start takes to load (seconds on a busy machine,
    // the screen standing still meanwhile), the loading sign is already drawn over the card
    // when the load begins.
    void theLoadingSignIsDrawnBeforeTheFirstEngineLoads()
    {
        RecommendPage r;
        QVERIFY(r.ok);
        QVERIFY(r.open());
        // Made after the page has opened, so only paints from the tap onwards count.
        PaintWatch painted;
        int engines = 0;
        bool signDrawn = false;
        // The factory is called when an engine is needed, so what it sees is the screen at the
        // moment the load begins.
        MediaEngine::setFactory([&](QObject* parent) {
            ++engines;
            auto* sign = r.tab.window()->findChild<SpinnerView*>("loaderTips");
            // Being visible is not enough: the sign must also have received a paint event, or the
            // user would still be looking at the bare cover.
            signDrawn = sign && ScreenDriver::isShown(sign) && sign->isAnimating() && painted.saw(sign);
            return new FakeMediaEngine(parent);
        });
        r.tapCover();
        // Exactly one engine is made for the tap; with none, signDrawn would never have been set.
        QCOMPARE(engines, 1);
        QVERIFY(signDrawn);
        InlinePlayerView* player = r.page->playerHost()->player();
        QVERIFY(player);
        // With the engine in place the player has a sign of its own showing, so the loading state
        // goes on without a gap.
        QVERIFY(ScreenDriver::isShown(player->findChild<SpinnerView*>("loaderTips")));
    }

    void playsTheMiddleCardAndReportsThePlay()
    {
        QFETCH(int, card);
        RecommendPage r;
        QVERIFY(r.ok);
        QVERIFY(r.open());
        r.swipeTo(card);
        // Read before the tap, as playing raises the count.
        const qint64 plays = r.page->model()->play_total.integerValue();
        r.tapCover();
        InlinePlayerView* player = r.page->playerHost()->player();
        QVERIFY(player);
        QFETCH(QString, address);
        QCOMPARE(player->videoUrl(), r.tab.server().url(address));
        // The player is placed inside the current card's own view, so it moves along with the
        // strip.
        QCOMPARE(player->parentWidget(), r.page->cardAt(card)->playerView());
        QVERIFY(r.tab.harness.waitForReplies("addvideoplaycount"));
        const QVariantMap base = r.tab.server().last("addvideoplaycount")->envelope.value("base").toMap();
        // Signed out, the play is still reported, but without a token.
        QVERIFY(!base.contains("lumeko_token"));
        // One play is added to the count read before the tap.
        QCOMPARE(r.panel()->playLabel()->text(), QString("%1 播放").arg(plays + 1));

        // Another player's end leaves this one alone; its own end fades it out.
        NotificationCenter::shared().post(InlinePlayerView::finishedPlayNotification, {},
                                          {{InlinePlayerView::playerKey, QVariant::fromValue<QObject*>(r.page)}});
        // Waits the full fade, so a player wrongly set to fade by the other one's end would be
        // gone by now.
        r.tab.harness.advance(DetailPlayerHost::playerFadeMs);
        QCOMPARE(r.page->playerHost()->player(), player);
        // Card 0 has no card before it, so it is left forwards and the others backwards. Leaving
        // the card removes its player.
        r.swipe(card == 0 ? 1 : -1);
        QVERIFY(!r.page->playerHost()->player());
    }
};

LUMEKO_TEST(RecommendationPageTest)
#include "RecommendationPageTest.moc"
