#include "helpers/ColorCommon.h"

namespace {
// A pair that is not hexadecimal reads as far as it goes, like a lenient scanner: "zz" is 0.
int hexPair(const QString& text, int at)
{
    int value = 0;
    for (int i = at; i < at + 2; ++i) {
        bool ok = false;
        const int digit = QString(text[i]).toInt(&ok, 16);
        if (!ok)
            break;
        value = value * 16 + digit;
    }
    return value;
}

QColor opaque(const QString& digits)
{
    return QColor(hexPair(digits, 0), hexPair(digits, 2), hexPair(digits, 4));
}
}

QColor colorWithHexColor(const QString& hex)
{
    const QString text = hex.startsWith('#') ? hex.mid(1) : hex;
    if (text.size() == 6)
        return opaque(text);
    if (text.size() == 10 && text.contains('|')) {
        QColor color = opaque(text);
        color.setAlphaF(float(qBound(0.0, text.mid(7, 3).toDouble(), 1.0)));
        return color;
    }
    return Qt::black;
}
