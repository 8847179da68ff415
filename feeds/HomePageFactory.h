#pragma once

#include <QString>
#include <functional>

class ViewController;

// The pages of the home tab that later parts of the app build (recommendation, following feed,
// server channel pages) plug their makers in here, one per kind; a kind without a maker gets a
// plain page with its title. Pages answer HomeFeedPage when they can refresh.
class HomePageFactory {
public:
    enum class Kind { Recommendation, Following, Channel };
    // The channel's kind tag and title; both empty for the recommendation and following pages.
    using Maker = std::function<ViewController*(const QString& kindTag, const QString& title)>;

    static void setMaker(Kind kind, Maker maker);
    static ViewController* make(Kind kind, const QString& kindTag, const QString& title);
};
