#pragma once

class BannerCarouselView;

// What a banner carousel tells its owner; indexes are banner indexes, not collection items.
class BannerCarouselViewDelegate {
public:
    virtual ~BannerCarouselViewDelegate() = default;
    virtual void carouselDidSelectItem(BannerCarouselView& carousel, int index) = 0;
    virtual void carouselDidScrollToIndex(BannerCarouselView& carousel, int index)
    {
        (void)carousel;
        (void)index;
    }
};
