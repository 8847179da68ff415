#include "qa/QaScreens.h"

#include "core/shell/AskBoxFactory.h"
#include "core/shell/TabRootFactory.h"
#include "qa/AskQuestionView.h"
#include "qa/MyQuestionsViewController.h"
#include "qa/PaymentService.h"
#include "qa/QuestionDetailViewController.h"
#include "qa/QuestionTabViewController.h"

void QaScreens::install()
{
    TabRootFactory::setMaker(1, []() -> ViewController* { return new QuestionTabViewController; });
    QuestionDetailViewController::registerNoticeScreen();
    MyQuestionsViewController::registerNoticeScreen();
    AskBoxFactory::setMaker([](const UserInfoModel& star, QWidget* parent) -> QWidget* {
        auto* box = new AskQuestionView(parent);
        box->fill(star, AskQuestionView::textTopFromBottom);
        return box;
    });
}

std::function<bool(const QUrl& url)> QaScreens::payResultHandler()
{
    return [](const QUrl& url) { return PaymentService::instance().handleWeChatUrl(url); };
}
