#pragma once

// What a recommendation card tells its page.
class RecommendationCardViewDelegate {
public:
    virtual ~RecommendationCardViewDelegate() = default;
    // The cover was tapped.
    virtual void playVideo() = 0;
};
