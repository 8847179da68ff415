/*
 * Builds the pages of the home pager, puts each at its position times the screen width, and routes
 * scroll-to-top and refresh requests to them by page name. createFixedPages must run before place,
 * because place positions a following page that already exists. Channel pages are found by kind
 * tag when they move and by title when they are addressed. The controllers sit in QPointers, so
 * one deleted elsewhere reads as null, and all() drops it.
 */
#include "feeds/HomeChannelPages.h"

#include "feeds/ChannelPageViewController.h"
#include "feeds/FollowingFeedViewController.h"
#include "feeds/HomeFeedPage.h"
#include "feeds/HotPageViewController.h"
#include "feeds/RecommendationViewController.h"

// Pages are picked by comparing these with toolbar titles, so a changed spelling would send
// refresh and giveScrollsToTop looking among the channel pages instead.
const QString HomeChannelPages::recommendName = QStringLiteral("推荐");
const QString HomeChannelPages::hotName = QStringLiteral("热门");
const QString HomeChannelPages::followingName = QStringLiteral("关注");

HomeChannelPages::HomeChannelPages(ViewController* shell, QWidget* content, QSize screen)
    : shell_(shell), content_(content), screen_(screen)
{
}

void HomeChannelPages::createFixedPages()
{
    recommend_ = new RecommendationViewController;
    adopt(recommend_, 0, screen_.height() - 73);
    hot_ = new HotPageViewController;
    adopt(hot_, 1, screen_.height() - 113);
    following_ = new FollowingFeedViewController;
    following_->hide();
}

// Reparenting comes before setGeometry so that the position counts within the content widget: at a
// width of 375, position 3 lands at x 1125. A repeated call for the following page moves it, and
// the first one also shows it, since createFixedPages left it hidden.
void HomeChannelPages::adopt(ViewController* page, int position, int height)
{
    page->setParentViewController(shell_);
    page->setParent(content_);
    page->setGeometry(position * screen_.width(), 0, screen_.width(), height);
    page->loadViewIfNeeded();
    page->show();
}

void HomeChannelPages::place(const QList<ChannelModel>& channels, bool createChannelPages)
{
    for (int p = 2; p < channels.size(); ++p) {
        const ChannelModel& channel = channels[p];
        if (channel.isFollowing()) {
            adopt(following_, p, screen_.height() - 73);
        } else if (createChannelPages) {
            addChannelPage(channel, p);
        } else {
            // Matched by kind tag. A channel that has no page yet is passed over here;
            // addNewChannelPages makes those.
            for (const ChannelPage& page : std::as_const(channelPages_))
                if (page.controller && page.loadDataTag == channel.kind_tag.text())
                    page.controller->move(p * screen_.width(), 0);
        }
    }
}

// With an offset of 8, a new channel at position 3 goes to position 11, beyond positions 0 to 7 of
// a previous list of eight.
void HomeChannelPages::addNewChannelPages(const QList<ChannelModel>& channels, int offset)
{
    for (int p = 0; p < channels.size(); ++p)
        if (!channels[p].hasAlreadyLive)
            addChannelPage(channels[p], p + offset);
}

void HomeChannelPages::addChannelPage(const ChannelModel& channel, int position)
{
    const QString tag = channel.kind_tag.text();
    const QString name = channel.toolbar_title.text();
    ViewController* page = new ChannelPageViewController(tag, name);
    adopt(page, position, screen_.height() - 73);
    channelPages_.append({page, tag, name});
}

void HomeChannelPages::giveScrollsToTop(const QString& pageName)
{
    if (pageName == recommendName)
        return;
    setScrollsToTop(hot_, pageName == hotName);
    setScrollsToTop(following_, pageName == followingName);
    // Without this flag a channel page titled like the hot or following page would get
    // scroll-to-top together with it.
    const bool channel = pageName != hotName && pageName != followingName;
    for (const ChannelPage& page : std::as_const(channelPages_))
        setScrollsToTop(page.controller, channel && page.pageName == pageName);
}

void HomeChannelPages::refresh(const QString& pageName)
{
    if (pageName == recommendName)
        return refresh(recommend_);
    if (pageName == hotName)
        return refresh(hot_);
    if (pageName == followingName)
        return refresh(following_);
    for (const ChannelPage& page : std::as_const(channelPages_))
        if (page.pageName == pageName)
            refresh(page.controller);
}

QList<ViewController*> HomeChannelPages::all() const
{
    QList<ViewController*> pages{recommend_, hot_, following_};
    for (const ChannelPage& page : channelPages_)
        pages.append(page.controller);
    pages.removeAll(nullptr);
    return pages;
}

void HomeChannelPages::setScrollsToTop(ViewController* page, bool on)
{
    // A null page, or one that does not implement HomeFeedPage, makes the cast null and is left
    // alone.
    if (auto* feedPage = dynamic_cast<HomeFeedPage*>(page))
        feedPage->setScrollsToTop(on);
}

void HomeChannelPages::refresh(ViewController* page)
{
    if (auto* feedPage = dynamic_cast<HomeFeedPage*>(page))
        feedPage->refreshCurrentPage();
}
