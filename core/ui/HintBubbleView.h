#pragma once

#include "platform/ui/ClockAnimation.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace Ui {
class HintBubbleView;
}

// The bouncing first-use hint: a rounded bubble with a text and a pointer, from the layout file
// of the same name. It bounces 10 points three times, then either goes away ("topRight",
// "bottomOne", "Right", "bottomTwo") or stays and, 3 s later, posts "BubbleAnimation" with its
// type so the host can show the next hint.
class HintBubbleView : public QWidget {
    Q_OBJECT
public:
    // Posted when a hint has bounced or stayed its time, with its type.
    static inline const QString animationNotification = QStringLiteral("BubbleAnimation");

    static constexpr qint64 bounceMs = 500;
    static constexpr int bounces = 3;
    static constexpr qint64 handOverMs = 3000;

    explicit HintBubbleView(QWidget* parent = nullptr);
    ~HintBubbleView() override;

    void makeHintBubble(const QString& type, const QString& imageName);
    // Where the pointer sits: where the type puts it, or on the side that faces what the bubble
    // points at (on top for a bubble set under it, on the right for one set to its left).
    enum class PointerSide { ByType, Top, Right };
    void setPointerSide(PointerSide side);
    // Where the bubble rests between bounces; it may change while it bounces (its anchor is laid
    // out or scrolls), and the bounce goes on from the new place.
    void setRestingPlace(const QRect& frame);

    QLabel* titleLabel() const;
    QWidget* backView() const;
    // Made on first read, with a zero frame.
    QLabel* triangleImageView();
    QString viewType() const { return viewType_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void animationDidStop();

    std::unique_ptr<Ui::HintBubbleView> ui_;
    QPointer<QLabel> triangle_;
    QString viewType_;
    PointerSide pointerSide_ = PointerSide::ByType;
    QPointer<ClockAnimation> bounce_;
    QPoint home_;
    int bounceOffset_ = 0;
};
