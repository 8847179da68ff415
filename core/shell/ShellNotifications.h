#pragma once

#include <QString>

// The notifications that cross from start-up to the subsystems, or between two subsystems that
// do not see each other. The poster and the observers are named beside each.
struct ShellNotifications {
    // Start-up, when a message says the video channels changed: the home tab shows its hint
    // (feeds).
    static inline const QString videoCategories = QStringLiteral("VideoCategory");
    // Start-up, when the current tab is tapped again: its list reloads (feeds, Q&A).
    static inline const QString refreshHome = QStringLiteral("RefreshHomePage");
    static inline const QString refreshQuestions = QStringLiteral("RefreshDiviceQusetionList");
    static inline const QString refreshDiscover = QStringLiteral("RefreshDiscverPage");
    // The person page, after a follow there, with the person's id and state (people to feeds).
    static inline const QString followedOnPersonPage = QStringLiteral("disCover");
};
