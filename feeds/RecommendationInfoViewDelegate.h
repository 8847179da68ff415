#pragma once

class LoadingButton;
class QPushButton;

// What the recommendation info panel tells its page.
class RecommendationInfoViewDelegate {
public:
    virtual ~RecommendationInfoViewDelegate() = default;
    virtual void likeTapped(QPushButton* likeButton) = 0;
    virtual void shareTapped() = 0;
    virtual void followTapped(LoadingButton* followButton) = 0;
    // A tap on the panel outside its buttons, avatar and name.
    virtual void openVideoDetail() = 0;
    // The avatar or the name.
    virtual void openPersonPage() = 0;
};
