#include "core/accounts/LoginViewController.h"
#include "core/session/Session.h"
#include "core/shell/MainTabBarController.h"
#include "core/shell/TabBarCustomBadge.h"
#include "core/ui/LoadingButton.h"
#include "core/ui/Toast.h"
#include "feeds/RankingTableViewCell.h"
#include "people/MineCentreHeaderView.h"
#include "people/MineCentreTableViewCell.h"
#include "people/PersonHomePageViewController.h"
#include "people/ProfileEditorViewController.h"
#include "people/SegmentControllerView.h"
#include "platform/media/FakeMediaEngine.h"
#include "platform/services/LocalNotificationCenter.h"
#include "platform/services/MessagingClient.h"
#include "platform/services/SocialClient.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/AppLifecycle.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextFieldAlert.h"
#include "platform/ui/Window.h"
#include "qa/AskMeTableViewCell.h"
#include "qa/AskQuestionView.h"
#include "qa/MyQuestionsViewController.h"
#include "qa/QuestionDetailTableViewCell.h"
#include "qa/QuestionDetailViewController.h"
#include "qa/QuestionSegmentCollectionViewCell.h"
#include "qa/QuestionSegmentView.h"
#include "qa/WeChatBindingViewController.h"
#include "recording/PaintedButton.h"
#include "recording/RecordingBottomPanel.h"
#include "recording/RecordingViewController.h"
#include "shared/QuestionTableViewCell.h"
#include "tests/support/ChildServer.h"
#include "tests/support/Phone.h"
#include "tests/support/RowFinger.h"
#include "tests/support/SampleAccounts.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/SmallCamera.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WireClient.h"
#include "tools/devserver/routes/CommandReply.h"
#include "tools/devserver/routes/NoticeCommands.h"
#include "tools/devserver/transport/MessagingHub.h"
#include "tools/devserver/world/FollowGraph.h"
#include "tools/devserver/world/SampleData.h"
#include "tools/devserver/world/SampleImages.h"
#include "tools/devserver/world/SampleQuestions.h"
#include "tools/devserver/world/WorldPeople.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QThread>

namespace {
using namespace SampleAccounts;
const QString asked = QStringLiteral("怎样配速跑完全马？");

// A public question of 5 yuan to the star, asked over the wire by a signed-in client; the
// reply's status.
QString askTheStar(WireClient& asker, const QString& text)
{
    return WireClient::status(asker.send("submitquestiontovip",
                                         {{"answer_user", starId},
                                          {"question_content", text.toUtf8().toBase64()},
                                          {"question_private", "0"},
                                          {"question_price", "500"}},
                                         true));
}

// The star's page as the vu tab's ranking "人物榜" opens it: its ask box, null when it shows none.
AskQuestionView* openTheStarsPage(Phone& phone)
{
    if (!phone.tapTab(1) || !phone.tapText(QStringLiteral("人物榜")) || !phone.f.waitForReplies("topquestionvip"))
        return nullptr;
    phone.settle();
    return phone.tapText(QStringLiteral("林教练")) ? phone.top()->view()->findChild<AskQuestionView*>() : nullptr;
}

// What the star's page counts of the star's answers: the ask box's "回答: N" and the strip's "vu".
QStringList answerCounts(Phone& phone, const AskQuestionView* ask)
{
    auto* strip = phone.top()->view()->findChild<SegmentControllerView*>();
    const QList<QLabel*> counts = strip ? strip->findChildren<QLabel*>("videoNumberLabel") : QList<QLabel*>();
    return QStringList{ask->questionNumberLabel()->text().section(QStringLiteral("    "), 0, 0),
                       counts.size() == 4 ? counts.at(1)->text() : QString()};
}

// A finger near the page's top right corner drags it back to its top and then pulls it down past it
// (the left edge swipes back).
void pullDown(Phone& phone, ScrollView* page)
{
    const QPoint from = page->mapTo(phone.f.window(), QPoint(page->width() - 5, 5));
    for (int i = 0; i < 10 && page->contentOffset().y() > 20; ++i) {
        phone.driver().drag(from, from + QPoint(0, qMin(300, int(page->contentOffset().y()))), 10);
        phone.settle();
    }
    phone.driver().drag(from, from + QPoint(0, 160), 10);
    phone.settle();
}

// The list's first row, the finger dragging the page up from its right margin until it shows.
TableViewCell* firstRowInView(Phone& phone, TableView* page)
{
    const QPoint from = page->mapTo(phone.f.window(), QPoint(page->width() - 5, page->height() - 20));
    for (int i = 0; i < 10; ++i) {
        TableViewCell* row = page->cellForRow(IndexPath::forRow(0));
        if (row && ScreenDriver::isShown(row))
            return row;
        phone.driver().drag(from, from - QPoint(0, 100), 10);
        phone.settle();
    }
    return nullptr;
}

// The star's answer button on a question asked of them: the earnings need a WeChat wallet first,
// which the star binds on the way (`tag` keeps each test's account apart).
[[nodiscard]] bool answerWithNewWallet(Phone& phone, AskMeTableViewCell* row, const QString& tag)
{
    if (!phone.driver().tap(row->answerBtn()))
        return false;
    phone.settle();
    if (!phone.driver().tapAlertButton(QStringLiteral("去绑定")))
        return false;
    phone.settle();
    auto* binding = phone.topAs<WeChatBindingViewController>();
    if (!binding)
        return false;
    SocialAccount wallet;
    wallet.name = QStringLiteral("林教练");
    wallet.uid = wallet.openId = QStringLiteral("wxo-") + tag;
    wallet.unionId = QStringLiteral("wxu-") + tag;
    SocialClient::shared().scriptLogin(SocialClient::WechatSession, SocialClient::success, wallet);
    if (!phone.driver().tap(binding->bindButton()) || !phone.f.waitForReplies("bindingwechat"))
        return false;
    phone.settle();
    const bool told = phone.driver().tapAlertButton(QStringLiteral("我知道了"));
    phone.settle();
    return told;
}

// The fan signed in on a server that keeps its state in `folder`, connected to the messaging hub,
// with the mine tab and its badge in front.
[[nodiscard]] bool fanOnlineOnMineTab(Phone& phone, const QString& folder)
{
    phone.settle();
    return phone.f.harness.restartServer(folder).isEmpty() && phone.signIn(fanMobile, fanPassword)
        && phone.f.harness.waitFor([&]() { return phone.f.server().messaging().isOnline(fanId); }) && phone.tapTab(3);
}
}

namespace {
// The child: a dev server on the folder and port given, that sends the user two notices (a
// follow and a comment) while nobody is connected, says "sent 2" and waits to be killed.
int devserverNotifies(const QStringList& arguments)
{
    DevServer server;
    if (!ChildServer::open(server, arguments))
        return 3;
    int sent = 0;
    for (const char* kind : {"pmsgreceiveattention", "pmsgreceivecomment"})
        sent += !NoticeCommands::sendNotice(server, arguments.value(2), QString::fromLatin1(kind)).isEmpty();
    QTextStream(stdout) << "sent " << sent << Qt::endl;
    for (;;)
        QThread::sleep(1);
}
const int notifierRegistered = TestRegistry::addChild("devserver-notifies", devserverNotifies);
}

// A fan and a star reach each other through the app on one server: the fan asks, the star
// answers on camera, the fan is told, an onlooker pays once to watch, the asker watches free.
class FanAndStarRoadTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aQuestionTravelsFromFanToStarAndOnToAnOnlooker()
    {
        Phone phone;
        phone.f.server().data().addUser({{"mobile_number", onlookerMobile},
                                         {"password_digest", SampleData::passwordDigest("look123")},
                                         {"user_name", "围观者"}});

        // The fan finds the star on the vu tab's ranking and asks on their page.
        QVERIFY(phone.signIn(fanMobile, fanPassword));
        auto* ask = openTheStarsPage(phone);
        QVERIFY(ask && ScreenDriver::isShown(ask->questionEditor()));
        QVERIFY(phone.driver().tap(ask->questionEditor()));
        for (const QChar ch : asked)
            QTest::sendKeyEvent(QTest::Press, ask->questionEditor(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
        TestHarness::grab(phone.f.window(), "road-asking");
        // The keyboard covers the ask button on the small phone: Return puts it away first.
        QTest::keyClick(ask->questionEditor(), Qt::Key_Return);
        QVERIFY(!KeyboardService::shared().isVisible());
        QVERIFY(phone.driver().tap(ask->writeQuestionBtn()));
        QVERIFY(phone.f.waitForReplies("submitquestiontovip"));
        phone.settle();
        QCOMPARE(phone.toasts(), QStringList{"问题已发送成功"});

        // The star signs in on the same phone and finds the question under "问我的".
        QVERIFY(phone.signOut());
        QVERIFY(phone.signIn(starMobile, starPassword));
        QVERIFY(phone.tapTab(3));
        QVERIFY(phone.tapMineRow(QStringLiteral("vu")));
        QVERIFY(phone.f.waitForReplies("getquestionfromuser"));
        phone.settle();
        QVERIFY(phone.shownText(QStringLiteral("问我的")));
        AskMeTableViewCell* row = phone.askMeRow(asked);
        QVERIFY(row);
        TestHarness::grab(phone.f.window(), "road-asked-of-me");

        // The star answers on camera, binding a wallet for the earnings on the way.
        QVERIFY(answerWithNewWallet(phone, row, QStringLiteral("road")));
        // Record, next, next, publish.
        QVERIFY(phone.recordAndPublish("road-answer-publish"));
        SampleQuestions& kept = phone.f.server().questions();
        const QVariantMap question = kept.askedBy(fanId, 0, 1).value(0).toMap();
        const QString questionId = question.value("question_id").toString();
        const QVariantMap answer = phone.f.server().last("uploadanswervideo")->envelope.value("info").toMap();
        QCOMPARE(answer.value("question_id").toString(), questionId);
        const QString clip = kept.detail(questionId, fanId).value_or(QVariantMap()).value("video_uri").toString();
        QCOMPARE(clip, answer.value("video_uri").toString());
        TestHarness::grab(phone.f.window(), "road-answer-published");
        QVERIFY(phone.driver().tap("doneButton"));
        phone.settle();
        QVERIFY(phone.askMeRow(asked));
        QCOMPARE(phone.askMeRow(asked)->answerBtn()->text(), QString("已回答"));
        const auto toldFan = phone.f.server().messaging().sent(fanId);
        QVERIFY(std::any_of(toldFan.begin(), toldFan.end(),
                            [](const HubMessage& m) { return m.targetId == "pmsgvipansweruser"; }));

        // An onlooker finds the answer on the star's page and pays once to watch it.
        const auto before = std::make_tuple(kept.balance(fanId), kept.balance(starId));
        QVERIFY(phone.signOut());
        QVERIFY(phone.signIn(onlookerMobile, "look123"));
        const QString onlookerId =
            phone.f.server().data().userWhere("mobile_number", onlookerMobile)->value("user_id").toString();
        QVERIFY(phone.tapTab(1));
        QVERIFY(phone.tapText(QStringLiteral("人物榜")));
        QVERIFY(phone.tapText(QStringLiteral("林教练")));
        QVERIFY(phone.tapSegment(1));
        QVERIFY(phone.f.waitForReplies("useranswer"));
        phone.settle();
        TestHarness::grab(phone.f.window(), "road-star-answers");
        QVERIFY(phone.tapText(asked));
        QVERIFY(phone.topAs<QuestionDetailViewController>());
        // The watch costs money, so the detail must not promise "限时免费": the plain play badge.
        QVERIFY(phone.f.waitForReplies("getquestioninfo"));
        phone.settle();
        const auto* cell = phone.top()->view()->findChild<QuestionDetailTableViewCell*>();
        QVERIFY(cell);
        QCOMPARE(cell->videoStateIcon()->property("imageName").toString(), QString("dianjibofang"));
        QVERIFY(phone.playAnswer());
        QCOMPARE(phone.f.server().count("onlookanswer"), 1);
        QVERIFY(phone.plays(clip));
        TestHarness::grab(phone.f.window(), "road-onlooker-plays");
        QCOMPARE(kept.balance(onlookerId).second, qint64(100));
        QCOMPARE(kept.balance(starId).first, std::get<1>(before).first + 100);
        QCOMPARE(kept.balance(fanId), std::get<0>(before));
        // "围观的" lists it.
        QVERIFY(phone.tapTab(3));
        QVERIFY(phone.tapMineRow(QStringLiteral("vu")));
        QVERIFY(phone.tapText(QStringLiteral("围观的")));
        QVERIFY(phone.f.waitForReplies("getquestionbywatched"));
        phone.settle();
        QVERIFY(phone.shownText(asked));
        // Its one row is the whole list, and the footer says so instead of offering more.
        QVERIFY(phone.shownText(QStringLiteral("已经全部加载完毕")));
        QVERIFY(!phone.shownText(QStringLiteral("点击或上拉加载更多")));

        // The fan is told, and watches their own answer for nothing.
        QVERIFY(phone.signOut());
        QVERIFY(phone.signIn(fanMobile, fanPassword));
        QVERIFY(phone.tapTab(3));
        QVERIFY(phone.f.harness.waitFor([&]() { return phone.mineRowCount(QStringLiteral("vu")) == "1"; }));
        QCOMPARE(phone.mineTabBadge(), QString("1"));
        QVERIFY(phone.tapMineRow(QStringLiteral("vu")));
        QVERIFY(phone.tapText(QStringLiteral("我问的")));
        phone.settle();
        QVERIFY(phone.tapText(asked));
        QVERIFY(phone.topAs<QuestionDetailViewController>());
        QVERIFY(phone.playAnswer());
        QVERIFY(phone.plays(clip));
        QCOMPARE(phone.f.server().count("onlookanswer"), 1);
        QCOMPARE(kept.balance(fanId), std::get<0>(before));
    }

    // Whoever asked is told of the answer in the kind their own screens count: a plain asker
    // under 我问的 of two tabs, an asker who answers questions too under 我问的 of three.
    void theAnswerReachesTheAskerWhereTheyLook_data()
    {
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("askedTab");
        QTest::newRow("plain asker") << fanMobile << fanPassword << "pmsgvipansweruser" << 0;
        QTest::newRow("asker who answers too") << "13600136000"
                                               << "team777"
                                               << "pmsgvipanswervip" << 1;
    }
    void theAnswerReachesTheAskerWhereTheyLook()
    {
        QFETCH(QString, mobile);
        QFETCH(QString, password);
        QFETCH(QString, kind);
        QFETCH(int, askedTab);
        Phone phone;
        DevServer& server = phone.f.server();
        const QVariantMap captain = server.data().addUser({{"mobile_number", "13600136000"},
                                                           {"password_digest", SampleData::passwordDigest("team777")},
                                                           {"user_name", "跑团长"}});
        server.data().updateUser(captain.value("user_id").toString(), {{"user_type", "11"}, {"answer_droit", "1"}});
        const QString text = QStringLiteral("冬天怎么热身？");
        WireClient asker(phone.f.harness);
        QVERIFY(asker.login(mobile, password));
        QCOMPARE(askTheStar(asker, text), QString("0"));
        const QString questionId =
            server.questions().askedBy(asker.userId(), 0, 1).value(0).toMap().value("question_id").toString();
        QVERIFY(!questionId.isEmpty());

        // The asker is on the phone, which goes to the background; the star answers elsewhere.
        QVERIFY(phone.signIn(mobile, password));
        const QString askerId = asker.userId();
        QVERIFY(phone.f.harness.waitFor([&]() { return server.messaging().isOnline(askerId); }));
        AppLifecycle::shared().enterBackground();
        WireClient star(phone.f.harness);
        QVERIFY(star.loginAsStar());
        const QString clip = star.upload("answer-" + questionId + ".mp4", WireClient::clip(), "video");
        const QString cover =
            star.upload("answer-" + questionId + ".jpg", SampleImages::png(64, 64, 0x3366cc, 0x99ccff), "image");
        QCOMPARE(WireClient::status(star.send(
                     "uploadanswervideo",
                     {{"question_id", questionId}, {"video_uri", clip}, {"cover_uri", cover}, {"duration_second", "3"}},
                     true)),
                 QString("0"));
        QCOMPARE(asker.notices(kind).value(0).toMap().value("question_id").toString(), questionId);

        // The notice shows on the phone; tapped, it opens the answered question.
        LocalNotificationCenter& banners = LocalNotificationCenter::shared();
        QVERIFY(phone.f.harness.waitFor([&]() {
            phone.f.harness.advance(100);
            return !banners.deliveredNotifications().isEmpty();
        }));
        AppLifecycle::shared().enterForeground();
        QVERIFY(banners.tap(banners.deliveredNotifications().constLast().id));
        phone.settle();
        AppLifecycle::shared().becomeActive();
        QVERIFY(phone.f.waitForReplies("getquestioninfo"));
        phone.settle();
        QVERIFY(phone.topAs<QuestionDetailViewController>());
        QVERIFY(phone.shownText(text));
        TestHarness::grab(phone.f.window(), "road-answer-notice-opened");
        QVERIFY(phone.driver().tap("backControl"));
        phone.settle();

        // Its count rises on "我的", on the questions row and on 我问的.
        QVERIFY(phone.tapTab(3));
        QCOMPARE(phone.mineTabBadge(), QString("1"));
        QCOMPARE(phone.mineRowCount(QStringLiteral("vu")), QString("1"));
        QVERIFY(phone.tapMineRow(QStringLiteral("vu")));
        auto* mine = phone.topAs<MyQuestionsViewController>();
        QVERIFY(mine);
        QLabel* badge = mine->questionView()->cell(askedTab)->redNewlabel();
        QVERIFY(ScreenDriver::isShown(badge));
        QCOMPARE(badge->text(), QString("1"));
    }

    // The star's answer does not reach the server: the uploader's message shows and goes by
    // itself a second later, as on the ordinary publish road, and the answer waits as a draft.
    void aFailedAnswerSaysSoBriefly()
    {
        Phone phone;
        DevServer& server = phone.f.server();
        const QString text = QStringLiteral("下雨天还练吗？");
        WireClient fan(phone.f.harness);
        QVERIFY(fan.login(fanMobile, fanPassword));
        QCOMPARE(askTheStar(fan, text), QString("0"));
        server.overrideCommand("uploadanswervideo",
                               [](const QVariantMap&) { return CommandReply::fail("问题已过期"); });

        QVERIFY(phone.signIn(starMobile, starPassword));
        QVERIFY(phone.tapTab(3));
        QVERIFY(phone.tapMineRow(QStringLiteral("vu")));
        QVERIFY(phone.f.waitForReplies("getquestionfromuser"));
        phone.settle();
        AskMeTableViewCell* row = phone.askMeRow(text);
        QVERIFY(row);
        QVERIFY(answerWithNewWallet(phone, row, QStringLiteral("failed")));
        const auto failureShown = []() {
            for (const AlertSpec& alert : AlertCenter::shared().visible())
                if (alert.title.isEmpty() && alert.message == QStringLiteral("问题已过期"))
                    return true;
            return false;
        };
        bool seen = false;
        QObject watching;
        QObject::connect(&AlertCenter::shared(), &AlertCenter::changed, &watching,
                         [&]() { seen = seen || failureShown(); });
        // Publishing lets a second of the clock pass once the server has answered.
        QVERIFY(phone.recordAndPublish());
        QVERIFY(seen);
        QVERIFY(!failureShown());
        QVERIFY(phone.toasts().contains(QStringLiteral("视频已存入草稿箱")));
        TestHarness::grab(phone.f.window(), "road-answer-failed");
    }

    // What the phone showed one user is not what it shows the next: after a sign-in each screen
    // the user returns to shows that user's own state.
    void everyScreenReturnedToShowsTheNewState()
    {
        Phone phone;
        phone.f.server().data().addUser({{"mobile_number", onlookerMobile},
                                         {"password_digest", SampleData::passwordDigest("look123")},
                                         {"user_name", "围观者"}});
        // The star at the top of the ranking, whom the fan follows and the onlooker does not.
        const QString ranked = QString::number(WorldPeople::firstRanked);
        const QString name =
            phone.f.server().data().person(ranked).value_or(QVariantMap()).value("user_name").toString();
        phone.f.server().follows().setFollowing(fanId, ranked, true);
        QVERIFY(phone.signIn(onlookerMobile, "look123"));
        QVERIFY(phone.tapTab(2));
        QVERIFY(phone.f.waitForReplies("topvip"));
        phone.settle();
        QVERIFY(phone.rankingFollow(name));
        QCOMPARE(phone.rankingFollow(name)->text(), QString("+关注"));

        // Action, screen returned to, what it shows.
        QVERIFY(phone.signOut());
        QVERIFY(phone.signIn(fanMobile, fanPassword));
        QVERIFY(phone.tapTab(2));
        QVERIFY(phone.rankingFollow(name));
        QCOMPARE(phone.rankingFollow(name)->text(), QString("已关注"));
    }

    // The fan has the star's page open while the star answers somebody elsewhere: back on the
    // page, the ask box counts the answer as the strip's "vu" does, and the question the fan
    // made private before stays private.
    void theStarsPageCountsAnAnswerGivenMeanwhile()
    {
        Phone phone;
        SampleQuestions& kept = phone.f.server().questions();
        const qint64 answered = kept.figuresOf(starId).value("answer_total").toLongLong();
        const auto figures = [&](qint64 answers) {
            return QStringList{QStringLiteral("回答: %1").arg(answers), QString::number(kept.answersOf(starId).size())};
        };
        QVERIFY(phone.signIn(fanMobile, fanPassword));
        auto* ask = openTheStarsPage(phone);
        QVERIFY(ask);
        const auto shown = [&]() { return answerCounts(phone, ask); };
        QCOMPARE(shown(), figures(answered));
        QVERIFY(phone.dragIntoView(ask->privateButton()) && phone.driver().tap(ask->privateButton()));
        const QString latest = kept.answersOf(starId).value(0).toMap().value("question_text").toString();
        QVERIFY(phone.tapSegment(1));

        WireClient asker(phone.f.harness);
        WireClient star(phone.f.harness);
        QVERIFY(asker.loginAsFan() && star.loginAsStar());
        QVERIFY(!asker.askAnswered(star, QStringLiteral("跑前要吃东西吗？")).isEmpty());

        // To one of the answers the page listed and back: the page asks for the star's record.
        QVERIFY(phone.tapText(latest));
        QVERIFY(phone.topAs<QuestionDetailViewController>());
        const int before = phone.f.server().count("getuserinfo");
        QVERIFY(phone.driver().tap("backControl"));
        QVERIFY(phone.f.waitForReplies("getuserinfo", before + 1));
        phone.settle();
        QCOMPARE(phone.top()->view()->findChild<AskQuestionView*>(), ask);
        QCOMPARE(shown(), figures(answered + 1));
        TestHarness::grab(phone.f.window(), "road-star-page-after-answer");

        QVERIFY(ask->privateButton()->isChecked());
        QVERIFY(phone.dragIntoView(ask->questionEditor()) && phone.driver().tap(ask->questionEditor()));
        for (const QChar ch : asked)
            QTest::sendKeyEvent(QTest::Press, ask->questionEditor(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::keyClick(ask->questionEditor(), Qt::Key_Return);
        QVERIFY(phone.dragIntoView(ask->writeQuestionBtn()) && phone.driver().tap(ask->writeQuestionBtn()));
        QVERIFY(phone.f.waitForReplies("submitquestiontovip", 2));
        phone.settle();
        QCOMPARE(phone.toasts(), QStringList{"问题已发送成功"});
        QCOMPARE(kept.askedBy(fanId, 0, 1).value(0).toMap().value("question_private").toString(), QString("1"));
    }

    // The star answers while the fan looks at the star's answers: one pull brings the answer into
    // the list, and the ask box and the strip count it with the list.
    void onePullBringsAnAnswerAndItsCounts()
    {
        Phone phone;
        SampleQuestions& kept = phone.f.server().questions();
        const auto figures = [&]() {
            const QString answers = QString::number(kept.answersOf(starId).size());
            return QStringList{QStringLiteral("回答: %1").arg(kept.figuresOf(starId).value("answer_total").toString()),
                               answers};
        };
        QVERIFY(phone.signIn(fanMobile, fanPassword));
        auto* ask = openTheStarsPage(phone);
        QVERIFY(ask);
        auto* page = phone.topAs<PersonHomePageViewController>();
        QVERIFY(page);
        QVERIFY(phone.tapSegment(1));
        QVERIFY(phone.waitAndSettle("useranswer"));
        QCOMPARE(answerCounts(phone, ask), figures());

        WireClient asker(phone.f.harness);
        WireClient star(phone.f.harness);
        QVERIFY(asker.loginAsFan() && star.loginAsStar());
        const QString text = QStringLiteral("跑完要拉伸多久？");
        QVERIFY(!asker.askAnswered(star, text).isEmpty());
        const int lists = phone.f.server().count("useranswer");
        pullDown(phone, page->table());
        QVERIFY(phone.waitAndSettle("useranswer", lists + 1));
        QCOMPARE(page->table()->refreshHeader()->state(), RefreshState::Idle);
        QCOMPARE(answerCounts(phone, ask), figures());
        // The newest answer heads the list.
        auto* first = qobject_cast<QuestionTableViewCell*>(firstRowInView(phone, page->table()));
        QVERIFY(first);
        QCOMPARE(first->questionLabel()->text().remove(QChar(0x200b)), text);
        TestHarness::grab(phone.f.window(), "road-star-page-pulled");
    }

    // The server goes down and comes back while the fan is signed in; the phone connects again
    // by itself and the star's next follow raises the fan's badge. When the token was withdrawn
    // meanwhile, the hub refuses it and the phone asks for a new one before it connects.
    void liveNoticesOutliveAServerRestart_data()
    {
        QTest::addColumn<bool>("revoked");
        QTest::addColumn<int>("newTokens");
        QTest::newRow("token still good") << false << 0;
        QTest::newRow("token withdrawn") << true << 1;
    }
    void liveNoticesOutliveAServerRestart()
    {
        QFETCH(bool, revoked);
        QFETCH(int, newTokens);
        Phone phone;
        QTemporaryDir data;
        QVERIFY(fanOnlineOnMineTab(phone, data.path()));
        const int before = phone.mineTabBadge().toInt();
        const quint16 hubPort = phone.f.server().messaging().port();

        QCOMPARE(phone.f.harness.restartServer(data.path()), QString());
        QCOMPARE(phone.f.server().messaging().port(), hubPort);
        if (revoked)
            phone.f.server().messaging().revokeToken(fanId);
        // The phone's clock runs on while it waits to reconnect, not while the server answers.
        QVERIFY(phone.f.harness.waitFor([&]() {
            if (TestHarness::requestsUnderWay() == 0)
                phone.f.harness.advance(250);
            return phone.f.server().messaging().isOnline(fanId);
        }));
        QCOMPARE(phone.f.server().count("getrongvalidtoken"), newTokens);
        // The token the phone connected with is the fan's current one, as the server knows it.
        const auto holder =
            phone.f.server().data().userWhere("rong_token", phone.f.server().messaging().connectTokens().constLast());
        QVERIFY(holder);
        QCOMPARE(holder->value("user_id").toString(), fanId);

        WireClient star(phone.f.harness);
        QVERIFY(star.loginAsStar());
        star.send("attentiondo", {{"user_id", fanId}, {"action_mark", "false"}});
        QCOMPARE(WireClient::status(star.send("attentiondo", {{"user_id", fanId}, {"action_mark", "true"}})),
                 QString("0"));
        QVERIFY(phone.f.harness.waitFor([&]() {
            phone.settle();
            return phone.mineTabBadge().toInt() == before + 1;
        }));
    }

    // Two notices come for the fan while his phone is away, and the server is killed before it
    // comes back: the restarted server delivers both, the badge counts each once, and a restart
    // after the phone kept them brings none of them again.
    void noticesForAnAbsentFanOutliveAServerKill()
    {
        Phone phone;
        QTemporaryDir data;
        QVERIFY(fanOnlineOnMineTab(phone, data.path()));
        const int before = phone.mineTabBadge().toInt();
        const quint16 port = phone.f.server().port();
        const auto reconnected = [&]() {
            // The phone's clock runs on while it waits to reconnect, not while the server answers.
            return phone.f.harness.waitFor([&]() {
                if (TestHarness::requestsUnderWay() == 0)
                    phone.f.harness.advance(250);
                return phone.f.server().messaging().isOnline(fanId);
            });
        };

        QString said;
        QCOMPARE(
            phone.f.harness.restartServer(
                data.path(),
                [&]() {
                    QProcess child;
                    said = ChildServer::start(child, "devserver-notifies", {data.path(), QString::number(port), fanId});
                    ChildServer::kill(child);
                }),
            QString());
        QCOMPARE(said, QString("sent 2"));
        QVERIFY(reconnected());
        QVERIFY(phone.f.harness.waitFor([&]() {
            phone.settle();
            return phone.f.server().messaging().pendingCount(fanId) == 0 && phone.mineTabBadge().toInt() == before + 2;
        }));

        QCOMPARE(phone.f.harness.restartServer(data.path()), QString());
        QVERIFY(reconnected());
        phone.settle();
        QCOMPARE(phone.f.server().messaging().pendingCount(fanId), 0);
        QCOMPARE(phone.mineTabBadge().toInt(), before + 2);
    }

    // The fan renames himself in the profile editor; the star then meets the new name on his
    // fans list, in the user search and on the next notice the fan raises.
    void aRenameInTheEditorShowsWhereTheStarLooks()
    {
        Phone phone;
        phone.f.server().follows().setFollowing(fanId, starId, true);
        const QString renamed = QStringLiteral("陈快跑");
        QVERIFY(phone.signIn(fanMobile, fanPassword));
        QVERIFY(phone.tapTab(3));
        auto* header = phone.top()->view()->findChild<MineCentreHeaderView*>();
        QVERIFY(header && phone.driver().tap(header, QPoint(header->width() / 2, 40)));
        phone.settle();
        QVERIFY(phone.f.waitForReplies("getuserinfo"));
        phone.settle();
        QVERIFY(phone.tapText(QStringLiteral("编辑")));
        auto* editor = phone.topAs<ProfileEditorViewController>();
        QVERIFY(editor);
        QVERIFY(phone.driver().tap(editor->tableView()->cellForRow(IndexPath::forRow(1))));
        phone.settle();
        TextFieldAlert* alert = TextFieldAlert::current();
        QVERIFY(alert);
        alert->textField()->clear();
        QInputMethodEvent commit;
        commit.setCommitString(renamed);
        QCoreApplication::sendEvent(alert->textField(), &commit);
        QVERIFY(phone.driver().tap(alert->confirmButton()));
        phone.settle();
        QVERIFY(phone.driver().tap(editor->saveItem()));
        QVERIFY(phone.f.waitForReplies("setuserinfo"));
        phone.settle();
        QVERIFY(phone.signOut());
        WireClient fan(phone.f.harness);
        QVERIFY(fan.loginAsFan());
        QCOMPARE(WireClient::status(fan.send("praisevideodo", {{"video_id", "30001"}, {"action_mark", "true"}})),
                 QString("0"));

        QVERIFY(phone.signIn(starMobile, starPassword));
        QVERIFY(phone.tapTab(3));
        QVERIFY(phone.tapMineRow(QStringLiteral("粉丝")));
        QVERIFY(phone.f.waitForReplies("userfans"));
        phone.settle();
        QVERIFY2(phone.shownText(renamed), "fans list");
        TestHarness::grab(phone.f.window(), "road-rename-fans");

        QVERIFY(phone.tapTab(2));
        QVERIFY(phone.driver().tap("searchButton"));
        QVERIFY(phone.f.waitForReplies("searchuser"));
        phone.settle();
        QWidget* box = phone.driver().find("textSea");
        QVERIFY(box && phone.driver().tap(box));
        QInputMethodEvent keyword;
        keyword.setCommitString(QStringLiteral("快跑"));
        QCoreApplication::sendEvent(box, &keyword);
        QVERIFY(phone.driver().tap("searchButton"));
        QVERIFY(phone.f.waitForReplies("searchuser", 2));
        phone.settle();
        QVERIFY2(phone.shownText(renamed), "search");
        QVERIFY(phone.driver().tap("closeButton"));
        phone.settle();

        QVERIFY(phone.tapTab(3));
        QVERIFY(phone.tapMineRow(QStringLiteral("消息")));
        QVERIFY(phone.tapText(QStringLiteral("收到的赞")));
        QVERIFY(phone.f.waitForReplies("getpushedmsg"));
        phone.settle();
        QVERIFY2(phone.shownText(renamed), "like notice");
        TestHarness::grab(phone.f.window(), "road-rename-notice");
    }
};

LUMEKO_TEST(FanAndStarRoadTest)
#include "FanAndStarRoadTest.moc"
