#include "platform/ui/NavigationItem.h"

namespace {
// A view sized by its maker keeps that frame; others take their size hint when laid out.
QRect frameOf(QWidget* view)
{
    return view && view->testAttribute(Qt::WA_Resized) ? view->geometry() : QRect();
}
}

NavigationItem::NavigationItem(QWidget* owner) : QObject(owner), owner_(owner) {}

NavigationItem::~NavigationItem()
{
    // Views lent to a bar are not our widget children any more; they go with us all the same.
    delete titleView_.data();
    delete leftView_.data();
    for (const auto& view : rightViews_)
        delete view.data();
}

void NavigationItem::adopt(QWidget* view)
{
    if (!view)
        return;
    view->setParent(owner_);
    putAway(view);
}

bool NavigationItem::hiddenByScreen(const QWidget* view)
{
    return view->isHidden() && view->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

void NavigationItem::putAway(QWidget* view)
{
    // Qt keeps apart a widget hidden on purpose from one merely not shown yet; the bar's own
    // hiding must not pass for the screen's.
    const bool screensChoice = hiddenByScreen(view);
    view->hide();
    view->setAttribute(Qt::WA_WState_ExplicitShowHide, screensChoice);
}

void NavigationItem::release(QWidget* view)
{
    if (view)
        view->deleteLater();
}

void NavigationItem::setTitle(const QString& title)
{
    if (title_ == title)
        return;
    title_ = title;
    Q_EMIT changed();
}

void NavigationItem::setTitleView(QWidget* view)
{
    if (titleView_ == view)
        return;
    release(titleView_);
    titleView_ = view;
    adopt(view);
    Q_EMIT changed();
}

void NavigationItem::setLeftView(QWidget* view)
{
    if (leftView_ == view)
        return;
    release(leftView_);
    leftView_ = view;
    leftFrame_ = frameOf(view);
    adopt(view);
    Q_EMIT changed();
}

QList<QWidget*> NavigationItem::rightViews() const
{
    QList<QWidget*> views;
    for (const auto& view : rightViews_)
        if (view)
            views.append(view);
    return views;
}

void NavigationItem::setRightViews(const QList<QWidget*>& views)
{
    for (const auto& old : rightViews_)
        if (!views.contains(old.data()))
            release(old);
    rightViews_.clear();
    rightFrames_.clear();
    for (QWidget* view : views) {
        rightViews_.append(view);
        rightFrames_.append(frameOf(view));
        adopt(view);
    }
    Q_EMIT changed();
}

void NavigationItem::setHidesBackButton(bool hides)
{
    if (hidesBackButton_ == hides)
        return;
    hidesBackButton_ = hides;
    Q_EMIT changed();
}

void NavigationItem::takeBackViews()
{
    adopt(titleView_);
    adopt(leftView_);
    for (const auto& view : rightViews_)
        adopt(view);
}
