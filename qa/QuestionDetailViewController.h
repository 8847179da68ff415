#pragma once

#include "core/model/QuestionDetailModel.h"
#include "core/shell/WeakDelegate.h"
#include "core/ui/BaseViewController.h"
#include "platform/ui/OwnedOverlay.h"
#include "platform/ui/TableViewDataSource.h"
#include "qa/PaymentResultDelegate.h"
#include "qa/QuestionDetailTableViewCellDelegate.h"
#include "qa/QuestionDetailViewControllerDelegate.h"

#include <QPointer>
#include <optional>

class DetailPlayerHost;
class QPushButton;
class TopicPersonQuestionSharePanelView;
class TableView;
struct CommandFailure;

// "vu详情": one answered question, loaded afresh on every appearance. A tap on the video plays
// it; a signed-in viewer who has not paid places one order to watch it at a time, and the
// opener hears when it was accepted. Playback never waits for the payment: what is served is
// the server's call.
class QuestionDetailViewController : public BaseViewController,
                                     public TableViewDataSource,
                                     public QuestionDetailTableViewCellDelegate,
                                     public PaymentResultDelegate {
    Q_OBJECT
public:
    explicit QuestionDetailViewController(const QString& questionId);
    ~QuestionDetailViewController() override;

    void setPresentedModally(bool presentedModally) { presentedModally_ = presentedModally; }
    void setQuestionDetailPath(const IndexPath& path) { questionDetailPath_ = path; }
    void setDelegate(QuestionDetailViewControllerDelegate* delegate) { delegate_.set(delegate); }

    QString questionID() const { return questionId_; }
    const QuestionDetailModel& model() const { return model_; }
    TableView* detailTableView() const { return table_; }
    QPushButton* shareBtn() const { return shareBtn_; }
    DetailPlayerHost* playerHost() const { return player_; }
    bool orderUnderWay() const { return orderUnderWay_; }

    void goBack() override;
    void enterHomePageFromDetail(const QString& userId) override;
    void playVideo() override;
    void paymentFinished(int code) override;

    int numberOfRows(TableView& table, int section) override;
    TableViewCell* cellForRow(TableView& table, const IndexPath& path) override;
    qreal heightForRow(TableView& table, const IndexPath& path) override;
    qreal heightForHeader(TableView& table, int section) override;
    qreal heightForFooter(TableView& table, int section) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void loadDetail();
    void detailArrived(const QuestionDetailModel& model);
    void detailFailed(const CommandFailure& failure);
    void placeOnlookOrder();
    void share();
    QWidget* videoArea();

    QString questionId_;
    bool presentedModally_ = false;
    std::optional<IndexPath> questionDetailPath_;
    WeakDelegate<QuestionDetailViewControllerDelegate> delegate_;
    QuestionDetailModel model_;
    int indexNum_ = 0;
    bool orderUnderWay_ = false;
    TableView* table_ = nullptr;
    QPushButton* shareBtn_ = nullptr;
    // Made at the first share; it lies on the window while it shows.
    OwnedOverlay<TopicPersonQuestionSharePanelView> shareView_;
    DetailPlayerHost* player_ = nullptr;
};
