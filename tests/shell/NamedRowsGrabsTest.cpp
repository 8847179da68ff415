#include "people/MineCentreHeaderView.h"
#include "playback/GiftSendersCardView.h"
#include "playback/VideoCommentTableViewCell.h"
#include "playback/VideoDetailViewController.h"
#include "tests/support/LimitsWorld.h"
#include "tests/support/Phone.h"
#include "tests/support/SampleAccounts.h"
#include "tests/support/TestRegistry.h"

#include <QLabel>
#include <QTest>
#include <functional>

// The rows where a person's name sits beside something else (the gift given, the time, a
// badge, a button), reached from start-up by taps as a user reaches them, and grabbed: whatever
// world the run gives the dev server, each name is whole or ends in "…" before its neighbour.
namespace {
using namespace SampleAccounts;

bool mine(Phone& phone, const QString& mobile, const QString& password)
{
    return Phone::step(phone.signIn(mobile, password), "sign in") && Phone::step(phone.tapTab(3), "mine");
}

// One of the mine tab header's counts, tapped where it shows.
bool headerCount(Phone& phone, const QString& count, const QString& command)
{
    auto* header = phone.top()->view()->findChild<MineCentreHeaderView*>();
    QLabel* label = header ? header->findChild<QLabel*>(count) : nullptr;
    const bool tapped = label && phone.dragIntoView(label) && phone.driver().tap(label);
    phone.settle();
    return Phone::step(tapped, qPrintable(count)) && phone.waitAndSettle(command);
}

// A mine-tab row, the page dragged up from above the tab bar until it shows: a tall header (a
// long introduction) pushes the rows below a short screen.
bool mineRow(Phone& phone, const QString& title)
{
    const int bottom = phone.f.tabs()->tabBar()->mapTo(phone.f.window(), QPoint(0, 0)).y();
    const QPoint start(phone.f.window()->width() / 2, bottom - 10);
    for (int stroke = 0; stroke < 8; ++stroke) {
        MineCentreTableViewCell* row = phone.mineRow(title);
        if (row && row->mapTo(phone.f.window(), row->rect().center()).y() < bottom) {
            const bool tapped = phone.driver().tap(row);
            phone.settle();
            return tapped;
        }
        phone.driver().drag(start, start - QPoint(0, 150));
        phone.settle();
    }
    return false;
}

bool noticeList(Phone& phone, const QString& title)
{
    return mine(phone, fanMobile, fanPassword) && Phone::step(mineRow(phone, QStringLiteral("消息")), "messages")
        && Phone::step(phone.tapText(title), "list") && phone.waitAndSettle("getpushedmsg");
}

bool receivedGifts(Phone& phone)
{
    return mine(phone, fanMobile, fanPassword) && headerCount(phone, "giftNumberLabel", "giftreceived");
}

// The star's first video, from the works count of the mine tab, with its comments.
bool starVideo(Phone& phone)
{
    return mine(phone, starMobile, starPassword) && headerCount(phone, "mineVideoNumberLabel", "userachievement")
        && phone.openFirstVideoByComments();
}

// The first comment of a Chinese name (the widest), the list dragged up from the bottom of the detail.
bool videoComments(Phone& phone)
{
    if (!starVideo(phone))
        return false;
    auto* detail = phone.topAs<VideoDetailViewController>();
    for (int stroke = 0; detail && stroke < 10; ++stroke) {
        for (auto* row : phone.f.window()->findChildren<VideoCommentTableViewCell*>())
            if (ScreenDriver::isShown(row->nickName())
                && (!LimitsWorld::wanted() || row->nickName()->text().startsWith(LimitsWorld::chineseName().left(2))))
                return true;
        const QWidget* table = detail->tableView();
        const QPoint start = table->mapTo(phone.f.window(), QPoint(12, table->height() - 60));
        phone.driver().drag(start, start - QPoint(0, 150));
        phone.settle();
    }
    return Phone::step(false, "a comment in view");
}

bool giftSenders(Phone& phone)
{
    if (!starVideo(phone))
        return false;
    auto* gifts = phone.f.window()->findChild<QWidget*>(QStringLiteral("toolButton1001"));
    const bool tapped = gifts && phone.dragIntoView(gifts) && phone.driver().tap(gifts);
    phone.settle();
    if (!Phone::step(tapped, "received gifts button") || !phone.waitAndSettle("giftreceivedbyvideo"))
        return false;
    auto* card = phone.f.window()->findChild<GiftSendersCardView*>();
    return Phone::step(card && ScreenDriver::isShown(card), "gift senders card");
}

using Road = std::function<bool(Phone&)>;
}
Q_DECLARE_METATYPE(Road)

class NamedRowsGrabsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachRowShowsItsNamesWhole_data()
    {
        QTest::addColumn<Road>("road");
        QTest::newRow("comment-notices") << Road([](Phone& p) { return noticeList(p, QStringLiteral("评论")); });
        QTest::newRow("mention-notices") << Road([](Phone& p) { return noticeList(p, QStringLiteral("@我的")); });
        QTest::newRow("like-notices") << Road([](Phone& p) { return noticeList(p, QStringLiteral("收到的赞")); });
        QTest::newRow("invitation-notices") << Road([](Phone& p) { return noticeList(p, QStringLiteral("受邀")); });
        QTest::newRow("received-gifts") << Road(receivedGifts);
        QTest::newRow("video-comments") << Road(videoComments);
        QTest::newRow("gift-senders") << Road(giftSenders);
    }
    void eachRowShowsItsNamesWhole()
    {
        QFETCH(Road, road);
        Phone phone;
        QVERIFY(road(phone));
        TestHarness::grab(phone.f.window(), QStringLiteral("named-rows-") + QTest::currentDataTag());
    }
};

LUMEKO_TEST(NamedRowsGrabsTest)
#include "NamedRowsGrabsTest.moc"
