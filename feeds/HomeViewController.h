#pragma once

#include "core/model/ChannelModel.h"
#include "core/model/UserInfoModel.h"
#include "core/ui/HintBubbleView.h"
#include "feeds/ChannelEditorView.h"
#include "feeds/ChannelEditorViewDelegate.h"
#include "feeds/ChannelStripViewDelegate.h"
#include "feeds/HomeChannelPages.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <memory>
#include <optional>

class ChannelStripView;
class ScrollView;

// The home tab "首页", one for the whole run: the channel strip in the navigation bar over a
// pager with one page per channel. It switches pages on a strip tap or a swipe and tells the
// pages which one became current ("removeVedioPlayer" first, then the page's own notice); it
// hosts the channel editor over a dimmed window and rebuilds pages when the editor closes;
// it keeps the mine tab's badge up to date; and it shows two hint bubbles on the first run.
class HomeViewController : public ViewController, public ChannelStripViewDelegate, public ChannelEditorViewDelegate {
    Q_OBJECT
public:
    // Before another page becomes current: every page lets its player go.
    static inline const QString releasePlayerNotification = QStringLiteral("removeVedioPlayer");
    // The following feed empties its list (after a log-out).
    static inline const QString clearFollowingNotification = QStringLiteral("cleanFocuseData");
    // A page became current for the first time: it loads.
    static inline const QString firstShowRecommendationNotification = QStringLiteral("firstTouchLoadRecomment");
    static inline const QString firstShowFollowingNotification = QStringLiteral("firstTouchLoadAttention");
    // A channel page's, followed by its kind tag.
    static inline const QString firstShowChannelNotification = QStringLiteral("firstTouchLoadHomePage");

    static constexpr qint64 editorSlideMs = 500;
    static constexpr qint64 dimMs = 100;
    static constexpr qint64 pageMoveMs = 300;
    static const QString bubbleShownKey;

    // The one home tab; made on first use (again after the last one went with its window).
    static HomeViewController* shared();

    ChannelStripView* navView() const { return navView_; }
    ChannelEditorView* toolView() const { return toolView_; }
    QWidget* hiddenView() const { return hiddenView_; }
    ScrollView* myCollectionView() const { return myCollectionView_; }
    const HomeChannelPages& pages() const { return *pages_; }
    const QList<ChannelModel>& homePageToolModelData() const { return homePageToolModelData_; }
    const QList<ChannelModel>& lastHomePageArray() const { return lastHomePageArray_; }
    int index() const { return index_; }
    QString currentPageName() const { return currentPageName_; }
    qreal collectionContentOffset() const { return collectionContentOffset_; }
    bool isFirstLoad() const { return isFirstLoad_; }
    // The server said the channels changed (the red dot): the next editor fetches them.
    bool channelsChanged() const { return channelsChanged_; }
    int badgeType() const { return badgeType_; }
    HintBubbleView* bubbleView() const { return bubbleView_; }
    HintBubbleView* bubbleToolView() const { return bubbleToolView_; }
    // The page the pager shows.
    int currentPosition() const;

    void editorButtonTapped() override;
    void channelButtonTapped(int position) override;
    void channelListApplied(const QList<ChannelModel>& channels) override;
    void channelEditorClosed(const QList<ChannelModel>& channels, const QString& title, const QString& kindTag,
                             bool fetched) override;

    // A tap on the dimmed background: the editor closes as with its close button.
    void shutDownBtnClick();
    // Recounts the mine tab's badge when someone is signed in.
    void setTabbarNumberWithMine();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    QList<ViewController*> appearanceChildren() const override;

private:
    explicit HomeViewController(QWidget* parent = nullptr);

    void observeNotifications();
    void addchildScrollVC();
    std::optional<ChannelModel> recordAt(int position) const;
    void goTo(int position, const QString& title, bool animated);
    void settle(int position, const QString& title);
    void pagerCameToRest();
    void postPageNotice(int position, const ChannelModel& record);
    void refreshHomePage();
    void makePresent();
    void loginOutToMine();
    void takeEditedList(const QList<ChannelModel>& channels, const QString& kindTag, const QString& previousPage);
    void removeEditor();
    void createBubbleViewAnimation();
    void showBadge(UserInfoModel user);

    ChannelStripView* navView_ = nullptr;
    QPointer<ChannelEditorView> toolView_;
    QPointer<QWidget> hiddenView_;
    ScrollView* myCollectionView_ = nullptr;
    std::unique_ptr<HomeChannelPages> pages_;
    QList<ChannelModel> homePageToolModelData_;
    QList<ChannelModel> lastHomePageArray_;
    bool listApplied_ = false;
    int index_ = 8;
    QString currentPageName_;
    qreal collectionContentOffset_ = 0;
    bool isFirstLoad_ = true;
    bool channelsChanged_ = false;
    int badgeType_ = 2;
    QPointer<HintBubbleView> bubbleView_;
    QPointer<HintBubbleView> bubbleToolView_;
};
