#pragma once

#include "playback/SliderTrackPainter.h"

#include <QColor>
#include <QPointF>
#include <QWidget>
#include <functional>
#include <memory>

// The list player's position slider: one track showing the played, the buffered and the rest,
// a round thumb, pans and taps to seek. A drag reports every step; the end of a pan or a tap
// reports the finish.
class BufferedProgressSlider : public QWidget {
    Q_OBJECT
public:
    using Block = std::function<void(BufferedProgressSlider*)>;

    explicit BufferedProgressSlider(QWidget* parent = nullptr);
    ~BufferedProgressSlider() override;

    double value() const { return value_; }
    void setValue(double value);
    double middleValue() const { return middleValue_; }
    void setMiddleValue(double middleValue);

    double lineWidth() const { return lineWidth_ == 0 ? 1 : lineWidth_; }
    void setLineWidth(double width);
    double sliderDiameter() const { return sliderDiameter_ == 0 ? 10 : sliderDiameter_; }
    void setSliderDiameter(double diameter);
    QColor sliderColor() const;
    void setSliderColor(const QColor& color);
    QColor minColor() const;
    void setMinColor(const QColor& color);
    QColor middleColor() const;
    void setMiddleColor(const QColor& color);
    QColor maxColor() const;
    void setMaxColor(const QColor& color);

    void setValueChangeBlock(Block block) { valueChangeBlock_ = std::move(block); }
    void setDraggingSliderBlock(Block block) { draggingSliderBlock_ = std::move(block); }
    void setFinishChangeBlock(Block block) { finishChangeBlock_ = std::move(block); }

    // x of the thumb's left edge within the track.
    double thumbOffset() const { return thumbOffset_; }
    const SliderTrackPainter& delegate() const { return *delegate_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class PanState { Began, Changed, Ended };
    // The thumb's travel; a slider no wider than its thumb has none.
    double travel() const { return width() - sliderDiameter(); }
    void pan(double translation, PanState state);
    void tap(double x);

    double value_ = 0;
    double middleValue_ = 0;
    double thumbOffset_ = 0;
    double lineWidth_ = 0;
    double sliderDiameter_ = 0;
    QColor sliderColor_, minColor_, middleColor_, maxColor_;
    Block valueChangeBlock_, draggingSliderBlock_, finishChangeBlock_;
    std::unique_ptr<SliderTrackPainter> delegate_;
    QPointF pressPoint_, lastPoint_;
    bool pressed_ = false;
    bool panning_ = false;
};
