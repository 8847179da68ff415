#pragma once

#include <QWidget>

class LargeTouchButton;
class QLabel;

// The header of the comment section: the count of the list shown and the arrow that opens the
// comment type pop-up (pointing up while the pop-up is open).
class VideoDetailHeaderView : public QWidget {
    Q_OBJECT
public:
    static constexpr int headerHeight = 34;

    VideoDetailHeaderView(const QString& countText, bool popupOpen, QWidget* parent = nullptr);

    LargeTouchButton* commentBtn() const { return commentBtn_; }
    QLabel* commentNumberLabel() const { return commentNumberLabel_; }

private:
    LargeTouchButton* commentBtn_;
    QLabel* commentNumberLabel_;
};
