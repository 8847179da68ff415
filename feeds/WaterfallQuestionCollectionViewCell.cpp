/*
 * Builds the question cell once and refills it for each item it is reused for. setQuestionItem()
 * stores the texts first and calls relayout() last, because layoutParts() places the parts from
 * textHeight_ and cuts the question to the label's width. Taps on the user go out through the
 * delegate.
 */
#include "feeds/WaterfallQuestionCollectionViewCell.h"

#include "core/ui/Look.h"
#include "feeds/WaterfallMetrics.h"
#include "helpers/SharedHelpers.h"
#include "platform/ui/ImageView.h"

const QString WaterfallQuestionCollectionViewCell::reuseIdentifier = QStringLiteral("homeQuestion");

WaterfallQuestionCollectionViewCell::WaterfallQuestionCollectionViewCell(const QString& identifier, QWidget* parent)
    : WaterfallCollectionViewCell(identifier, parent)
{
    setObjectName("waterfallQuestionCell");
    cover_->setContentMode(ImageView::ContentMode::AspectFill);
    questionLabel_ = Look::label(this, "QuestionLabel", {}, Look::darkGrey, WaterfallMetrics::textFontSize,
                                 Qt::AlignLeft | Qt::AlignTop);
    questionLabel_->setWordWrap(true);
    addUserParts(QStringLiteral("noVideoCover"));
    cornerBadge_ = new ImageView(this);
    cornerBadge_->setObjectName("cornerBadge");
    Look::setPicture(cornerBadge_, "jiaobiao-da.svg");
}

void WaterfallQuestionCollectionViewCell::setQuestionItem(const VideoListModel& item)
{
    fillCommon(item, Look::white.name());
    question_ = item.question_text.text();
    fillUser(item);
    relayout();
}

void WaterfallQuestionCollectionViewCell::layoutParts(qreal cw)
{
    const qreal t = textHeight_;
    cover_->setGeometry(Look::frame({0, 0, cw, cw}));
    questionLabel_->setGeometry(Look::frame({10, cw + 10, cw - 20, t}));
    // The item keeps the room of the whole question; the label shows five lines of it at most,
    // the last ending in "…" when text is left over.
    const qreal fiveLines = WaterfallMetrics::lineCap(cw, WaterfallMetrics::textFontSize);
    // The label's geometry is set first because the cut reads its width. With t at 119 and five
    // lines at 85, the text is cut to 85 while the parts below still start from 119.
    questionLabel_->setText(
        SharedHelpers::cappedText(question_, questionLabel_->font(), questionLabel_->width(), qMin(t, fiveLines)));
    questionLabel_->setVisible(t > 0);
    headImage_->setGeometry(Look::frame({10, cw + 19 + t, 30, 30}));
    vipImage_->setGeometry(Look::frame({30, cw + 39 + t, 10, 10}));
    // The avatar's middle is 15 below its top; taking off 6.5, half the name's height of 13,
    // centres the name on it.
    nameLabel_->setGeometry(Look::frame({50, cw + 19 + t + 15 - 6.5, cw - 50, 13}));
    cornerBadge_->setGeometry(Look::frame({cw - 20, height() - 20.0, 20, 20}));
    // The badge covers the avatar's lower right corner, so it has to be on top.
    vipImage_->raise();
}

void WaterfallQuestionCollectionViewCell::userTapped(const QString& userId)
{
    // With no delegate the tap is dropped.
    if (WaterfallQuestionCollectionViewCellDelegate* delegate = delegate_.get())
        delegate->enterPersonHomePageFromQuestion(userId);
}
