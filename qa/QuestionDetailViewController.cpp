/*
 * Loads one question at each appearance and shows it as the only row of a table. model_ is the
 * shared state: the row, the player, the onlook order and the share panel all read it, and
 * indexNum_ says whether there is a row to show. A tap on the video starts playback first and only
 * then places an order for an unwatched answer. The outcome comes back through paymentFinished(),
 * which updates model_ and reloads the row.
 */
#include "qa/QuestionDetailViewController.h"

#include "core/net/QuestionCommands.h"
#include "core/session/Session.h"
#include "core/shell/LoginPresenter.h"
#include "core/ui/LoadingOverlays.h"
#include "core/ui/Look.h"
#include "core/ui/Toast.h"
#include "helpers/SharedHelpers.h"
#include "platform/services/Analytics.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "playback/DetailPlayerHost.h"
#include "qa/PaymentService.h"
#include "qa/QuestionDetailTableViewCell.h"
#include "shared/PersonOpener.h"
#include "shared/TopicPersonQuestionSharePanelView.h"

#include <QPushButton>

QuestionDetailViewController::QuestionDetailViewController(const QString& questionId) : questionId_(questionId)
{
    setObjectName("QuestionDetailViewController");
    // The host gets a function rather than a widget because no row exists yet, and the video area
    // has to be looked up in whichever row is showing.
    player_ = new DetailPlayerHost([this]() { return videoArea(); }, this);
}

QuestionDetailViewController::~QuestionDetailViewController() = default;

void QuestionDetailViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("vu详情"));
    shareBtn_ = new QPushButton;
    shareBtn_->setObjectName("shareBtn");
    shareBtn_->resize(25, 20);
    Look::setTransparentButton(shareBtn_);
    Look::setButtonImage(shareBtn_, "1.5vgengduo.svg", ImageAssets::named("1.5vgengduo.svg"));
    connect(shareBtn_, &QPushButton::clicked, this, &QuestionDetailViewController::share);
    navigationItem()->setRightView(shareBtn_);
    // Stays hidden until a detail arrives and turns out not to be private.
    shareBtn_->hide();

    const QSize screen = DeviceProfile::screenSize();
    table_ = new TableView(TableView::Style::Grouped, view());
    table_->setObjectName("detailTableView");
    table_->setGeometry(0, 64, screen.width(), screen.height() - 64);
    table_->registerClass<QuestionDetailTableViewCell>(QuestionDetailTableViewCell::reuseIdentifier);
    table_->setDataSource(this);
    table_->show();
    // Reloading runs cellForRow() again, which raises the player over the row's video area.
    connect(player_, &DetailPlayerHost::returnedIntoRow, table_, &TableView::reloadData);
}

void QuestionDetailViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    player_->observePlayer();
    // Runs on each appearance, not just the first, so coming back from a pushed screen fetches the
    // question afresh.
    loadDetail();
}

void QuestionDetailViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    // Pairs with observePlayer() in viewWillAppear(). The player is given up here too, so playback
    // does not carry on behind a screen pushed on top.
    player_->stopObserving();
    player_->releasePlayer();
}

void QuestionDetailViewController::loadDetail()
{
    Analytics::shared().event(QStringLiteral("问答详情页"));
    LoadingOverlays::showPageLoading(nullptr);
    QuestionCommands::questionInfo(
        questionId_, this, [this](const QuestionDetailModel& model) { detailArrived(model); },
        [this](const CommandFailure& failure) { detailFailed(failure); });
}

void QuestionDetailViewController::detailArrived(const QuestionDetailModel& model)
{
    // The row count and the record must both be set before reloadData(), since numberOfRows(),
    // heightForRow() and cellForRow() answer from them.
    indexNum_ = 1;
    model_ = model;
    shareBtn_->setVisible(!model_.isPrivate());
    table_->reloadData();
    LoadingOverlays::endPageLoading();
}

void QuestionDetailViewController::detailFailed(const CommandFailure& failure)
{
    // Zero rows leave the table empty, even when an earlier load had filled it.
    indexNum_ = 0;
    table_->reloadData();
    LoadingOverlays::endPageLoading();
    if (failure.refused())
        SharedHelpers::showMessage(failure.text);
    else
        Toast::show(QStringLiteral("获取详情信息失败"));
}

int QuestionDetailViewController::numberOfRows(TableView& table, int section)
{
    Q_UNUSED(table);
    Q_UNUSED(section);
    return indexNum_;
}

TableViewCell* QuestionDetailViewController::cellForRow(TableView& table, const IndexPath& path)
{
    Q_UNUSED(path);
    // The static cast relies on viewDidLoad() registering this very class under the identifier;
    // registering another class there would break it.
    auto* cell = static_cast<QuestionDetailTableViewCell*>(
        table.dequeueReusableCell(QuestionDetailTableViewCell::reuseIdentifier));
    cell->setDelegate(this);
    // Passes the member itself, so the zeros that setDetail() fills in for empty counts stay in
    // model_.
    cell->setDetail(model_);
    player_->raiseOverVideoArea();
    return cell;
}

qreal QuestionDetailViewController::heightForRow(TableView& table, const IndexPath& path)
{
    Q_UNUSED(path);
    // Measures with the table's width, and the row lays itself out by its own; the two have to
    // agree or the footer would be cut off or leave a gap.
    return QuestionDetailTableViewCell::heightFor(model_, table.width());
}

qreal QuestionDetailViewController::heightForHeader(TableView& table, int section)
{
    Q_UNUSED(table);
    Q_UNUSED(section);
    return 0.001;
}

qreal QuestionDetailViewController::heightForFooter(TableView& table, int section)
{
    return heightForHeader(table, section);
}

QWidget* QuestionDetailViewController::videoArea()
{
    // Gives null when there is no table or no detail row, so the player host has to cope with
    // having no area.
    auto* cell =
        qobject_cast<QuestionDetailTableViewCell*>(table_ ? table_->cellForRow(IndexPath::forRow(0)) : nullptr);
    return cell ? cell->videoView() : nullptr;
}

void QuestionDetailViewController::playVideo()
{
    if (!Session::isSignedIn()) {
        LoginPresenter::presentLogin();
        return;
    }
    const QString address = DetailPlayerHost::playAddress(model_.hls_uri.text(), model_.video_uri.text());
    // Nothing to play, nothing to pay for.
    if (address.isEmpty() || !player_->play(address)) {
        SharedHelpers::showMessage(QStringLiteral("暂没有此资源"));
        return;
    }
    // orderUnderWay_ stops a second tap from placing another order before the first has reported.
    // An answer without an answerer's id is played but not ordered.
    if (model_.isUnwatched() && !model_.answer_user_id.isEmpty() && !orderUnderWay_)
        placeOnlookOrder();
}

void QuestionDetailViewController::placeOnlookOrder()
{
    Analytics::shared().event(QStringLiteral("问答详情页-去支付"));
    orderUnderWay_ = true;
    PaymentService& payments = PaymentService::shared();
    // Must come before placeOrder(), because the order takes its receiver when it is constructed
    // and a later change would not reach it.
    payments.setPayResultDelegate(this);
    payments.placeOrder(OrderRequest::onlook(model_.question_id.text(), model_.video_price.text()));
}

void QuestionDetailViewController::paymentFinished(int code)
{
    // Cleared for each outcome, so after code 1 or 2 the answer stays unwatched and the next tap
    // that starts playback can place a new order.
    orderUnderWay_ = false;
    if (code != 0)
        return;
    Analytics::shared().event(QStringLiteral("问答详情-支付成功"));
    // Marks the loaded record directly, so the row and later taps see the paid state without
    // another request to the server.
    model_.setWatchable(true);
    table_->reloadData();
    // The delegate is told only if a path was set, as it needs one to find the entry to update.
    if (QuestionDetailViewControllerDelegate* delegate = delegate_.get(); delegate && questionDetailPath_)
        delegate->paySuccess(*questionDetailPath_, questionId_);
}

void QuestionDetailViewController::share()
{
    if (QWidget* focused = view()->focusWidget())
        focused->clearFocus();
    if (!Session::isSignedIn()) {
        LoginPresenter::presentLogin();
        return;
    }
    // Nothing came to share: its link would name no question.
    if (model_.question_id.text().isEmpty())
        return;
    // The panel is built at the first share and kept; it is filled anew each time because model_
    // may have been reloaded since.
    if (!shareView_)
        shareView_.reset(new TopicPersonQuestionSharePanelView(QRect(QPoint(0, 0), DeviceProfile::screenSize())));
    shareView_->fill(TopicPersonQuestionSharePanelView::Kind::Question, model_);
    if (Window* window = hostWindow())
        window->addOverlay(shareView_.get());
    shareView_->show();
    shareView_->raise();
}

void QuestionDetailViewController::enterHomePageFromDetail(const QString& userId)
{
    PersonOpener::open(this, userId);
}

void QuestionDetailViewController::goBack()
{
    // A screen presented modally is dismissed; otherwise the base class handles going back.
    if (presentedModally_)
        dismissViewController(true);
    else
        BaseViewController::goBack();
}
