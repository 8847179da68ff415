#pragma once

#include <QString>

// When the signed-in account last read something, as milliseconds since 1970 in user defaults:
// its new fans ("lastFansTime"), the fans and gifts its badges count from ("fans_time",
// "gift_time") and each notice kind. Every account on the phone keeps its own, so the next
// account to sign in neither sees its notices as read nor counts from another's moment; an
// account with none starts as on a new phone. Stamps kept for the whole phone (by the first-run
// guide before anyone signed in, or by an earlier build) belong to the first account that
// needs one of them. Without an account, the phone's own are read and written. Main thread only.
class LastReadStamps {
public:
    // Stores now under `key` and writes user defaults to disk.
    static void save(const QString& key);
    // The stored stamp, or now when none is stored.
    static QString value(const QString& key);
    // The stored stamp, or an empty text when none is stored.
    static QString stored(const QString& key);

private:
    // Where the signed-in account keeps `key`, once it has taken over the phone's own stamp.
    static QString storageKey(const QString& key);
};
