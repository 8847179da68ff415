#pragma once

#include "core/shell/WeakDelegate.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/PageControl.h"

#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QVariantList>
#include <QWidget>

class BannerCarouselViewDelegate;
class CollectionView;
class TimerSource;

// A horizontally paging carousel of banner maps ("banner_uri" the picture, "banner_note1" and
// "banner_note2" the captions) that loops without end: the items are repeated 100 times and it
// starts in the middle. It advances one page every 2 s on the app's clock, shows the system
// page control (not for a single banner) and reports taps and rests by banner index. A
// picture comes only from an http(s) address or a plain resource name; anything else that
// looks like a path shows the placeholder.
class BannerCarouselView : public QWidget, public CollectionViewDataSource {
    Q_OBJECT
public:
    static constexpr int loopCopies = 100;
    static constexpr qint64 defaultIntervalMs = 2000;

    BannerCarouselView(const QRect& frame, BannerCarouselViewDelegate* delegate, const QPixmap& placeholder,
                       QWidget* parent = nullptr);
    ~BannerCarouselView() override;

    void setImageURLStringsGroup(const QVariantList& items);
    QVariantList imageURLStringsGroup() const { return items_; }
    void setTitlesGroup(const QStringList& titles) { titles_ = titles; }
    QStringList titlesGroup() const { return titles_; }
    void setAutoScroll(bool on);
    bool autoScroll() const { return autoScroll_; }
    void setShowPageControl(bool on);
    void setPageControlAlignment(int alignment) { pageControlAlignment_ = alignment; }
    void setCurrentPageDotColor(const QColor& color);
    void setPageDotColor(const QColor& color);
    void setTitleLabelHeight(qreal height) { titleLabelHeight_ = height; }
    void setTitleLabelBackgroundColor(const QColor& color) { titleLabelBackground_ = color; }

    int totalItemsCount() const { return totalItemsCount_; }
    // The collection item shown now.
    int currentIndex() const;
    bool isTimerRunning() const;
    CollectionView* mainView() const { return mainView_; }
    PageControl* pageControl() const { return pageControl_; }
    // The placeholder picture while there are no items; null when none is shown.
    QLabel* backgroundImageView() const { return backgroundImageView_; }

    // The picture a banner's "banner_uri" names: an http(s) address to download, a plain
    // resource name, or nothing usable.
    enum class PictureSource { Web, Resource, Unusable };
    static PictureSource pictureSource(const QString& uri);

    int numberOfItems(CollectionView& view, int section) override;
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override;
    void didSelectItem(CollectionView& view, const IndexPath& path) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupTimer();
    void invalidateTimer();
    void automaticScroll();
    void scrollToItem(int item, bool animated);
    void setupPageControl();
    void layoutPageControl();
    void showPicture(QLabel* view, const QVariantMap& banner) const;
    void reportRest();

    WeakDelegate<BannerCarouselViewDelegate> delegate_;
    QPixmap placeholder_;
    CollectionView* mainView_;
    QPointer<PageControl> pageControl_;
    QPointer<QLabel> backgroundImageView_;
    TimerSource* timer_;
    QVariantList items_;
    QStringList titles_;
    int totalItemsCount_ = 0;
    bool autoScroll_ = true;
    bool showPageControl_ = true;
    int pageControlAlignment_ = 1;
    QColor currentPageDotColor_{Qt::white};
    QColor pageDotColor_{Qt::lightGray};
    qreal titleLabelHeight_ = 30;
    QColor titleLabelBackground_;
};
