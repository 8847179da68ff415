#pragma once

#include "core/model/UserInfoModel.h"

#include <QWidget>

class QLabel;

// The mine tab's header: avatar, name with its badges, region, authentication and introduction,
// and the three counts (works, likes given, gifts received, with a dot for new gifts). Its tap
// areas carry tags: 1001 the profile, 1002 works, 1003 likes given, 1004 gifts.
class MineCentreHeaderView : public QWidget {
    Q_OBJECT
public:
    enum Area { Profile = 1001, Works = 1002, LikesGiven = 1003, Gifts = 1004 };

    explicit MineCentreHeaderView(QWidget* parent = nullptr);

    // Fills the header from the record and sets its height from the texts it shows.
    void fill(const UserInfoModel& user);

    QLabel* countGifLabel() const { return newGifts_; }
    QLabel* mineVideoNumberLabel() const { return works_; }

Q_SIGNALS:
    void areaTapped(int tag);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int areaAt(QPoint point) const;
    void placeTexts(const UserInfoModel& user);

    QLabel* avatar_;
    QLabel* name_;
    QLabel* sex_;
    QLabel* starMark_;
    QLabel* questionBadge_;
    QLabel* region_;
    QLabel* authentication_;
    QLabel* note_;
    QLabel* works_;
    QLabel* likesGiven_;
    QLabel* gifts_;
    QLabel* newGifts_;
    QWidget* counts_;
};
