#pragma once

#include "core/model/VideoListModel.h"
#include "core/ui/MainNavigationController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/media/FakeMediaEngine.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "playback/DetailKeyboardSlide.h"
#include "playback/VideoCommentLists.h"
#include "playback/VideoDetailViewController.h"
#include "tests/support/PlainScreen.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"
#include "tools/devserver/DevServer.h"

#include <algorithm>
#include <memory>

// The detail screen pushed over a plain list screen, as a feed opens it, with the fake media
// engine in place of the real one.
struct DetailStage {
    TestHarness harness;
    // The screen size is set before the window takes it.
    bool sized;
    Window window;
    MainNavigationController* nav = new MainNavigationController(new PlainScreen(QStringLiteral("首页")));
    ScreenDriver driver{&window};
    std::shared_ptr<VideoListModel> item = std::make_shared<VideoListModel>();
    VideoDetailViewController* screen = nullptr;

    // An empty size keeps the default screen (the small phone in the 320x480 pass).
    explicit DetailStage(QSize screen = {})
        : sized((screen.isValid() ? DeviceProfile::setScreenSize(screen) : void(), true))
    {
        FakeMediaEngine::install();
        // The hints belong to their own tests.
        UserDefaults::shared().setBool("daka", true);
        UserDefaults::shared().setBool("gift", true);
        window.setRootViewController(nav);
        window.show();
    }
    ~DetailStage()
    {
        harness.settle();
        FakeMediaEngine::uninstall();
    }

    // Opens the video and waits for its info to be shown.
    bool open(const QString& videoId, bool waitForInfo = true)
    {
        item->video_id = videoId;
        screen = new VideoDetailViewController(item);
        nav->pushViewController(screen, false);
        nav->finishTransition();
        harness.settle();
        return !waitForInfo || harness.waitFor([this]() { return screen->videoIsOk() && screen->infoCell(); });
    }
    // Opens the sample video and waits for its first page of comments.
    bool openWithComments()
    {
        return open(QStringLiteral("30001"))
            && harness.waitFor([this]() { return screen->comments()->dataArray().size() == 20; });
    }
    // Types into the comment box; the user then waits for the bar to come up above the
    // keyboard before reaching for its buttons.
    bool typeComment(const QString& text)
    {
        if (!driver.type(QStringLiteral("commentEntry"), text))
            return false;
        harness.advance(DetailKeyboardSlide::slideMs);
        return true;
    }
    VideoDetailTableViewCell* cell() const { return screen->infoCell(); }
    // Scrolls the detail table by finger until `view` lies whole in it (above the comment bar,
    // under the navigation bar), as a user does on the small phone where the info row's
    // buttons start below the fold.
    QWidget* reveal(QWidget* view)
    {
        const auto onScreen = [this](const QWidget* w) { return QRect(w->mapTo(&window, QPoint()), w->size()); };
        for (int stroke = 0; stroke < 10 && view; ++stroke) {
            const QRect table = onScreen(screen->tableView());
            const QRect seen = onScreen(view);
            if (table.contains(seen))
                break;
            // Up when it lies below, down when it lies above.
            const int below = seen.bottom() - table.bottom() + 10;
            const int by = below > 0 ? std::min(below, table.height() - 40)
                                     : -std::min(table.top() - seen.top() + 10, table.height() - 40);
            const QPoint start(12, by > 0 ? table.bottom() - 20 : table.top() + 20);
            driver.drag(start, start - QPoint(0, by), 10);
            harness.advance(1000);
            harness.settle();
        }
        return view;
    }
    DevServer& server() { return harness.server(); }
    bool waitForCount(const QString& command, int count)
    {
        return harness.waitFor([&]() { return server().count(command) >= count; });
    }
    bool loginPresented() const
    {
        auto* presented = qobject_cast<NavigationController*>(window.presentedViewController());
        return presented && presented->rootViewController()->inherits("LoginViewController");
    }
};
