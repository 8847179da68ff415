#pragma once

#include "core/accounts/LoginViewController.h"
#include "core/session/Session.h"
#include "core/shell/MainTabBarController.h"
#include "core/shell/TabBarCustomBadge.h"
#include "core/ui/LoadingButton.h"
#include "core/ui/Toast.h"
#include "feeds/RankingTableViewCell.h"
#include "people/MineCentreTableViewCell.h"
#include "people/PersonPageVideoTableViewCell.h"
#include "people/SegmentControllerView.h"
#include "platform/media/FakeMediaEngine.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "qa/AskMeTableViewCell.h"
#include "qa/QuestionDetailTableViewCell.h"
#include "qa/QuestionDetailViewController.h"
#include "recording/PaintedButton.h"
#include "recording/RecordingBottomPanel.h"
#include "recording/RecordingViewController.h"
#include "tests/support/RowFinger.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/SmallCamera.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

// One phone with the app installed, used in turn by several people (a fan, a star, an onlooker)
// on the one dev server they share; every step is a tap, a drag or typing at what the screen shows.
class Phone {
public:
    Phone()
    {
        FakeMediaEngine::install();
        SmallCamera::install();
        ShellFixture::markGuideSeen();
        f.launch();
        f.harness.settle();
    }
    ~Phone()
    {
        SmallCamera::uninstall();
        FakeMediaEngine::uninstall();
    }

    // On the phone the test run names (the small one for the second run of the grab tests).
    ShellFixture f{DeviceProfile::screenSize()};
    ScreenDriver driver() const { return f.driver(); }

    // The screen the user looks at: the top of what is presented, else of the tab in view.
    ViewController* top() const
    {
        ViewController* shown = f.window()->presentedViewController();
        if (!shown)
            shown = f.tabs()->selectedViewController();
        while (shown && shown->presentedViewController())
            shown = shown->presentedViewController();
        if (auto* nav = qobject_cast<NavigationController*>(shown))
            return nav->topViewController();
        return shown;
    }
    template <class T> T* topAs() const { return qobject_cast<T*>(top()); }

    // One step of a road; a step that fails says which, as the road itself only says false.
    static bool step(bool done, const char* what)
    {
        if (!done)
            qWarning("step failed: %s", what);
        return done;
    }
    // Waits for the server to have had `count` of `command`, then lets the screen settle.
    bool waitAndSettle(const QString& command, int count = 1)
    {
        const bool answered = f.waitForReplies(command, count);
        settle();
        return step(answered, qPrintable(command));
    }

    void settle()
    {
        f.harness.waitUntilQuiet();
        f.window()->finishTransition();
        f.harness.advance(1000);
        f.harness.settle();
    }

    // Back taps until the tab bar shows again.
    void backToTabs()
    {
        for (int i = 0; i < 8 && !ScreenDriver::isShown(f.tabs()->tabBar()); ++i) {
            if (!driver().tap("backControl"))
                return;
            settle();
        }
    }

    bool tapTab(int index)
    {
        backToTabs();
        const bool tapped = driver().tap(f.tabs()->tabBar()->buttonAt(index));
        settle();
        return tapped;
    }

    // The first label or button in view whose text holds `text`.
    QWidget* shownText(const QString& text) const
    {
        for (QWidget* candidate : f.window()->findChildren<QWidget*>()) {
            if (!ScreenDriver::isShown(candidate))
                continue;
            auto* label = qobject_cast<QLabel*>(candidate);
            auto* button = qobject_cast<QAbstractButton*>(candidate);
            if ((label && label->text().contains(text)) || (button && button->text().contains(text)))
                return candidate;
        }
        return nullptr;
    }
    bool tapText(const QString& text)
    {
        QWidget* shown = shownText(text);
        const bool tapped = shown && dragIntoView(shown) && driver().tap(shown);
        settle();
        return tapped;
    }

    static QStringList toasts()
    {
        QStringList texts;
        for (QLabel* toast : Toast::visibleToasts())
            texts.append(toast->text());
        return texts;
    }

    // The login screen is up (the mine tab shows it to a signed-out user): types and taps in.
    bool signIn(const QString& mobile, const QString& password)
    {
        if (!f.loginPresented())
            tapTab(3);
        auto* login = qobject_cast<LoginViewController*>(f.presentedScreen());
        if (!login)
            return false;
        ScreenDriver d = driver();
        if (!retype("phoneField", mobile) || !retype("password", password) || !d.tap(login->loginButton()))
            return false;
        const bool in = f.harness.waitFor([&]() { return Session::isSignedIn() && !f.loginPresented(); });
        settle();
        return in;
    }

    // Whatever the field holds (the last number signed in, say) is selected and typed over.
    bool retype(const QString& field, const QString& text)
    {
        ScreenDriver d = driver();
        QWidget* input = d.find(field);
        if (!input || !d.tap(input))
            return false;
        QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(input, Qt::Key_Backspace);
        return d.type(field, text);
    }

    // Mine, settings, "退出当前账号" and "确定": the login screen comes up again.
    bool signOut()
    {
        if (!tapTab(3))
            return false;
        if (!tapMineRow(QStringLiteral("设置")) || !driver().tap("logoutButton"))
            return false;
        settle();
        if (!driver().tapAlertButton(QStringLiteral("确定")))
            return false;
        settle();
        return !Session::isSignedIn() && f.loginPresented();
    }

    // The row of "问我的" that shows `question`.
    AskMeTableViewCell* askMeRow(const QString& question) const
    {
        for (auto* cell : top()->view()->findChildren<AskMeTableViewCell*>())
            for (QLabel* text : cell->findChildren<QLabel*>())
                if (ScreenDriver::isShown(cell) && text->text().contains(question))
                    return cell;
        return nullptr;
    }

    bool tapSegment(int index)
    {
        auto* strip = top()->view()->findChild<SegmentControllerView*>();
        const bool tapped = strip && dragIntoView(strip) && driver().tap(strip, strip->itemRect(index).center());
        settle();
        return tapped;
    }

    // On the recorder an answer opens: 4 s held in the 15-s mode, "下一步" twice and "发布"
    // (the publish screen grabbed as `grabName` when one is given). True once the server has it.
    bool recordAndPublish(const QString& grabName = {})
    {
        auto* recorder = topAs<RecordingViewController>();
        if (!recorder)
            return false;
        QWidget* record = recorder->bottomPanel()->recordButton();
        const QPoint button = record->mapTo(f.window(), record->rect().center());
        driver().hold(button, 4000, [this](qint64 ms) {
            for (qint64 done = 0; done < ms; done += 50)
                f.harness.advance(50);
        });
        settle();
        if (!driver().tap(recorder->bottomPanel()->nextButton()))
            return false;
        settle();
        if (!driver().tap("nextButton"))
            return false;
        settle();
        if (!grabName.isEmpty())
            TestHarness::grab(f.window(), grabName);
        if (!driver().tap("publishButton") || !f.waitForReplies("uploadanswervideo"))
            return false;
        settle();
        return true;
    }

    // A tap on the answer's video in the question detail.
    bool playAnswer()
    {
        auto* detail = topAs<QuestionDetailViewController>();
        auto* row = detail
            ? qobject_cast<QuestionDetailTableViewCell*>(detail->detailTableView()->cellForRow(IndexPath::forRow(0)))
            : nullptr;
        const bool tapped = row && driver().tap(row->videoView());
        settle();
        return tapped;
    }

    bool plays(const QString& clip) const
    {
        FakeMediaEngine* engine = FakeMediaEngine::last();
        return engine && engine->url() == QUrl(clip) && engine->isPlaying();
    }

    MineCentreTableViewCell* mineRow(const QString& title) const
    {
        for (auto* cell : top()->view()->findChildren<MineCentreTableViewCell*>())
            if (cell->mineTitleLabel()->text() == title && ScreenDriver::isShown(cell))
                return cell;
        return nullptr;
    }
    // A row of the mine tab by its title, dragged into view first on a short screen.
    bool tapMineRow(const QString& title)
    {
        return finger().dragAndTap([this] { return scroller(); }, [this, title]() { return mineRow(title); });
    }
    // What a mine-tab row's count shows ("" when it shows none).
    QString mineRowCount(const QString& title) const
    {
        MineCentreTableViewCell* row = mineRow(title);
        return row && ScreenDriver::isShown(row->mineCountLabel()) ? row->mineCountLabel()->text() : QString();
    }
    // The number on "我的" in the tab bar ("" when it shows none).
    QString mineTabBadge() const
    {
        const QList<QLabel*> numbers = TabBarCustomBadge::numberViews(f.tabs()->tabBar());
        QLabel* number = numbers.value(3);
        return number && ScreenDriver::isShown(number) ? number->text() : QString();
    }

    // On a short screen the finger drags the page up until the middle of `widget`, where the
    // tap lands, lies in the window above the tab bar and under no bar of the page.
    bool dragIntoView(QWidget* widget)
    {
        return finger().dragUntilShown([this] { return scroller(); }, [widget] { return widget; }) != nullptr;
    }

    // The finger drags the page up until `find` gives a widget shown in the window (rows are made
    // only once they come into view), and taps it.
    bool dragAndTap(const std::function<QWidget*()>& find)
    {
        return finger().dragAndTap([this] { return scroller(); }, find);
    }

    // On a person page's videos segment: opens the first video's detail by its comment button,
    // the page dragged up until that row is made and shown.
    bool openFirstVideoByComments()
    {
        const bool tapped = dragAndTap([this]() -> QWidget* {
            auto* row = top()->view()->findChild<PersonPageVideoTableViewCell*>();
            return row ? row->toolButton(PersonPageVideoTableViewCell::Comment) : nullptr;
        });
        return step(tapped, "video row") && waitAndSettle("getusercommentinfo");
    }

    // The follow button of the discover ranking's row that names `name`.
    QAbstractButton* rankingFollow(const QString& name) const
    {
        for (auto* cell : top()->view()->findChildren<RankingTableViewCell*>())
            for (QLabel* text : cell->findChildren<QLabel*>())
                if (ScreenDriver::isShown(cell) && text->text().contains(name))
                    return cell->followButton();
        return nullptr;
    }

private:
    QWidget* scroller() const { return top()->view()->findChild<ScrollView*>(); }
    RowFinger finger()
    {
        return RowFinger(
            driver(), [this] { settle(); },
            [this] {
                const QWidget* bar = f.tabs()->tabBar();
                return bar->isVisible() ? bar->mapTo(f.window(), QPoint(0, 0)).y() : f.window()->height();
            });
    }
};
