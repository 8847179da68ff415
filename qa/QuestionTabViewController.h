#pragma once

#include <QString>

#include "platform/ui/ViewController.h"
#include "qa/QuestionTabTitleBarViewDelegate.h"

class PagingScrollView;
class QuestionListPage;
class QuestionTabTitleBarView;
class StarRankingViewController;

// The root of the "vu" tab: a title bar over a paging area with the featured list, the new
// list and the star ranking side by side. The featured list loads with the tab; the other two
// on their first visit, by title tap or by swipe; a tap on the already chosen tab reloads the
// page in view.
class QuestionTabViewController : public ViewController, public QuestionTabTitleBarViewDelegate {
    Q_OBJECT
public:
    // The tab was tapped again while shown: its current list reloads from its first page.
    static inline const QString reloadFeaturedNotification = QStringLiteral("LoadCareChoseDQView");
    static inline const QString reloadNewQuestionsNotification = QStringLiteral("LoadNewQView");
    static inline const QString reloadStarRankingNotification = QStringLiteral("LoadPerSonBanView");
    // A list became current for the first time: it loads.
    static inline const QString firstShowNewQuestionsNotification = QStringLiteral("firstTouchLoadNewQViewController");
    static inline const QString firstShowStarRankingNotification =
        QStringLiteral("firstTouchLoadPerSonBanViewController");

    static constexpr qint64 pageTurnMs = 300;

    QuestionTabViewController();

    void titleTapped(int tag) override;

    QuestionTabTitleBarView* navView() const { return navView_; }
    PagingScrollView* myCollectionView() const { return pagingArea_; }
    QuestionListPage* careChose() const { return featured_; }
    QuestionListPage* newQuestions() const { return fresh_; }
    StarRankingViewController* perSonBan() const { return ranking_; }
    // 1 featured, 2 new, 3 ranking.
    int freshPageNum() const { return freshPageNum_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    QList<ViewController*> appearanceChildren() const override;

private:
    void buildPages();
    void settledOnPage(int page);
    void reloadPageInView();
    static void postFirstVisit(int page);

    QuestionTabTitleBarView* navView_ = nullptr;
    PagingScrollView* pagingArea_ = nullptr;
    QuestionListPage* featured_ = nullptr;
    QuestionListPage* fresh_ = nullptr;
    StarRankingViewController* ranking_ = nullptr;
    int freshPageNum_ = 1;
};
