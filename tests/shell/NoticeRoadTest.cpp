/*
 * Runs the shell on a fake media engine and walks it by taps from the tab at index 3, through the
 * messages row and one kind of notice, to the first notice of that kind. The test then looks at
 * the screen left on top and at what the server was asked. In the comment test a second client on
 * the same harness plays the commenter, so both ends of the conversation are checked. Taps and
 * replies are followed by a settle, since the next lookup reads the screen as it then stands.
 */
#include "core/shell/MainTabBarController.h"
#include "feeds/TopicDetailViewController.h"
#include "people/NoticeCell.h"
#include "people/NoticeListScreen.h"
#include "platform/media/FakeMediaEngine.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "playback/VideoDetailViewController.h"
#include "tests/support/RowFinger.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WireClient.h"

#include <QLabel>
#include <QTest>

// Notices as the fan meets them in the app, started as after a reboot and signed in: from the
// mine tab's messages, a comment notice opens its video and the reply written there reaches the
// commenter; an invitation notice opens its topic.
namespace {
class NoticePhone {
public:
    NoticePhone()
    {
        // `f` is already built when this body runs, but the app starts at `launch`, so the fake
        // engine, the seen guide and the session are in place before it.
        FakeMediaEngine::install();
        ShellFixture::markGuideSeen();
        f.harness.signIn();
        f.launch();
        settle();
    }
    ~NoticePhone() { FakeMediaEngine::uninstall(); }

    ShellFixture f{DeviceProfile::screenSize()};

    ViewController* top() const
    {
        // Null when the selected tab does not hold a navigation controller; the casts on the
        // result in the tests then give null too.
        auto* nav = qobject_cast<NavigationController*>(f.tabs()->selectedViewController());
        return nav ? nav->topViewController() : nullptr;
    }

    void settle()
    {
        // Replies come first because what they bring can start a transition or an animation; the
        // transition is then ended and the clock moved on before the last settle.
        f.harness.waitUntilQuiet();
        f.window()->finishTransition();
        f.harness.advance(1000);
        f.harness.settle();
    }

    // A label of the screen in view that reads `text`, dragged into view and tapped.
    bool tapLabel(const QString& text)
    {
        // The label is looked up afresh at each call, so one that comes into being while the list
        // scrolls is found too. The text has to match in full.
        const auto label = [this, text]() -> QWidget* {
            for (QLabel* each : top()->view()->findChildren<QLabel*>())
                if (each->text() == text && ScreenDriver::isShown(each))
                    return each;
            return nullptr;
        };
        RowFinger finger(
            f.driver(), [this] { settle(); },
            [this] {
                // The usable height ends at the top edge of the tab bar, in window coordinates, or
                // at the bottom of the window when the bar is hidden. A label under the bar would
                // otherwise count as reachable.
                const QWidget* bar = f.tabs()->tabBar();
                return bar->isVisible() ? bar->mapTo(f.window(), QPoint(0, 0)).y() : f.window()->height();
            });
        return finger.dragAndTap([this] { return top()->view()->findChild<ScrollView*>(); }, label);
    }

    // Mine, 消息 and the list of `kind`: its first row's text tapped once the list has loaded.
    bool openFirstNotice(const QString& list)
    {
        if (!f.driver().tap(f.tabs()->tabBar()->buttonAt(3)))
            return false;
        settle();
        // The order matters: the row for `list` exists once the messages screen is up, and the
        // `||` chain stops at the first step that fails.
        if (!tapLabel(QStringLiteral("消息")) || !tapLabel(list) || !f.waitForReplies("getpushedmsg"))
            return false;
        settle();
        // A different screen on top, or a first row that is missing or of another class, ends as
        // null here and makes the method return false.
        auto* screen = qobject_cast<NoticeListScreen*>(top());
        auto* row = screen ? qobject_cast<NoticeCell*>(screen->table()->cellForRow(IndexPath::forRow(0))) : nullptr;
        const bool tapped = row && f.driver().tap(row->textLabel(), QPoint(6, 8));
        settle();
        return tapped;
    }
};

QString base64(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}
}

class NoticeRoadTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aCommentNoticeOpensItsVideoAndTheReplyReachesTheCommenter()
    {
        NoticePhone phone;
        WireClient star(phone.f.harness);
        QVERIFY(star.loginAsStar());
        // Root and commented object are both 30002, so the comment hangs on the video itself. The
        // reply checked below carries type 3 instead of 2 because it answers a comment.
        QCOMPARE(WireClient::status(star.send("docomment",
                                              {{"root_id", "30002"},
                                               {"commented_id", "30002"},
                                               {"commented_type", "2"},
                                               {"comment_text", base64("第一次拍就这么稳")}})),
                 QString("0"));

        QVERIFY(phone.openFirstNotice(QStringLiteral("评论")));
        auto* detail = qobject_cast<VideoDetailViewController*>(phone.top());
        QVERIFY(detail);
        QCOMPARE(detail->model()->video_id.text(), QString("30002"));
        QVERIFY(phone.f.driver().type("commentEntry", "thanks coach"));
        QVERIFY(phone.f.driver().tap("sendBtn"));
        QVERIFY(phone.f.waitForReplies("docomment"));
        phone.settle();

        // The star is told of the reply to his comment, and the video keeps it under his comment.
        const QVariantList told = star.notices("pmsgreceivecomment");
        // Checked before `first()`, which must not be called on an empty list; QVERIFY leaves the
        // test when it fails.
        QVERIFY(!told.isEmpty());
        const QVariantMap reply = told.first().toMap();
        QCOMPARE(reply.value("comment_text").toString(), QString("thanks coach"));
        QCOMPARE(reply.value("sender_id").toString(), QString("10001"));
        QCOMPARE(reply.value("commented_type").toString(), QString("3"));
        TestHarness::grab(phone.f.window(), "road-comment-notice-reply");
    }

    void anInvitationNoticeOpensItsTopic()
    {
        NoticePhone phone;
        QVERIFY(phone.openFirstNotice(QStringLiteral("受邀")));
        auto* topic = qobject_cast<TopicDetailViewController*>(phone.top());
        QVERIFY(topic);
        QVERIFY(phone.f.waitForReplies("getactivitydetail"));
        phone.settle();
        // The topic is looked at after the reply and a settle, and tested for null before its name
        // is read through the pointer.
        QVERIFY(topic->topic());
        QVERIFY(!topic->topic()->activity_name.text().isEmpty());
        TestHarness::grab(phone.f.window(), "road-invitation-notice-topic");
    }
};

LUMEKO_TEST(NoticeRoadTest)
#include "NoticeRoadTest.moc"
