/*
 * Turns a month and day into the name of a sign by table lookup. forBirthday extracts the two
 * numbers from a text and passes them to forDate, which checks their ranges before indexing the
 * tables.
 */
#include "people/Constellation.h"

#include <QStringList>

QString Constellation::forDate(int month, int day)
{
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return QStringLiteral("错误日期格式!");
    // 29 February counts in every year.
    if (month == 2 && day >= 30)
        return QStringLiteral("错误日期格式!!");
    if (day > 30 && (month == 4 || month == 6 || month == 9 || month == 11))
        return QStringLiteral("错误日期格式!!!");
    // The day of month m on which the next sign begins is 19 plus the m-th digit.
    static const QString cutOffs = QStringLiteral("102123444543");
    // The first sign is repeated at the end, so that late December (index 12) and early January
    // (index 0) both find it.
    static const QString signs = QStringLiteral("摩羯水瓶双鱼白羊金牛双子巨蟹狮子处女天秤天蝎射手摩羯");
    // January's digit 1 gives 20: the 19th takes index 0, "摩羯", and the 20th index 1, "水瓶".
    const int cutOff = cutOffs.at(month - 1).digitValue() + 19;
    const int sign = day >= cutOff ? month : month - 1;
    return signs.mid(sign * 2, 2) + QStringLiteral("座");
}

QString Constellation::forBirthday(const QString& birthday)
{
    const QStringList parts = birthday.split('-');
    if (parts.size() < 3)
        return {};
    bool monthRead = false;
    bool dayRead = false;
    const int month = parts.at(1).trimmed().toInt(&monthRead);
    const int day = QStringView(parts.at(2)).trimmed().left(2).toInt(&dayRead);
    if (!monthRead || !dayRead)
        return {};
    return forDate(month, day);
}
