#pragma once

#include <QUrl>
#include <functional>

// Makes the Q&A screens reachable: the "vu" tab's root and the question detail for answer
// notices. The app calls it once at start, and hands the WeChat payment results to
// payResultHandler() (the route lives in start-up, above this part of the app).
class QaScreens {
public:
    static void install();
    static std::function<bool(const QUrl& url)> payResultHandler();
};
