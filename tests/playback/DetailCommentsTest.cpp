/*
 * Drives the comment section of the video detail screen through real taps, drags and typing, with
 * a test server answering its requests. The tests build a stage, open the screen with its
 * comments, act on it, and then compare what the user sees (rows, header, input box, alerts) with
 * what the server received. Replies arrive asynchronously, so a check that depends on one first
 * waits for a condition. The server's hooks for overriding, failing or holding an answer have to
 * be set before the action that sends the request.
 */
#include "platform/ui/AlertCenter.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "playback/CommentInputBar.h"
#include "playback/CommentTypePopupView.h"
#include "playback/EmojiKeyboardView.h"
#include "playback/VideoCommentLists.h"
#include "playback/VideoCommentTableViewCell.h"
#include "playback/VideoDetailTableSource.h"
#include "tests/playback/DetailStage.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

namespace {
// Keeps the list order, so comparing two results catches a comment that came back in the wrong
// place as well as one that is missing.
QStringList idsInOrder(const QList<CommentInfoModel>& comments)
{
    QStringList ids;
    for (const CommentInfoModel& comment : comments)
        ids.append(comment.comment_id.text());
    return ids;
}

// The "info" part of the latest request the server received for this command. The result of last()
// is dereferenced unchecked, so a request of that kind must already have arrived: callers first
// wait for the request itself or for something its reply changes.
QVariantMap infoOf(DetailStage& s, const QString& command)
{
    return s.server().last(command)->envelope.value("info").toMap();
}

// A thumb drags the table up from its left margin, half a table a stroke, until the load-more
// footer under the last comment takes the drag: it loads, or says that all are loaded.
bool dragToTheFooter(DetailStage& s)
{
    TableView* table = s.screen->tableView();
    // Twenty strokes are the limit, so a footer that never reacts ends in false and a failed check
    // instead of an endless loop.
    for (int stroke = 0; stroke < 20; ++stroke) {
        // Drag points are in window coordinates, hence the mapping. With a table 600 high whose
        // top is at 0, the bottom is 599, so a stroke runs from y 579 up to y 279.
        const QRect frame(table->mapTo(&s.window, QPoint()), table->size());
        const QPoint start(12, frame.bottom() - 20);
        s.driver.drag(start, start - QPoint(0, frame.height() / 2), 10);
        // Looked at straight after the stroke, before more time passes, so that a footer which has
        // just begun to load is still caught in that state.
        if (table->refreshFooter()->state() != RefreshState::Idle)
            return true;
        // The footer is still idle: the list gets a second to come to rest before the next stroke.
        s.harness.advance(1000);
        s.harness.settle();
    }
    return false;
}

// A leftward swipe across a comment row, as a finger would; true when the row offers "删除".
QPushButton* swipeComment(DetailStage& s, int row)
{
    TableView* table = s.screen->tableView();
    // Section 1 holds the comments. The row is brought to the middle first, because the swipe
    // below needs a cell that is laid out inside the window.
    table->scrollToRow(IndexPath::forRow(row, 1), TableView::ScrollPosition::Middle, false);
    s.harness.settle();
    TableViewCell* cell = table->cellForRow(IndexPath::forRow(row, 1));
    if (!cell)
        return nullptr;
    // Starts 40 from the right edge and goes 150 to the left: in a cell 375 wide, from x 335 to x
    // 185, so the whole stroke stays on the row.
    const QPoint middle = cell->mapTo(&s.window, QPoint(cell->width() - 40, cell->height() / 2));
    s.driver.drag(middle, middle - QPoint(150, 0));
    s.harness.advance(1000);
    // findChild also returns hidden children, so finding the button is not enough; it counts only
    // when visible. The second that passes first lets the row finish sliding open.
    auto* button = cell->findChild<QPushButton*>("deleteButton");
    return button && button->isVisible() ? button : nullptr;
}
}

// Qt Test runs the private slots as tests; a slot ending in _data supplies rows to the slot of the
// same name, which then runs once per row. The tests rely on the server's fixture: video 30001 has
// 25 comments, 20 to a page, and row 1 was written by user 10001, who is the signed-in viewer.
class DetailCommentsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // With 25 comments and 20 to a page, page 0 brings 20 rows and page 1 the other 5. The third
    // request comes back empty, so the page index returns to 1 and the footer reports that there
    // is no more.
    void pagesAppendUntilAnEmptyPageStepsBack()
    {
        DetailStage s;
        QVERIFY(s.openWithComments());
        const QVariantMap first = infoOf(s, "getusercommentinfo");
        // The whole map is compared, so an extra or missing field fails as well as a wrong value.
        // The numbers travel as strings.
        QCOMPARE(first,
                 (QVariantMap{{"root_id", "30001"},
                              {"root_type", "2"},
                              {"user_level", "0"},
                              {"page_size", "20"},
                              {"page_index", "0"}}));
        QCOMPARE(s.screen->tableView()->numberOfRows(1), 20);
        // The header shows the server's total, 25, while only 20 rows are loaded.
        QCOMPARE(s.screen->comments()->commentHeaderText(), QString("总评论 25"));
        TestHarness::grab(&s.window, "detail-comments");

        QVERIFY(dragToTheFooter(s));
        QVERIFY(s.harness.waitFor([&]() { return s.screen->comments()->dataArray().size() == 25; }));
        QCOMPARE(infoOf(s, "getusercommentinfo").value("page_index").toString(), QString("1"));
        QCOMPARE(s.screen->comments()->dataArray().last().comment_text.text(), QString("第25条评论"));
        // The footer has to be idle again before the next drag: dragToTheFooter returns true for
        // any other state, so a footer still busy with page 1 would pass for a new load.
        QVERIFY(
            s.harness.waitFor([&]() { return s.screen->tableView()->refreshFooter()->state() == RefreshState::Idle; }));
        QCOMPARE(s.screen->tableView()->numberOfRows(1), 25);

        QVERIFY(dragToTheFooter(s));
        QVERIFY(s.harness.waitFor([&]() { return s.server().count("getusercommentinfo") == 3; }));
        QVERIFY(s.harness.waitFor(
            [&]() { return s.screen->tableView()->refreshFooter()->state() == RefreshState::NoMoreData; }));
        // Stays at 1, the last page that held comments, although page 2 was asked for.
        QCOMPARE(s.screen->comments()->pageIndex(), 1);
        QCOMPARE(s.screen->comments()->dataArray().size(), 25);
    }

    void starCommentsHaveTheirOwnList()
    {
        DetailStage s;
        QVERIFY(s.openWithComments());
        s.screen->tableView()->setContentOffset(QPointF(0, 400));
        s.harness.settle();
        QVERIFY(s.driver.tap("commentBtn"));
        QVERIFY(s.screen->commentView() && s.screen->commentView()->isVisible());
        TestHarness::grab(&s.window, "detail-comment-type");
        QVERIFY(s.driver.tap("typeButton_大咖评论"));
        // The pop-up closes with the tap itself; the star comments arrive later, which is why the
        // next line waits.
        QVERIFY(!s.screen->commentView()->isVisible());
        QVERIFY(s.harness.waitFor([&]() { return s.screen->comments()->starComments().size() == 3; }));
        QCOMPARE(s.server().last("getvipcommentinfo")->envelope.value("info").toMap().value("page_index").toString(),
                 QString("0"));
        QCOMPARE(s.screen->tableView()->numberOfRows(1), 3);
        QCOMPARE(s.screen->comments()->commentHeaderText(), QString("大咖评论 3"));
        // The two lists are kept side by side: the table now counts the 3 star comments, while the
        // 20 ordinary ones stay loaded underneath.
        QCOMPARE(s.screen->comments()->dataArray().size(), 20);

        // The pop-up is kept with its last choice; its cancel closes it without a request.
        QVERIFY(s.driver.tap("commentBtn"));
        QCOMPARE(s.screen->commentView()->button(CommentTypePopupView::vipTag)->property("background").toString(),
                 QString("#dfdfdf"));
        QVERIFY(s.driver.tap("cancelTypeButton"));
        QVERIFY(!s.screen->commentView()->isVisible());
        QCOMPARE(s.server().count("getvipcommentinfo"), 1);
    }

    void aCommentIsTidiedSentAndShownFirst()
    {
        DetailStage s;
        s.harness.signIn();
        QVERIFY(s.openWithComments());
        // Nothing has been typed yet, so this tap must bring up the empty-comment alert.
        QVERIFY(s.driver.tap("sendBtn"));
        QVERIFY(s.harness.waitFor([]() { return !AlertCenter::shared().visible().isEmpty(); }));
        QCOMPARE(AlertCenter::shared().visible().first().message, QString("评论内容不能为空！"));
        AlertCenter::shared().pressTitle("确定");

        // The spaces at both ends and the doubled one in the middle are there to be tidied: "
        // nice  shot " must reach the server as "nice shot".
        QVERIFY(s.typeComment("  nice  shot "));
        QVERIFY(!s.screen->commentBar()->placeholder()->isVisible());
        QVERIFY(s.driver.tap("sendBtn"));
        QVERIFY(s.harness.waitFor([&]() { return s.server().count("docomment") == 1; }));
        const QVariantMap sent = infoOf(s, "docomment");
        // The text travels as base64 over UTF-8, so it is decoded in that order before it is
        // compared.
        QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(sent.value("comment_text").toByteArray())),
                 QString("nice shot"));
        // Type 2 with the video's id marks a comment on the video itself. An answer to another
        // comment carries type 3 and that comment's id, as the reply test checks.
        QCOMPARE(sent.value("commented_type").toString(), QString("2"));
        QCOMPARE(sent.value("commented_id").toString(), QString("30001"));
        QCOMPARE(sent.value("commented_user").toString(), QString("10002"));
        QCOMPARE(sent.value("root_user").toString(), QString("10002"));
        // value(0) gives an empty model when the list is empty, so the condition can be polled at
        // any moment, where an index would assert.
        QVERIFY(s.harness.waitFor([&]() {
            return s.screen->comments()->dataArray().value(0).comment_text.text() == QLatin1String("nice shot");
        }));
        // An accepted comment empties the box and raises the total from 25 to 26; a refused one
        // leaves the text, as the next test shows.
        QCOMPARE(s.screen->commentBar()->commentEntry()->text(), QString());
        QCOMPARE(s.screen->comments()->commentHeaderText(), QString("总评论 26"));
    }

    void aTappedRowIsAnsweredAndARefusalKeepsTheText()
    {
        DetailStage s;
        s.harness.signIn();
        QVERIFY(s.openWithComments());
        s.screen->tableView()->tapRow(IndexPath::forRow(1, 1));
        // This getter returns text, not a yes or no: "person" while a comment is being answered,
        // and an empty string once that has ended.
        QCOMPARE(s.screen->commentBar()->isCommentOnVideo(), QString("person"));
        QCOMPARE(s.screen->commentBar()->placeholder()->text(), QString("回复@陈跑跑:"));
        QVERIFY(s.screen->commentBar()->allHiddenView()->isVisible());
        TestHarness::grab(&s.window, "detail-reply");

        // Set before the tap on send, so that this very request is the one refused.
        s.server().overrideCommand("docomment", [](const QVariantMap&) { return CommandReply::fail("评论太快了"); });
        QVERIFY(s.typeComment("thanks"));
        QVERIFY(s.driver.tap("sendBtn"));
        QVERIFY(s.harness.waitFor([]() { return !AlertCenter::shared().visible().isEmpty(); }));
        QCOMPARE(AlertCenter::shared().visible().first().message, QString("评论太快了"));
        const QVariantMap sent = infoOf(s, "docomment");
        QCOMPARE(sent.value("commented_type").toString(), QString("3"));
        // The target is the tapped comment: its id goes out as commented_id and its author, 10001,
        // as commented_user.
        QCOMPARE(sent.value("commented_id").toString(), s.screen->comments()->dataArray()[1].comment_id.text());
        QCOMPARE(sent.value("commented_user").toString(), QString("10001"));
        // A refusal keeps the typed text but ends the reply: the box no longer points at a person
        // and the covering view is gone.
        QCOMPARE(s.screen->commentBar()->commentEntry()->text(), QString("thanks"));
        QCOMPARE(s.screen->commentBar()->isCommentOnVideo(), QString());
        QVERIFY(!s.screen->commentBar()->allHiddenView()->isVisible());
    }

    void theEmojiKeyboardTypesAndDeletesWholeFaces()
    {
        DetailStage s;
        // No sign-in here, since nothing is sent: typing and the emoji keyboard work without a
        // session.
        QVERIFY(s.openWithComments());
        QVERIFY(s.typeComment("ok"));
        QVERIFY(s.driver.tap("emojiButton"));
        // The emoji keyboard lies in the screen: the screen goes back down.
        s.harness.advance(DetailKeyboardSlide::slideMs);
        EmojiKeyboardView* keyboard = s.screen->commentBar()->emojiKeyboard();
        QVERIFY(keyboard && keyboard->isVisible());
        QVERIFY(s.screen->commentBar()->emojiButton()->isChecked());
        QPushButton* face = nullptr;
        QPushButton* erase = nullptr;
        // The keys mix faces and delete keys, so the first of each kind is picked by asking
        // isDeleteKey instead of relying on a position.
        for (QPushButton* key : keyboard->keys()) {
            if (!face && !EmojiKeyboardView::isDeleteKey(key))
                face = key;
            if (!erase && EmojiKeyboardView::isDeleteKey(key))
                erase = key;
        }
        QVERIFY(face && erase);
        // The keyboard's handlers are called directly, so it does not matter where on the keyboard
        // the two keys lie.
        keyboard->emojiButtonPressed(face);
        const QString typed = s.screen->commentBar()->commentEntry()->text();
        // A face adds text behind "ok". One press of delete must take all of that text away again
        // and leave exactly "ok".
        QVERIFY(typed.startsWith("ok") && typed.size() > 2);
        TestHarness::grab(&s.window, "detail-emoji");
        keyboard->deleteButtonPressed(erase);
        QCOMPARE(s.screen->commentBar()->commentEntry()->text(), QString("ok"));

        // A tap on the screen above the box puts the keyboard away. It is then gone, not merely
        // hidden: the getter returns null, and the button and the covering view are reset with it.
        s.driver.tapAt(QPoint(100, 120));
        s.harness.settle();
        QVERIFY(!s.screen->commentBar()->emojiKeyboard());
        QVERIFY(!s.screen->commentBar()->emojiButton()->isChecked());
        QVERIFY(!s.screen->commentBar()->allHiddenView()->isVisible());
    }

    void pickedFriendsAreMentionedAndNotified()
    {
        DetailStage s;
        s.harness.signIn();
        QVERIFY(s.openWithComments());
        QVERIFY(s.typeComment("nice"));
        // This only proves that the button leads to the friend picker. The picker is left without
        // a choice, and the friends are handed over below, which gives the test names it knows.
        QVERIFY(s.driver.tap("imageBtn"));
        s.nav->finishTransition();
        QCOMPARE(s.nav->topViewController()->title(), QString("选择好友"));
        s.nav->popViewController(false);
        s.harness.settle();

        auto friendNamed = [](const QString& id, const QString& name) {
            auto person = std::make_shared<UserInfoModel>();
            person->user_id = id;
            person->user_name = name;
            return person;
        };
        s.screen->commentBar()->friendsChosen({friendNamed("10002", "xy"), friendNamed("10003", "zz")});
        // Every name is written with a space on each side, so two in a row leave a double space:
        // "nice" + " @xy " + " @zz ". With "go" typed behind them and the spaces tidied, "nice @xy
        // @zz go" is sent.
        QCOMPARE(s.screen->commentBar()->commentEntry()->text(), QString("nice @xy  @zz "));
        QVERIFY(s.typeComment("go"));
        QVERIFY(s.driver.tap("sendBtn"));
        QVERIFY(s.harness.waitFor([&]() { return s.server().count("docomment") == 1; }));
        const QVariantMap sent = infoOf(s, "docomment");
        QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(sent.value("comment_text").toByteArray())),
                 QString("nice @xy @zz go"));
        QCOMPARE(sent.value("notify_user").toStringList(), (QStringList{"10002", "10003"}));
        // The mentioned friends must go together with the text; if they stayed, they would still
        // be attached to the next comment.
        QVERIFY(s.harness.waitFor([&]() { return s.screen->commentBar()->commentEntry()->text().isEmpty(); }));
        QVERIFY(s.screen->commentBar()->mentionedFriends().isEmpty());
    }

    // The row goes as the delete is pressed, before the server has answered.
    void anOwnCommentGoesAtOnce()
    {
        DetailStage s;
        s.harness.signIn();
        QVERIFY(s.openWithComments());
        // Row 1 is the viewer's.
        const QString id = s.screen->comments()->dataArray()[1].comment_id.text();
        // The request gets through but its answer is held back, so the drop to 19 rows below
        // cannot have been caused by the reply.
        s.server().holdNextAnswer("deletecomment");
        QPushButton* erase = swipeComment(s, 1);
        QVERIFY(erase);
        QVERIFY(s.driver.tap(erase));
        QVERIFY(s.harness.waitFor([&]() { return s.server().heldAnswers("deletecomment") == 1; }));
        QCOMPARE(s.screen->comments()->dataArray().size(), 19);
        QCOMPARE(s.screen->tableView()->numberOfRows(1), 19);
        QCOMPARE(infoOf(s, "deletecomment").value("comment_id").toString(), id);
        // The reply now arrives for a row that has already gone; the count must stay at 19 and not
        // fall by a second row.
        s.server().releaseHeld("deletecomment");
        QVERIFY(s.harness.waitUntilQuiet());
        QCOMPARE(s.screen->comments()->dataArray().size(), 19);
    }

    void aSwipeOffersDeleteOnOwnCommentsOnly()
    {
        DetailStage s;
        s.harness.signIn();
        QVERIFY(s.openWithComments());
        // Row 0 is the coach's, row 1 the viewer's.
        QVERIFY(!swipeComment(s, 0));
        QPushButton* erase = swipeComment(s, 1);
        QVERIFY(erase);
        QCOMPARE(erase->text(), QString("删除"));
        // Taken before the tap: once the row is gone, the same index names its neighbour.
        const QString id = s.screen->comments()->dataArray()[1].comment_id.text();
        QVERIFY(s.driver.tap(erase));
        QVERIFY(s.waitForCount("deletecomment", 1));
        QCOMPARE(infoOf(s, "deletecomment").value("comment_id").toString(), id);
        QCOMPARE(s.screen->tableView()->numberOfRows(1), 19);
    }

    // The box and the list show what the server keeps: a delete that did not go through puts
    // the row back where it was; a friend whose "@name" was erased is not told; a face that
    // does not fit stays out whole.
    void theCommentBoxKeepsWhatTheServerKeeps_data()
    {
        // The case name steers the test: the two ending in "delete" share the first branch,
        // "erased mention" has the second, and "emoji at 499" runs what is left. The first two
        // branches return, so a new case needs its own branch before the last part.
        QTest::addColumn<QString>("how");
        QTest::newRow("refused delete") << "refused delete";
        QTest::newRow("unanswered delete") << "unanswered delete";
        QTest::newRow("erased mention") << "erased mention";
        QTest::newRow("emoji at 499") << "emoji at 499";
    }
    void theCommentBoxKeepsWhatTheServerKeeps()
    {
        QFETCH(QString, how);
        DetailStage s;
        s.harness.signIn();
        QVERIFY(s.openWithComments());
        CommentInputBar* bar = s.screen->commentBar();
        if (how.endsWith("delete")) {
            // The two ways a delete can fail: the server answers with a refusal and a message, or
            // the request ends in an HTTP error without a usable answer.
            if (how.startsWith("refused"))
                s.server().overrideCommand("deletecomment",
                                           [](const QVariantMap&) { return CommandReply::fail("删除失败"); });
            else
                s.server().failCommand("deletecomment", 500);
            const QStringList before = idsInOrder(s.screen->comments()->dataArray());
            // Row 1 is the viewer's own.
            QPushButton* erase = swipeComment(s, 1);
            QVERIFY(erase);
            QVERIFY(s.driver.tap(erase));
            // The row goes at the tap, from 20 to 19, before the test waits for the failure that
            // brings it back.
            QCOMPARE(s.screen->tableView()->numberOfRows(1), 19);
            QVERIFY(s.waitForCount("deletecomment", 1));
            // The row returns only while the failed reply is being handled, so the comparison has
            // to wait until no request is left.
            QVERIFY(s.harness.waitUntilQuiet());
            s.harness.settle();
            // Comparing ids in order proves that the comment is back at row 1, which the row count
            // alone would not show.
            QCOMPARE(idsInOrder(s.screen->comments()->dataArray()), before);
            QCOMPARE(s.screen->tableView()->numberOfRows(1), 20);
            QVERIFY(s.screen->tableView()->cellForRow(IndexPath::forRow(1, 1)));
            if (how.startsWith("refused"))
                QCOMPARE(AlertCenter::shared().visible().value(0).message, QString("删除失败"));
            // The alert centre is one shared object and not part of the stage, so this branch
            // closes its alerts itself before it ends.
            AlertCenter::shared().dismissAll();
            return;
        }
        if (how == QLatin1String("erased mention")) {
            QVERIFY(s.typeComment("hi"));
            QVERIFY(s.driver.tap("imageBtn"));
            s.nav->finishTransition();
            // The picker's rows come from this reply; before it there would be no cells to tap.
            QVERIFY(s.harness.waitForReplies("searchfriend"));
            auto* picker = qobject_cast<TableView*>(s.nav->topViewController()->findChild<TableView*>());
            QVERIFY(picker);
            for (int row : {0, 1}) {
                TableViewCell* cell = picker->cellForRow(IndexPath::forRow(row));
                QVERIFY(cell);
                QVERIFY(s.driver.tap(cell));
            }
            QVERIFY(s.driver.tap("rightBtn"));
            s.nav->finishTransition();
            s.harness.settle();
            QCOMPARE(s.nav->topViewController(), s.screen);
            const QString box = bar->commentEntry()->text();
            // The friends' names come from the server and are not known here, so the mentions are
            // counted by their "@".
            QVERIFY2(box.count('@') == 2, qPrintable(box));
            const QStringList ids = bar->mentionedFriends();
            QCOMPARE(ids.size(), 2);
            // The second name goes again, key by key, as a thumb erases it.
            const qsizetype last = box.lastIndexOf('@');
            bar->commentEntry()->setFocus();
            // Backspace deletes in front of the cursor, so the cursor has to stand at the very end
            // first.
            QTextCursor end = bar->commentEntry()->textCursor();
            end.movePosition(QTextCursor::End);
            bar->commentEntry()->setTextCursor(end);
            for (qsizetype i = last; i < box.size(); ++i)
                QTest::keyClick(bar->commentEntry(), Qt::Key_Backspace);
            QVERIFY(s.typeComment(" go"));
            QVERIFY(s.driver.tap("sendBtn"));
            QVERIFY(s.waitForCount("docomment", 1));
            const QVariantMap sent = infoOf(s, "docomment");
            // Two friends were picked, but only the one whose name is still in the text is
            // notified: the text decides, not the picks.
            QCOMPARE(sent.value("notify_user").toStringList(), QStringList{ids.first()});
            const QString text = QString::fromUtf8(QByteArray::fromBase64(sent.value("comment_text").toByteArray()));
            QVERIFY2(text.startsWith("hi @") && text.endsWith(" go") && text.count('@') == 1, qPrintable(text));
            return;
        }
        // A face at 499 characters.
        QVERIFY(s.typeComment(QString(499, 'a')));
        QVERIFY(AlertCenter::shared().visible().isEmpty());
        QVERIFY(s.driver.tap("emojiButton"));
        s.harness.advance(DetailKeyboardSlide::slideMs);
        QVERIFY(bar->emojiKeyboard());
        QPushButton* face = bar->emojiKeyboard()->keys().first();
        // The case depends on this: a face of one character would still fit, while one of two
        // would make 501.
        QVERIFY(face->text().size() > 1);
        QVERIFY(s.driver.tap(face));
        // The box is unchanged, so no first part of the face was let in to fill the last free
        // place.
        QCOMPARE(bar->commentEntry()->text(), QString(499, 'a'));
        QCOMPARE(AlertCenter::shared().visible().size(), 1);
        QCOMPARE(AlertCenter::shared().visible().first().message, QString("输入字符不能超过500字"));
        QVERIFY(s.driver.tapAlertButton("确定"));
        QVERIFY(s.driver.tap("sendBtn"));
        QVERIFY(s.waitForCount("docomment", 1));
        // The bytes are compared without decoding, which works because the text is pure ASCII: 499
        // letters give 499 bytes.
        QCOMPARE(QByteArray::fromBase64(infoOf(s, "docomment").value("comment_text").toByteArray()),
                 QByteArray(499, 'a'));
    }

    void sendingNeedsASession()
    {
        DetailStage s;
        // The stage is left signed out on purpose: sending must bring up the login screen and let
        // no request reach the server.
        QVERIFY(s.openWithComments());
        QVERIFY(s.typeComment("go"));
        QVERIFY(s.driver.tap("sendBtn"));
        QVERIFY(s.loginPresented());
        QCOMPARE(s.server().count("docomment"), 0);
    }
};

LUMEKO_TEST(DetailCommentsTest)
#include "DetailCommentsTest.moc"
