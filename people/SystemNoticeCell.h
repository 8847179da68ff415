#pragma once

#include "people/NoticeCell.h"

// A system message: the text, and its time from the send time.
class SystemNoticeCell : public NoticeCell {
    Q_OBJECT
public:
    // The screen's width less this is the width the list measures the message at.
    static constexpr int textMargin = 110;

    explicit SystemNoticeCell(const QString& identifier = QStringLiteral("system"));
    void fill(const PushedNoticeModel& notice) override;
    // The send time (milliseconds) written as a UTC+8 server time, then made relative.
    static QString sendTimeText(const QString& sendMillis);
};
