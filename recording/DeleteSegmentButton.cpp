#include "recording/DeleteSegmentButton.h"

#include "platform/ui/DeviceProfile.h"

DeleteSegmentButton* DeleteSegmentButton::getInstance(QWidget* parent)
{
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
        setImage(QStringLiteral("1.5vlajitonglanbaise.svg"), State::Normal);
        setBackgroundHex(QStringLiteral("#00a0e9"));
        break;
    case Normal:
        setEnabled(true);
        setImage(QStringLiteral("1.5vlajitonglan.svg"), State::Normal);
        setBackgroundHex(QStringLiteral("#dfdfdf"));
        break;
    case Disabled:
        setEnabled(false);
        setImage(QStringLiteral("1.5vlajitonghui.svg"), State::Disabled);
        setBackgroundHex(QStringLiteral("#dfdfdf"));
        break;
    default:
        break;
    }
}
