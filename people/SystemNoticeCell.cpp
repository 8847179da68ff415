/*
 * Shows one system notice on the shared notice row, with the app's logo in place of an avatar and
 * no sender name. The constructor does the fixed setup and fill() puts in the message and its
 * relative time.
 */
#include "people/SystemNoticeCell.h"

#include "platform/ui/ImageAssets.h"
#include "platform/ui/TextWrap.h"

#include <QDateTime>
#include <QTimeZone>

SystemNoticeCell::SystemNoticeCell(const QString& identifier)
    : NoticeCell(identifier, {QStringLiteral("logoImage"), QStringLiteral("contentLabel"), QString(), 0, textMargin})
{
    setObjectName("SystemNoticeCell");
    textLabel()->setTextFormat(Qt::PlainText);
    nameLabel()->hide();
    // The app itself sends these notices: its logo stands where a sender's avatar would.
    iconImage()->setPixmap(ImageAssets::svg(QStringLiteral(":/images/aboutLogo.svg"), iconImage()->size()));
}

QString SystemNoticeCell::sendTimeText(const QString& sendMillis)
{
    bool number = false;
    const qint64 millis = sendMillis.toLongLong(&number);
    if (!number)
        return {};
    // The division drops the milliseconds, as the text form carries whole seconds: 61999 becomes
    // 61000, written as 08:01:01 in UTC+8. A send time that is empty or no number has already
    // returned an empty text.
    const QDateTime sent = QDateTime::fromMSecsSinceEpoch(millis / 1000 * 1000, QTimeZone(8 * 3600));
    return relativeTime(sent.toString("yyyy-MM-dd HH:mm:ss"), 0);
}

void SystemNoticeCell::fill(const PushedNoticeModel& notice)
{
    timeLabel()->setText(sendTimeText(notice.send_time.text()));
    TextWrap::show(textLabel(),
                   notice.msg_content.text().isEmpty() ? QStringLiteral("一言不合，就发空字段给我")
                                                       : notice.messageText);
}
