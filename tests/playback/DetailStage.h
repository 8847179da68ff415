#pragma once

#include "core/model/VideoListModel.h"
#include "core/ui/MainNavigationController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/media/FakeMediaEngine.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Window.h"
#include "playback/VideoDetailViewController.h"
#include "tests/support/PlainScreen.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"
#include "tools/devserver/DevServer.h"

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

    explicit DetailStage(QSize screen = QSize(375, 667)) : sized((DeviceProfile::setScreenSize(screen), true))
    {
        FakeMediaEngine::install();
        // The hints belong to their own tests.
        UserDefaults::standard().setBool("daka", true);
        UserDefaults::standard().setBool("gift", true);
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
    VideoDetailTableViewCell* cell() const { return screen->infoCell(); }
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
