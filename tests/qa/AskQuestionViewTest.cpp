/*
 * Puts the ask box into a small host screen and works it by keyboard, clipboard and taps, then
 * reads the counter, the toasts and the command the test server received. AskStage builds the host
 * screen first, then the box inside it, and gives the box its star. Typing goes straight to the
 * editor, while submitting first puts the keyboard away, taps the send button and waits until the
 * loading spinner stops.
 */
#include "core/ui/BaseViewController.h"
#include "core/ui/IconAlertView.h"
#include "core/ui/LoadingOverlays.h"
#include "core/ui/MainNavigationController.h"
#include "core/ui/Toast.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/KeyboardService.h"
#include "qa/AskQuestionView.h"
#include "tests/qa/QaStage.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {
// The ask box in a small host screen, filled with the star 林教练, asked by 陈跑跑.
struct AskStage {
    QaStage stage;
    AskQuestionView* box = nullptr;

    explicit AskStage(QSize screen = {}) : stage(QStringLiteral("13800138000"), screen)
    {
        auto* host = new BaseViewController;
        stage.nav = new MainNavigationController(host);
        stage.window.setRootViewController(stage.nav);
        stage.finishTransitions();
        box = new AskQuestionView(host->view());
        // Placed as a star's page places it under a one-line note.
        box->setGeometry(15, 80, DeviceProfile::screenSize().width() - 30, 54 + AskQuestionView::heightBelowText());
        UserInfoModel star;
        star.setValuesForKeysWithDictionary({{"user_id", "10002"},
                                             {"user_note", "专注中长跑训练十年"},
                                             {"answer_total", "99999"},
                                             {"play_total", "123456"},
                                             {"question_price", "500"}});
        // 54 is the height of the text, the same figure as in the geometry above; the two have to
        // change together.
        box->fill(star, 54);
        box->show();
        box->questionEditor()->setFocus();
    }
    QString text() const { return box->questionEditor()->toPlainText(); }
    QString left() const { return box->wordLabel()->text(); }
    // Typed one character at a time, as a keyboard sends them.
    void type(const QString& text)
    {
        // Chinese characters have no key code, so each event carries only its text. An emoji would
        // be split into two halves here, which is why it is pasted instead.
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Press, box->questionEditor(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    void paste(const QString& text)
    {
        QApplication::clipboard()->setText(text);
        box->questionEditor()->paste();
    }
    QStringList toasts() const
    {
        QStringList texts;
        for (QLabel* toast : Toast::visibleToasts())
            texts.append(toast->text());
        return texts;
    }
    // On the small phone the keyboard covers the buttons under the text: Return puts it away.
    void closeKeyboard()
    {
        // Return adds no line break in this editor but gives up the focus; the time moved on is
        // that of the keyboard's slide.
        QTest::keyClick(box->questionEditor(), Qt::Key_Return);
        stage.harness.advance(KeyboardService::slideMs);
    }
    void submit()
    {
        closeKeyboard();
        stage.tap(box->writeQuestionBtn());
        // With an empty question nothing is sent, so there is no spinner to wait for.
        stage.harness.waitFor([] { return !LoadingOverlays::isSpinning(); });
    }
};
}

class AskQuestionViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A unit is one UTF-16 code unit, as QString counts them: the Chinese characters used here
    // take one each, the emoji two. With 99 units in the box another character still fits, but the
    // emoji would make 101.
    void theQuestionStopsAt100Units()
    {
        AskStage ask;
        // Counts are shortened only when large: 99999 stays in full, while 123456 / 10000 =
        // 12.3456 is shown as 12.3万.
        QCOMPARE(ask.box->questionNumberLabel()->text(), QString("回答: 99999    围观: 12.3万"));
        ask.type(QString(99, QChar(u'跑')));
        QCOMPARE(ask.left(), QString("1字"));
        ask.type("步");
        QCOMPARE(ask.left(), QString("0字"));
        ask.type("多");
        QCOMPARE(ask.text().size(), 100);
        QTest::keyClick(ask.box->questionEditor(), Qt::Key_Backspace);
        QCOMPARE(ask.text().size(), 99);
        QCOMPARE(ask.left(), QString("1字"));
        // An emoji that would cross the limit is left out whole, never split.
        ask.paste(QString::fromUtf8("😀"));
        QCOMPARE(ask.text(), QString(99, QChar(u'跑')));
        QTest::keyClick(ask.box->questionEditor(), Qt::Key_Return);
        QVERIFY(!ask.text().contains('\n'));
        QVERIFY(!ask.box->questionEditor()->hasFocus());

        ask.box->questionEditor()->clear();
        // A paste that is too long is cut, not refused: 150 characters go in and 100 stay.
        ask.paste(QString(150, QChar(u'问')));
        QCOMPARE(ask.text(), QString(100, QChar(u'问')));
        QCOMPARE(ask.left(), QString("0字"));
    }

    void anEmptyQuestionSendsNothing()
    {
        AskStage ask;
        ask.submit();
        QCOMPARE(ask.stage.harness.server().count("submitquestiontovip"), 0);
        QVERIFY(!LoadingOverlays::isSpinning());
        // The tip's icon is white strokes on the tip's dark card, not a white square.
        auto* tip = ask.box->findChild<IconAlertView*>();
        QVERIFY(tip);
        // The points below are pixels of the grabbed picture, so they hold at a device pixel ratio
        // of 1. The bounds 230 and 60 leave room for smoothed edges.
        const QImage icon = tip->showAlertImgView()->grab().toImage();
        const auto isWhite = [](QColor c) { return c.red() > 230 && c.green() > 230 && c.blue() > 230; };
        const auto isDark = [](QColor c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; };
        QVERIFY(isWhite(icon.pixelColor(20, 2)));  // the ring's top
        QVERIFY(isWhite(icon.pixelColor(20, 15)));  // the stroke of the "!"
        QVERIFY(isDark(icon.pixelColor(10, 20)));  // inside the ring, beside the stroke
        QVERIFY(isDark(icon.pixelColor(1, 1)));  // the corner, outside the ring
        TestHarness::grab(&ask.stage.window, "ask-box-empty-tip-375x667");
    }

    void aPrivateQuestionGoesToTheStar()
    {
        AskStage ask;
        ask.type("你好");
        ask.closeKeyboard();
        ask.stage.tap(ask.box->privateButton());
        ask.submit();
        QVERIFY(ask.stage.harness.waitFor([&] { return ask.toasts().contains("问题已发送成功"); }));
        const QVariantMap sent = ask.stage.lastInfo("submitquestiontovip");
        // 你好 is six bytes in UTF-8 and becomes eight characters of Base64. The price is the star's
        // own 500 from the fill.
        QCOMPARE(sent,
                 (QVariantMap{{"answer_user", "10002"},
                              {"question_content", "5L2g5aW9"},
                              {"question_private", "1"},
                              {"question_price", "500"}}));
        QVERIFY(ask.text().isEmpty());
        QVERIFY(ask.box->feedLabel()->isVisible());
        // Sending clears the text but keeps the private choice.
        QVERIFY(ask.box->questionPrivate());
    }

    void aRefusedQuestionStaysForAnotherTry()
    {
        AskStage ask;
        ask.stage.harness.server().overrideCommand("submitquestiontovip", [](const QVariantMap&) {
            return CommandReply::fail("该用户暂不接受提问");
        });
        ask.type("你好");
        ask.submit();
        // The toast says that sending failed and the alert gives the server's reason; the text
        // stays in the box so that it can be sent again.
        QVERIFY(ask.stage.harness.waitFor([&] { return ask.toasts().contains("问题已发送失败"); }));
        QCOMPARE(ask.text(), QString("你好"));
        QVERIFY(ask.stage.harness.waitFor([&] { return ask.stage.alertTexts().contains("该用户暂不接受提问"); }));
    }

    void grabs_data() { QaStage::addGrabScreens(); }
    void grabs()
    {
        // The size also goes into the picture's name, so different screens do not overwrite each
        // other.
        QFETCH(QSize, screen);
        AskStage ask(screen);
        ask.type("第一次跑半马，赛前一周应该怎么安排？");
        QVERIFY(!TestHarness::grab(&ask.stage.window, QString("ask-box-%1x%2").arg(screen.width()).arg(screen.height()))
                     .isEmpty());
    }
};

LUMEKO_TEST(AskQuestionViewTest)

#include "AskQuestionViewTest.moc"
