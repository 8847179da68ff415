#pragma once

#include <QHash>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

// Which screen a tapped notice opens, and what is set on it.
struct NoticeRoute {
    // The screen's class, as the subsystem that builds it names it.
    QString screen;
    // The text flag "isPush" of the list screens ("YES"); empty for the question detail.
    QString isPush;
    // The boolean "isPush" of the question detail.
    bool isPushFlag = false;
    // 0 for the questions asked of the user, 1 for the user's own; none for other screens.
    std::optional<int> questionPushType;
    QString questionID;
    // Whether the kind's unread count is cleared before the screen shows.
    bool clearsUnread = false;
};

// Opens the screen for a tapped notice. The screens belong to later subsystems: each registers
// a factory under its class name that makes the screen for a route (or nothing). A kind whose
// screen has no factory opens nothing. The made screen goes to the presenter, which wraps it
// in a new navigation controller and presents it over the window's root.
class NoticeRouter {
public:
    using ScreenFactory = std::function<std::unique_ptr<QWidget>(const NoticeRoute& route)>;
    // Shows the screen; false when it could not (another flow is presented).
    using Presenter = std::function<bool(std::unique_ptr<QWidget> screen)>;

    // The kind-to-screen table; nothing for kinds that open no screen.
    static std::optional<NoticeRoute> routeFor(const QString& kind, const QString& questionId);

    static void setScreenFactory(const QString& screen, ScreenFactory factory);
    static void removeScreenFactory(const QString& screen);
    static bool hasScreenFactory(const QString& screen);

    // Main thread only. Whatever happens, the app icon's badge ends at 0.
    static void route(const QString& kind, const Presenter& presenter, const QString& questionId);

private:
    static void openScreen(const QString& kind, const Presenter& presenter, const QString& questionId);
    static QHash<QString, ScreenFactory>& factories();
};
