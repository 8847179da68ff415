#pragma once

#include <QVariantMap>
#include <optional>

class DevServer;
class SampleCatalogue;

// What the discover tab, the search and the topic list show on the dev server: the rankings
// with figures counted from what is kept, banners of every kind, and 23 topics. Picture
// addresses are server paths under /media.
class DiscoverSamples {
public:
    enum class Ranking { Stars, Hot };

    // The ranking as `viewer` sees it (follow states from the follow graph); the viewer's own map
    // is the signed-in user's record, or nothing.
    static QVariantList rankedUsers(DevServer& server, Ranking ranking, const std::optional<QVariantMap>& viewer);
    // "banner_result" of "getfind": shown and hidden banners, a topic banner, video banners, one
    // without an id and one whose picture is a plain resource name.
    static QVariantList banners();
    // The featured topics and the listed ones, with the figures their pages show.
    static QVariantList topics(const SampleCatalogue& catalogue);

    // A Base64 keyword as its text, "" for "", nothing when it is no Base64 of UTF-8.
    static std::optional<QString> keyword(const QVariant& value);
    // The entries whose `key` contains the keyword (all for "").
    static QVariantList matching(const QVariantList& all, const QString& key, const QString& keyword);
};
