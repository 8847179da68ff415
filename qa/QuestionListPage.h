#pragma once

#include "core/model/QuestionListModel.h"
#include "qa/QuestionDetailViewControllerDelegate.h"
#include "qa/TabListPage.h"
#include "shared/QuestionTableViewCellDelegate.h"

// A question list of the "vu" tab, one page of its paging area: twenty questions a page, each
// row as high as its measured question text plus 145 points; a tap on a row or its cover opens
// the question, a tap on the answerer opens the answerer's home page (or the login screen).
// The featured and new lists differ in their command, their notifications and when they first
// load.
class QuestionListPage : public TabListPage,
                         public QuestionTableViewCellDelegate,
                         public QuestionDetailViewControllerDelegate {
    Q_OBJECT
public:
    using Command = void (*)(int, QObject*, std::function<void(const QuestionItems&)>, FailureHandler);

    struct Kind {
        QString tableName;
        Command command;
        Notifications notifications;
        // The new list stops a row's question text at 1000 points; the featured list does not.
        bool cappedText;
    };

    static Kind featured();
    static Kind fresh();

    explicit QuestionListPage(const Kind& kind);

    const QuestionItems& items() const { return items_->rows(); }

    void enterHomePage(const QString& userId) override;
    void payOrOpenQuestion(const IndexPath& path) override;
    void paySuccess(const IndexPath& path, const QString& questionId) override;
    qreal heightForRow(TableView& table, const IndexPath& path) override;

protected:
    void registerRecordCell(TableView& table) override;
    TableViewCell* recordCell(TableView& table, int row) override;
    void openRecord(int row) override;

private:
    Kind kind_;
    PagedList<QuestionItems::value_type>* items_;
};
