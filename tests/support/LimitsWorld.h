#pragma once

#include <QString>
#include <QVariant>

class DevServer;

// The sample world with every text at its limit: each person's name at the server's cap of ten
// UTF-16 units, questions at its cap of a hundred, and where the server keeps no cap, lengths
// people do write: a note of 200 digits, a comment that is a 150-character link, a topic name of
// 30 characters and a gift name of 10. Every reply says so, the notices it lists too, so that
// each screen shows the world it would show on the day such people use it.
class LimitsWorld {
public:
    // On when the environment asks for it (LUMEKO_LIMITS_WORLD=1): the grab tests run once more
    // in it, at both sizes.
    static bool wanted();
    static void install(DevServer& server);
    static QVariant atLimits(const QVariant& reply);

    // The two names people have here: wide Chinese and wide Latin letters.
    static QString chineseName();
    static QString latinName();
};
