/*
 * Drives the feedback screen as a user would, with keys, input-method commits, pastes and taps,
 * and compares what the screen shows with what the server received. FeedbackScreen signs in, opens
 * the screen and offers the shared steps; each test makes its own. The text may hold 300 UTF-16
 * units, and typing and pasting reach that limit in different ways, so they are tested apart.
 * Submitting goes through tapSubmit() whenever the keyboard may be up, because it covers the
 * button.
 */
#include "core/session/Session.h"
#include "core/settings/FeedbackViewController.h"
#include "core/ui/Toast.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TextView.h"
#include "tests/settings/SettingsFixture.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {
const QString emoji = QStringLiteral("😀");  // two UTF-16 units

// An emoji keyboard commits whole characters, as an input method does.
void commit(QWidget* input, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(input, &event);
}

// Goes through the clipboard and the paste shortcut, which needs the focus, so the widget handles
// it as a real paste and not as a setText().
void paste(QWidget* input, const QString& text)
{
    QApplication::clipboard()->setText(text);
    input->setFocus();
    QTest::keySequence(input, QKeySequence::Paste);
}

// Strict decoding: any character outside Base64 gives the marker text, so a field sent as plain
// text fails the comparison visibly.
QString decoded(const QVariant& base64)
{
    const auto bytes =
        QByteArray::fromBase64Encoding(base64.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return bytes ? QString::fromUtf8(*bytes) : QStringLiteral("<not Base64>");
}

// The members are in a needed order: app is built first, and screen and text point at objects
// opened through it.
struct FeedbackScreen {
    SettingsFixture app;
    FeedbackViewController* screen;
    TextView* text;
    explicit FeedbackScreen(QSize screenSize = {}) : app(screenSize)
    {
        // Signing in comes before opening the screen; the submit test later expects the session's
        // token in the request.
        app.harness.signIn();
        screen = app.open<FeedbackViewController>();
        text = screen->problemText();
    }
    QString counter() const { return screen->wordLabel()->text(); }
    // Keys for plain letters; Chinese and emoji come from an input method.
    void type(const QString& typed) { QVERIFY(app.driver.type("problemText", typed)); }
    void input(const QString& committed)
    {
        text->setFocus();
        commit(text, committed);
    }
    // The background just under the contact field, above the keyboard.
    QPoint background() const
    {
        QLineEdit* mail = screen->mailTF();
        return mail->mapTo(&app.window, QPoint(mail->width() / 2, mail->height() + 10));
    }
    // The submit button lies under the keyboard: a tap on the background puts the keyboard
    // away first, as the user would.
    bool tapSubmit()
    {
        if (KeyboardService::shared().isVisible()) {
            app.driver.tapAt(background());
            // Moves the harness time on by the length of the slide, so the keyboard is out of the
            // way before the button is tapped.
            app.harness.advance(KeyboardService::slideMs);
        }
        return app.driver.tap("submitButton");
    }
};
}

class FeedbackScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typingStopsAtTheLimitWithoutSplittingAnEmoji()
    {
        FeedbackScreen f;
        QCOMPARE(f.counter(), QStringLiteral("0"));
        f.type(QString(299, 'a'));
        QCOMPARE(f.counter(), QStringLiteral("299"));
        // 299 units leave room to type, but the emoji would end at 301: it goes whole.
        commit(f.text, emoji);
        QCOMPARE(f.text->text(), QString(299, 'a'));
        QCOMPARE(f.counter(), QStringLiteral("299"));
        f.type("b");
        QCOMPARE(f.counter(), QStringLiteral("300"));
        // At 300 neither a single letter nor an emoji gets in, and the existing text stays as it
        // was.
        f.type("c");
        commit(f.text, emoji);
        QCOMPARE(f.text->text(), QString(299, 'a') + "b");

        // Deleting always works; then an emoji that ends right at 300 stays whole.
        QTest::keyClick(f.text, Qt::Key_Backspace);
        // Two deletions bring 300 down to 298, which leaves exactly the two units an emoji takes.
        QTest::keyClick(f.text, Qt::Key_Backspace);
        QCOMPARE(f.counter(), QStringLiteral("298"));
        commit(f.text, emoji);
        QCOMPARE(f.text->text(), QString(298, 'a') + emoji);
        QCOMPARE(f.counter(), QStringLiteral("300"));
        TestHarness::grab(&f.app.window, "feedback-full");
    }

    // Each row holds the text already there, the pasted text and what must be left, which is at
    // most 300 units.
    void pastingIsCutToTheLimit_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::newRow("500 into nothing") << QString() << QString(500, 'x') << QString(300, 'x');
        // The cut at 300 would fall between the two halves of the emoji, so the emoji goes whole
        // and 299 units stay. The "yz" behind it does not move up to fill the gap.
        QTest::newRow("emoji at the cut") << QString() << QString(299, 'x') + emoji + "yz" << QString(299, 'x');
        // Only the remaining room is filled: 2 units are there, so 298 of the 400 pasted
        // characters fit.
        QTest::newRow("chinese into a short text")
            << QString("ab") << QString(400, QChar(0x4E2D)) << "ab" + QString(298, QChar(0x4E2D));
        QTest::newRow("refused when full") << QString(300, 'a') << QString("more") << QString(300, 'a');
    }
    void pastingIsCutToTheLimit()
    {
        QFETCH(QString, before);
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        FeedbackScreen f;
        f.text->setText(before);
        paste(f.text, pasted);
        QCOMPARE(f.text->text(), kept);
        // size() counts UTF-16 units, the same measure the counter uses; an emoji adds 2 to both.
        QCOMPARE(f.counter(), QString::number(kept.size()));
    }

    void submitSendsTheTextsInBase64()
    {
        FeedbackScreen f;
        // The text that the next steps put together piece by piece. Its leading and trailing
        // spaces would reveal any trimming before sending.
        const QString feedback = QStringLiteral("  视频卡顿😀\n第二行 ");
        f.type("  ");
        f.input(QStringLiteral("视频卡顿"));
        f.input(emoji);
        QTest::keyClick(f.text, Qt::Key_Return);
        f.input(QStringLiteral("第二行"));
        f.type(" ");
        QCOMPARE(f.text->text(), feedback);
        QVERIFY(f.app.driver.type("mailTF", QStringLiteral("runner@example.com")));
        TestHarness::grab(&f.app.window, "feedback");

        QVERIFY(f.tapSubmit());
        QVERIFY(f.app.harness.waitForReplies("feedback"));
        // A copy, so the checks below don't depend on the server keeping its record.
        const ReceivedRequest sent = *f.app.harness.server().last("feedback");
        const QVariantMap base = sent.envelope.value("base").toMap();
        const QVariantMap info = sent.envelope.value("info").toMap();
        QCOMPARE(base.value("command").toString(), QStringLiteral("feedback"));
        QCOMPARE(base.value("lumeko_token").toString(), Session::shared().sessionModel().lumeko_token.text());
        // Exactly as typed: spaces, the line break and the emoji kept.
        QCOMPARE(info.value("question_text").toString(), QString::fromLatin1(feedback.toUtf8().toBase64()));
        QCOMPARE(decoded(info.value("question_text")), feedback);
        QCOMPARE(decoded(info.value("contact_address")), QStringLiteral("runner@example.com"));

        QCOMPARE(Toast::visibleToasts().value(0)->text(), QStringLiteral("提交成功"));
        f.app.finishTransitions();
        // After success the screen closes by itself and the root screen is on top again.
        QCOMPARE(f.app.top(), f.app.nav->rootViewController());
        TestHarness::grab(&f.app.window, "feedback-sent");
        QCOMPARE(SettingsFixture::analytics("event"), QStringList{"设置-意见反馈-提交"});
    }

    void anEmptyContactSendsNoContactKey()
    {
        FeedbackScreen f;
        f.input(QStringLiteral("建议增加夜间模式"));
        QVERIFY(f.tapSubmit());
        QVERIFY(f.app.harness.waitForReplies("feedback"));
        const QVariantMap info = f.app.harness.server().last("feedback")->envelope.value("info").toMap();
        // With no contact given the key is left out altogether, not sent with an empty value.
        QCOMPARE(info.keys(), QStringList{"question_text"});
    }

    void blankFeedbackIsNotSent_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("nothing") << QString();
        // Text made only of white space counts as nothing written, although the field itself is
        // not empty.
        QTest::newRow("spaces and line breaks") << QStringLiteral("   \n \n  ");
    }
    void blankFeedbackIsNotSent()
    {
        QFETCH(QString, typed);
        FeedbackScreen f;
        f.text->setText(typed);
        // The text was set without typing, so this taps the button directly and not through
        // tapSubmit().
        QVERIFY(f.app.driver.tap("submitButton"));
        f.app.harness.settle();
        QCOMPARE(AlertCenter::shared().visible().value(0).message, QStringLiteral("亲,您还没有输入宝贵的意见或建议"));
        QCOMPARE(f.app.harness.server().count("feedback"), 0);
        // Every tap is reported, sent or not.
        QCOMPARE(SettingsFixture::analytics("event"), QStringList{"设置-意见反馈-提交"});
    }

    void aRefusalKeepsTheTexts()
    {
        FeedbackScreen f;
        f.app.harness.server().overrideCommand("feedback",
                                               [](const QVariantMap&) { return CommandReply::fail("反馈过于频繁"); });
        f.input(QStringLiteral("闪退"));
        QVERIFY(f.app.driver.type("mailTF", QStringLiteral("12345")));
        QVERIFY(f.tapSubmit());
        QVERIFY(f.app.harness.waitForReplies("feedback"));
        QCOMPARE(AlertCenter::shared().visible().value(0).message, QStringLiteral("反馈过于频繁"));
        // The screen stays open with both texts in place, so the user can try again without
        // writing them anew.
        QCOMPARE(f.app.top(), f.screen);
        QCOMPARE(f.text->text(), QStringLiteral("闪退"));
        QCOMPARE(f.screen->mailTF()->text(), QStringLiteral("12345"));
        QVERIFY(Toast::visibleToasts().isEmpty());

        // Each tap sends again; a transport failure leaves the screen as it is.
        f.app.harness.server().failCommand("feedback", 502);
        // Removes the first refusal's alert before the second attempt.
        AlertCenter::shared().dismissAll();
        QVERIFY(f.app.driver.tap("submitButton"));
        // The refused request was answered too, so the failed one makes the count 2.
        QVERIFY(f.app.harness.waitForReplies("feedback", 2));
        QCOMPARE(f.app.top(), f.screen);
        QVERIFY(Toast::visibleToasts().isEmpty());
    }

    void placeholderContactFieldAndKeyboard()
    {
        FeedbackScreen f;
        QCOMPARE(f.app.nav->navigationBar()->titleText(), QStringLiteral("意见反馈"));
        QLabel* placeholder = f.screen->feedLabel();
        QCOMPARE(placeholder->text(), QStringLiteral("您碰到的问题或对我们的建议..."));
        QVERIFY(placeholder->isVisible());
        QCOMPARE(f.app.driver.text("wordLimitLabel"), QStringLiteral("/300"));
        f.type("x");
        QVERIFY(!placeholder->isVisible());
        QTest::keyClick(f.text, Qt::Key_Backspace);

        // The contact field starts over each time; its return key closes the keyboard.
        QLineEdit* mail = f.screen->mailTF();
        // Emptying the field is not enough to bring the placeholder back; it returns when editing
        // ends, here when the contact field takes the focus.
        QVERIFY(!placeholder->isVisible());
        QVERIFY(f.app.driver.type("mailTF", QStringLiteral("old@example.com")));
        QVERIFY(placeholder->isVisible());  // the feedback text ended editing empty
        QVERIFY(f.app.driver.tap("problemText"));
        // Coming back to the contact field drops the old address: the result is only the new text,
        // not both joined together.
        QVERIFY(f.app.driver.type("mailTF", QStringLiteral("qq 10086")));
        QCOMPARE(mail->text(), QStringLiteral("qq 10086"));
        QTest::keyClick(mail, Qt::Key_Return);
        QVERIFY(!mail->hasFocus());

        // A tap on the background closes any keyboard.
        f.type("y");
        QVERIFY(f.text->hasFocus());
        f.app.driver.tapAt(f.background());
        QVERIFY(!f.text->hasFocus());
        // This time editing ended with a "y" in the field, so the placeholder stays hidden.
        QVERIFY(!placeholder->isVisible());
        QCOMPARE(f.text->text(), QStringLiteral("y"));
    }

    void textHeightFollowsTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("textHeight");
        // The 480-high screen gets a text field of 110; the two taller ones both get 200, so the
        // height does not grow in proportion.
        QTest::newRow("320x480") << QSize(320, 480) << 110;
        QTest::newRow("375x667") << QSize(375, 667) << 200;
        QTest::newRow("414x736") << QSize(414, 736) << 200;
    }
    void textHeightFollowsTheScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(int, textHeight);
        FeedbackScreen f(screen);
        QCOMPARE(f.text->geometry(), QRect(0, 64, screen.width(), textHeight));
        // The other positions follow from the text height. The text ends at 64 + textHeight and
        // the strip starts 10 below it: at 375x667 that is 264 and 274. The counter is then at x
        // 298, y 181, and the submit button takes the bottom 49 pixels from y 618.
        QCOMPARE(f.app.driver.find("contactStrip")->geometry(), QRect(0, textHeight + 74, screen.width(), 48));
        QCOMPARE(f.screen->wordLabel()->geometry(), QRect(screen.width() - 77, textHeight - 19, 40, 15));
        QCOMPARE(f.app.driver.find("submitButton")->geometry(), QRect(0, screen.height() - 49, screen.width(), 49));
        // Only the smallest size gets a picture, as it is the one with the shorter text field.
        if (screen.width() == 320)
            TestHarness::grab(&f.app.window, "feedback-320x480");
    }
};

LUMEKO_TEST(FeedbackScreenTest)
#include "FeedbackScreenTest.moc"
