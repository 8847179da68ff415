#pragma once

#include "core/model/PushedNoticeModel.h"
#include "platform/ui/TableViewCell.h"

#include <QLabel>

// What the notice rows share: the sender's round avatar, name, time, a line of text, the video
// cover and star badge where the row has them, and the "删除" button a leftward swipe shows.
class NoticeCell : public TableViewCell {
    Q_OBJECT
public:
    // The outlet names of the row's pictures and text line; an empty cover name: no cover.
    struct Outlets {
        QString icon = QStringLiteral("iconImage");
        QString text = QStringLiteral("welcomeLabel");
        QString cover = QStringLiteral("videoImgView");
        qreal coverRadius = 4;
        // The text line's width is the row's less this, where its list measures the row's height
        // at that width; 0: it reaches the time or the cover.
        int measuredTextMargin = 0;
    };

    NoticeCell(const QString& identifier, const Outlets& outlets);

    virtual void fill(const PushedNoticeModel& notice) = 0;

    QLabel* iconImage() const { return icon_; }
    QLabel* nameLabel() const { return name_; }
    QLabel* timeLabel() const { return time_; }
    QLabel* textLabel() const { return text_; }
    QLabel* coverImage() const { return cover_; }
    QLabel* davImgView() const { return badge_; }

    // A server time without its last `cut` characters, as a relative time; empty when too short.
    static QString relativeTime(const QString& time, int cut);

protected:
    // A star has a user type above 10.
    static bool isStar(const RecordValue& type) { return type.integerValue() > 10; }
    void resizeEvent(QResizeEvent* event) override;
    // The shared parts shown from a content record: avatar, name, badge (when `star`), time.
    void fillSender(const QString& name, const QString& portrait, const QString& placeholder, bool star,
                    const QString& time);
    void setCover(const QString& uri);
    void setStyledText(const QString& markup, const QColor& color, qreal size);

private:
    static constexpr int nameGap = 8;
    void placeName();

    QLabel* icon_;
    QLabel* name_;
    QLabel* time_;
    QLabel* text_;
    QLabel* cover_ = nullptr;
    QLabel* badge_;
    int measuredTextMargin_;
};
