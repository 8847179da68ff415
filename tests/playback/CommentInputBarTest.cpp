/*
 * Works the comment bar the way a user would: typing, sending, replying, mentioning friends and
 * switching to the emoji keys. Each test builds its own BarStage, which plays the surrounding
 * screen by answering the login gate and collecting the drafts. A draft leaves the bar through
 * sendRequested, and the test then reports the outcome with sendAnswered. What the bar clears or
 * keeps at that moment, be it text, reply mode, mentions or keyboard, is what many of the checks
 * are about.
 */
#include "platform/services/Analytics.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/TextView.h"
#include "playback/CommentInputBar.h"
#include "playback/EmojiKeyboardView.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {
// A phone-sized screen with the bar at its foot, recording what the bar hands over.
struct BarStage {
    BarStage()
    {
        screen.resize(DeviceProfile::screenSize());
        bar = new CommentInputBar(&screen);
        // Reads signedIn at each call, so a test can sign in or out halfway, and counts the calls
        // so that a test can prove the gate was asked.
        bar->setLoginGate([this]() {
            ++gateAsked;
            return signedIn;
        });
        QObject::connect(bar, &CommentInputBar::sendRequested, bar,
                         [this](const TypedComment& draft) { drafts.append(draft); });
        screen.show();
    }
    // Empty when no alert is up, because value(0) then gives a default entry; tests use that to
    // check that nothing was shown.
    QString alertMessage() const { return AlertCenter::shared().visible().value(0).message; }
    void dismissAlert() { AlertCenter::shared().pressTitle("确定"); }
    // True when Return did not end up in the text as a line break. It is also false if the box
    // already held one, so use it on single-line text.
    bool pressReturn()
    {
        QTest::keyClick(bar->commentEntry(), Qt::Key_Return);
        return !text().contains('\n');
    }
    QString text() const { return bar->commentEntry()->text(); }

    // Order matters: the harness is built before the widgets and destroyed after them, and the
    // driver takes the address of the screen declared just above it.
    TestHarness harness;
    QWidget screen;
    ScreenDriver driver{&screen};
    // Owned by screen, its parent widget, and therefore not deleted here.
    CommentInputBar* bar = nullptr;
    bool signedIn = true;
    int gateAsked = 0;
    QList<TypedComment> drafts;
};

CommentInfoModel commentBy(const QString& id, const QString& userId, const QString& name)
{
    CommentInfoModel comment;
    comment.comment_id = id;
    comment.comment_user_id = userId;
    comment.comment_user_name = name;
    return comment;
}

std::shared_ptr<UserInfoModel> person(const QString& id, const QString& name)
{
    auto friendRecord = std::make_shared<UserInfoModel>();
    friendRecord->user_id = id;
    friendRecord->user_name = name;
    return friendRecord;
}
}

class CommentInputBarTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theBarSitsAtTheFootWithItsDimViewHidden()
    {
        BarStage s;
        const QSize screen = DeviceProfile::screenSize();
        QCOMPARE(s.bar->geometry(), QRect(0, screen.height() - 49, screen.width(), 49));
        // The dim view covers exactly what the bar leaves free, so its height has to follow
        // whenever the bar moves or grows.
        QCOMPARE(s.bar->allHiddenView()->geometry(), QRect(0, 0, screen.width(), screen.height() - 49));
        QVERIFY(!s.bar->allHiddenView()->isVisible());
        QCOMPARE(s.bar->placeholder()->text(), QString("写评论"));
        TestHarness::grab(&s.screen, "comment-bar");
    }

    void theReturnKeyAndTheSendButtonHandOverTheTidiedText()
    {
        BarStage s;
        QVERIFY(s.driver.type("commentEntry", "  nice "));
        QVERIFY(s.pressReturn());
        QCOMPARE(s.drafts.size(), 1);
        QCOMPARE(s.drafts[0].text, QString("nice"));
        // The tidied text is also written back to the box, so the next typing continues from
        // "nice" without the outer spaces.
        QCOMPARE(s.text(), QString("nice"));
        QVERIFY(s.driver.type("commentEntry", "  more"));
        QVERIFY(s.driver.tap("sendBtn"));
        QCOMPARE(s.drafts.size(), 2);
        // The box held "nice" plus "  more"; the inner run of two spaces has become one.
        QCOMPARE(s.drafts[1].text, QString("nice more"));
        QVERIFY(!s.drafts[1].replyTo);

        // The screen reports the answer: an accepted send empties the box, a refused one keeps it.
        s.bar->sendAnswered(false);
        QCOMPARE(s.text(), QString("nice more"));
        s.bar->sendAnswered(true);
        QCOMPARE(s.text(), QString());
        QVERIFY(s.bar->placeholder()->isVisible());
    }

    void sendsRefusedOnThePhone_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("alert");
        QTest::newRow("empty") << "" << true << "评论内容不能为空！";
        QTest::newRow("only spaces") << "   " << true << "评论内容不能为空！";
        // Without a session the bar shows no alert of its own; the refusal is left to the gate.
        QTest::newRow("no session") << "hi" << false << "";
    }
    void sendsRefusedOnThePhone()
    {
        QFETCH(QString, typed);
        QFETCH(bool, signedIn);
        QFETCH(QString, alert);
        BarStage s;
        s.signedIn = signedIn;
        s.bar->commentEntry()->setText(typed);
        QVERIFY(s.driver.tap("sendBtn"));
        QCOMPARE(s.drafts.size(), 0);
        // The gate is asked exactly once in every row, even when the text alone would be enough to
        // refuse the send.
        QCOMPARE(s.gateAsked, 1);
        QCOMPARE(s.alertMessage(), alert);
    }

    void theBoxIsCutAt500Characters()
    {
        BarStage s;
        // Exactly 500 characters are allowed without an alert; the next one is dropped and raises
        // it.
        s.bar->commentEntry()->setText(QString(500, 'a'));
        QVERIFY(AlertCenter::shared().visible().isEmpty());
        QVERIFY(s.driver.type("commentEntry", "b"));
        QCOMPARE(s.text(), QString(500, 'a'));
        QCOMPARE(AlertCenter::shared().visible().value(0).title, QString("提示"));
        QCOMPARE(AlertCenter::shared().visible().value(0).buttons, QStringList{"确定"});
        QCOMPARE(s.alertMessage(), QString("输入字符不能超过500字"));
        s.dismissAlert();
        QVERIFY(s.driver.tap("sendBtn"));
        QCOMPARE(s.drafts.value(0).text.size(), 500);

        // A face is never cut in two: one that does not fit stays out whole.
        s.dismissAlert();
        // The face takes two UTF-16 units, so 499 + 2 = 501 is over the limit. Cutting at 500
        // would leave half a surrogate pair in the text.
        s.bar->commentEntry()->setText(QString(499, 'a'));
        s.bar->emojiView(nullptr, QStringLiteral("😀"));
        QCOMPARE(s.text(), QString(499, 'a'));
        QCOMPARE(s.alertMessage(), QString("输入字符不能超过500字"));
    }

    void theEmojiKeyboardTakesThePlaceOfTheSystemOne()
    {
        BarStage s;
        const int height = DeviceProfile::screenSize().height();
        QVERIFY(s.driver.tap("emojiButton"));
        EmojiKeyboardView* keyboard = s.bar->emojiKeyboard();
        QVERIFY(keyboard && keyboard->isVisible());
        QVERIFY(s.bar->emojiButton()->isChecked());
        // QRect::bottom() is the last row inside the rectangle, hence the + 1 to get the edge: the
        // bar stands directly on top of the emoji keyboard.
        QCOMPARE(s.bar->geometry().bottom() + 1, height - EmojiKeyboardView::keyboardHeight);
        QVERIFY(s.bar->allHiddenView()->isVisible());
        QCOMPARE(s.bar->allHiddenView()->height(), s.bar->y());
        TestHarness::grab(&s.screen, "comment-bar-emoji");

        QPushButton* face = nullptr;
        QPushButton* erase = nullptr;
        for (QPushButton* key : keyboard->keys()) {
            // slot is a reference to one of the two pointers, so the assignment below fills face
            // or erase itself, and the first key of each kind is kept.
            QPushButton*& slot = EmojiKeyboardView::isDeleteKey(key) ? erase : face;
            if (!slot)
                slot = key;
        }
        QVERIFY(face && erase);
        keyboard->emojiButtonPressed(face);
        keyboard->emojiButtonPressed(face);
        QCOMPARE(s.text(), face->text() + face->text());
        keyboard->deleteButtonPressed(erase);
        // One press removes a whole face, although a face may be more than one character long.
        QCOMPARE(s.text(), face->text());
        keyboard->deleteButtonPressed(erase);
        // The box is already empty here; a further delete must leave it so.
        keyboard->deleteButtonPressed(erase);
        QVERIFY(s.bar->placeholder()->isVisible());

        // The smiley again brings the system keyboard back.
        QVERIFY(s.driver.tap("emojiButton"));
        s.harness.settle();
        // emojiKeyboard() is null whenever the emoji keys are not up, so ask for it again after a
        // switch instead of keeping the pointer.
        QVERIFY(!s.bar->emojiKeyboard());
        QVERIFY(!s.bar->emojiButton()->isChecked());
        QCOMPARE(s.bar->geometry().bottom() + 1, height);
    }

    // Typing starts with a tap in the box, reported once per editing; a send that the server
    // answered closes the emoji keyboard and puts the bar back at the foot.
    void aTapInTheBoxIsReportedAndAnAnsweredSendClosesTheEmojiKeyboard_data()
    {
        // Both rows expect the same end state: the closing depends on an answer arriving, not on
        // what it says.
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << true;
        QTest::newRow("refused") << false;
    }
    void aTapInTheBoxIsReportedAndAnAnsweredSendClosesTheEmojiKeyboard()
    {
        QFETCH(bool, accepted);
        BarStage s;
        const auto taps = []() {
            int count = 0;
            for (const QJsonObject& entry : Analytics::entries())
                count += entry.value("name").toString() == QStringLiteral("视频详情输入框点击");
            return count;
        };
        // Only the difference is checked, so entries logged earlier do not disturb the count.
        const int before = taps();
        QVERIFY(s.driver.tap("commentEntry"));
        QCOMPARE(taps(), before + 1);
        QVERIFY(s.driver.tap("emojiButton"));
        QVERIFY(s.bar->emojiKeyboard());
        const QList<QPushButton*> keys = s.bar->emojiKeyboard()->keys();
        const auto face = std::find_if(keys.begin(), keys.end(),
                                       [](QPushButton* key) { return !EmojiKeyboardView::isDeleteKey(key); });
        QVERIFY(face != keys.end());
        // The box needs some text before the send; an empty one would be refused and no draft
        // would be recorded.
        s.bar->emojiKeyboard()->emojiButtonPressed(*face);
        QVERIFY(s.driver.tap("sendBtn"));
        QCOMPARE(s.drafts.size(), 1);
        s.bar->sendAnswered(accepted);
        s.harness.settle();
        QVERIFY(!s.bar->emojiKeyboard());
        QVERIFY(!s.bar->emojiButton()->isChecked());
        QCOMPARE(s.bar->geometry().bottom() + 1, DeviceProfile::screenSize().height());
        QVERIFY(!s.bar->allHiddenView()->isVisible());
    }

    void replyModeEndsWithATapOnTheDimViewOrAnAnswer()
    {
        BarStage s;
        // Outside reply mode this call leaves the dim view hidden; compare the same call further
        // down, once a reply has been set up.
        s.bar->thePopUpKeyboard();
        QVERIFY(!s.bar->allHiddenView()->isVisible());
        s.bar->replyTo(commentBy("105", "10001", "陈跑跑"));
        // The mode is held as text: "person" while replying to a comment, empty otherwise.
        QCOMPARE(s.bar->isCommentOnVideo(), QString("person"));
        QCOMPARE(s.bar->placeholder()->text(), QString("回复@陈跑跑:"));
        QVERIFY(s.bar->allHiddenView()->isVisible());
        QVERIFY(s.driver.type("commentEntry", "thanks"));
        QVERIFY(s.driver.tap("sendBtn"));
        QCOMPARE(s.drafts.value(0).replyTo->comment_id.text(), QString("105"));
        // Even a refused answer ends reply mode, although a refusal leaves the typed text in the
        // box.
        s.bar->sendAnswered(false);
        QCOMPARE(s.bar->isCommentOnVideo(), QString());
        QCOMPARE(s.bar->placeholder()->text(), QString("写评论"));
        QVERIFY(!s.bar->allHiddenView()->isVisible());

        // Set by an opener, reply mode opens once the screen asks for the prompt.
        s.bar->setIsCommentOnVideo("person");
        // The mode and the comment must both be set before thePopUpKeyboard(), which builds the
        // prompt from the comment's user name.
        s.bar->commentModel() = commentBy("106", "10002", "林教练");
        s.bar->thePopUpKeyboard();
        QCOMPARE(s.bar->placeholder()->text(), QString("回复@林教练:"));
        // This point lies above the bar, on the dim view.
        s.driver.tapAt(QPoint(100, 200));
        s.harness.settle();
        QCOMPARE(s.bar->isCommentOnVideo(), QString());
        // Leaving by the dim view gives a prompt with a leading space, unlike the one after an
        // answer, and the comparison is exact.
        QCOMPARE(s.bar->placeholder()->text(), QString(" 写评论"));
        QVERIFY(!s.bar->allHiddenView()->isVisible());
    }

    // The box grows upwards with its lines, the bar's buttons staying at its foot, up to about
    // four lines; an emptied box is back at rest.
    void threeLinesGrowTheBox()
    {
        BarStage s;
        const QRect rest = s.bar->geometry();
        const int sendBottomGap = rest.height() - s.bar->findChild<QWidget*>("sendBtn")->geometry().bottom();
        QList<int> heights{s.bar->commentEntry()->height()};
        QString text;
        // Adds one character at a time until three different heights have been seen, so the test
        // need not know how many fit on a line. The cap of 300 ends the loop if the box never
        // grows, and the size check below then fails.
        while (heights.size() < 3 && text.size() < 300) {
            text += "跑";
            s.bar->commentEntry()->setText(text);
            if (s.bar->commentEntry()->height() != heights.last())
                heights.append(s.bar->commentEntry()->height());
        }
        QCOMPARE(heights.size(), 3);
        QCOMPARE(heights.first(), CommentInputBar::boxHeight);
        QVERIFY(heights[1] > heights[0] && heights[2] > heights[1]);
        const QRect grown = s.bar->geometry();
        QCOMPARE(grown.bottom(), rest.bottom());
        // Only the box grows; the space around it stays at barHeight - boxHeight, the same as at
        // rest.
        QCOMPARE(grown.height(), heights.last() + CommentInputBar::barHeight - CommentInputBar::boxHeight);
        QCOMPARE(s.bar->findChild<QWidget*>("textBoxPanel")->height(), heights.last());
        QCOMPARE(grown.height() - s.bar->findChild<QWidget*>("sendBtn")->geometry().bottom(), sendBottomGap);
        QCOMPARE(s.bar->allHiddenView()->height(), grown.top());
        TestHarness::grab(&s.screen, "comment-bar-three-lines");

        // It stops growing past 80 points.
        for (int i = 0; i < 200; ++i)
            s.bar->commentEntry()->setText(s.text() + "跑");
        // The limit is not a hard maximum: the box may end up above it, here by no more than two
        // lines, with heights[2] - heights[1] taken as the height of one line.
        QVERIFY(s.bar->commentEntry()->height() <= CommentInputBar::boxGrowthLimit + 2 * (heights[2] - heights[1]));
        QCOMPARE(s.bar->geometry().bottom(), rest.bottom());

        QVERIFY(s.driver.tap("sendBtn"));
        // Emptying the box through an accepted send must also undo the growth, with the foot of
        // the bar staying where it was.
        s.bar->sendAnswered(true);
        QCOMPARE(s.bar->geometry().bottom(), rest.bottom());
        QCOMPARE(s.bar->height(), rest.height());
        QCOMPARE(s.bar->commentEntry()->height(), CommentInputBar::boxHeight);
    }

    void pickedFriendsAreMentionedUntilASendIsAccepted()
    {
        BarStage s;
        QSignalSpy asked(s.bar, &CommentInputBar::mentionRequested);
        s.signedIn = false;
        QVERIFY(s.driver.tap("imageBtn"));
        // The friend picker is behind the login gate too: while signed out, the tap sends no
        // request.
        QCOMPARE(asked.size(), 0);
        s.signedIn = true;
        QVERIFY(s.driver.tap("imageBtn"));
        QCOMPARE(asked.size(), 1);

        QVERIFY(s.driver.type("commentEntry", "hi"));
        // An empty choice must add nothing, not even a stray "@" or space.
        s.bar->friendsChosen({});
        QCOMPARE(s.text(), QString("hi"));
        s.bar->friendsChosen({person("10002", "xy")});
        // The mention gets a space on either side; the send then trims the last one, giving "hi
        // @xy".
        QCOMPARE(s.text(), QString("hi @xy "));
        QVERIFY(s.driver.tap("sendBtn"));
        QCOMPARE(s.drafts.value(0).text, QString("hi @xy"));
        // The draft carries the ids of the mentioned friends, while the text shows their names.
        QCOMPARE(s.drafts.value(0).mentions, QStringList{"10002"});
        s.bar->sendAnswered(false);
        // A refusal keeps the list along with the text, so a second try still mentions the same
        // people; only acceptance clears it.
        QCOMPARE(s.bar->mentionedFriends(), QStringList{"10002"});
        s.bar->sendAnswered(true);
        QVERIFY(s.bar->mentionedFriends().isEmpty());
    }
};

LUMEKO_TEST(CommentInputBarTest)
#include "CommentInputBarTest.moc"
