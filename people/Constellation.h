#pragma once

#include <QString>

// The sign of the zodiac of a birthday, as the person page names its badge picture.
class Constellation {
public:
    // "白羊座" and the like; for a date that is no date one of the texts "错误日期格式!",
    // "错误日期格式!!" (30 or 31 February) or "错误日期格式!!!" (the 31st of a 30-day month).
    static QString forDate(int month, int day);
    // The sign of a birthday "yyyy-MM-dd"; empty when it does not split into year, month, day.
    static QString forBirthday(const QString& birthday);
};
