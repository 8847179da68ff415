/*
 * Runs the five notice lists (system, comments, mentions, likes, invitations) against the
 * harness's dev server and checks both what they ask of it and what they show. A test usually
 * builds a PeopleHost, opens a list, waits for its getpushedmsg reply and then acts through the
 * driver: pulls, swipes, taps or typing. Reply counts given to waitForReplies are totals since the
 * host was built, so an added load earlier in a test shifts the later numbers. Slots ending in
 * _data fill the table of kinds for the slot they are named after. The last test needs no host, as
 * it fills a cell by hand.
 */
#include "core/model/VideoListModel.h"
#include "core/ui/EmptyListTableViewCell.h"
#include "feeds/TopicDetailViewController.h"
#include "people/CommentNoticeCell.h"
#include "people/CommentNoticesViewController.h"
#include "people/InvitationNoticesViewController.h"
#include "people/LikeNoticesViewController.h"
#include "people/MentionNoticesViewController.h"
#include "people/NoticeCell.h"
#include "people/SystemNoticeCell.h"
#include "people/SystemNoticesViewController.h"
#include "platform/services/MessagingClient.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ScrollView.h"
#include "playback/DetailKeyboardSlide.h"
#include "playback/VideoDetailViewController.h"
#include "tests/people/PeopleHost.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"
#include "tools/devserver/routes/NoticeCommands.h"

#include <QLabel>
#include <QTest>
#include <QTextDocument>
#include <QTimeZone>

namespace {
// Turns a message kind into its screen, so that one test body can serve the whole table of kinds.
// The comment list is the fallback: a misspelt kind opens it rather than failing here, and the
// test then breaks later on a title or request that does not match.
NoticeListScreen* openList(PeopleHost& host, const QString& kind)
{
    if (kind == "pmsgreceivesystem")
        return host.open<SystemNoticesViewController>();
    if (kind == "pmsgreceiveatme")
        return host.open<MentionNoticesViewController>();
    if (kind == "pmsgreceivepraisevideo")
        return host.open<LikeNoticesViewController>();
    if (kind == "pmsgreceiveinvitation")
        return host.open<InvitationNoticesViewController>();
    return host.open<CommentNoticesViewController>();
}

// Points of `area` within a small distance of `colour`.
int colouredPoints(const QImage& shot, const QRect& area, const QColor& colour)
{
    // The distance is the sum of the three channel differences, and a point counts below 40. For
    // the target (0, 160, 233), the point (10, 150, 220) is 33 away and counts, while (20, 170,
    // 220) is 43 away and does not. The slack lets smoothed or scaled edges of a picture count
    // too.
    int count = 0;
    // QRect's bottom() and right() are the last points inside the area, hence <= in both loops.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            count += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                    + std::abs(c.blue() - colour.blue())
                < 40;
        }
    return count;
}

// Flattens the list to one string, in row order, so that tests can compare whole lists or slices
// of them with section(','). It relies on send times holding no comma: n notices then give n - 1
// commas. An empty list gives an empty string, which has as few commas as a list of one.
QString sendTimes(const NoticeListScreen& screen)
{
    QStringList times;
    for (const auto& notice : screen.notices())
        times.append(notice->send_time.text());
    return times.join(',');
}

// The text a label draws: its rich text laid out as the label lays it out, else the text itself.
QString drawnText(const QLabel* label)
{
    // Follows QLabel's own rule: with AutoText the label decides by Qt::mightBeRichText, so the
    // same guess has to be made here. Plain text must skip the document, or markup typed by a user
    // would be parsed away and the tests could not tell it from markup that was escaped.
    const bool rich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (!rich)
        return label->text();
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}
}

// Qt Test calls the private slots in the order they are declared, and runs a slot once for each
// row its _data partner adds. The slots share no fields; the state that outlives a host is in
// singletons such as MessagingClient, so a test sets what it needs there itself.
class NoticeListsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachListAsksForItsKindAndMarksItRead_data()
    {
        // "cursor" says whether the first request carries a time_millis key, "rows" how many
        // notices the first account sees on opening, and "empty" what the placeholder row reads
        // for the account without notices.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("cursor");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("empty");
        QTest::newRow("system") << "pmsgreceivesystem"
                                << "系统消息" << false << 3 << "暂无系统消息";
        QTest::newRow("comments") << "pmsgreceivecomment"
                                  << "评论" << true << 15 << "暂无评论";
        QTest::newRow("mentions") << "pmsgreceiveatme"
                                  << "@我的" << true << 3 << "暂无@我";
        QTest::newRow("likes") << "pmsgreceivepraisevideo"
                               << "收到的赞" << true << 3 << "暂无点赞";
        QTest::newRow("invitations") << "pmsgreceiveinvitation"
                                     << "受邀专题" << true << 3 << "暂无邀请";
    }
    void eachListAsksForItsKindAndMarksItRead()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(bool, cursor);
        QFETCH(int, rows);
        QFETCH(QString, empty);
        // The first number signs in to an account with notices, the second to one with none, so
        // both forms of the list are checked for each kind.
        for (const QString& mobile : {QStringLiteral("13800138000"), QStringLiteral("13900139000")}) {
            PeopleHost host(mobile);
            // Set before the list opens, so that the 0 found further down can come only from
            // opening it and not from a count that was zero all along.
            MessagingClient::shared().setUnreadCountForTesting(kind, 4);
            NoticeListScreen* screen = openList(host, kind);
            QCOMPARE(screen->title(), title);
            QVERIFY(host.harness.waitForReplies("getpushedmsg"));
            // The whole map is compared, so a surplus key fails as well as a missing one. The
            // system list must send no time_millis at all, while the other four send it empty on
            // the first page.
            QVariantMap expected{{"msg_command", kind}, {"msg_count", "15"}};
            if (cursor)
                expected.insert("time_millis", "");
            QCOMPARE(host.lastInfo("getpushedmsg"), expected);
            // Marking as read is a second command sent to the server, apart from the local unread
            // count checked next; one could work without the other.
            QCOMPARE(host.lastInfo("setpushedmsgstatebytime").value("msg_command").toString(), kind);
            QCOMPARE(MessagingClient::shared().getUnreadCount(MessagingMessage::Private, kind), 0);
            const QString size = DeviceProfile::screenSize().width() == 375 ? "" : "-small";
            if (mobile == "13800138000") {
                QCOMPARE(screen->notices().size(), rows);
                TestHarness::grab(&host.window, "people-notices-" + kind + size);
                continue;
            }
            // The cast gives null for a cell of another class, so QVERIFY has to come before the
            // label is read. Having no notices still means one row: the placeholder.
            auto* emptyRow = qobject_cast<EmptyListTableViewCell*>(screen->table()->cellForRow(IndexPath::forRow(0)));
            QVERIFY(emptyRow);
            QCOMPARE(emptyRow->titleLabel()->text(), empty);
            // The placeholder is one tall row that takes the screen's height less 64: on a 667
            // high screen that makes 603.
            QCOMPARE(screen->table()->rectForRow(IndexPath::forRow(0)).height(),
                     qreal(DeviceProfile::screenSize().height() - 64));
            TestHarness::grab(&host.window, "people-notices-" + kind + "-empty" + size);
        }
    }

    // Someone acts while the list is open; a pull-down brings the notice to the top.
    void aPullDownShowsWhatArrivedSinceTheListOpened_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"pmsgreceivesystem", "pmsgreceivecomment", "pmsgreceiveatme", "pmsgreceivepraisevideo",
                                 "pmsgreceiveinvitation"})
            QTest::newRow(kind) << QString(kind);
    }
    void aPullDownShowsWhatArrivedSinceTheListOpened()
    {
        QFETCH(QString, kind);
        PeopleHost host;
        NoticeListScreen* screen = openList(host, kind);
        QVERIFY(host.harness.waitForReplies("getpushedmsg"));
        host.harness.settle();
        // Taken before the new notice is sent; it is the yardstick for which old rows must remain,
        // and in what order, after the reload.
        const QString before = sendTimes(*screen);
        // Sent straight through the server's routes, from user 10002 to the signed-in 10001, so
        // the open list learns of it only by asking again. The id returned is matched with the
        // first row below, and an empty one means that nothing was sent.
        const QString fresh = NoticeCommands::sendNotice(host.harness.server(), "10001", kind,
                                                         NoticeCommands::senderFields(host.harness.server(), "10002"));
        QVERIFY(!fresh.isEmpty());

        // The drag starts 20 below the table's top edge, in window coordinates because the driver
        // works on the window, and goes 200 down. The clock is then moved on by the spring's
        // length so that the table can come back to rest.
        const QPoint top = screen->table()->mapTo(&host.window, QPoint(screen->table()->width() / 2, 20));
        host.driver.drag(top, top + QPoint(0, 200));
        host.harness.advance(ScrollView::springMs);
        QVERIFY(host.harness.waitForReplies("getpushedmsg", 2));
        host.harness.settle();
        QCOMPARE(screen->notices().first()->msg_id.text(), fresh);
        // With n notices before there are n - 1 commas, so the sum is n + 1, held to the page size
        // of 15. Three notices give 2 + 2 = 4 rows; 15 give 14 + 2 = 16, cut to 15. The list must
        // have held at least one notice, since an empty one also has no comma and would give 2.
        const int rows = qMin(15, int(before.count(',')) + 2);
        QCOMPARE(screen->table()->numberOfRows(0), rows);
        // Drops the new first entry and compares the rest with the first rows - 1 old ones. For 4
        // rows that is entries 0 to 2, all three old notices; for 15 rows it is entries 0 to 13,
        // so the oldest has fallen off the reloaded page.
        QCOMPARE(sendTimes(*screen).section(',', 1), before.section(',', 0, rows - 2));
    }

    // A finger pull that reaches the end of a list asks for one older page, however quickly
    // each answer comes while the finger still moves; the next pull that reaches it asks again.
    void onePullAsksOnce_data() { aPullDownShowsWhatArrivedSinceTheListOpened_data(); }
    // Goes through the same five kinds as the pull-down test, whose table it borrows, and counts
    // requests on the server rather than rows. Two rounds are needed: the first shows that one
    // pull does not ask twice, the second that the list is ready to ask again afterwards.
    void onePullAsksOnce()
    {
        QFETCH(QString, kind);
        PeopleHost host;
        NoticeListScreen* screen = openList(host, kind);
        QVERIFY(host.harness.waitForReplies("getpushedmsg"));
        host.harness.settle();
        DevServer& server = host.harness.server();
        // Opening the list has already marked it read, so later marks are counted from here.
        const int marks = server.count("setpushedmsgstatebytime");
        const QRect list(screen->table()->mapTo(&host.window, QPoint(0, 0)), screen->table()->size());
        const auto pull = [&]() {
            // One slow pull: the finger goes down 20 above the list's lower edge and climbs 400 in
            // ten steps of 40. Waiting for quiet after every step lets an answer land while the
            // finger is still down, the moment at which a second request could slip out. Release
            // and spring come last, so that the next pull starts from rest.
            host.driver.press(QPoint(list.center().x(), list.bottom() - 20));
            for (int step = 1; step <= 10; ++step) {
                host.driver.moveTo(QPoint(list.center().x(), list.bottom() - 20 - step * 40));
                QVERIFY(host.harness.waitUntilQuiet());
                host.harness.settle();
            }
            host.driver.release();
            host.harness.advance(ScrollView::springMs);
            QVERIFY(host.harness.waitUntilQuiet());
        };
        for (int asked = 1; asked <= 2; ++asked) {
            const int before = server.count("getpushedmsg");
            // A long list may need several pulls before its end comes into reach, so pulling goes
            // on until the request count moves. The limit of ten keeps a list that does not ask
            // from looping for ever; the comparison after it then fails. That comparison is exact,
            // so two requests from the deciding pull fail too.
            for (int tries = 0; tries < 10 && server.count("getpushedmsg") == before; ++tries)
                pull();
            QCOMPARE(server.count("getpushedmsg"), before + 1);
            // Every older page also marks the kind as read once: marks + 1 after the first round,
            // marks + 2 after the second.
            QCOMPARE(server.count("setpushedmsgstatebytime"), marks + asked);
        }
    }

    // The paging cursor is the send time of the last notice held. A failed page must leave both
    // the rows and that cursor alone, or the retry would skip or repeat notices; the test
    // therefore makes the same pull twice, first refused and then answered, and expects the same
    // time_millis both times.
    void pullUpAsksFromTheOldestAndAFailureKeepsIt()
    {
        PeopleHost host;
        auto* screen = host.open<CommentNoticesViewController>();
        QVERIFY(host.harness.waitForReplies("getpushedmsg"));
        QCOMPARE(screen->notices().size(), 15);
        const QString all15 = sendTimes(*screen);
        const QString fifteenth = screen->notices().last()->send_time.text();

        // A refused pull-up: the alert, and all 15 stay.
        host.harness.server().overrideCommand("getpushedmsg",
                                              [](const QVariantMap&) { return CommandReply::fail("服务器繁忙"); });
        // Far more than the height of 15 rows, so the table ends up at its bottom whatever the
        // rows measure.
        screen->table()->scrollBy(100000);
        QVERIFY(host.harness.waitForReplies("getpushedmsg", 2));
        host.harness.settle();
        QCOMPARE(host.lastInfo("getpushedmsg").value("time_millis").toString(), fifteenth);
        QCOMPARE(host.alertTexts(), QStringList{"服务器繁忙"});
        // The alert is dismissed before the next pull, so that it does not stay over the list.
        AlertCenter::shared().pressTitle("确定");
        QCOMPARE(sendTimes(*screen), all15);
        QCOMPARE(screen->table()->numberOfRows(0), 15);

        // Again without the fault: the 15th comes back at the head of the older page.
        host.harness.server().clearOverrides();
        screen->table()->scrollBy(100000);
        QVERIFY(host.harness.waitForReplies("getpushedmsg", 3));
        QCOMPARE(host.lastInfo("getpushedmsg").value("time_millis").toString(), fifteenth);
        // The 15 already held and three more. The comma added to the prefix below makes sure that
        // the 15th time ends there, and is not merely the start of a longer one, and that
        // something follows it.
        QCOMPARE(screen->notices().size(), 18);
        QVERIFY(sendTimes(*screen).startsWith(all15 + ","));
    }

    // Follows a notice through three screens' worth of state: the notice's comment_id and
    // comment_user_id must come out again as commented_id and commented_user in the docomment
    // request, which ties the reply to that comment and not just to the video.
    void aCommentNoticeOpensTheVideoToReplyToThatComment()
    {
        PeopleHost host;
        auto* screen = host.open<CommentNoticesViewController>();
        QVERIFY(host.harness.waitForReplies("getpushedmsg"));
        // A reply to the fan's comment on the coach's video, which plays.
        int row = 0;
        // Type "3" is the kind of notice worded as a reply to the user's comment. The loop has no
        // end check, so the server's first page must hold one.
        while (screen->notices().at(row)->msgModel->commented_type.text() != "3")
            ++row;
        const PushedNoticeContentModel& comment = *screen->notices().at(row)->msgModel;
        // Copied out before the tap: `comment` is only a reference into the list's own model, and
        // the values are needed after another screen has opened.
        const QString commentId = comment.comment_id.text();
        const QString commenter = comment.comment_user_id.text();
        QVERIFY(!commentId.isEmpty());
        QVERIFY(host.tapRow(screen->table(), row));
        auto* detail = qobject_cast<VideoDetailViewController*>(host.nav->topViewController());
        QVERIFY(detail);
        // Typing starts only when the video page's requests have all been answered and the clock
        // has moved on.
        QVERIFY(host.harness.waitFor([]() { return TestHarness::requestsUnderWay() == 0; }));
        host.harness.advance(600);

        QVERIFY(host.driver.type("commentEntry", "thanks"));
        // The bar comes up above the keyboard before the user can reach its send button.
        host.harness.advance(DetailKeyboardSlide::slideMs);
        QVERIFY(host.driver.tap("sendBtn"));
        QVERIFY(host.harness.waitForReplies("docomment"));
        const QVariantMap sent = host.lastInfo("docomment");
        QCOMPARE(sent.value("commented_id").toString(), commentId);
        QCOMPARE(sent.value("commented_type").toString(), QString("3"));
        QCOMPARE(sent.value("commented_user").toString(), commenter);
    }

    void swipeDeleteForgetsTheNoticeAndTheLastLeavesTheEmptyRow()
    {
        PeopleHost host;
        auto* screen = host.open<SystemNoticesViewController>();
        QVERIFY(host.harness.waitForReplies("getpushedmsg"));
        // Starts from the three system notices, with `left` the number that must remain after each
        // turn: 2, 1, 0. The first row is looked up anew every time because the delete before it
        // moved the others up.
        for (int left = 2; left >= 0; --left) {
            TableViewCell* row = screen->table()->cellForRow(IndexPath::forRow(0));
            // Read before the swipe; after the delete the first notice is another one or there is
            // none.
            const QString msgId = screen->notices().first()->msg_id.text();
            const QPoint middle = row->mapTo(&host.window, QPoint(row->width() - 40, row->height() / 2));
            // Starts 40 inside the right edge and moves 150 to the left, which uncovers the row's
            // delete button. The second on the clock lets the row come to rest before the button
            // is tapped.
            host.driver.drag(middle, middle - QPoint(150, 0));
            host.harness.advance(1000);
            QVERIFY(host.tapInRow(screen->table(), 0, "deleteButton"));
            // The total of delete requests so far: 3 - 2 = 1 on the first turn, 3 on the last.
            QVERIFY(host.harness.waitForReplies("setpushedmsgstate", 3 - left));
            // The request names exactly one message, with state "-1"; a list of two or another id
            // would delete more than the row swiped.
            QCOMPARE(host.lastInfo("setpushedmsgstate").value("push_msg").toList(),
                     (QVariantList{QVariantMap{{"msg_id", msgId}, {"msg_state", "-1"}}}));
            QCOMPARE(screen->notices().size(), left);
        }
        auto* emptyRow = qobject_cast<EmptyListTableViewCell*>(screen->table()->cellForRow(IndexPath::forRow(0)));
        QVERIFY(emptyRow);
        QCOMPARE(emptyRow->titleLabel()->text(), QString("暂无系统消息"));

        // The server forgot them: a pull-down finds none.
        screen->loadCommentNetData();
        QVERIFY(host.harness.waitForReplies("getpushedmsg", 2));
        QCOMPARE(screen->notices().size(), 0);
    }

    // A finger on the text of the first row, not on its avatar or cover: the row opens what it
    // is about (a system notice opens nothing).
    void aTapOnTheTextOpensTheRow_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("opens");
        QTest::newRow("comments") << "pmsgreceivecomment"
                                  << "video";
        QTest::newRow("mentions") << "pmsgreceiveatme"
                                  << "video";
        QTest::newRow("likes") << "pmsgreceivepraisevideo"
                               << "video";
        QTest::newRow("invitations") << "pmsgreceiveinvitation"
                                     << "topic";
        QTest::newRow("system") << "pmsgreceivesystem"
                                << "nothing";
    }
    // Guards against the label swallowing the touch: a tap that lands on the text must reach the
    // row beneath it. What opened is read from the top of the navigation stack, and its id is
    // compared with the notice so that a page for another video or topic does not pass.
    void aTapOnTheTextOpensTheRow()
    {
        QFETCH(QString, kind);
        QFETCH(QString, opens);
        PeopleHost host;
        NoticeListScreen* screen = openList(host, kind);
        QVERIFY(host.harness.waitForReplies("getpushedmsg"));
        QVERIFY(!screen->notices().isEmpty());
        auto* row = qobject_cast<NoticeCell*>(screen->table()->cellForRow(IndexPath::forRow(0)));
        QVERIFY(row);
        QLabel* text = row->textLabel();
        QVERIFY(!text->text().isEmpty());
        // On the first characters, and in the middle of the line.
        for (const QPoint on : {QPoint(6, 8), text->rect().center()}) {
            QVERIFY(host.driver.tap(text, on));
            host.finishTransitions();
            ViewController* top = host.nav->topViewController();
            const PushedNoticeContentModel& p = *screen->notices().first()->msgModel;
            if (opens == "video") {
                auto* detail = qobject_cast<VideoDetailViewController*>(top);
                QVERIFY(detail);
                // Comment notices carry the video's id in root_id, whereas mentions and likes
                // carry it in video_id.
                const QString expected = kind == "pmsgreceivecomment" ? p.root_id.text() : p.video_id.text();
                QCOMPARE(detail->model()->video_id.text(), expected);
            } else if (opens == "topic") {
                auto* topic = qobject_cast<TopicDetailViewController*>(top);
                QVERIFY(topic);
                QCOMPARE(topic->topicId(), p.activity_id.text());
            } else {
                // For system notices the list itself must still be on top.
                QCOMPARE(top, static_cast<ViewController*>(screen));
            }
            // Back to the list without animation, so that the second point is tapped on the row
            // and not on the page the first tap opened.
            host.nav->popToViewController(screen, false);
            host.finishTransitions();
        }
    }

    // The app's own notices carry its logo where a sender's avatar would be, and say its
    // Chinese name; an emoji in a comment notice is drawn in colour, as in the comment list.
    void systemRowsShowTheLogoAndCommentEmojiAreInColour()
    {
        PeopleHost host;
        auto* system = host.open<SystemNoticesViewController>();
        QVERIFY(host.harness.waitForReplies("getpushedmsg"));
        host.harness.settle();
        auto* row = qobject_cast<SystemNoticeCell*>(system->table()->cellForRow(IndexPath::forRow(0)));
        QVERIFY(row);
        // Every fault of the two rows is reported at once.
        QStringList wrong;
        if (!row->textLabel()->text().contains(QStringLiteral("卢米可")))
            wrong << "the notice reads " + row->textLabel()->text();
        QImage shot(TestHarness::grab(&host.window, QStringLiteral("people-notices-system-logo")));
        // The picture is of the window, so the icon's rectangle has to be moved into window
        // coordinates before its points are counted.
        const QRect logo(row->iconImage()->mapTo(&host.window, QPoint(0, 0)), row->iconImage()->size());
        if (colouredPoints(shot, logo, QColor(0x00, 0xa0, 0xe9)) <= 400)
            wrong << "the logo is not drawn";
        host.nav->popViewController(false);
        host.harness.settle();

        // The usual sender fields, with the text and type replaced. The notice is sent before the
        // comment list opens, so that its first load already has it in row 0.
        QVariantMap about = NoticeCommands::senderFields(host.harness.server(), "10002");
        about.insert("comment_text", QStringLiteral("冲啊🔥🏃"));
        about.insert("commented_type", "2");
        const QString sent = NoticeCommands::sendNotice(host.harness.server(), "10001", "pmsgreceivecomment", about);
        QVERIFY(!sent.isEmpty());
        auto* comments = host.open<CommentNoticesViewController>();
        // The second in total, as the system list made the first getpushedmsg.
        QVERIFY(host.harness.waitForReplies("getpushedmsg", 2));
        host.harness.settle();
        auto* comment = qobject_cast<CommentNoticeCell*>(comments->table()->cellForRow(IndexPath::forRow(0)));
        QVERIFY(comment);
        QVERIFY(comment->textLabel()->text().contains(QStringLiteral("🔥")));
        shot = QImage(TestHarness::grab(&host.window, QStringLiteral("people-notices-comment-emoji")));
        const QRect text(comment->textLabel()->mapTo(&host.window, QPoint(0, 0)), comment->textLabel()->size());
        int coloured = 0;
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // The spread between the strongest and weakest channel measures colour: a grey
                // (120, 120, 120) gives 0, an orange (255, 140, 0) gives 255. The subtraction
                // binds before the comparison, so each point adds 0 or 1.
                coloured += std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 90;
            }
        // More than 30 strongly coloured points are wanted; emoji drawn in the grey of the text
        // would leave next to none.
        if (coloured <= 30)
            wrong << QString("the emoji show %1 coloured points").arg(coloured);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));
    }

    // Fills one cell twice by hand, so the second fill also shows what a reused cell must undo:
    // type "11" shows the badge and type "10" has to hide it again, and commented_type switches
    // the wording from a reply to a comment on the video.
    void rowsShowTheirNoticeAsText()
    {
        TestHarness h;
        PushedNoticeModel notice;
        notice.msgModel->setValuesForKeysWithDictionary({{"comment_user_name", "<img src=x>"},
                                                         {"comment_user_type", "11"},
                                                         {"comment_text", "<b>好</b>"},
                                                         {"commented_type", "3"},
                                                         {"comment_time", "2"}});
        CommentNoticeCell cell;
        cell.fill(notice);
        // What the labels draw, whatever form they hold it in: the markup shows as typed.
        QCOMPARE(drawnText(cell.nameLabel()), QString("<img src=x>"));
        QVERIFY2(drawnText(cell.textLabel()).contains("回复了你的评论: <b>好</b>"),
                 qPrintable(drawnText(cell.textLabel())));
        QVERIFY(!cell.davImgView()->isHidden());
        // The notice has no send_time, and the label stays blank although the comment carries a
        // comment_time.
        QCOMPARE(cell.timeLabel()->text(), QString());
        notice.msgModel->commented_type = QStringLiteral("2");
        notice.msgModel->comment_user_type = QStringLiteral("10");
        cell.fill(notice);
        QVERIFY(drawnText(cell.textLabel()).contains("评论了你的视频: <b>好</b>"));
        QVERIFY(cell.davImgView()->isHidden());
        // A system notice of 30 December 2024, 12:00 in UTC+8, read long after, shows in the
        // phone's zone.
        const QDateTime sent(QDate(2024, 12, 30), QTime(12, 0), QTimeZone(8 * 3600));
        QCOMPARE(SystemNoticeCell::sendTimeText("1735531200000"), sent.toLocalTime().toString("yyyy.MM.dd HH:mm"));
    }
};

// The moc include after this is needed because a class with Q_OBJECT is defined in a .cpp file:
// its meta-object code must be compiled in the same unit.
LUMEKO_TEST(NoticeListsTest)
#include "NoticeListsTest.moc"
