#pragma once

#include "platform/ui/ClockAnimation.h"

#include <QMarginsF>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QWidget>

class RefreshFooter;
class RefreshHeader;

// A scrolling area in points: content of a given size seen through the widget at an offset.
// A finger drag (mouse press and move) scrolls it, past the edges with resistance when it
// bounces, and springs back on release; the wheel scrolls within the edges. A press and release
// without a drag is a tap. Pull-to-refresh header and footer attach to it. Subclasses place
// their own content in layoutContent(); plain users put widgets in contentView().
class ScrollView : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 springMs = 250;

    explicit ScrollView(QWidget* parent = nullptr);
    ~ScrollView() override;

    QSizeF contentSize() const { return contentSize_; }
    void setContentSize(const QSizeF& size);
    QPointF contentOffset() const { return offset_; }
    void setContentOffset(const QPointF& offset, bool animated = false);
    QMarginsF contentInset() const { return inset_; }
    void setContentInset(const QMarginsF& inset);

    void setBounces(bool on) { bounces_ = on; }
    void setScrollEnabled(bool on) { scrollEnabled_ = on; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setPagingEnabled(bool on) { paging_ = on; }
    void setShowsScrollIndicator(bool on);
    // The content also shows this far outside the scrolling frame on the left and right (the
    // widget is that much wider than the frame): neighbouring pages peek in at the edges. Pages
    // and limits count in the frame's width.
    void setOverhang(int left, int right);
    qreal pageWidth() const { return width() - overhangLeft_ - overhangRight_; }

    QPointF minimumOffset() const;
    QPointF maximumOffset() const;
    bool isDragging() const { return dragging_; }

    // A widget the size of the content that moves with the offset, for plain scrolling pages.
    QWidget* contentView();

    // Takes ownership; nullptr removes.
    void setRefreshHeader(RefreshHeader* header);
    RefreshHeader* refreshHeader() const { return header_; }
    void setRefreshFooter(RefreshFooter* footer);
    RefreshFooter* refreshFooter() const { return footer_; }

    // Scrolls by a user gesture step (what the wheel and tests use): clamped to the edges, and
    // it may start the footer's loading.
    void scrollBy(qreal dy);

Q_SIGNALS:
    void scrolled(QPointF offset);
    void willBeginDragging();
    void didEndDragging();
    // The content came to rest after a user drag, also when it went back where it started.
    void didEndDecelerating();

protected:
    // Places what the content offset shows.
    virtual void layoutContent();
    // A tap at a point of the widget that no child took.
    virtual void tapAt(QPoint point) { Q_UNUSED(point); }
    // A finger came down at a point of the widget, and later went away again (lifted, or it
    // turned into a drag): what lies under it may show that it is touched meanwhile.
    virtual void touchBegan(QPoint point) { Q_UNUSED(point); }
    virtual void touchEnded() {}
    // Forgets the press under way, for subclasses that take the finger over (a drag that moves
    // an item, not the content).
    void cancelTouch() { pressed_ = dragging_ = false; }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // A drag across a direction this view cannot scroll goes to the nearest enclosing scroll
    // view (or scroll area's viewport) that can: a list inside a pager of pages.
    QWidget* crossingAncestor(const QPointF& delta) const;
    void pressAt(const QPointF& globalPos);
    void dragTo(const QPointF& globalPos);
    void release(const QPointF& localPos, const QPointF& globalPos);
    void applyOffset(const QPointF& offset, bool byUser);
    QPointF clamped(const QPointF& offset) const;
    QPointF springTarget() const;
    void layoutRefreshViews();
    friend class RefreshHeader;
    friend class RefreshFooter;

    QSizeF contentSize_;
    QPointF offset_;
    QMarginsF inset_;
    int overhangLeft_ = 0;
    int overhangRight_ = 0;
    bool bounces_ = true;
    bool scrollEnabled_ = true;
    bool paging_ = false;
    bool indicator_ = true;
    bool pressed_ = false;
    bool dragging_ = false;
    QPointF pressPos_;
    QPointF pressOffset_;
    QWidget* contentView_ = nullptr;
    RefreshHeader* header_ = nullptr;
    RefreshFooter* footer_ = nullptr;
    QPointer<ClockAnimation> scrollAnimation_;
    QPointer<QWidget> handedTo_;
};
