/*
 * Shows one video as a list row: note, cover, invitation line, upload time and a bar of four
 * buttons. The constructor creates the parts once, and fill puts a video's data into them and
 * places them through layoutRow. heightFor works out the row's height without a cell, so its sum
 * and the steps in layoutRow must agree. Taps are reported as signals with path_, the position
 * given to the latest fill.
 */
#include "people/PersonPageVideoTableViewCell.h"

#include <QChildEvent>

#include "core/ui/Look.h"
#include "helpers/SharedHelpers.h"
#include "people/SegmentControllerView.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/MarkupText.h"
#include "platform/ui/TextWrap.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>

namespace {
constexpr qreal toolBarHeight = 44;
constexpr qreal timeHeight = 24;

qreal rowWidth()
{
    return DeviceProfile::screenSize().width();
}

qreal coverHeight()
{
    // Keeps the cover at 16:9 across the full row. A width of 375 gives 210.94, rounded to 211.
    return std::round(rowWidth() * 9 / 16);
}

qreal textHeight(const QString& text)
{
    // Measures with the labels' size of 14 and a width 20 less than the row, the same margins
    // layoutRow uses. Changing either place alone would cut off text or leave a gap. Empty text
    // takes no height.
    return text.isEmpty() ? 0 : SharedHelpers::textSize(text, Look::systemFont(14), rowWidth() - 20).height();
}

// The invitation line's names in bold accent.
const StyleBook& invitationStyle()
{
    static const StyleBook book = []() {
        QFont bold = Look::systemFont(14);
        bold.setBold(true);
        StyleBook styles;
        // The key has to equal the tag that invitationLine puts around names, or they would lose
        // their bold accent.
        styles.insert(QStringLiteral("name"), TextStyle{bold, Look::blue, {}, false});
        return styles;
    }();
    return book;
}

// Room above a text when it has one.
qreal gapFor(qreal height)
{
    return height > 0 ? 10 : 0;
}
}

PersonPageVideoTableViewCell::PersonPageVideoTableViewCell(const QString& identifier, QWidget* parent)
    : TableViewCell(identifier, parent)
{
    setObjectName("PersonPageVideoTableViewCell");
    setBackgroundColor(Look::offWhite);
    note_ = Look::label(this, "personPageDesLabel", QRectF(), Look::ink, 14, Qt::AlignLeft | Qt::AlignTop);
    // Notes are the user's own text, so characters that look like markup are shown as typed.
    note_->setTextFormat(Qt::PlainText);
    cover_ = Look::picture(this, "videoImageView", QRect());
    Look::setFill(cover_, Qt::black);
    videoView_ = new QWidget(this);
    videoView_->setObjectName("videoView");
    playIcon_ = Look::picture(this, "videoPlayImgView", QRect(0, 0, 50, 50));
    playIcon_->setPixmap(ImageAssets::svg("icon-bofang.svg", QSize(50, 50)));
    // The player plays inside the video area; the play mark goes while it is there.
    videoView_->installEventFilter(this);
    invitations_ = Look::label(this, "activeLabel", QRectF(), Look::darkGrey, 14, Qt::AlignLeft | Qt::AlignTop);
    invitations_->setWordWrap(true);
    time_ = Look::label(this, "homePageVideoTimeLabel", QRectF(), Look::slate, 12);
    toolBar_ = new QWidget(this);
    toolBar_->setObjectName("toolBar");
    const int quarter = int(rowWidth() / 4);
    comments_ = Look::label(toolBar_, "commentNumberLabel", QRectF(35, 12, quarter - 40, 20), Look::slate, 12);
    likes_ = Look::label(toolBar_, "favoriteNumberLabel", QRectF(quarter + 35, 12, quarter - 40, 20), Look::slate, 12);
    gifts_ = Look::label(toolBar_, "gifNumberLabel", QRectF(2 * quarter + 35, 12, quarter - 40, 20), Look::slate, 12);
    // Slot 1 is left out because its icon changes with the like state; likeIcon_ fills that place
    // and fill sets its picture.
    const QList<QPair<const char*, int>> icons{{"1.5vpinglun.svg", 0}, {"1.5vliwu.svg", 2}, {"1.5vfenxiang.svg", 3}};
    for (const auto& [icon, slot] : icons)
        Look::picture(toolBar_, "", QRect(slot * quarter + 12, 12, 20, 20))
            ->setPixmap(ImageAssets::svg(icon, {20, 20}));
    likeIcon_ = Look::picture(toolBar_, "favImgView", QRect(quarter + 12, 12, 20, 20));
    // The buttons are created after the icons and labels, so they lie on top and receive the
    // clicks across their whole quarter. Being transparent, they let the icons show through.
    makeTool(Comment, "commentButton", QRect(0, 0, quarter, int(toolBarHeight)));
    makeTool(Like, "likeButton", QRect(quarter, 0, quarter, int(toolBarHeight)));
    makeTool(Gifts, "giftButton", QRect(2 * quarter, 0, quarter, int(toolBarHeight)));
    makeTool(Share, "shareButton", QRect(3 * quarter, 0, quarter, int(toolBarHeight)));
}

QPushButton* PersonPageVideoTableViewCell::makeTool(Tool tool, const QString& name, const QRect& frame)
{
    auto* button = new QPushButton(toolBar_);
    button->setObjectName(name);
    button->setProperty("tag", int(tool));
    button->setGeometry(frame);
    Look::setTransparentButton(button);
    // path_ is read at the moment of the click, so a reused cell reports the row it shows now.
    connect(button, &QPushButton::clicked, this, [this, button]() { Q_EMIT toolTapped(button, path_); });
    return button;
}

QPushButton* PersonPageVideoTableViewCell::toolButton(Tool tool) const
{
    for (QPushButton* button : toolBar_->findChildren<QPushButton*>())
        if (button->property("tag").toInt() == tool)
            return button;
    return nullptr;
}

// Describes the invitations the video's owner received or sent; pairs that don't involve the owner
// add nothing. A topic 旅行 with sender 小明 gives "参加专题：旅行 受 <name>@小明</name> 邀请". Names and topics
// are escaped so that their own characters can't act as tags.
QString PersonPageVideoTableViewCell::invitationLine(const VideoListModel& video)
{
    const QString owner = video.user_id.text();
    auto marked = [](const QString& name) { return QStringLiteral("<name>@%1</name>").arg(MarkupText::escape(name)); };
    QStringList parts;
    for (const TopicInvitationModel& pair : video.senAndReArray) {
        const QString topic = MarkupText::escape(pair.activity_name.text());
        if (owner == pair.recever_id.text())
            parts.append(topic + QStringLiteral(" 受 ") + marked(pair.sender_name.text()) + QStringLiteral(" 邀请"));
        if (owner == pair.sender_id.text())
            parts.append(topic + QStringLiteral(" 邀请了 ") + marked(pair.receiver_name.text()));
    }
    return parts.isEmpty() ? QString() : QStringLiteral("参加专题：") + parts.join(',');
}

qreal PersonPageVideoTableViewCell::heightFor(VideoListModel& video)
{
    // A height above zero is a stored result and is returned as it is. If the note or invitations
    // change later, cellHeight must go back to 0 to be measured again.
    if (video.cellHeight > 0)
        return video.cellHeight;
    const qreal note = textHeight(video.video_note.text());
    const qreal invitations = textHeight(MarkupText::plainText(invitationLine(video), invitationStyle()));
    // At a width of 375 with no note or invitations this is 10 + 211 + 24 + 44 = 289. A note 17
    // high adds its gap and itself, giving 316.
    video.cellHeight = float(std::ceil(gapFor(note) + note + 10 + coverHeight() + gapFor(invitations) + invitations
                                       + timeHeight + toolBarHeight));
    return video.cellHeight;
}

void PersonPageVideoTableViewCell::fill(const VideoListModel& video, const IndexPath& path)
{
    path_ = path;
    ImageLoader::shared().setImage(cover_, video.cover_uri.text(), ImageAssets::named("noVideoCover"));
    TextWrap::show(note_, video.video_note.text());
    const QString line = invitationLine(video);
    MarkupText::apply(invitations_, line, invitationStyle());
    const QString plainLine = MarkupText::plainText(line, invitationStyle());
    const QString uploaded = video.upload_time.text();
    // The last two characters are dropped before the time is converted. A text of two characters
    // or fewer leaves the label empty.
    time_->setText(uploaded.length() > 2 ? SharedHelpers::relative(uploaded.chopped(2)) : QString());
    comments_->setText(SegmentControllerView::countText(video.comment_count.text()));
    likes_->setText(SegmentControllerView::countText(video.praise_count.text()));
    gifts_->setText(SegmentControllerView::countText(video.gift_count.text()));
    const bool liked = video.isLiked();
    likeIcon_->setProperty("imageName", liked ? "1.5vzanxuanzhong.svg" : "1.5vzan.svg");
    likeIcon_->setPixmap(ImageAssets::svg(liked ? "1.5vzanxuanzhong.svg" : "1.5vzan.svg", QSize(20, 20)));
    layoutRow(textHeight(video.video_note.text()), textHeight(plainLine));
}

void PersonPageVideoTableViewCell::layoutRow(qreal noteHeight, qreal lineHeight)
{
    const int w = int(rowWidth());
    qreal y = gapFor(noteHeight);
    note_->setGeometry(Look::frame(QRectF(10, y, w - 20, noteHeight)));
    note_->setVisible(noteHeight > 0);
    // These 10 points are added even without a note, matching the fixed 10 in heightFor, so the
    // cover then starts at 10.
    y += noteHeight + 10;
    const QRect cover(0, int(y), w, int(coverHeight()));
    cover_->setGeometry(cover);
    videoView_->setGeometry(cover);
    // Half of the mark's 50 by 50 size is taken off to centre it on the cover.
    playIcon_->move(cover.center() - QPoint(25, 25));
    y += cover.height() + gapFor(lineHeight);
    invitations_->setGeometry(Look::frame(QRectF(10, y, w - 20, lineHeight)));
    invitations_->setVisible(lineHeight > 0);
    y += lineHeight;
    time_->setGeometry(10, int(y), w - 20, int(timeHeight));
    toolBar_->setGeometry(0, int(y + timeHeight), w, int(toolBarHeight));
}

void PersonPageVideoTableViewCell::mousePressEvent(QMouseEvent* event)
{
    // Qt passes an ignored press on to the parent, so only presses on the cover stay with this
    // cell.
    event->setAccepted(cover_->geometry().contains(event->position().toPoint()));
}

void PersonPageVideoTableViewCell::mouseReleaseEvent(QMouseEvent* event)
{
    // A tap elsewhere on the row is the list's, which opens the video.
    const bool onCover = cover_->geometry().contains(event->position().toPoint());
    event->setAccepted(onCover);
    if (onCover)
        Q_EMIT playTapped(path_);
}

bool PersonPageVideoTableViewCell::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == videoView_ && (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved)) {
        const auto* child = static_cast<QChildEvent*>(event)->child();
        const bool adding = event->type() == QEvent::ChildAdded;
        // The child named in the event is skipped, since it may or may not still be in the list.
        // When the last player widget leaves, nothing else is found and the mark returns; adding
        // an object that is not a widget does not hide it.
        const bool playerStays =
            std::any_of(videoView_->children().cbegin(), videoView_->children().cend(),
                        [&](const QObject* other) { return other->isWidgetType() && other != child; });
        playIcon_->setHidden(playerStays || (adding && child->isWidgetType()));
    }
    return TableViewCell::eventFilter(watched, event);
}
