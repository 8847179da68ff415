/*
 * Hands the Router one factory or handler for each route, so callers can open Q&A screens without
 * knowing their classes. The screen factories build a new screen at each call, while payment URLs
 * go to the one shared PaymentService, which knows the current order.
 */
#include "qa/QaScreens.h"

#include "core/notices/NoticeRouter.h"
#include "core/shell/Router.h"
#include "core/shell/ShellRoutes.h"
#include "qa/AskQuestionView.h"
#include "qa/MyQuestionsViewController.h"
#include "qa/PaymentService.h"
#include "qa/QuestionDetailViewController.h"
#include "qa/QuestionTabViewController.h"
#include "shared/SharedRoutes.h"

void QaScreens::registerRoutes()
{
    Router::add(ShellRoutes::qaTab, []() -> ViewController* { return new QuestionTabViewController; });
    Router::add(ShellRoutes::questionDetail, [](const QString& questionId) -> ViewController* {
        return new QuestionDetailViewController(questionId);
    });
    Router::add(ShellRoutes::myQuestions, []() -> ViewController* { return new MyQuestionsViewController; });
    Router::add(ShellRoutes::noticeScreen(NoticeRouter::questionDetailScreen),
                [](const NoticeRoute& route) -> ViewController* {
                    auto* screen = new QuestionDetailViewController(route.questionID);
                    // Set before the screen is handed over, because the detail screen's goBack()
                    // chooses between dismissing and the base class's way back by this flag.
                    screen->setPresentedModally(route.presentedModally);
                    return screen;
                });
    Router::add(ShellRoutes::noticeScreen(NoticeRouter::questionListScreen),
                [](const NoticeRoute& route) -> ViewController* {
                    auto* screen = new MyQuestionsViewController;
                    screen->setPresentedModally(route.presentedModally);
                    // A notice that carries no push type opens the lists with type 0.
                    screen->setQuestionPushType(route.questionPushType.value_or(0));
                    return screen;
                });
    Router::add(SharedRoutes::askBox, [](const UserInfoModel& star, QWidget* parent) -> StarAskBox* {
        auto* box = new AskQuestionView(parent);
        box->fill(star, AskQuestionView::textTopFromBottom);
        return box;
    });
    // A URL with ret=0 confirms the current order, while ret=5 or a missing ret confirms nothing;
    // the handler returns true in all three cases.
    Router::add(ShellRoutes::payResult, [](const QUrl& url) { return PaymentService::shared().handleWeChatUrl(url); });
}
