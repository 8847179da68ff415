/*
 * Defines the route constants and the routes of the notice screens, whose names are formed at run
 * time. A route is no more than a name with a signature, so nothing here builds a screen except
 * makeNoticeScreen(), which goes through Router. names() gathers both kinds into one list for a
 * caller that needs them all.
 */
#include "core/shell/ShellRoutes.h"

#include "core/notices/NoticeRouter.h"
#include "core/shell/Router.h"
#include "platform/ui/ViewController.h"

const Route<ViewController*()> ShellRoutes::homeTab(QStringLiteral("homeTab"));
const Route<ViewController*()> ShellRoutes::qaTab(QStringLiteral("qaTab"));
const Route<ViewController*()> ShellRoutes::discoverTab(QStringLiteral("discoverTab"));
const Route<ViewController*()> ShellRoutes::mineTab(QStringLiteral("mineTab"));
const Route<bool(ViewController*)> ShellRoutes::login(QStringLiteral("login"));
const Route<ViewController*(const QString&)> ShellRoutes::questionDetail(QStringLiteral("questionDetail"));
const Route<ViewController*(const QString&, const QString&)> ShellRoutes::topicPage(QStringLiteral("topicPage"));
const Route<ViewController*(bool, const QString&)> ShellRoutes::recorder(QStringLiteral("recorder"));
const Route<ViewController*()> ShellRoutes::myQuestions(QStringLiteral("myQuestions"));
const Route<ViewController*(bool)> ShellRoutes::draftsBox(QStringLiteral("draftsBox"));
const Route<bool(const QUrl&)> ShellRoutes::payResult(QStringLiteral("payResult"));

Route<ViewController*(const NoticeRoute&)> ShellRoutes::noticeScreen(const QString& screen)
{
    // The prefix keeps notice names apart from the fixed ones in Router's one table: a screen
    // "login" becomes "notice/login".
    return Route<ViewController*(const NoticeRoute&)>(QStringLiteral("notice/") + screen);
}

std::unique_ptr<QWidget> ShellRoutes::makeNoticeScreen(const NoticeRoute& route)
{
    // The caller takes ownership. The conversion to QWidget needs ViewController's full
    // definition, hence its include.
    return std::unique_ptr<QWidget>(Router::open(noticeScreen(route.screen), route));
}

QStringList ShellRoutes::names()
{
    // Listed by hand: a route constant left out here is unknown to whoever checks this list.
    QStringList all{homeTab.name(),     qaTab.name(),          discoverTab.name(), mineTab.name(),
                    login.name(),       questionDetail.name(), topicPage.name(),   recorder.name(),
                    myQuestions.name(), draftsBox.name(),      payResult.name()};
    for (const QString& screen : NoticeRouter::screens())
        all.append(noticeScreen(screen).name());
    return all;
}
