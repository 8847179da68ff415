#include "people/PersonHomePageHeaderView.h"
#include "people/PersonPageVideoTableViewCell.h"
#include "people/SegmentControllerView.h"
#include "platform/net/Reachability.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "playback/VideoCommentTableViewCell.h"
#include "tests/support/Phone.h"
#include "tests/support/RowFinger.h"
#include "tests/support/SampleAccounts.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/world/FollowGraph.h"
#include "tools/devserver/world/SampleData.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
using SampleAccounts::fanMobile;
using SampleAccounts::onlookerMobile;
const QString runnerNumber = QStringLiteral("13500135000");
const QString starName = QStringLiteral("林教练");
const QString fanName = QStringLiteral("陈跑跑");
// The star's newest video, and one of the fan's comments on it.
const QString runVideo = QStringLiteral("晨跑五公里");
const QString fanComment = QStringLiteral("第19条评论");

// The row of kind `Cell` that shows `text`: made (in view or not) unless `inView` asks for one
// on screen.
template <class Cell> Cell* rowWith(Phone& phone, const QString& text, bool inView = true)
{
    for (auto* cell : phone.top()->view()->findChildren<Cell*>()) {
        if (inView ? !ScreenDriver::isShown(cell) : !cell->isVisible())
            continue;
        for (QLabel* label : cell->template findChildren<QLabel*>())
            if (label->text().contains(text))
                return cell;
    }
    return nullptr;
}

// The row that shows `text`, after the finger dragged the screen's list until it is in view
// above the lowest `covered` points of the window (an input bar).
template <class Cell> Cell* dragToRow(Phone& phone, const QString& text, int covered = 0)
{
    RowFinger finger(
        phone.driver(), [&phone] { phone.settle(); },
        [&phone, covered] { return phone.f.window()->height() - covered; });
    QWidget* found =
        finger.dragUntilShown([&phone]() -> QWidget* { return phone.top()->view()->findChild<TableView*>(); },
                              [&phone, text]() -> QWidget* { return rowWith<Cell>(phone, text, false); });
    return qobject_cast<Cell*>(found);
}

// The follow mark ("+关注" or "已关注") of the people row that names `name`; "" without one.
QString followMark(Phone& phone, const QString& name)
{
    auto* row = rowWith<TableViewCell>(phone, name);
    if (!row)
        return {};
    for (QAbstractButton* button : row->findChildren<QAbstractButton*>())
        if (ScreenDriver::isShown(button) && button->text().contains(QStringLiteral("关注")))
            return button->text();
    return {};
}

// The comment or like count of the person page's row of `video`.
QString videoRowCount(Phone& phone, const QString& video, bool comments)
{
    auto* row = dragToRow<PersonPageVideoTableViewCell>(phone, video);
    if (!row)
        return {};
    return (comments ? row->commentNumberLabel() : row->favoriteNumberLabel())->text();
}

bool addUser(Phone& phone, const QString& mobile, const QString& name)
{
    return !phone.f.server()
                .data()
                .addUser({{"mobile_number", mobile},
                          {"password_digest", SampleData::passwordDigest("pass123")},
                          {"user_name", name}})
                .isEmpty();
}

QString idOf(Phone& phone, const QString& mobile)
{
    return phone.f.server().data().userWhere("mobile_number", mobile)->value("user_id").toString();
}

// A sign-in on another phone signs the user out ("您被迫下线") over the screen they look at;
// another user takes the phone and signs in there.
bool kickedAndSwitched(Phone& phone, const QString& fromMobile, const QString& mobile, const QString& password)
{
    phone.f.server().messaging().kick(idOf(phone, fromMobile));
    if (!Phone::step(phone.f.harness.waitFor([&phone] { return phone.f.loginPresented(); }), "signed out"))
        return false;
    phone.settle();
    return Phone::step(phone.driver().tapAlertButton(QStringLiteral("知道了")), "知道了")
        && Phone::step(phone.signIn(mobile, password), "sign in");
}

// Chinese text typed key by key into the field, as an input method hands it over.
bool typeChinese(Phone& phone, const QString& field, const QString& text)
{
    QWidget* input = phone.driver().find(field);
    if (!input || !phone.driver().tap(input))
        return false;
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Press, input, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    return true;
}

// The discover tab's search, asked for the star by name.
bool searchStar(Phone& phone)
{
    return Phone::step(phone.tapTab(2), "discover") && Phone::step(phone.driver().tap("searchButton"), "search")
        && phone.waitAndSettle("searchuser") && Phone::step(typeChinese(phone, "textSea", starName), "type")
        && Phone::step(phone.driver().tap("searchButton"), "search again") && phone.waitAndSettle("searchuser", 2);
}

bool openStarPage(Phone& phone)
{
    return searchStar(phone) && Phone::step(phone.tapText(starName), "star's row")
        && phone.waitAndSettle("userachievement");
}

bool back(Phone& phone)
{
    const bool tapped = phone.driver().tap("backControl");
    phone.settle();
    return tapped;
}

// A tap on the person page's follow button, then back to the screen that opened it.
bool followOnPageAndBack(Phone& phone)
{
    auto* header = phone.top()->view()->findChild<PersonHomePageHeaderView*>();
    const bool tapped = header && phone.driver().tap(header->personBtn());
    phone.settle();
    return Phone::step(tapped, "follow button") && phone.waitAndSettle("attentiondo") && back(phone);
}

// The detail of the star's run video, opened by its row's comment button on the person page.
bool openRunVideo(Phone& phone)
{
    auto* row = dragToRow<PersonPageVideoTableViewCell>(phone, runVideo);
    const bool tapped = row && phone.driver().tap(row->toolButton(PersonPageVideoTableViewCell::Comment));
    phone.settle();
    return Phone::step(tapped, "video row") && phone.waitAndSettle("getusercommentinfo");
}

// A leftward swipe across the fan's comment on the detail, then "删除".
bool deleteFanComment(Phone& phone)
{
    auto* row = dragToRow<VideoCommentTableViewCell>(phone, fanComment, 50);
    if (!Phone::step(row, "comment row"))
        return false;
    QWidget* window = phone.f.window();
    const QPoint middle = row->mapTo(window, QPoint(row->width() - 40, row->height() / 2));
    phone.driver().drag(middle, middle - QPoint(150, 0));
    phone.settle();
    auto* erase = row->findChild<QPushButton*>("deleteButton");
    return Phone::step(erase && ScreenDriver::isShown(erase) && phone.driver().tap(erase), "删除")
        && phone.waitAndSettle("deletecomment");
}

// The count under item `index` of the person page's segment strip (视频, vu, 粉丝, 关注).
QString segmentCount(Phone& phone, int index)
{
    auto* strip = phone.top()->view()->findChild<SegmentControllerView*>();
    if (!strip)
        return {};
    for (QLabel* label : strip->findChildren<QLabel*>()) {
        bool number = false;
        label->text().toInt(&number);
        if (number && ScreenDriver::isShown(label)
            && strip->itemRect(index).contains(label->mapTo(strip, label->rect().center())))
            return label->text();
    }
    return {};
}

// The user's own video deleted from the share panel of its detail, which closes.
bool deleteOwnVideo(Phone& phone)
{
    auto* row = dragToRow<PersonPageVideoTableViewCell>(phone, QStringLiteral("第一次拍视频"));
    const bool opened = row && phone.driver().tap(row->toolButton(PersonPageVideoTableViewCell::Comment));
    phone.settle();
    if (!Phone::step(opened, "video row") || !phone.waitAndSettle("getusercommentinfo"))
        return false;
    const bool shared = phone.driver().tap("rightBtn");
    phone.settle();
    const bool deleted = shared && phone.driver().tap("deleteButton");
    phone.settle();
    return Phone::step(deleted, "删除该视频") && phone.waitAndSettle("deletevideo");
}

// One row of the table: the action, the screen returned to, and what it shows before and after.
struct StaleCase {
    QString action;
    QString screen;
    // Up to the screen, signed in as whoever sees it first.
    std::function<bool(Phone&)> reach;
    // What the screen shows.
    std::function<QString(Phone&)> shows;
    QString before;
    // The action, away from the screen or over it, and the way back to it.
    std::function<bool(Phone&)> act;
    QString after;
};

bool followStarFromPage(Phone& p)
{
    return Phone::step(p.tapText(starName), "star's row") && p.waitAndSettle("getuserinfo") && followOnPageAndBack(p);
}

const QList<StaleCase>& staleCases()
{
    static const QList<StaleCase> cases{
        {"another user signs in", "user search",
         [](Phone& p) { return p.signIn(onlookerMobile, "pass123") && searchStar(p); },
         [](Phone& p) { return followMark(p, starName); }, "+关注",
         [](Phone& p) { return kickedAndSwitched(p, onlookerMobile, fanMobile, SampleAccounts::fanPassword); },
         "已关注"},
        {"another user signs in", "star's page, 粉丝",
         [](Phone& p) {
             p.f.server().follows().setFollowing(idOf(p, runnerNumber), SampleAccounts::fanId, true);
             return p.signIn(onlookerMobile, "pass123") && openStarPage(p) && Phone::step(p.tapSegment(2), "fans");
         },
         [](Phone& p) { return followMark(p, fanName); }, "+关注",
         [](Phone& p) { return kickedAndSwitched(p, onlookerMobile, runnerNumber, "pass123"); }, "已关注"},
        {"follow on the person page", "明星达人",
         [](Phone& p) {
             return p.signIn(onlookerMobile, "pass123") && p.tapTab(3) && p.tapMineRow(QStringLiteral("找好友"))
                 && p.tapText(QStringLiteral("明星达人")) && p.waitAndSettle("hopeattention");
         },
         [](Phone& p) { return followMark(p, starName); }, "+关注", followStarFromPage, "已关注"},
        {"follow on the person page", "user search",
         [](Phone& p) { return p.signIn(onlookerMobile, "pass123") && searchStar(p); },
         [](Phone& p) { return followMark(p, starName); }, "+关注", followStarFromPage, "已关注"},
        {"own comment deleted on the detail", "person page, comment count",
         [](Phone& p) { return p.signIn(fanMobile, SampleAccounts::fanPassword) && openStarPage(p); },
         [](Phone& p) { return videoRowCount(p, runVideo, true); }, "25",
         [](Phone& p) { return openRunVideo(p) && deleteFanComment(p) && back(p); }, "24"},
        {"own video deleted on its detail", "own person page, 视频 count",
         [](Phone& p) {
             return p.signIn(fanMobile, SampleAccounts::fanPassword) && p.tapTab(3)
                 && Phone::step(p.tapMineRow(QStringLiteral("粉丝")), "粉丝") && p.waitAndSettle("userachievement")
                 && Phone::step(p.tapSegment(0), "视频");
         },
         [](Phone& p) { return segmentCount(p, 0); }, "17", deleteOwnVideo, "16"},
        {"like on the detail", "person page, like count",
         [](Phone& p) { return p.signIn(fanMobile, SampleAccounts::fanPassword) && openStarPage(p); },
         [](Phone& p) { return videoRowCount(p, runVideo, false); }, "8",
         [](Phone& p) {
             return openRunVideo(p) && Phone::step(p.tapText(QStringLiteral("赞8")), "赞")
                 && p.waitAndSettle("praisevideodo") && back(p);
         },
         "9"},
    };
    return cases;
}
}

// After an action, every screen the user goes back to shows what is true now, not what it
// showed before: another user's follow marks, a count before a delete.
class StaleStateRoadTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theScreenReturnedToShowsTheNewState_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < staleCases().size(); ++i)
            QTest::newRow(qPrintable(staleCases()[i].action + " / " + staleCases()[i].screen)) << i;
    }
    void theScreenReturnedToShowsTheNewState()
    {
        QFETCH(int, index);
        const StaleCase& c = staleCases()[index];
        Phone phone;
        // The phone is on Wi-Fi (the person page follows only with a network).
        Reachability::shared().setStatus(Reachability::WiFi);
        QVERIFY(addUser(phone, onlookerMobile, QStringLiteral("围观者")));
        QVERIFY(addUser(phone, runnerNumber, QStringLiteral("跑友")));
        // The fan follows the star, so the star's fans list names the fan.
        phone.f.server().follows().setFollowing(SampleAccounts::fanId, SampleAccounts::starId, true);
        QVERIFY(c.reach(phone));
        QCOMPARE(c.shows(phone), c.before);
        QVERIFY(c.act(phone));
        // What the screen shows once the replies its return asked for are in.
        phone.f.harness.waitFor([&]() { return c.shows(phone) == c.after; });
        QCOMPARE(c.shows(phone), c.after);
    }
};

LUMEKO_TEST(StaleStateRoadTest)
#include "StaleStateRoadTest.moc"
