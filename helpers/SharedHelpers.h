#pragma once

#include "platform/ui/TextStyle.h"

#include <QDateTime>
#include <QFont>
#include <QSizeF>
#include <QString>
#include <QTimeZone>

class QLabel;
class RefreshHeader;

// Class helpers every screen uses.
class SharedHelpers {
public:
    // The standard alert: title "提示", the text, one button "确定". Callable from any thread;
    // made and shown on the main thread, on a later turn of the main loop.
    static void showMessage(const QString& message);
    // An alert with the given title and message and the button "我知道了", shown at once
    // (main thread).
    static void showMessage(const QString& title, const QString& message);

    // Exactly 11 digits starting 13x, 15x (not 154), 17x or 18x; nothing is trimmed.
    static bool validateMobile(const QString& text);
    // One or more ASCII letters or digits.
    static bool validatePassword(const QString& text);

    // The size the text needs in `font`, wrapped within `width` as a label shown through
    // TextWrap wraps it; not rounded. Safe on the parsing threads: it only measures.
    static QSizeF textSize(const QString& text, const QFont& font, qreal width);
    // The `written` text as a word-wrapping label `width` wide shows it in at most `height`:
    // whole lines as TextWrap breaks them, the last one ending in "…" when text is left over
    // (lines then end in "\n"). Empty when not even one line fits, and when `width` is narrower
    // than "…".
    static QString cappedText(const QString& written, const QFont& font, int width, qreal height);
    // Puts the text on one line of the label in `font`, cut with "…" past 160 points; returns
    // the size the text asked for, at most 160 points wide.
    static QSize fitOneLineLabel(const QString& text, const QFont& font, QLabel* label);

    // "刚刚", "N分钟前", "N小时前" or "yyyy.MM.dd HH:mm" (the phone's time zone) for a server
    // time "yyyy-MM-dd HH:mm:ss" (UTC+8, already without its two extra characters); a null
    // text when it does not read.
    static QString relative(const QString& time);
    // The same for a moment read elsewhere (a null text for an invalid one).
    static QString relative(const QDateTime& moment);

    // The server's clock runs in UTC+8: it writes its times there and reads ours there.
    static QTimeZone serverZone();
    // A wall time of the server's zone in `format`; invalid when it does not read.
    static QDateTime readServerWallTime(const QString& text, const QString& format);

    // The deadline of an open question (state "0"): "此问题还有N小时过期", "此问题还有N分钟过期"
    // or "" once it has passed; for other states the answer time as "yyyy.MM.dd HH:mm" in the
    // phone's zone, or a null text. Both times come with their two extra characters.
    static QString questionDeadlineText(const QString& questionTime, const QString& answerTime,
                                        const QString& questionState, int hours);
    // True once 47 hours or more have passed since the question time (or when it does not read).
    static bool isQuestionExpired(const QString& questionTime);

    // Per-key last-read time stamps (milliseconds as text) in user defaults.
    static void saveLastReadTime(const QString& key);
    // The stored stamp, or the current time in milliseconds when none is stored.
    static QString lastReadTime(const QString& key);

    // The style book of the notices' styled texts: "body" in HelveticaNeue at `fontSize`,
    // "help" tappable (doing nothing), "link" in the colour of `hexColor`.
    static StyleBook styledTextStyle(const QString& hexColor, qreal fontSize);

    // Dresses a pull-to-refresh header: the eight "xiahuashuaxin" frames for the pulling
    // state, and neither the state nor the last-updated label.
    static void setRefreshFrames(RefreshHeader* header);
};
