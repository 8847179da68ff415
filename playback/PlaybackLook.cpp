/*
 * Builds and styles small player widgets. The label makers return new widgets owned by the given
 * parent, while the slider is styled in place.
 */
#include "playback/PlaybackLook.h"

#include "platform/ui/ImageAssets.h"
#include "platform/ui/TapRecognizer.h"

#include <QRegion>
#include <QSlider>

QLabel* PlaybackLook::avatar(QWidget* parent, std::function<void()> onTap)
{
    auto* view = new QLabel(parent);
    view->setObjectName("headImage");
    view->setGeometry(10, 10, 40, 40);
    view->setScaledContents(true);
    // The mask clips mouse hits as well as drawing, so a tap in a corner of the square misses the
    // avatar.
    view->setMask(QRegion(0, 0, 40, 40, QRegion::Ellipse));
    TapRecognizer::attach(view, std::move(onTap));
    return view;
}

void PlaybackLook::setProgressSlider(QSlider* slider)
{
    // The handle is 12px on a 2px groove, so a margin of -(12 - 2) / 2 = -5px lets it stick out
    // evenly above and below.
    slider->setStyleSheet(
        QStringLiteral("QSlider::groove:horizontal { height: 2px; background: %3; }"
                       "QSlider::sub-page:horizontal { background: %1; }"
                       "QSlider::handle:horizontal { image: url(%2); width: 12px; height: 12px; margin: -5px 0; }")
            .arg(blue.name(), ImageAssets::pathFor(QStringLiteral("dot")), css(groove)));
}

QLabel* PlaybackLook::playerTimeLabel(QWidget* parent, const QString& name, qreal pointSize)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSizeF(pointSize);
    label->setFont(font);
    Look::setTextColor(label, Qt::white);
    return label;
}
