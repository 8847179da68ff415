#include "qa/QuestionListPage.h"

#include "core/net/QuestionCommands.h"
#include "core/ui/RowHeights.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "qa/QuestionDetailViewController.h"
#include "qa/QuestionTabViewController.h"
#include "shared/PersonOpener.h"
#include "shared/QuestionTableViewCell.h"

QuestionListPage::Kind QuestionListPage::featured()
{
    return {QStringLiteral("careTableView"),
            QuestionCommands::featuredQuestions,
            {QuestionTabViewController::reloadFeaturedNotification, QString()},
            false};
}

QuestionListPage::Kind QuestionListPage::fresh()
{
    return {QStringLiteral("qNewTableView"),
            QuestionCommands::newQuestions,
            {QuestionTabViewController::reloadNewQuestionsNotification,
             QuestionTabViewController::firstShowNewQuestionsNotification},
            true};
}

QuestionListPage::QuestionListPage(const Kind& kind)
    : TabListPage(kind.tableName, kind.notifications), kind_(kind),
      items_(makeList<QuestionItems::value_type>(
          [command = kind.command](int pageIndex, const PagedList<QuestionItems::value_type>::Reply& reply) {
              command(pageIndex, reply.context(), reply.done(), reply.failed());
          }))
{
    setObjectName(kind.tableName == QLatin1String("careTableView") ? "FeaturedQuestionsViewController"
                                                                   : "NewQuestionsViewController");
}

void QuestionListPage::registerRecordCell(TableView& table)
{
    table.registerClass<QuestionTableViewCell>(QuestionTableViewCell::reuseIdentifier);
}

TableViewCell* QuestionListPage::recordCell(TableView& table, int row)
{
    auto* cell = static_cast<QuestionTableViewCell*>(table.dequeueReusableCell(QuestionTableViewCell::reuseIdentifier));
    cell->setDelegate(this);
    cell->setQuestion(*items().at(row), IndexPath::forRow(row));
    return cell;
}

qreal QuestionListPage::heightForRow(TableView& table, const IndexPath& path)
{
    if (path.row >= recordCount())
        return PagingListScreen::heightForRow(table, path);
    const qreal screenWidth = DeviceProfile::screenSize().width();
    const QString& text = items().at(path.row)->question_text.text();
    return RowHeights::questionTextHeight(text, screenWidth, kind_.cappedText) + RowHeights::questionRowBase + 1;
}

void QuestionListPage::openRecord(int row)
{
    payOrOpenQuestion(IndexPath::forRow(row));
}

void QuestionListPage::payOrOpenQuestion(const IndexPath& path)
{
    if (path.row < 0 || path.row >= items().size())
        return;
    const QString questionId = items().at(path.row)->question_id.text();
    if (questionId.isEmpty()) {
        AlertSpec alert;
        alert.message = QStringLiteral("对应的vu详情不存在");
        alert.buttons = {QStringLiteral("确定")};
        AlertCenter::shared().show(alert);
        return;
    }
    auto* detail = new QuestionDetailViewController(questionId);
    detail->setQuestionDetailPath(path);
    detail->setDelegate(this);
    if (NavigationController* nav = navigationController())
        nav->pushViewController(detail, true);
    else
        delete detail;
}

void QuestionListPage::enterHomePage(const QString& userId)
{
    PersonOpener::open(this, userId);
}

void QuestionListPage::paySuccess(const IndexPath& path, const QString& questionId)
{
    // The list may have been reloaded since the question was opened.
    if (path.row < 0 || path.row >= items().size() || items().at(path.row)->question_id.text() != questionId)
        return;
    items().at(path.row)->setWatchable(true);
    redraw();
}
