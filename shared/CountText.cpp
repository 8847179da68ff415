/*
 * Writes a count as text: 99999 stays as received, 123456 becomes 12.3万.
 */
#include "shared/CountText.h"

QString CountText::shortForm(const RecordValue& count)
{
    if (count.integerValue() < 100000)
        return count.text();
    return QString::asprintf("%.1lf万", double(count.floatValue() / 10000));
}
