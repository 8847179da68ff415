#pragma once

#include "core/model/ChannelModel.h"
#include "feeds/HotPageViewController.h"

#include <QList>
#include <QPointer>
#include <QSize>

class QWidget;
class ViewController;

// The pages of the home tab's pager, children of the home tab with their views side by side in
// the pager's content: the recommendation page at position 0, the hot page at 1, the following
// feed wherever the channel list puts it, and one page per server channel, created while the
// first list is applied and afterwards only for channels the editor brings in. No page is
// ever removed.
class HomeChannelPages {
public:
    struct ChannelPage {
        QPointer<ViewController> controller;
        QString loadDataTag;
        QString pageName;
    };

    // The names of the pages every strip has, as the toolbar titles them.
    static const QString recommendName;
    static const QString hotName;
    static const QString followingName;

    HomeChannelPages(ViewController* shell, QWidget* content, QSize screen);

    // The recommendation and hot pages in place, the following page made but not placed.
    void createFixedPages();
    // Places the pages of positions 2 and on for the list: the following feed at its channel,
    // a new channel page per other channel when `createChannelPages`, else the existing pages
    // of each channel moved to its position.
    void place(const QList<ChannelModel>& channels, bool createChannelPages);
    // Pages for the channels the editor brought in (those not marked "hasAlreadyLive"), each
    // put `offset` pages after its position until the next placement moves it.
    void addNewChannelPages(const QList<ChannelModel>& channels, int offset);

    // Only the current page's list scrolls to the top on a status-bar tap.
    void giveScrollsToTop(const QString& pageName);
    // "首页" tapped again: the current page reloads.
    void refresh(const QString& pageName);

    ViewController* recommend() const { return recommend_; }
    HotPageViewController* hotPage() const { return hot_; }
    ViewController* following() const { return following_; }
    const QList<ChannelPage>& channelPages() const { return channelPages_; }
    QList<ViewController*> all() const;

private:
    void adopt(ViewController* page, int position, int height);
    void addChannelPage(const ChannelModel& channel, int position);
    static void setScrollsToTop(ViewController* page, bool on);
    static void refresh(ViewController* page);

    ViewController* shell_;
    QWidget* content_;
    QSize screen_;
    QPointer<ViewController> recommend_;
    QPointer<HotPageViewController> hot_;
    QPointer<ViewController> following_;
    QList<ChannelPage> channelPages_;
};
