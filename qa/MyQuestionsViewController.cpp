#include "qa/MyQuestionsViewController.h"

#include "core/net/UserCommands.h"
#include "core/notices/NoticeKinds.h"
#include "core/session/AppFilePaths.h"
#include "core/session/LastReadStamps.h"
#include "core/session/Session.h"
#include "core/shell/Router.h"
#include "core/shell/ShellNotifications.h"
#include "core/shell/ShellRoutes.h"
#include "core/ui/EmptyListTableViewCell.h"
#include "core/ui/LoadingOverlays.h"
#include "core/ui/RowHeights.h"
#include "helpers/SharedHelpers.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/MessagingClient.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "qa/AskMeTableViewCell.h"
#include "qa/MyQuestionTableViewCell.h"
#include "qa/PayoutBindingCheck.h"
#include "qa/QuestionDetailViewController.h"
#include "qa/QuestionSegmentView.h"
#include "qa/WeChatBindingViewController.h"
#include "shared/PersonOpener.h"

#include <QPushButton>

namespace {
constexpr int privateConversation = 1;
const QString askedOfMeTitle = QStringLiteral("问我的");
const QString myQuestionsTitle = QStringLiteral("我问的");
const QString watchedTitle = QStringLiteral("围观的");

const QString emptyTexts[] = {QStringLiteral("还没有人向您提问哦"), QStringLiteral("快去提问一个问题吧！"),
                              QStringLiteral("快去围观一个感兴趣的问题吧！")};

MyQuestionCommands::List commandList(int type)
{
    static const MyQuestionCommands::List lists[] = {MyQuestionCommands::List::AskedOfMe,
                                                     MyQuestionCommands::List::MyQuestions,
                                                     MyQuestionCommands::List::WatchedAnswers};
    return lists[type];
}

std::optional<IndexPath> indexPathOf(const QVariant& value)
{
    const QVariantList path = value.toList();
    if (path.size() != 2)
        return std::nullopt;
    return IndexPath(path.at(0).toInt(), path.at(1).toInt());
}
}

MyQuestionsViewController::MyQuestionsViewController()
    : PagingListScreen(QStringLiteral("vu"), QStringLiteral("questionTableView"), QString()),
      bindingCheck_(new PayoutBindingCheck(this, [this](const std::optional<MyQuestionModel>& question) {
          if (question)
              answeringId_ = question->question_id.text();
          presentRecorder(question.has_value());
      }))
{
    makeLists();
}

void MyQuestionsViewController::makeLists()
{
    for (int type = 0; type < int(lists_.size()); ++type) {
        lists_[type].pages =
            makeList<MyQuestionModel>([this, type](int pageIndex, const PagedList<MyQuestionModel>::Reply& reply) {
                lists_[type].requested = true;
                MyQuestionCommands::page(commandList(type), pageIndex, reply.context(), reply.done(), reply.failed());
            });
        // The server fills each page of the user's own lists while it has rows: a short page says
        // the list is whole, so a list of one row does not offer to load more.
        lists_[type].pages->setEndsOnShortPage(true);
        // A refused first page empties its list, and the table must not keep offering those rows.
        connect(lists_[type].pages, &PagedListBase::pageFailed, this,
                [this, type](int pageIndex, const CommandFailure& failure) {
                    if (!failure.refused() || pageIndex != 0)
                        return;
                    lists_[type].pages->clear();
                    reloadTable();
                });
    }
}

MyQuestionsViewController::~MyQuestionsViewController() = default;

void MyQuestionsViewController::viewDidLoad()
{
    PagingListScreen::viewDidLoad();
    setBackgroundColor(Qt::white);
    table()->setBackgroundColor(Qt::white);
    observeHandBacks();
    drafts_ = AnswerDrafts::read();
    // A notice screen builds its tabs once it knows the user's answer right (on appearing).
    if (!presentedModally_)
        buildTabs();
}

QRect MyQuestionsViewController::tableFrame() const
{
    const QSize screen = DeviceProfile::screenSize();
    return QRect(0, tableTop, screen.width(), screen.height() - tableTop);
}

void MyQuestionsViewController::observeHandBacks()
{
    NotificationCenter& center = NotificationCenter::shared();
    center.addObserver(this, ShellNotifications::answerUploadResult,
                       [this](const Notification& note) { uploadFinished(note.object); });
    center.addObserver(this, ShellNotifications::draftSaved, [this](const Notification&) { reloadTable(); });
    center.addObserver(this, ShellNotifications::answerSentFromDrafts, [this](const Notification&) {
        if (NavigationController* nav = navigationController())
            nav->popViewController(false);
    });
    center.addObserver(this, WeChatBindingViewController::boundNotification,
                       [this](const Notification&) { bindingCheck_->bindingSucceeded(); });
}

void MyQuestionsViewController::viewWillAppear(bool animated)
{
    PagingListScreen::viewWillAppear(animated);
    if (NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(false);
    if (presentedModally_ && !userInfoAsked_ && Session::isSignedIn())
        refreshUserInfo();
}

void MyQuestionsViewController::refreshUserInfo()
{
    userInfoAsked_ = true;
    UserCommands::userInfo(
        LastReadStamps::value(QStringLiteral("fans_time")), LastReadStamps::value(QStringLiteral("gift_time")), this,
        [this](const UserInfoModel& user) {
            Session& session = Session::shared();
            session.sessionModel().answer_droit = user.answer_droit.text();
            session.saveSessionModel();
            buildTabs();
        },
        [this](const CommandFailure&) { buildTabs(); });
}

void MyQuestionsViewController::buildTabs()
{
    if (segments_)
        return;
    const bool answers = !Session::shared().sessionModel().refusesQuestions();
    titles_ = answers ? QStringList{askedOfMeTitle, myQuestionsTitle, watchedTitle}
                      : QStringList{myQuestionsTitle, watchedTitle};
    questionType_ = answers ? AskedOfMe : MyQuestions;
    // A notice opens on its own tab; one who takes no questions has no 问我的 tab to open.
    if (presentedModally_ && (answers || questionPushType_ != AskedOfMe))
        questionType_ = questionPushType_;
    for (int type = 0; type < int(lists_.size()); ++type)
        lists_[type].loaded = type == questionType_;
    segments_ = new QuestionSegmentView(view());
    segments_->setObjectName("questionView");
    segments_->setGeometry(0, 64, DeviceProfile::screenSize().width(), QuestionSegmentView::itemHeight);
    segments_->createSegments(titles_, questionType_ == WatchedAnswers ? 2 : questionType_);
    segments_->setDelegate(this);
    segments_->show();
    showList(lists_[questionType_].pages);
    if (!lists_[questionType_].requested)
        reloadFirstPage();
    else
        redraw();
}

void MyQuestionsViewController::requestEnded()
{
    LoadingOverlays::endPageLoading();
}

void MyQuestionsViewController::pageTaken(int pageIndex)
{
    drafts_ = AnswerDrafts::read();
    PagingListScreen::pageTaken(pageIndex);
}

void MyQuestionsViewController::reloadTable()
{
    drafts_ = AnswerDrafts::read();
    redraw();
}

void MyQuestionsViewController::selectQuestionSegment(const QuestionSegmentModel& item, int index)
{
    Q_UNUSED(index);
    const QString& title = item.questionTitle;
    questionType_ = title == askedOfMeTitle ? AskedOfMe : title == myQuestionsTitle ? MyQuestions : WatchedAnswers;
    MyQuestionList& list = lists_[questionType_];
    showList(list.pages);
    if (list.loaded)
        return reloadTable();
    list.loaded = true;
    if (questionType_ != AskedOfMe)
        LoadingOverlays::showPageLoading(view());
    reloadFirstPage();
}

void MyQuestionsViewController::registerRecordCell(TableView& table)
{
    table.registerClass<AskMeTableViewCell>(AskMeTableViewCell::reuseIdentifier);
    table.registerClass<MyQuestionTableViewCell>(MyQuestionTableViewCell::reuseIdentifier);
}

TableViewCell* MyQuestionsViewController::recordCell(TableView& table, int row)
{
    const MyQuestionModel& question = measuredQuestion(row);
    const IndexPath path(0, row);
    if (questionType_ == AskedOfMe) {
        auto* cell = static_cast<AskMeTableViewCell*>(table.dequeueReusableCell(AskMeTableViewCell::reuseIdentifier));
        cell->setDelegate(this);
        cell->setQuestion(question, path, drafts_);
        return cell;
    }
    auto* cell =
        static_cast<MyQuestionTableViewCell*>(table.dequeueReusableCell(MyQuestionTableViewCell::reuseIdentifier));
    cell->setDelegate(this);
    cell->setQuestion(question,
                      questionType_ == MyQuestions ? MyQuestionTableViewCell::MyQuestions
                                                   : MyQuestionTableViewCell::WatchedAnswers,
                      path);
    return cell;
}

TableViewCell* MyQuestionsViewController::cellForRow(TableView& table, const IndexPath& path)
{
    TableViewCell* cell = PagingListScreen::cellForRow(table, path);
    if (recordCount() == 0)
        static_cast<EmptyListTableViewCell*>(cell)->titleLabel()->setText(emptyTexts[questionType_]);
    return cell;
}

MyQuestionModel& MyQuestionsViewController::measuredQuestion(int row)
{
    // The question text's width: the screen less 30 points in the ask-me rows, 70 in the
    // user's questions and 120 beside a watched answer's cover.
    static constexpr std::array<int, 3> margins{30, 70, 120};
    MyQuestionModel& question = lists_[questionType_].pages->rows()[row];
    const qreal width = DeviceProfile::screenSize().width() - margins.at(questionType_);
    question.cellHeight = RowHeights::textHeight(question.question_text.text(), 14, width);
    return question;
}

qreal MyQuestionsViewController::heightForRow(TableView& table, const IndexPath& path)
{
    Q_UNUSED(table);
    if (path.row >= recordCount())
        return DeviceProfile::screenSize().height() - tableTop;
    const MyQuestionModel& question = measuredQuestion(path.row);
    if (questionType_ == AskedOfMe)
        return question.cellHeight + 140;
    if (question.isExpired())
        return question.cellHeight + 90;
    return question.cellHeight < 20 ? 140 : question.cellHeight + 120;
}

void MyQuestionsViewController::openRecord(int row)
{
    const MyQuestionModel& question = lists_[questionType_].records().at(row);
    if (questionType_ != WatchedAnswers && !question.isAnswered())
        return;
    if (NavigationController* nav = navigationController())
        nav->pushViewController(new QuestionDetailViewController(question.question_id.text()), true);
}

void MyQuestionsViewController::clickAskMeQuestion(const IndexPath& path, QPushButton* button)
{
    MyQuestionPage& records = lists_[AskedOfMe].pages->rows();
    if (questionType_ != AskedOfMe || path.row < 0 || path.row >= records.size())
        return;
    button->setEnabled(false);
    MyQuestionModel& question = records[path.row];
    question.questionIndexPath = path;
    const QString title = button->text();
    if (button->property("tag").toInt() == 1)
        PersonOpener::open(this, question.user_id.text());
    else if (title == QStringLiteral("去草稿箱重发") || title == QStringLiteral("去草稿箱发布"))
        navigationController()->pushViewController(Router::open(ShellRoutes::draftsBox, true), true);
    else if (answer(question, button))
        return;  // the button comes back once the server has said where earnings go
    button->setEnabled(true);
}

bool MyQuestionsViewController::answer(MyQuestionModel& question, QPushButton* button)
{
    // A question past the answerer's window is never handed to the recorder.
    if (SharedHelpers::isQuestionExpired(question.question_time.text())) {
        question.question_state = QStringLiteral("-3");
        reloadTable();
        return false;
    }
    // An answer earns money: it is recorded once the earnings have a wallet to go to.
    bindingCheck_->check(question, button);
    return true;
}

void MyQuestionsViewController::presentRecorder(bool answering)
{
    presentViewController(new NavigationController(Router::open(ShellRoutes::recorder, answering, QString())), true);
}

void MyQuestionsViewController::clickMyQuestion(const IndexPath& path)
{
    const MyQuestionPage& records = lists_[questionType_].records();
    if (questionType_ == AskedOfMe || path.row < 0 || path.row >= records.size())
        return;
    const MyQuestionModel& question = records.at(path.row);
    PersonOpener::open(this, questionType_ == MyQuestions ? question.user_id.text() : question.answer_user_id.text());
}

void MyQuestionsViewController::uploadFinished(const QVariant& object)
{
    const QVariantMap result = object.toMap();
    // Anything but a published answer (failed, or not said) only redraws the list.
    if (result.value("uploadResult", true).toBool())
        return reloadTable();
    const std::optional<IndexPath> path = indexPathOf(result.value("question_indexPath"));
    if (!path && answeringId_.isEmpty())
        return reloadTable();
    MyQuestionPage& records = lists_[AskedOfMe].pages->rows();
    // The path counts only while it still names the question handed to the recorder.
    if (path && path->row >= 0 && path->row < records.size() && !answeringId_.isEmpty()
        && records.at(path->row).question_id == answeringId_) {
        records[path->row].question_state = QStringLiteral("10");
        records[path->row].video_time = result.value("upLoadTime").toString() + QStringLiteral(".0");
        return reloadTable();
    }
    lists_[AskedOfMe].pages->reloadFirstPage();
}

void MyQuestionsViewController::viewWillDisappear(bool animated)
{
    PagingListScreen::viewWillDisappear(animated);
    clearUnreadOnLeaving();
}

void MyQuestionsViewController::clearUnreadOnLeaving()
{
    if (!segments_)
        return;
    const bool three = titles_.size() == 3;
    QString kind;
    int tab = 0;
    if (!three)
        kind = NoticeKinds::vipAnswerUser;
    else if (questionType_ == AskedOfMe)
        kind = NoticeKinds::vipReceiveQuestion;
    else if (questionType_ == MyQuestions)
        std::tie(kind, tab) = std::pair(NoticeKinds::vipAnswerVip, 1);
    if (kind.isEmpty())
        return;
    MessagingClient::shared().clearMessagesUnreadStatus(privateConversation, kind);
    segments_->segmentArray()[tab].numberNewType = QStringLiteral("0");
    segments_->reloadSegments();
}

void MyQuestionsViewController::goBack()
{
    if (presentedModally_)
        dismissViewController(true);
    else
        PagingListScreen::goBack();
}
