#pragma once

#include "core/model/VideoListModel.h"
#include "platform/ui/TableViewCell.h"

#include <QLabel>

class QPushButton;

// A video row of a person's page: the note, the cover with its play icon (the area the inline
// player covers), the topic invitation line, the publish time, and the comment, like, gift and
// share tools. Its height is measured once per record.
class PersonPageVideoTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("PersonHomePageCell");
    enum Tool { Like = 2001, Comment = 2002, Gifts = 2003, Share = 2004 };

    explicit PersonPageVideoTableViewCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);

    void fill(const VideoListModel& video, const IndexPath& path);
    // The row height for a video; stored in the record the first time.
    static qreal heightFor(VideoListModel& video);
    // "参加专题：..." as styled markup, the mentioned names in "<name>" tags; empty without
    // invitations.
    static QString invitationLine(const VideoListModel& video);

    QWidget* videoView() const { return videoView_; }
    QLabel* personPageDesLabel() const { return note_; }
    QLabel* activeLabel() const { return invitations_; }
    QLabel* favoriteNumberLabel() const { return likes_; }
    QLabel* favImgView() const { return likeIcon_; }
    QLabel* commentNumberLabel() const { return comments_; }
    QLabel* homePageVideoTimeLabel() const { return time_; }
    QPushButton* toolButton(Tool tool) const;

Q_SIGNALS:
    void playTapped(const IndexPath& path);
    void toolTapped(QPushButton* button, const IndexPath& path);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* makeTool(Tool tool, const QString& name, const QRect& frame);
    void layoutRow(qreal noteHeight, qreal lineHeight);

    QLabel* note_;
    QLabel* cover_;
    QLabel* playIcon_;
    QWidget* videoView_;
    QLabel* invitations_;
    QLabel* time_;
    QLabel* comments_;
    QLabel* likes_;
    QLabel* likeIcon_;
    QLabel* gifts_;
    QWidget* toolBar_;
    IndexPath path_;
};
