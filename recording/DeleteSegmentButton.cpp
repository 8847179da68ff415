/*
 * Builds the trash button at a size chosen from the screen height and switches its picture,
 * background and enabled state together by style.
 */
#include "recording/DeleteSegmentButton.h"

#include "core/ui/Look.h"
#include "platform/ui/DeviceProfile.h"

DeleteSegmentButton* DeleteSegmentButton::getInstance(QWidget* parent)
{
    // Each call makes a new button; none is shared, whatever the name suggests.
    auto* button = new DeleteSegmentButton(parent);
    const int side = DeviceProfile::screenSize().height() >= 568 ? 47 : 37;
    button->setGeometry(0, 0, side, side);
    return button;
}

DeleteSegmentButton::DeleteSegmentButton(QWidget* parent) : PaintedButton(parent)
{
    setObjectName(QStringLiteral("deleteButton"));
    setImage(QStringLiteral("1.5vlajitonglan.svg"), State::Normal);
    setImage(QStringLiteral("1.5vlajitonghui.svg"), State::Disabled);
}

void DeleteSegmentButton::setButtonStyle(int style)
{
    style_ = style;
    switch (style) {
    case Armed:
        setEnabled(true);
        // An armed button stays enabled, so its picture replaces the one for State::Normal; the
        // Normal style has to put the usual one back.
        setImage(QStringLiteral("1.5vlajitonglanbaise.svg"), State::Normal);
        setBackgroundColor(Look::blue);
        break;
    case Normal:
        setEnabled(true);
        setImage(QStringLiteral("1.5vlajitonglan.svg"), State::Normal);
        setBackgroundColor(Look::hairline);
        break;
    case Disabled:
        setEnabled(false);
        setImage(QStringLiteral("1.5vlajitonghui.svg"), State::Disabled);
        setBackgroundColor(Look::hairline);
        break;
    // An unknown value stays in style_ but changes nothing visible.
    default:
        break;
    }
}
