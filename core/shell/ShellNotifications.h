#pragma once

#include <QString>

// The notifications that cross from start-up to the screens of feeds/ and qa/, or between two
// features that do not see each other (people/ and recording/ to feeds/, recording/ to qa/).
// The poster and the observers are named beside each.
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
    // The publishing road is done, posted by the publish and drafts screens: the home tab and the
    // recorder close what they showed (recording to feeds).
    static inline const QString roadDone = QStringLiteral("Makepresent");
    // The same for a road opened from a topic page, whose page then reloads.
    static inline const QString roadDoneFromTopic = QStringLiteral("MakepresentfromAD");
    // The publish screen, when an answer's upload ended, with its result (recording to Q&A).
    static inline const QString answerUploadResult = QStringLiteral("questionUploadResult");
    // The draft saver, once a clip is in the drafts box (recording to Q&A).
    static inline const QString draftSaved = QStringLiteral("videoSavedDraft");
    // The drafts box, after an answer from it went up: the questions screen closes (recording to
    // Q&A).
    static inline const QString answerSentFromDrafts = QStringLiteral("MakePopQuestionVC");
};
