/*
 * Checks UpdatePromptView: which buttons it offers, how large its card is and where its taps go.
 * Each test first makes a ShellFixture, which sets the screen size, and then a Prompt, which
 * builds the view at that size and fills it. The content sets the card's height, the constraint
 * word decides between one button and two, and taps on the buttons are passed to the delegate.
 */
#include "core/shell/UpdatePromptView.h"
#include "platform/ui/DeviceProfile.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/TestRegistry.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

namespace {
class CountingDelegate : public QObject, public UpdatePromptViewDelegate {
    Q_OBJECT
public:
    int left = 0;
    int right = 0;
    void leftButtonDelegate() override { ++left; }
    void rightButtonDelegate() override { ++right; }
};

struct Prompt {
    QWidget host;
    // The host owns the view as its parent, so it is not deleted here and must not be used once
    // the Prompt is gone.
    UpdatePromptView* view;
    Prompt(const QString& content, const QString& constraint, UpdatePromptViewDelegate* delegate = nullptr)
    {
        // Sized first, because the view takes its frame from host.rect(). The size comes from
        // DeviceProfile, so the test's ShellFixture has to exist by now.
        host.resize(DeviceProfile::screenSize());
        view = new UpdatePromptView(host.rect(), &host);
        view->setDelegate(delegate);
        view->makeUpdatePrompt(content, constraint);
        host.show();
    }
};
}

class UpdatesViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onlyTheExactWordTrueForcesTheUpdate_data()
    {
        QTest::addColumn<QString>("constraint");
        QTest::addColumn<bool>("forced");
        QTest::newRow("true") << "true" << true;
        QTest::newRow("false") << "false" << false;
        QTest::newRow("TRUE") << "TRUE" << false;
        QTest::newRow("1") << "1" << false;
        QTest::newRow("empty") << "" << false;
    }
    void onlyTheExactWordTrueForcesTheUpdate()
    {
        QFETCH(QString, constraint);
        QFETCH(bool, forced);
        ShellFixture f;
        Prompt p("修复了一些问题。", constraint);
        // The card leaves 70 points on each side, which makes it 235 wide. In integers a button is
        // then 117 wide, and the single forced one starts at 235 / 4 = 58.
        const int boxWidth = 375 - 140;
        const int bottom = p.view->backView()->height() - 40;
        QCOMPARE(p.view->backView()->width(), boxWidth);
        if (forced) {
            QCOMPARE(p.view->leftButton()->geometry(), QRect(boxWidth / 4, bottom, boxWidth / 2, 40));
            // A forced update cannot be declined: the cancel button and the dividing line are
            // null, not just hidden.
            QVERIFY(!p.view->rightButton());
            QVERIFY(!p.view->centerLine());
        } else {
            QCOMPARE(p.view->leftButton()->geometry(), QRect(0, bottom, boxWidth / 2, 40));
            QCOMPARE(p.view->rightButton()->geometry(), QRect(boxWidth / 2, bottom, boxWidth / 2, 40));
            QCOMPARE(p.view->rightButton()->text(), QString("取消"));
            QVERIFY(p.view->centerLine());
        }
        QCOMPARE(p.view->leftButton()->text(), QString("去升级"));
    }

    void theCardFitsItsTextUpTo150PointsAndStaysCentred()
    {
        ShellFixture f;
        Prompt shortText("修复了一些问题。", "false");
        const QRect card = shortText.view->backView()->geometry();
        // 230 is the height with the text at its limit: 40 above it, 150 of text and 40 for the
        // buttons.
        QVERIFY(card.height() < 230);
        QCOMPARE(card.height(), 40 + shortText.view->textView()->height() + 40);
        // 667 / 2 is 333 in integers and QRect::center rounds down as well, so a point either way
        // is allowed.
        QVERIFY(qAbs(card.center().y() - 667 / 2) <= 1);
        QCOMPARE(card.x(), 70);

        Prompt longText(QString("提升了播放速度。\n").repeated(30), "false");
        QCOMPARE(longText.view->textView()->height(), 150);
        QCOMPARE(longText.view->backView()->height(), 230);
        QVERIFY(qAbs(longText.view->backView()->geometry().center().y() - 667 / 2) <= 1);
        // A range above zero means that the lines beyond 150 points can be scrolled to.
        QVERIFY(longText.view->textView()->verticalScrollBar()->maximum() > 0);
    }

    void aNarrowScreenGivesANarrowerMargin()
    {
        ShellFixture f(QSize(320, 480));
        Prompt p("修复了一些问题。", "false");
        // The margin is 50 a side here, leaving 220; the 70 of the wider screen would leave only
        // 180.
        QCOMPARE(p.view->backView()->geometry().x(), 50);
        QCOMPARE(p.view->backView()->width(), 320 - 100);
    }

    void tapsReachOnlyALiveDelegate()
    {
        ShellFixture f;
        auto* delegate = new CountingDelegate;
        Prompt p("修复了一些问题。", "false", delegate);
        // The prompt stands in a host of its own, so the taps need a driver on that widget and not
        // the fixture's.
        ScreenDriver screen(&p.host);
        QVERIFY(screen.tap(p.view->leftButton()));
        QVERIFY(screen.tap(p.view->rightButton()));
        QCOMPARE(delegate->left, 1);
        QCOMPARE(delegate->right, 1);
        // The prompt never removes itself.
        QVERIFY(p.view->isVisible());
        // Allocated on the heap so that it can die while the prompt is still up; the taps after
        // this must do nothing instead of calling through the old pointer.
        delete delegate;
        QVERIFY(screen.tap(p.view->leftButton()));
        QVERIFY(screen.tap(p.view->rightButton()));

        Prompt none("修复了一些问题。", "false");
        QVERIFY(ScreenDriver(&none.host).tap(none.view->leftButton()));
    }
};

LUMEKO_TEST(UpdatesViewTest)
#include "UpdatesViewTest.moc"
