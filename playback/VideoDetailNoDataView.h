#pragma once

#include <QWidget>

class QLabel;

// A picture over one centred line: on the detail screen it says why a video cannot be shown;
// the following feed uses the picture form as its empty-list view. It never changes once made.
class VideoDetailNoDataView : public QWidget {
    Q_OBJECT
public:
    // The state form, for the server's "video_state".
    VideoDetailNoDataView(const QRect& frame, const QString& videoState, QWidget* parent = nullptr);
    // The picture form; only the size of `imageFrame` counts.
    VideoDetailNoDataView(const QRect& frame, const QRect& imageFrame, const QString& imageName,
                          QWidget* parent = nullptr);

    static QString textForVideoState(const QString& videoState);

    QString videoState() const { return videoState_; }
    QLabel* imageView() const { return imageView_; }
    QLabel* textLabel() const { return textLabel_; }

private:
    void build(const QRect& frame, QSize imageSize, const QString& imageName, const QString& text,
               const QColor& textColor, int fontSize);

    QString videoState_;
    QLabel* imageView_ = nullptr;
    QLabel* textLabel_ = nullptr;
};
