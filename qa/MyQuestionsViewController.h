#pragma once

#include "core/lists/PagingListScreen.h"
#include "qa/AnswerDrafts.h"
#include "qa/AskMeTableViewCellDelegate.h"
#include "qa/MyQuestionList.h"
#include "qa/MyQuestionTableViewCellDelegate.h"
#include "qa/QuestionSegmentViewDelegate.h"

#include <array>
#include <optional>

class PayoutBindingCheck;
class QuestionSegmentView;

// The signed-in user's own questions and answers: the questions put to the user (only for a
// user who may answer), the user's own questions and the answers the user watched, each list
// with its own pages under a tab bar. A star answers from here through the recorder, and sends
// unsent answers from the drafts box. Pushed from the mine tab, or presented for a question or
// answer notice, which opens on the notice's tab.
class MyQuestionsViewController : public PagingListScreen,
                                  public QuestionSegmentViewDelegate,
                                  public AskMeTableViewCellDelegate,
                                  public MyQuestionTableViewCellDelegate {
    Q_OBJECT
public:
    enum ListType { AskedOfMe = 0, MyQuestions = 1, WatchedAnswers = 2 };
    static constexpr int tableTop = 109;

    MyQuestionsViewController();
    ~MyQuestionsViewController() override;

    void setPresentedModally(bool presentedModally) { presentedModally_ = presentedModally; }
    void setQuestionPushType(int type) { questionPushType_ = type; }
    int questionType() const { return questionType_; }
    QStringList tabTitles() const { return titles_; }
    QuestionSegmentView* questionView() const { return segments_; }
    const MyQuestionList& list(int type) const { return lists_.at(type); }

    void selectQuestionSegment(const QuestionSegmentModel& item, int index) override;
    void clickAskMeQuestion(const IndexPath& path, QPushButton* button) override;
    void clickMyQuestion(const IndexPath& path) override;

    TableViewCell* cellForRow(TableView& table, const IndexPath& path) override;
    qreal heightForRow(TableView& table, const IndexPath& path) override;
    void goBack() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    QRect tableFrame() const override;
    bool loadsWhenViewLoads() const override { return false; }
    void requestEnded() override;
    void pageTaken(int pageIndex) override;

    void registerRecordCell(TableView& table) override;
    TableViewCell* recordCell(TableView& table, int row) override;
    void openRecord(int row) override;

private:
    // The row's record with its question text measured for the shown list.
    MyQuestionModel& measuredQuestion(int row);
    void observeHandBacks();
    void refreshUserInfo();
    void buildTabs();
    void makeLists();
    void reloadTable();
    // Hands the question on to the recorder, through the payout binding check; false when it
    // has expired instead.
    bool answer(MyQuestionModel& question, QPushButton* button);
    void presentRecorder(bool answering);
    void uploadFinished(const QVariant& object);
    void clearUnreadOnLeaving();

    bool presentedModally_ = false;
    int questionPushType_ = 0;
    int questionType_ = AskedOfMe;
    std::array<MyQuestionList, 3> lists_;
    QStringList titles_;
    QuestionSegmentView* segments_ = nullptr;
    bool userInfoAsked_ = false;
    AnswerDrafts drafts_;
    // The question handed to the recorder last, by id.
    QString answeringId_;
    PayoutBindingCheck* bindingCheck_;
};
