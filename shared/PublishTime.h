#pragma once

#include <QString>

// Server times come with two extra characters after "yyyy-MM-dd HH:mm:ss".
class PublishTime {
public:
    // The relative time of a server time text; empty when it is missing, too short or unreadable.
    static QString relative(const QString& serverTime);
};
