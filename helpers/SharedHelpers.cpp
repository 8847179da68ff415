#include "helpers/SharedHelpers.h"

#include "helpers/ColorCommon.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TextWrap.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTimeZone>

namespace {
const QTimeZone utcPlusEight(8 * 3600);

// Read as a wall time of UTC+8 from the start: read in the device's zone first, a time that
// zone skips when its clocks go forward would not read at all.
QDateTime readInServerZone(const QString& text, const QString& format)
{
    return QDateTime::fromString(text + QStringLiteral("+08:00"), format + QLatin1Char('t'));
}

// Server times come with two extra characters; shorter texts do not read.
QDateTime readServerTime(const QString& text, const QStringList& formats)
{
    if (text.size() < 2)
        return {};
    const QString time = text.left(text.size() - 2);
    for (const QString& format : formats) {
        const QDateTime parsed = readInServerZone(time, format);
        if (parsed.isValid())
            return parsed;
    }
    return {};
}

qint64 nowInWholeSecondsMs()
{
    return Clock::current().nowMs() / 1000 * 1000;
}
}

void SharedHelpers::showMessage(const QString& message)
{
    AlertCenter::shared().show({QStringLiteral("提示"), message, {QStringLiteral("确定")}, 0, {}});
}

void SharedHelpers::showMessage(const QString& title, const QString& message)
{
    AlertCenter::shared().showNow({title, message, {QStringLiteral("我知道了")}, 0, {}});
}

bool SharedHelpers::validateMobile(const QString& text)
{
    static const QRegularExpression rule(
        QRegularExpression::anchoredPattern(QStringLiteral("1(3[0-9]|5[0-35-9]|7[0-9]|8[0-9])[0-9]{8}")));
    return rule.match(text).hasMatch();
}

bool SharedHelpers::validatePassword(const QString& text)
{
    static const QRegularExpression rule(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9]+")));
    return rule.match(text).hasMatch();
}

QSizeF SharedHelpers::textSize(const QString& text, const QFont& font, qreal width)
{
    return TextWrap::size(text, font, width);
}

QString SharedHelpers::cappedText(const QString& written, const QFont& font, int width, qreal height)
{
    const QString text = TextWrap::drawable(written);
    const QFontMetricsF metrics(font);
    // A cut line ends in "…": narrower than that, no line shows anything whole (a label 0 wide,
    // before its first layout, asks too).
    if (width < metrics.horizontalAdvance(QChar(0x2026)))
        return {};
    const auto fits = [&](const QString& shown) { return TextWrap::size(shown, font, width).height() <= height + 0.5; };
    if (fits(text))
        return TextWrap::breakable(text, font, width);
    // Whole lines as the label breaks them, then the rest on one line cut with "…". The more
    // lines kept the taller, so the most that fit are found by halves.
    const QStringList lines = TextWrap::lines(text, font, width);
    const auto keeping = [&](qsizetype kept) {
        QStringList shown;
        for (qsizetype i = 0; i + 1 < kept; ++i) {
            QString line = lines[i];
            while (!line.isEmpty() && line.back().isSpace())
                line.chop(1);
            shown.append(line);
        }
        QString rest = lines.mid(kept - 1).join(QString());
        rest.replace(QLatin1Char('\n'), QLatin1Char(' '));
        QString last = TextWrap::elided(metrics, rest, width);
        // Qt's eliding can leave a text's direction marks after its "…": they show nothing, and
        // a second "…" after them showed two.
        if (last.contains(QChar(0x2026))) {
            while (last.back().category() == QChar::Other_Format)
                last.chop(1);
        }
        if (!last.endsWith(QChar(0x2026)))
            last += QChar(0x2026);
        shown.append(last);
        return shown.join(QLatin1Char('\n'));
    };
    QString best;
    qsizetype fewest = 1;
    qsizetype most = lines.size() - 1;
    while (fewest <= most) {
        const qsizetype kept = fewest + (most - fewest) / 2;
        QString candidate = keeping(kept);
        if (fits(candidate)) {
            best = std::move(candidate);
            fewest = kept + 1;
        } else {
            most = kept - 1;
        }
    }
    // With the breaks it was measured with: without them a label can lay the lines out otherwise
    // (a line break after a mark on a line of its own takes a line more).
    return TextWrap::breakable(best, font, width);
}

QSize SharedHelpers::fitOneLineLabel(const QString& text, const QFont& font, QLabel* label)
{
    label->setFont(font);
    label->setText(text);
    label->setWordWrap(false);
    const QFontMetrics metrics(font);
    const int width = std::min(metrics.horizontalAdvance(TextWrap::drawable(text)), 160);
    const int height = std::min(metrics.height(), 9999);
    label->setText(TextWrap::elided(metrics, text, 160));
    return {width, height};
}

QTimeZone SharedHelpers::serverZone()
{
    return utcPlusEight;
}

QDateTime SharedHelpers::readServerWallTime(const QString& text, const QString& format)
{
    return readInServerZone(text, format);
}

QString SharedHelpers::relative(const QString& time)
{
    QString digits = time;
    digits.remove('-').remove(' ').remove(':');
    return relative(readInServerZone(digits, QStringLiteral("yyyyMMddHHmmss")));
}

QString SharedHelpers::relative(const QDateTime& published)
{
    if (!published.isValid())
        return {};
    const double elapsed = (Clock::current().nowMs() - published.toMSecsSinceEpoch()) / 1000.0;
    if (elapsed < 3600) {
        const qint64 minutes = qint64(elapsed / 60);
        return minutes > 1 ? QStringLiteral("%1分钟前").arg(minutes) : QStringLiteral("刚刚");
    }
    if (elapsed < 86400)
        return QStringLiteral("%1小时前").arg(qint64(elapsed / 3600));
    return published.toLocalTime().toString(QStringLiteral("yyyy.MM.dd HH:mm"));
}

QString SharedHelpers::questionDeadlineText(const QString& questionTime, const QString& answerTime,
                                            const QString& questionState, int hours)
{
    if (questionState == QLatin1String("0")) {
        // A time that does not read counts from 1970, so it has long passed.
        const QDateTime asked = readServerTime(questionTime, {QStringLiteral("yyyy-MM-dd HH:mm:ss")});
        const qint64 askedMs = asked.isValid() ? asked.toMSecsSinceEpoch() : 0;
        const qint64 remaining = askedMs + qint64(hours) * 3600000 - nowInWholeSecondsMs();
        if (remaining < 1)
            return QStringLiteral("");
        if (remaining >= 3600000) {
            qint64 h = remaining / 3600000;
            if (remaining % 3600000 != 0 && h < hours)
                ++h;
            return QStringLiteral("此问题还有%1小时过期").arg(h);
        }
        qint64 m = remaining / 60000;
        if (remaining % 60000 != 0)
            ++m;
        return QStringLiteral("此问题还有%1分钟过期").arg(m);
    }
    if (answerTime.isEmpty())
        return {};
    // The server writes its times with dashes; the dotted form is read as well.
    const QDateTime answered =
        readServerTime(answerTime, {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy.MM.dd HH:mm:ss")});
    if (!answered.isValid())
        return {};
    // Written in the phone's own zone, as every other date on screen is.
    return answered.toLocalTime().toString(QStringLiteral("yyyy.MM.dd HH:mm"));
}

bool SharedHelpers::isQuestionExpired(const QString& questionTime)
{
    const QDateTime asked = readServerTime(questionTime, {QStringLiteral("yyyy-MM-dd HH:mm:ss")});
    const qint64 askedMs = asked.isValid() ? asked.toMSecsSinceEpoch() : 0;
    return nowInWholeSecondsMs() - askedMs >= 169200000;
}

void SharedHelpers::saveLastReadTime(const QString& key)
{
    UserDefaults::shared().setObject(key, QString::number(Clock::current().nowMs()));
    UserDefaults::shared().synchronize();
}

QString SharedHelpers::lastReadTime(const QString& key)
{
    const QString stored = UserDefaults::shared().stringForKey(key);
    return stored.isEmpty() ? QString::number(Clock::current().nowMs()) : stored;
}

StyleBook SharedHelpers::styledTextStyle(const QString& hexColor, qreal fontSize)
{
    // The app's families stand behind the named face, so an emoji is drawn by the colour emoji
    // font as in every other text, not by whatever face the system falls back to.
    QFont body;
    body.setFamilies(QStringList{QStringLiteral("HelveticaNeue")} + QGuiApplication::font().families());
    body.setPixelSize(int(fontSize));
    StyleBook book;
    book.insert(QStringLiteral("body"), TextStyle{body, std::nullopt, {}, false});
    book.insert(QStringLiteral("help"), TextStyle{std::nullopt, std::nullopt, []() {}, true});
    book.insert(QStringLiteral("link"), TextStyle{std::nullopt, colorWithHexColor(hexColor), {}, false});
    return book;
}

void SharedHelpers::setRefreshFrames(RefreshHeader* header)
{
    QList<QPixmap> frames;
    for (int i = 1; i <= 8; ++i)
        frames.append(ImageAssets::named(QStringLiteral("xiahuashuaxin0%1").arg(i)));
    header->setImages(frames, RefreshState::Pulling);
    header->setLastUpdatedTimeLabelHidden(true);
    header->setStateLabelHidden(true);
}
