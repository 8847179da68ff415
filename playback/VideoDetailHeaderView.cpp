/*
 * Builds the comment section's header once from a finished count text and the pop-up's state;
 * nothing here updates either afterwards, and handling the button's click is left to whoever takes
 * commentBtn.
 */
#include "playback/VideoDetailHeaderView.h"

#include "core/ui/LargeTouchButton.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "playback/PlaybackLook.h"

#include <QLabel>

VideoDetailHeaderView::VideoDetailHeaderView(const QString& countText, bool popupOpen, QWidget* parent)
    : QWidget(parent)
{
    setObjectName("detailHeaderView");
    PlaybackLook::setBackground(this, Look::white);
    commentNumberLabel_ =
        PlaybackLook::label(this, "commentNumberLabel", QRectF(10, 0, 200, headerHeight), Look::slate, 13);
    commentNumberLabel_->setText(countText);
    commentBtn_ = new LargeTouchButton(this);
    commentBtn_->setObjectName("commentBtn");
    // In a header 34 high, a top of 7 centres the 20-point button; its right edge lies 14 from the
    // screen's.
    commentBtn_->setGeometry(DeviceProfile::screenSize().width() - 34, 7, 20, 20);
    commentBtn_->setCheckable(true);
    commentBtn_->setChecked(popupOpen);
    commentBtn_->setIcon(ImageAssets::svg(popupOpen ? "videoDetailUp.svg" : "videoDetailDown.svg", QSize(20, 20)));
    commentBtn_->setIconSize(QSize(20, 20));
    commentBtn_->setStyleSheet("QPushButton{border:none;background:transparent;}");
}
