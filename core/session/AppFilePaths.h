#pragma once

#include <QString>

// Where the app keeps its records in the sandbox; the file names are those stored files have
// always had.
class AppFilePaths {
public:
    static QString sessionModel();
    static QString displayProfile();
    static QString noticeStore();
    static QString draftsArchive();
    static QString answeringQuestion();
    static QString draftVideos();
};
