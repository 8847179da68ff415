/*
 * Swaps TZ and later restores it, a null saved_ meaning it was unset; tzset makes the C library
 * read the change.
 */
#include "tests/support/DeviceZone.h"

#include <QtGlobal>
#include <ctime>

DeviceZone::DeviceZone(const char* zone) : saved_(qgetenv("TZ"))
{
    qputenv("TZ", zone);
    tzset();
}

DeviceZone::~DeviceZone()
{
    if (saved_.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", saved_);
    tzset();
}
