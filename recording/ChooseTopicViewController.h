#pragma once

#include "core/lists/PagedList.h"
#include "core/model/TopicModel.h"
#include "core/ui/BaseViewController.h"
#include "platform/ui/TableViewDataSource.h"

#include <QPointer>
#include <memory>

class ChooseTopicViewControllerDelegate;
class QLineEdit;
class TableView;

// "选择参加专题": the topics the server finds for a keyword, 20 a page, always headed by one
// "取消专题". A topic asks whether to invite a friend, hands the topic back to the publish
// screen and returns there or opens the friend picker for one invitation.
class ChooseTopicViewController : public BaseViewController, public TableViewDataSource {
    Q_OBJECT
public:
    ChooseTopicViewController(ChooseTopicViewControllerDelegate* delegate, bool fromDraft, QWidget* parent = nullptr);

    const QList<std::shared_ptr<TopicModel>>& rows() const { return rows_; }
    TableView* tableView() const { return table_; }
    // The next page (what pulling the list up asks for).
    void loadNextPage();

    int numberOfRows(TableView& table, int section) override;
    TableViewCell* cellForRow(TableView& table, const IndexPath& path) override;
    void didSelectRow(TableView& table, const IndexPath& path) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void search();
    // Heads the topics the pages brought with "取消专题".
    void showTopics();
    void invitationAnswered(const TopicModel& topic, int button);

    ChooseTopicViewControllerDelegate* delegate_;
    bool fromDraft_;
    PagedList<std::shared_ptr<TopicModel>>* topics_;
    // "取消专题", then the topics.
    QList<std::shared_ptr<TopicModel>> rows_;
    QLineEdit* searchField_ = nullptr;
    TableView* table_ = nullptr;
};
