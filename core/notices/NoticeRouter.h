#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

// Which screen a tapped notice opens, and what is set on it.
struct NoticeRoute {
    // The screen's name in the notice table; the feature folder that builds the screen (people/,
    // playback/, qa/) registers it under this name.
    QString screen;
    // Shown over the screen in front in a navigation controller of its own, which its back
    // control closes, rather than pushed.
    bool presentedModally = false;
    // 0 for the questions asked of the user, 1 for the user's own; none for other screens.
    std::optional<int> questionPushType;
    QString questionID;
    // Whether the kind's unread count is cleared before the screen shows.
    bool clearsUnread = false;
};

// Opens the screen for a tapped notice. The screens belong to the features (the notice lists of
// people/, the received gifts of playback/, the questions of qa/), which the caller reaches
// through its maker (the app's router); a route the maker makes nothing for opens nothing. The
// made screen goes to the presenter, which wraps it in a new navigation controller and presents
// it over the screen in front, so closing it returns the user to where they were.
class NoticeRouter {
public:
    // The screen names of the table, under which people/, playback/ and qa/ register the screens
    // they make.
    static inline const QString commentsScreen = QStringLiteral("CommentController");
    static inline const QString newFansScreen = QStringLiteral("XinFriendController");
    static inline const QString invitationsScreen = QStringLiteral("InvatedViewController");
    static inline const QString mentionsScreen = QStringLiteral("AtMyineViewController");
    static inline const QString likesScreen = QStringLiteral("ReceiveFaceController");
    static inline const QString giftsScreen = QStringLiteral("ReceivedGiftViewController");
    static inline const QString systemScreen = QStringLiteral("SystemMessageViewController");
    static inline const QString questionListScreen = QStringLiteral("QuestionViewController");
    static inline const QString questionDetailScreen = QStringLiteral("DiviceQusetionDeatilViewController");

    using ScreenMaker = std::function<std::unique_ptr<QWidget>(const NoticeRoute& route)>;
    // Shows the screen; false when it could not (another flow is presented).
    using Presenter = std::function<bool(std::unique_ptr<QWidget> screen)>;

    // The kind-to-screen table; nothing for kinds that open no screen.
    static std::optional<NoticeRoute> routeFor(const QString& kind, const QString& questionId);

    // Every screen name of the table.
    static QStringList screens();

    // Main thread only. Whatever happens, the app icon's badge ends at 0.
    static void route(const QString& kind, const ScreenMaker& make, const Presenter& presenter,
                      const QString& questionId);

private:
    static void openScreen(const QString& kind, const ScreenMaker& make, const Presenter& presenter,
                           const QString& questionId);
};
