#pragma once

#include "core/ui/MainNavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"

class ViewController;

// The mine tab in small, with the messaging client, push registration and the store-page opener
// fresh: screens are pushed over its root as the mine tab pushes settings.
class SettingsFixture {
public:
    // On the default screen, or on one of the given size.
    explicit SettingsFixture(QSize screen = {});
    ~SettingsFixture();

    TestHarness harness;

private:
    // Chosen after the harness has reset the configuration, before the window takes its size.
    struct ScreenChoice {
        explicit ScreenChoice(QSize screen);
    } screenChoice_;

public:
    Window window;
    MainNavigationController* nav;
    ScreenDriver driver{&window};

    // Pushes the screen and lets the push finish.
    template <class Screen> Screen* open()
    {
        auto* screen = new Screen;
        push(screen);
        return screen;
    }
    void push(ViewController* screen);
    // Lets a push or pop that a tap started finish.
    void finishTransitions();
    ViewController* top() const { return nav->topViewController(); }

    // Signs the sample user in with the connection plugged in, and waits until the messaging
    // service has them online.
    bool signInAndConnect();
    QString userId() const { return QStringLiteral("10001"); }
    // HOME pointed elsewhere for the length of a test.
    class HomeOverride {
    public:
        explicit HomeOverride(const QString& path);
        ~HomeOverride();

    private:
        QByteArray saved_;
    };

    // Writes a file of that many bytes, with its folders.
    static void writeFile(const QString& path, qint64 bytes);
    // The names of the analytics entries of one kind ("event", "page_begin" ...), in order.
    static QStringList analytics(const QString& kind);
};
