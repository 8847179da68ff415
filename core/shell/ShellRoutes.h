#pragma once

#include "core/shell/Route.h"

#include <QStringList>
#include <memory>

struct NoticeRoute;
class QUrl;
class QWidget;
class ViewController;

// The routes whose arguments every folder knows. The folder named beside each registers it.
struct ShellRoutes {
    // The roots of the four tabs: feeds ("首页", "发现"), Q&A ("vu"), people ("我的").
    static const Route<ViewController*()> homeTab;
    static const Route<ViewController*()> qaTab;
    static const Route<ViewController*()> discoverTab;
    static const Route<ViewController*()> mineTab;
    // The login flow, presented over `root`; false when nothing was presented (accounts).
    static const Route<bool(ViewController* root)> login;
    // A question and its answer (Q&A).
    static const Route<ViewController*(const QString& questionId)> questionDetail;
    // A topic's page (feeds).
    static const Route<ViewController*(const QString& topicId, const QString& topicName)> topicPage;
    // The recorder; from a topic page (or to answer a question) and the topic it joins (recording).
    static const Route<ViewController*(bool comeFromActivityDetail, const QString& activityId)> recorder;
    // The questions asked of the user, asked by the user and watched (Q&A).
    static const Route<ViewController*()> myQuestions;
    // The drafts box; opened to send an answer or not (recording).
    static const Route<ViewController*(bool comeFromQuestion)> draftsBox;
    // A payment result handed back by the payment app; true when it was ours (Q&A).
    static const Route<bool(const QUrl& url)> payResult;

    // The screen a tapped notice opens, by the screen name of the notice table (people,
    // playback, Q&A).
    static Route<ViewController*(const NoticeRoute& route)> noticeScreen(const QString& screen);
    // The screen of a notice route, made through its route (null when it has none).
    static std::unique_ptr<QWidget> makeNoticeScreen(const NoticeRoute& route);

    // Every route above, notice screens included.
    static QStringList names();
};
