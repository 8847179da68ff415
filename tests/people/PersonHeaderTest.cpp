/*
 * Checks the head of a person's page: the height it takes from what it shows, the title and
 * colours of its button, and what a tap on the button or the avatar sets off. The height and
 * button tests fill a bare header from a UserInfoModel, after signing in so that user 10001 counts
 * as the page's owner. The follow, network and avatar tests use PersonStage instead: they tap in a
 * window, let requests and replies run, then compare the header with what the server was sent.
 */
#include "core/net/NetworkState.h"
#include "core/session/Session.h"
#include "core/shell/Router.h"
#include "core/ui/LoadingButton.h"
#include "core/ui/Look.h"
#include "core/ui/Toast.h"
#include "helpers/SharedHelpers.h"
#include "people/AvatarViewer.h"
#include "people/PersonHomePageHeaderView.h"
#include "people/PersonHomePageViewController.h"
#include "people/SegmentControllerView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "shared/PersonHomePageViewControllerDelegate.h"
#include "shared/SharedRoutes.h"
#include "shared/StarAskBox.h"
#include "tests/people/PersonStage.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QLabel>
#include <QTest>

namespace {
const QString authentication = QStringLiteral("国家一级田径教练，带队参加全国比赛多年，专注中长跑");
const QString note = QStringLiteral("专注中长跑训练十年，问我配速、伤病和比赛准备，也聊跑鞋和营养");

qreal measured(const QString& text, qreal pixelSize)
{
    // The text wraps at the screen's width less 30, so 345 on a screen 375 wide; the result fits
    // only a header laid out for the same screen size.
    const qreal width = DeviceProfile::screenSize().width() - 30;
    return SharedHelpers::textSize(text, Look::systemFont(pixelSize), width).height();
}

// A fixed-size ask box, as the Q&A part makes it.
class FixedAskBox : public StarAskBox {
    Q_OBJECT
public:
    using StarAskBox::StarAskBox;
    // Dropping the person keeps the box the same size whatever the note says, which lets the
    // askable rows of the height test use plain constants.
    void showStar(const UserInfoModel&) override {}
};

// Registers the factory under the ask box route, so the header gets this box without knowing its
// class. It has to run before the header is filled, or there is no FixedAskBox for it to show.
void installAskBox()
{
    Router::add(SharedRoutes::askBox, [](const UserInfoModel&, QWidget* parent) -> StarAskBox* {
        auto* box = new FixedAskBox(parent);
        box->setObjectName("homeQuestionView");
        return box;
    });
}

// Keeps each reported state in order, so a test can check both the values and how many times the
// page reported.
struct Listener : PersonHomePageViewControllerDelegate {
    QList<bool> states;
    void followStateChanged(bool followed) override { states.append(followed); }
};

// Reads the number back from the strip's third item, index 2, which is the fans. It works for
// small counts only: a shortened text such as "10.0万" is no integer and toInt() would give 0.
int fansShown(PersonHomePageViewController* page)
{
    return page->header()->segmentView()->items().at(2).numberOfcontent.toInt();
}
}

class PersonHeaderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Heights as a·A + n·N + c, with A and N the measured authentication and introduction;
    // c −1 keeps the page's first 164.
    void theHeightFollowsWhatItShows_data()
    {
        // The flags withA and withN say which texts the person has, while a and n say which of
        // them add to the height. They differ where a text is present but must not count: a star
        // who is not the owner, with an empty droit, has both texts but a 1 and n 0.
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QString>("droit");
        QTest::addColumn<bool>("withA");
        QTest::addColumn<bool>("withN");
        QTest::addColumn<bool>("askBox");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("c");
        QTest::newRow("own star, both") << "10001"
                                        << "12"
                                        << "0" << true << true << false << 1 << 1 << 161;
        QTest::newRow("own star, authentication") << "10001"
                                                  << "12"
                                                  << "0" << true << false << false << 1 << 0 << 151;
        QTest::newRow("own star, note") << "10001"
                                        << "12"
                                        << "0" << false << true << false << 0 << 1 << 151;
        QTest::newRow("own star, neither") << "10001"
                                           << "12"
                                           << "0" << false << false << false << 0 << 0 << -1;
        // Both texts are given, yet the height stays at 164: on the owner's page they count only
        // with user type 12.
        QTest::newRow("own, no star") << "10001"
                                      << "1"
                                      << "0" << true << true << false << 0 << 0 << -1;
        QTest::newRow("other, not askable, note") << "10003"
                                                  << "1"
                                                  << "0" << true << true << false << 1 << 1 << 161;
        // With droit "0" another person's page grows to 151 + 0 + 0, not to the 164 of c −1, so an
        // empty person here is lower than the starting header.
        QTest::newRow("other, not askable, nothing") << "10003"
                                                     << "1"
                                                     << "0" << false << false << false << 0 << 0 << 151;
        QTest::newRow("other star, authentication") << "10003"
                                                    << "12"
                                                    << "" << true << true << false << 1 << 0 << 151;
        QTest::newRow("other star, no authentication") << "10003"
                                                       << "12"
                                                       << "" << false << true << false << 0 << 0 << -1;
        QTest::newRow("other, no star") << "10003"
                                        << "1"
                                        << "" << true << true << false << 0 << 0 << -1;
        // With the ask box the bare header is 440 high. One text gives 450 plus its height (294 +
        // 156 or 284 + 166), and both give 460 plus their heights, so each text brings 10 of its
        // own.
        QTest::newRow("askable star, bare") << "10003"
                                            << "12"
                                            << "1" << false << false << true << 0 << 0 << 440;
        QTest::newRow("askable star, both") << "10003"
                                            << "12"
                                            << "1" << true << true << true << 1 << 1 << 294 + 166;
        QTest::newRow("askable star, note") << "10003"
                                            << "12"
                                            << "1" << false << true << true << 0 << 1 << 294 + 156;
        QTest::newRow("askable star, authentication") << "10003"
                                                      << "12"
                                                      << "1" << true << false << true << 1 << 0 << 284 + 166;
    }
    void theHeightFollowsWhatItShows()
    {
        QFETCH(QString, userId);
        QFETCH(bool, withA);
        QFETCH(bool, withN);
        QFETCH(bool, askBox);
        QFETCH(int, a);
        QFETCH(int, n);
        QFETCH(int, c);
        TestHarness harness;
        harness.signIn();
        installAskBox();
        UserInfoModel person;
        person.user_id = userId;
        QFETCH(QString, userType);
        QFETCH(QString, droit);
        person.user_type = userType;
        person.answer_droit = droit;
        if (withA)
            person.user_authentic = authentication;
        if (withN)
            person.user_note = note;
        PersonHomePageHeaderView header;
        header.fill(person);
        // The sum is rounded up once, at the end. With A 30.4, N 17.3 and c 161 that is 208.7, so
        // 209; rounding each text by itself would give 31 + 18 + 161 = 210.
        const int expected =
            c < 0 ? 164 : int(std::ceil(a * measured(authentication, 12) + n * measured(note, 14) + c));
        QCOMPARE(header.height(), expected);
        // QRect::bottom() is the last row inside the rectangle, hence the + 1: the strip must end
        // exactly where the header does.
        QCOMPARE(header.segmentView()->geometry().bottom() + 1, header.height());
        // A box that was not made and one that is hidden both count as no box.
        QCOMPARE(bool(header.askBox() && !header.askBox()->isHidden()), askBox);
        if (askBox)
            QVERIFY(header.homeQuestionDesLabel()->isHidden());
    }

    void theButtonShowsTheFollowState_data()
    {
        // The text colours are compared with QColor::name(), which gives lower-case "#rrggbb", so
        // they must be written that way; the background is looked up in the style sheet in either
        // case.
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("textColour");
        QTest::addColumn<QString>("background");
        QTest::newRow("own") << "10001"
                             << ""
                             << "编辑"
                             << "#8497a2"
                             << "#f6f7f9";
        QTest::newRow("followed") << "10003"
                                  << "true"
                                  << "已关注"
                                  << "#666666"
                                  << "#f6f7f9";
        QTest::newRow("not followed") << "10003"
                                      << "false"
                                      << "+关注"
                                      << "#ffffff"
                                      << "#00a0e9";
        // An attention_state that is empty must look the same as "false", so a record without the
        // key still offers the follow.
        QTest::newRow("unknown") << "10003"
                                 << ""
                                 << "+关注"
                                 << "#ffffff"
                                 << "#00a0e9";
    }
    void theButtonShowsTheFollowState()
    {
        QFETCH(QString, userId);
        QFETCH(QString, state);
        QFETCH(QString, background);
        TestHarness harness;
        harness.signIn();
        UserInfoModel person;
        person.user_id = userId;
        person.attention_state = state;
        PersonHomePageHeaderView header;
        header.fill(person);
        LoadingButton* button = header.personBtn();
        QTEST(button->text(), "title");
        QTEST(button->palette().color(QPalette::ButtonText).name(), "textColour");
        QVERIFY2(button->styleSheet().contains(background, Qt::CaseInsensitive), qPrintable(button->styleSheet()));
    }

    // Follows and then unfollows the same person, checking after each tap the request, the title,
    // the fans count, the fans list, the notification and the delegate. The page is built by hand,
    // not with open(), so the property, the delegate and the observer are in place before it is
    // pushed.
    void followAndUnfollowFromTheHeader()
    {
        PersonStage s;
        auto* page = new PersonHomePageViewController("10002");
        const QVariantMap ranking{{"section", 0}, {"row", 2}};
        // The page hands this value back as the object of its "disCover" notification, which is
        // how the row it came from can be told.
        page->setProperty("disCoverIndexPath", ranking);
        Listener opener;
        page->setDelegate(&opener);
        QObject observer;
        QVariantList posted;
        NotificationCenter::shared().addObserver(&observer, "disCover",
                                                 [&posted](const Notification& n) { posted.append(n.object); });
        s.host.push(page);
        QVERIFY(s.waitFor("getuserinfo"));
        // Both the record and the fans list must be in before the count is read, or a late reply
        // could change the number the rest of the test is measured against.
        QVERIFY(s.waitFor("userfans"));
        const int fans = fansShown(page);
        LoadingButton* button = page->header()->personBtn();
        QCOMPARE(button->text(), QString("+关注"));

        QVERIFY(s.host.driver.tap(button));
        QVERIFY(s.waitFor("attentiondo"));
        QCOMPARE(s.lastInfo("attentiondo"), (QVariantMap{{"action_mark", "true"}, {"user_id", "10002"}}));
        QCOMPARE(button->text(), QString("已关注"));
        QCOMPARE(fansShown(page), fans + 1);
        // The signed-in user is put at the head of the fans, not at the end.
        QCOMPARE(page->fans().first()->user_id.text(), QString("10001"));
        QCOMPARE(posted, QVariantList{ranking});
        QCOMPARE(opener.states, QList<bool>{true});

        QVERIFY(s.host.driver.tap(button));
        // The number is the total since the start, so 2 means the second request and not two more.
        QVERIFY(s.waitFor("attentiondo", 2));
        QCOMPARE(s.lastInfo("attentiondo").value("action_mark").toString(), QString("false"));
        QCOMPARE(button->text(), QString("+关注"));
        QCOMPARE(fansShown(page), fans);
        // Unfollowing loads the fans again from page 0, and the signed-in user must be gone from
        // the new rows.
        QVERIFY(s.waitFor("userfans", 2));
        QCOMPARE(s.lastInfo("userfans").value("page_index").toString(), QString("0"));
        for (const auto& fan : page->fans())
            QVERIFY(fan->user_id.text() != QLatin1String("10001"));
        QCOMPARE(posted.size(), 2);
        QCOMPARE(opener.states, (QList<bool>{true, false}));
        QCOMPARE(s.host.alertTexts(), QStringList());
    }

    void withoutANetworkTheButtonOnlyToasts()
    {
        PersonStage s;
        auto* page = s.open("10002");
        // The network goes away only after the page has loaded, so the tap is the one thing that
        // meets the lost connection.
        NetworkState::shared().setNetworkStatus(0);
        QVERIFY(s.host.driver.tap(page->header()->personBtn()));
        // There is no request to wait for, so the events are run until quiet before the count is
        // checked to be 0; checking at once could miss a request sent late.
        s.host.harness.settle();
        QCOMPARE(s.server().count("attentiondo"), 0);
        QStringList toasts;
        for (QLabel* toast : Toast::visibleToasts())
            toasts.append(toast->text());
        QCOMPARE(toasts, QStringList{"网络不给力，请稍后再试"});
        QCOMPARE(page->header()->personBtn()->text(), QString("+关注"));
    }

    // The refusal is set after the page has opened and before the tap. Its message must reach the
    // user as an alert, and the title must still offer the follow once the reply is in.
    void aRefusedFollowKeepsTheTitle()
    {
        PersonStage s;
        auto* page = s.open("10002");
        s.server().overrideCommand("attentiondo", [](const QVariantMap&) { return CommandReply::fail("操作太频繁"); });
        QVERIFY(s.host.driver.tap(page->header()->personBtn()));
        QVERIFY(s.waitFor("attentiondo"));
        QCOMPARE(page->header()->personBtn()->text(), QString("+关注"));
        QCOMPARE(s.host.alertTexts(), QStringList{"操作太频繁"});
    }

    // Zooms the picture, closes the viewer with a tap near its corner and opens it again. The same
    // viewer object comes back, so without a reset the picture would still have the zoomed frame
    // instead of homeFrame().
    void theAvatarViewerComesBackCentred()
    {
        PersonStage s;
        auto* page = s.open("10002");
        QWidget* avatar = page->header()->findChild<QWidget*>("personPageHeaderImgView");
        QVERIFY(s.host.driver.tap(avatar));
        AvatarViewer* viewer = page->header()->avatarViewer();
        QVERIFY(viewer && viewer->isVisible());
        QCOMPARE(viewer->geometry(), s.host.window.rect());
        QCOMPARE(viewer->picImageView()->geometry(), viewer->homeFrame());
        viewer->pinch(1.5, false);
        viewer->pinch(1.5, true);
        QVERIFY(viewer->picImageView()->width() > viewer->homeFrame().width());
        QVERIFY(s.host.driver.tap(viewer, QPoint(20, 20)));
        QVERIFY(!viewer->isVisible());
        QVERIFY(s.host.driver.tap(avatar));
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->picImageView()->geometry(), viewer->homeFrame());
    }
};

LUMEKO_TEST(PersonHeaderTest)
#include "PersonHeaderTest.moc"
