/*
 * Lays out a comment row and fills it from a record. The constructor places the labels from the
 * screen width; setValueForCell then sets each of them anew, so a reused row keeps nothing of its
 * last comment, and stores the user id that an avatar tap passes to the delegate. Comment text
 * becomes rich text by one of two routes, both escaping what users typed before colour tags are
 * put around it.
 */
#include "playback/VideoCommentTableViewCell.h"

#include "core/model/CommentInfoModel.h"
#include "core/ui/OneLineText.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/MarkupText.h"
#include "platform/ui/TapRecognizer.h"
#include "platform/ui/TextWrap.h"
#include "playback/PlaybackLook.h"
#include "shared/PublishTime.h"

#include <QLabel>
#include <QRegion>

VideoCommentTableViewCell::VideoCommentTableViewCell(const QString& identifier, QWidget* parent)
    : TableViewCell(identifier, parent)
{
    // On a 375-point screen this is 300: the name spans 60 to 250, the time 255 to 355 and the
    // text 60 to 360.
    const int textWidth = DeviceProfile::screenSize().width() - 75;
    headImage_ = PlaybackLook::avatar(this, [this]() {
        if (auto* delegate = delegate_.get())
            delegate->enterPerson(userID_);
    });

    vipImage_ = new QLabel(this);
    vipImage_->setObjectName("vipImage");
    vipImage_->setGeometry(38, 38, 12, 12);
    vipImage_->setProperty("imageName", "1.5vipxiao.svg");
    vipImage_->setPixmap(ImageAssets::svg("1.5vipxiao.svg", QSize(12, 12)));
    vipImage_->hide();

    nickName_ = Look::label(this, "nickName", QRectF(60, 10, textWidth - 110, 18), Look::slate, 14);
    nickName_->setTextFormat(Qt::PlainText);
    commentTime_ = Look::label(this, "commentTime", QRectF(textWidth - 45, 10, 100, 18), Look::slate, 11,
                               Qt::AlignRight | Qt::AlignVCenter);
    commentText_ = Look::label(this, "commentText", QRectF(60, textTop, textWidth, 20), Look::darkGrey, 14,
                               Qt::AlignLeft | Qt::AlignTop);
    commentText_->setWordWrap(true);
    commentText_->setTextFormat(Qt::RichText);
    commentText_->setOpenExternalLinks(false);
    commentText_->setTextInteractionFlags(Qt::NoTextInteraction);
}

void VideoCommentTableViewCell::resizeEvent(QResizeEvent*)
{
    // The width stays, as line breaks are worked out against it. The height leaves 14 below the
    // text: a row of 100 gives 50, and one of 60 gives the minimum of 20.
    commentText_->resize(commentText_->width(), qMax(20, height() - textTop - 14));
}

QString VideoCommentTableViewCell::mentionHtml(const QString& text)
{
    QString html;
    qsizetype done = 0;
    for (const auto& [offset, length] : CommentInfoModel::mentionRanges(text)) {
        if (length == 0)
            continue;
        // Ranges index the raw text, so each run is escaped after it is cut; escaping first would
        // shift the offsets, as "<" becomes four characters. For "hi @Bob ok" with offset 3 and
        // length 4, "hi " goes out plain, "@Bob" coloured, and done moves to 7 for the tail.
        // Ranges must come in ascending order.
        html += text.mid(done, offset - done).toHtmlEscaped();
        html += QStringLiteral("<span style=\"color:%1\">%2</span>")
                    .arg(Look::blue.name(), text.mid(offset, length).toHtmlEscaped());
        done = offset + length;
    }
    html += text.mid(done).toHtmlEscaped();
    // Without pre-wrap the label would fold repeated spaces and line breaks into one space.
    return QStringLiteral("<span style=\"white-space:pre-wrap\">%1</span>").arg(html);
}

QString VideoCommentTableViewCell::breakable(const QString& text) const
{
    // The row's height was measured breaking an over-wide word anywhere; the label does the same.
    return TextWrap::breakable(text, commentText_->font(), commentText_->width());
}

void VideoCommentTableViewCell::setValueForCell(const CommentInfoModel& model, const QString&, const IndexPath&)
{
    const bool star = model.comment_user_type.integerValue() >= 11;
    vipImage_->setVisible(star);
    Look::setTextColor(nickName_, star ? Look::starOrange : Look::slate);
    userID_ = model.comment_user_id.text();
    ImageLoader::shared().setImage(headImage_, model.comment_user_portrait_uri.text(),
                                   ImageAssets::named("avatar_default"));
    OneLineText::show(nickName_, model.comment_user_name.text());
    if (model.isVideoComment()) {
        // Break points are worked out on the plain text, before there are tags that could be
        // split.
        commentText_->setText(mentionHtml(breakable(model.comment_text.text())));
    } else {
        StyleBook book;
        book.insert("link", TextStyle{std::nullopt, Look::blue, {}, false});
        MarkupText::apply(commentText_,
                          QStringLiteral("回复<link>@%1:</link>%2")
                              .arg(MarkupText::escape(model.commented_user_name.text()),
                                   MarkupText::escape(model.comment_text.text())),
                          book);
    }
    commentTime_->setText(PublishTime::relative(model.comment_time.text()));
}
