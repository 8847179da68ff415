#pragma once

#include <QPointer>
#include <QScrollArea>

class ClockAnimation;

// A horizontal scroll view that rests on whole pages: a drag follows the finger, never past the
// first or last page (no bounce), and the release settles on the nearest page, or on the next
// one in the drag's direction once the drag went a fifth of a page. The arrow keys turn pages.
class PagingScrollView : public QScrollArea {
    Q_OBJECT
public:
    static constexpr qint64 settleMs = 250;

    explicit PagingScrollView(QWidget* parent = nullptr);

    // The pages are laid side by side in `content`, each as wide as the view.
    void setContent(QWidget* content, int pageCount);
    int pageCount() const { return pages_; }
    int contentOffset() const;
    void scrollToPage(int page, bool animated);

Q_SIGNALS:
    void didScroll(int offset);
    // A drag or an arrow key brought the view to rest on `page` (not a programmatic scroll).
    void settledOnPage(int page);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void moveToPage(int page, bool animated, bool byUser);
    int pageWidth() const { return qMax(1, viewport()->width()); }

    int pages_ = 0;
    bool dragging_ = false;
    int pressX_ = 0;
    int pressOffset_ = 0;
    QPointer<ClockAnimation> settle_;
};
