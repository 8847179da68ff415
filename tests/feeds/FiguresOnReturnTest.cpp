#include "core/ui/LargeTouchButton.h"
#include "feeds/ChannelPageViewController.h"
#include "feeds/FollowingFeedCell.h"
#include "feeds/FollowingFeedViewController.h"
#include "feeds/HomeChannelPages.h"
#include "feeds/HomeViewController.h"
#include "feeds/HotPageViewController.h"
#include "feeds/WaterfallFeed.h"
#include "feeds/WaterfallVideoCollectionViewCell.h"
#include "people/PersonHomePageViewController.h"
#include "people/PersonPageVideoTableViewCell.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/media/FakeMediaEngine.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "playback/GiftCardOverlay.h"
#include "playback/SendGiftCardView.h"
#include "playback/VideoDetailTableViewCell.h"
#include "playback/VideoDetailViewController.h"
#include "tests/feeds/HomeTab.h"
#include "tests/support/SampleAccounts.h"
#include "tests/support/TestRegistry.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>

namespace {
// A video in view of a list of the home tab: the like and gift figures it shows, and the place
// a tap opens it.
struct VideoRow {
    QWidget* view = nullptr;
    QPoint opens;
    QString likes;
    QString gifts;
};

// The digits of a figure as a screen writes it ("赞9", "礼物 24", "9").
QString digits(const QString& text)
{
    static const QRegularExpression notADigit(QStringLiteral("[^0-9]"));
    return QString(text).remove(notADigit);
}

// A tap at that point of the view lands on it: nothing covers it and it lies in the window.
bool takesTapAt(QWidget* view, QPoint point)
{
    QWidget* hit = view->window()->childAt(view->mapTo(view->window(), point));
    return hit && (hit == view || view->isAncestorOf(hit));
}

// A video the fan can open and give a gift to, whose figures show every step (far from where
// the lists and the detail write ten thousands).
bool fits(const VideoListModel& item)
{
    return !item.video_uri.isEmpty() && item.user_id.text() != SampleAccounts::fanId
        && item.praise_count.integerValue() < 90000 && item.gift_count.integerValue() < 90000;
}

VideoRow waterfallRow(WaterfallFeed* feed)
{
    CollectionView* list = feed->collectionView();
    for (const IndexPath& path : list->indexPathsForVisibleItems()) {
        auto* cell = qobject_cast<WaterfallVideoCollectionViewCell*>(list->cellForItem(path));
        const QPoint opens(cell ? cell->width() / 2 : 0, 30);
        if (cell && fits(*feed->items().at(path.item())) && takesTapAt(cell, opens))
            return {cell, opens, cell->attentionLabel()->text(), cell->giftLabel()->text()};
    }
    return {};
}

VideoRow followingRow(FollowingFeedViewController* page)
{
    TableView* list = page->focusTable();
    for (const IndexPath& path : list->indexPathsForVisibleRows()) {
        auto* cell = qobject_cast<FollowingFeedCell*>(list->cellForRow(path));
        QPushButton* comments = cell ? cell->toolButton(FollowingFeedCell::CommentsTag) : nullptr;
        if (cell && fits(*page->items().at(path.section)) && takesTapAt(comments, comments->rect().center()))
            return {comments, comments->rect().center(), cell->toolButton(FollowingFeedCell::LikeTag)->text(),
                    cell->toolButton(FollowingFeedCell::GiftsTag)->text()};
    }
    return {};
}

VideoRow personPageRow(PersonHomePageViewController* page)
{
    TableView* list = page->table();
    for (const IndexPath& path : list->indexPathsForVisibleRows()) {
        auto* cell = qobject_cast<PersonPageVideoTableViewCell*>(list->cellForRow(path));
        QPushButton* comments = cell ? cell->toolButton(PersonPageVideoTableViewCell::Comment) : nullptr;
        if (cell && fits(*page->videos().at(path.section)) && takesTapAt(comments, comments->rect().center()))
            return {comments, comments->rect().center(), cell->favoriteNumberLabel()->text(),
                    cell->findChild<QLabel*>(QStringLiteral("gifNumberLabel"))->text()};
    }
    return {};
}

// A list reached from the home tab, and its first fitting video in view.
struct FeedList {
    ScrollView* view = nullptr;
    std::function<VideoRow()> row;
};

struct Feeds {
    Feeds()
    {
        FakeMediaEngine::install();
        // The detail's hints belong to their own tests.
        UserDefaults::shared().setBool("daka", true);
        UserDefaults::shared().setBool("gift", true);
        tab.harness.signIn();
        tab.launch();
        ok = tab.waitForHome();
    }
    ~Feeds() { FakeMediaEngine::uninstall(); }

    // Brings the list up.
    FeedList open(const QString& list)
    {
        const HomeChannelPages& pages = tab.home()->pages();
        if (list == QLatin1String("hot")) {
            WaterfallFeed* feed = pages.hotPage()->feed();
            return {feed->collectionView(), [feed]() { return waterfallRow(feed); }};
        }
        if (list == QLatin1String("channel")) {
            if (!tab.tapChannel(2) || !tab.harness.waitForReplies("getvideobykindtag"))
                return {};
            // The third button of the strip is the football channel.
            for (const auto& channel : pages.channelPages())
                if (auto* page = qobject_cast<ChannelPageViewController*>(channel.controller.data());
                    page && channel.loadDataTag == QLatin1String("11"))
                    return {page->myCollectionView(), [page]() { return waterfallRow(page->feed()); }};
            return {};
        }
        if (!tab.tapChannel(4) || !tab.harness.waitForReplies("homepageattention"))
            return {};
        auto* page = qobject_cast<FollowingFeedViewController*>(pages.following());
        if (list == QLatin1String("following"))
            return {page->focusTable(), [page]() { return followingRow(page); }};
        // The person page of the first uploader the fan follows, by the avatar of 关注's first row.
        const QList<IndexPath> rows = page->focusTable()->indexPathsForVisibleRows();
        auto* first =
            rows.isEmpty() ? nullptr : qobject_cast<FollowingFeedCell*>(page->focusTable()->cellForRow(rows.first()));
        const int achievements = tab.server().count("userachievement");
        if (!first || !tab.driver().tap(first->avatar()))
            return {};
        tab.finishTransitions();
        auto* person = qobject_cast<PersonHomePageViewController*>(top());
        if (!person || !waitFor("userachievement", achievements + 1))
            return {};
        return {person->table(), [person]() { return personPageRow(person); }};
    }
    // The finger moves the list up until a fitting video is in view.
    VideoRow reveal(const FeedList& list)
    {
        for (int drags = 0; drags < 10; ++drags) {
            tab.harness.settle();
            if (const VideoRow row = list.row(); row.view)
                return row;
            const QPoint middle = list.view->mapTo(tab.window(), list.view->rect().center());
            tab.driver().drag(middle, middle - QPoint(0, list.view->height() / 2), 8);
            tab.harness.advance(ScrollView::springMs);
        }
        return {};
    }
    ViewController* top() const { return tab.home()->navigationController()->topViewController(); }
    bool waitFor(const QString& command, int count) { return tab.harness.waitForReplies(command, count); }

    // In the detail the user likes the video and sends it the first gift; the card closes.
    bool likeAndGift(VideoDetailViewController* detail)
    {
        if (!detail || !tab.harness.waitFor([detail]() { return detail->videoIsOk() && detail->infoCell(); }))
            return false;
        const int infos = tab.server().count("getvideoinfo");
        if (!tab.driver().tap(detail->infoCell()->toolButton(1000)) || !waitFor("praisevideodo", 1))
            return false;
        if (!tab.driver().tap(detail->infoCell()->toolButton(1002)))
            return false;
        SendGiftCardView* card = detail->giftCards()->sendGiftCard();
        if (!card || !waitFor("giftspecification", 1)
            || !tab.harness.waitFor([card]() { return !card->emojiDataArray().isEmpty(); }))
            return false;
        const QRectF frame = card->giftCollection()->layout()->frameForItem(IndexPath::forItem(0));
        const QPoint inStrip = (frame.center() - card->giftCollection()->contentOffset()).toPoint();
        tab.driver().tapAt(card->giftCollection()->mapTo(tab.window(), inStrip));
        if (!tab.driver().tap(card->sendBtn()) || !waitFor("sendgift", 1) || !waitFor("getvideoinfo", infos + 1))
            return false;
        // A tap above the card closes it.
        tab.driver().tapAt(QPoint(tab.window()->width() / 2, 100));
        tab.harness.settle();
        return !detail->giftCards()->hiddenView();
    }

    HomeTab tab;
    bool ok = false;
};
}

// A like and a gift given in a video's detail are what the list shows when the user comes
// back to it: the detail works on the list's own record, and the rows in view are drawn again.
class FiguresOnReturnTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theListShowsWhatTheDetailShowed_data()
    {
        QTest::addColumn<QString>("list");
        QTest::newRow("hot") << "hot";
        QTest::newRow("channel") << "channel";
        QTest::newRow("following") << "following";
        QTest::newRow("person page") << "person page";
    }
    void theListShowsWhatTheDetailShowed()
    {
        QFETCH(QString, list);
        Feeds f;
        QVERIFY(f.ok);
        const FeedList shown = f.open(list);
        QVERIFY(shown.view);
        const VideoRow before = f.reveal(shown);
        QVERIFY(before.view);
        ViewController* listScreen = f.top();
        QVERIFY(f.tab.driver().tap(before.view, before.opens));
        f.tab.finishTransitions();
        auto* detail = qobject_cast<VideoDetailViewController*>(f.top());
        QVERIFY(detail);
        QVERIFY(f.likeAndGift(detail));
        const QString likes = digits(detail->infoCell()->toolButton(1000)->text());
        const QString gifts = digits(detail->infoCell()->toolButton(1001)->text());
        // A like the fan had given is taken back: the figure moves by one either way.
        QCOMPARE(qAbs(likes.toInt() - digits(before.likes).toInt()), 1);
        QCOMPARE(gifts, QString::number(digits(before.gifts).toInt() + 1));

        QVERIFY(f.tab.driver().tap(QStringLiteral("backControl")));
        f.tab.finishTransitions();
        QCOMPARE(f.top(), listScreen);
        const VideoRow after = shown.row();
        QVERIFY(after.view);
        QCOMPARE(digits(after.likes), likes);
        QCOMPARE(digits(after.gifts), gifts);
        TestHarness::grab(f.tab.window(), "figures-on-return-" + QString(list).replace(' ', '-'));
    }
};

LUMEKO_TEST(FiguresOnReturnTest)
#include "FiguresOnReturnTest.moc"
