#pragma once

#include <QWidget>

class QLabel;

// A picture over one centred line: on the detail screen it says why a video cannot be shown;
// the following feed uses the picture form as its empty-list view. It never changes once made.
class VedioDetailNodataView : public QWidget {
    Q_OBJECT
public:
    // The state form, for the server's "video_state".
    VedioDetailNodataView(const QRect& frame, const QString& vedioType, QWidget* parent = nullptr);
    // The picture form; only the size of `imageFrame` counts.
    VedioDetailNodataView(const QRect& frame, const QRect& imageFrame, const QString& imageName,
                          QWidget* parent = nullptr);

    static QString textForVedioType(const QString& vedioType);

    QString vedioType() const { return vedioType_; }
    QLabel* imageView() const { return imageView_; }
    QLabel* textLabel() const { return textLabel_; }

private:
    void build(const QRect& frame, QSize imageSize, const QString& imageName, const QString& text,
               const QString& hexColor, int fontSize);

    QString vedioType_;
    QLabel* imageView_ = nullptr;
    QLabel* textLabel_ = nullptr;
};
