/*
 * Lays out the top of a person's page and derives its height from the texts and the ask box it
 * shows. fill drives the work: the strip's counts, the texts, the button's look, the pictures,
 * then the name row. A new height runs layoutEdges, which pins the strip to the bottom edge and
 * places the button. The button's place also depends on how far the name row reaches, so the name
 * row places it once more when done. Avatar taps are handled here, while button taps leave as a
 * signal.
 */
#include "people/PersonHomePageHeaderView.h"

#include "core/net/NetworkState.h"
#include "core/session/Session.h"
#include "core/shell/Router.h"
#include "core/ui/LoadingButton.h"
#include "core/ui/Look.h"
#include "core/ui/Toast.h"
#include "helpers/ColorCommon.h"
#include "helpers/SharedHelpers.h"
#include "people/AvatarViewer.h"
#include "people/Constellation.h"
#include "people/HeaderText.h"
#include "people/SegmentControllerView.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/TextWrap.h"
#include "platform/ui/Window.h"
#include "shared/SharedRoutes.h"

#include <QLabel>
#include <QMouseEvent>

namespace {
// Both the picture's place and the tap area, so the two stay together if it is moved.
const QRect avatarFrame(15, 15, 60, 60);

QLabel* wrappedLabel(QWidget* parent, const QString& name, const QColor& color, qreal pixelSize)
{
    // The height of 0 is a start only; fillTexts sets the measured height before it shows the
    // label.
    QLabel* label = Look::label(parent, name, QRectF(15, 85, HeaderText::width(), 0), color, pixelSize);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    label->hide();
    return label;
}
}

PersonHomePageHeaderView::PersonHomePageHeaderView(QWidget* parent) : QWidget(parent)
{
    setObjectName("PersonHomePageHeaderView");
    Look::setFill(this, Qt::white);
    // The widget is still hidden, so Qt holds its resize event back. Sent at once, it would run
    // layoutEdges before the strip and the button exist; the constructor calls layoutEdges itself
    // at its end.
    resize(DeviceProfile::screenSize().width(), initialHeight);
    avatar_ = Look::picture(this, "personPageHeaderImgView", avatarFrame);
    Look::clipCorners(avatar_, 30);
    avatar_->setPixmap(ImageAssets::named("avatar_default"));
    starMark_ = Look::picture(this, "homePageheaderDaVImgView", QRect(58, 58, 17, 17));
    starMark_->setPixmap(ImageAssets::svg("1.5vipda.svg", QSize(17, 17)));
    button_ = new LoadingButton(this);
    button_->setObjectName("personBtn");
    button_->setFont(Look::systemFont(14));
    connect(button_, &QPushButton::clicked, this, &PersonHomePageHeaderView::buttonClicked);
    name_ = Look::label(this, "PersonPageNameLabel", QRectF(90, 30, 0, 18), Look::darkGrey, 16);
    name_->setTextFormat(Qt::PlainText);
    region_ = Look::label(this, "PersonPageRegionLabel", QRectF(90, 55, 0, 13), Look::slate, 12);
    region_->setTextFormat(Qt::PlainText);
    sex_ = Look::picture(this, "personSexImageView", QRect(0, 31, 15, 15));
    zodiac_ = Look::picture(this, "PersonPageZodiacPicture", QRect(0, 31, 15, 15));
    zodiac_->hide();
    questionBadge_ = Look::picture(this, "questionApproveImgView", QRect(90, 0, 38, 14));
    questionBadge_->setPixmap(ImageAssets::svg("biaoqian-wenda.svg", QSize(38, 14)));
    questionBadge_->hide();
    authentication_ = wrappedLabel(this, "homePageDesLabel", Look::slate, 12);
    note_ = wrappedLabel(this, "homeQuestionDesLabel", Look::darkGrey, 14);
    segmentView_ = new SegmentControllerView(this);
    QList<SegmentModel> items;
    // fillSegments matches counts and home types to these titles by position, so a title added or
    // moved here needs the same change there.
    for (const char* title : {"视频", "vu", "粉丝", "关注"})
        items.append(SegmentModel{QString::fromUtf8(title), QStringLiteral("0"), false});
    segmentView_->setItems(items);
    layoutEdges();
}

PersonHomePageHeaderView::~PersonHomePageHeaderView()
{
    // The viewer is made without a parent, so the header has to see to its deletion. The QPointer
    // is null if the viewer was never made or is already gone.
    if (viewer_)
        viewer_->deleteLater();
}

void PersonHomePageHeaderView::fill(const UserInfoModel& person)
{
    const QString self = Session::shared().sessionModel().user_id.text();
    // A signed-out viewer has an empty id, which must not match a record that has no id either.
    const bool ownPage = !self.isEmpty() && person.user_id.text() == self;
    fillSegments(person);
    fillTexts(person, ownPage);
    showButtonState(person, ownPage);
    starMark_->setHidden(person.user_type.integerValue() < 11);
    ImageLoader::shared().setImage(avatar_, person.portrait_uri.text(), ImageAssets::named("avatar_default"));
    // Comes last: a height set in fillTexts placed the button by the previous record's name row,
    // and this call places it by the new one.
    fillNameRow(person);
}

void PersonHomePageHeaderView::fillSegments(const UserInfoModel& person)
{
    // The strip reads 视频, vu, 粉丝, 关注 while the page numbers them 0, 3, 1, 2.
    const QList<const RecordValue*> counts{&person.achievement_video_count, &person.question_all_total,
                                           &person.fans_count, &person.attention_count};
    static const int homeTypes[] = {0, 3, 1, 2};
    // A local copy, so the changes take effect only through setItems below.
    QList<SegmentModel> items = segmentView_->items();
    for (int i = 0; i < items.size(); ++i) {
        const QString count = counts.at(i)->text();
        items[i].numberOfcontent = count.isEmpty() ? QStringLiteral("0") : count;
        // With homeType 1 the entry at index 2, 粉丝, is the chosen one.
        items[i].selected = person.homeType == homeTypes[i];
    }
    segmentView_->setItems(items);
}

// Picks one of three layouts: the own page, a person who refuses questions, and the rest, where a
// star who answers questions gets the ask box. The label texts are set even when the label stays
// hidden. Where no branch sets a height, the header keeps the one it had.
void PersonHomePageHeaderView::fillTexts(const UserInfoModel& person, bool ownPage)
{
    const QString authentication = person.user_authentic.text();
    const QString note = person.user_note.text();
    // Both heights are measured at the pixel sizes the constructor gave the labels, 12 and 14; a
    // change there must be made here too.
    const qreal a = HeaderText::height(authentication, 12);
    const qreal n = HeaderText::height(note, 14);
    const bool star = person.isStar();
    auto showAuthentication = [&](bool shown) {
        TextWrap::show(authentication_, authentication);
        authentication_->setGeometry(Look::frame(QRectF(15, textTop, HeaderText::width(), a)));
        authentication_->setVisible(shown);
    };
    auto showNote = [&](bool shown, qreal top) {
        TextWrap::show(note_, note);
        note_->setGeometry(Look::frame(QRectF(15, top, HeaderText::width(), n)));
        note_->setVisible(shown);
    };
    const bool hasA = !authentication.isEmpty();
    const bool hasN = !note.isEmpty();
    // Hidden first for all layouts; placeAskBox shows it again for the one that needs it.
    if (askBox_)
        askBox_->hide();
    if (ownPage) {
        if (!star)
            return;
        showAuthentication(hasA);
        showNote(hasN, hasA ? textTop + 10 + a : textTop);
        // With a = 30 and n = 40 the authentication runs from 85 to 115, the note from 125 to 165,
        // and the header is 231 high, which leaves 66 under the note for the strip and its margin.
        // One text alone needs 10 less, as the gap between the two falls away.
        if (hasA || hasN)
            setHeaderHeight(int(std::ceil(a + n + (hasA && hasN ? 161 : 151))));
        return;
    }
    if (person.refusesQuestions()) {
        // The authentication counts as present here even when empty, so the note starts at textTop
        // + 10 + a in either case.
        showAuthentication(true);
        showNote(hasN, textTop + 10 + a);
        setHeaderHeight(int(std::ceil(a + (hasN ? n + 161 : 151))));
        return;
    }
    showNote(false, textTop);
    if (star) {
        showAuthentication(hasA);
        // This height holds when no ask box follows or none can be opened; otherwise placeAskBox
        // replaces it.
        if (hasA)
            setHeaderHeight(int(std::ceil(a + 151)));
    }
    // A missing text is passed as 0, which placeAskBox takes as "not there".
    if (star && person.answersQuestions())
        placeAskBox(person, hasA ? a : 0, hasN ? n : 0);
}

void PersonHomePageHeaderView::placeAskBox(const UserInfoModel& person, qreal authenticationHeight, qreal noteHeight)
{
    // Made once, filled with every record: an answer given since the last one shows in the
    // box's counts as it does in the strip.
    if (askBox_)
        askBox_->showStar(person);
    else
        askBox_ = Router::open(SharedRoutes::askBox, person, this);
    // Without a box the header keeps the height fillTexts gave it.
    if (!askBox_)
        return;
    // The box shows the introduction itself, with room for it above its question input.
    const qreal box = noteHeight > 0 ? noteHeight + 294 : 284;
    const qreal top = authenticationHeight > 0 ? textTop + authenticationHeight + 10 : textTop;
    askBox_->setGeometry(Look::frame(QRectF(15, top, HeaderText::width(), box)));
    askBox_->show();
    // With heights 30 and 40 the box is 334 high and runs from 125 to 459 in a header of 530. With
    // neither text it runs from 85 to 369 in a header of 440. Both leave 71 below the box.
    setHeaderHeight(int(std::ceil(authenticationHeight > 0 ? authenticationHeight + box + 166 : box + 156)));
}

void PersonHomePageHeaderView::showButtonState(const UserInfoModel& person, bool ownPage)
{
    if (ownPage) {
        button_->setText(QStringLiteral("编辑"));
        Look::setPanel(button_, Look::pageGrey, 5);
        Look::setTextColor(button_, Look::slate);
        return;
    }
    const bool followed = person.isFollowed();
    button_->setText(followed ? QStringLiteral("已关注") : QStringLiteral("+关注"));
    Look::setPanel(button_, followed ? Look::pageGrey : Look::blue, 5);
    Look::setTextColor(button_, followed ? Look::darkGrey : QColor(Qt::white));
}

void PersonHomePageHeaderView::fillNameRow(const UserInfoModel& person)
{
    const int w = SharedHelpers::fitOneLineLabel(person.user_name.text(), Look::systemFont(16), name_).width();
    const bool hasRegion = !person.user_area.text().isEmpty();
    const bool answers = person.answersQuestions();
    // The Q&A badge adds a line, so the rows move up to make room. With badge and region the name
    // is at 20, the region at 45 and the badge at 64. With the badge alone they are at 27 and 55,
    // and without it the name is at 30 and the region at 55.
    const int nameTop = answers ? (hasRegion ? 20 : 27) : 30;
    const int iconTop = answers ? (hasRegion ? 21 : 28) : 31;
    questionBadge_->setVisible(answers);
    questionBadge_->move(90, nameTop + (hasRegion ? 44 : 28));
    name_->setGeometry(90, nameTop, w, 18);
    sex_->move(w + 95, iconTop);
    // The place past the sex icon is kept even when that icon is hidden. For a name 100 wide the
    // icons sit at 195 and 230.
    zodiac_->move(w + 95 + 15 + 20, iconTop);
    static const QHash<QString, QString> sexIcons{{"1", "1.5vnan.svg"}, {"2", "1.5vnv.svg"}};
    // A gender other than "1" or "2" finds no icon, and the picture is hidden.
    const QString sexIcon = sexIcons.value(person.user_gender.text());
    sex_->setVisible(!sexIcon.isEmpty());
    if (!sexIcon.isEmpty())
        sex_->setPixmap(ImageAssets::svg(sexIcon, QSize(15, 15)));
    // A birthday that is no date leaves the badge out.
    const QString sign = Constellation::forBirthday(person.user_birthday.text());
    zodiac_->setVisible(!sign.isEmpty());
    zodiac_->setProperty("imageName", sign.isEmpty() ? QString() : sign + ".svg");
    if (!sign.isEmpty())
        zodiac_->setPixmap(ImageAssets::svg(sign + ".svg", QSize(15, 15)));
    region_->setVisible(hasRegion);
    if (hasRegion) {
        const int regionWidth =
            SharedHelpers::fitOneLineLabel(person.user_area.text(), Look::systemFont(12), region_).width();
        region_->setGeometry(90, nameTop + 25, regionWidth, 13);
    }
    // Needed even when the height did not change, since the widths and the visible icons may have.
    placeButton();
}

void PersonHomePageHeaderView::setHeaderHeight(int height)
{
    resize(width(), height);
    // A hidden header gets its resize event only when shown: place the strip now.
    layoutEdges();
}

void PersonHomePageHeaderView::layoutEdges()
{
    segmentView_->setGeometry(0, height() - SegmentControllerView::height, width(), SegmentControllerView::height);
    placeButton();
}

// The button keeps beside the name while the name row and the region line end before it. A
// longer row (a ten-character name with its icons, on a small screen above all) puts it under
// the name row, right of the furthest the region line reaches, so that no icon or text of the
// rows runs under it.
void PersonHomePageHeaderView::placeButton()
{
    constexpr int gap = 4;
    // The most a one-line label of the row takes (SharedHelpers::fitOneLineLabel).
    constexpr int regionCap = 160;
    const QRect beside(width() - 85, 30, 70, 28);
    int rowEnd = name_->x() + name_->width();
    // isHidden reads the widget's own flag. isVisible would be false for all of them while the
    // header itself is not shown, and the row would seem shorter than it is. A hidden one is
    // skipped because it keeps its old place.
    for (const QWidget* after :
         {static_cast<QWidget*>(sex_), static_cast<QWidget*>(zodiac_), static_cast<QWidget*>(region_)})
        if (!after->isHidden())
            rowEnd = qMax(rowEnd, after->x() + after->width());
    // At width 375 the button starts at 290. A name 100 wide with its zodiac icon ends at 245 and
    // leaves it there; one 160 wide ends at 305 and sends it below.
    if (rowEnd + gap <= beside.left())
        return button_->setGeometry(beside);
    // At width 320 the region's limit wins: 90 + 160 + 4 = 254 against 235. The button then
    // shrinks to 51, so its right edge stays 15 from the side.
    const int left = qMax(beside.left(), region_->x() + regionCap + gap);
    button_->setGeometry(left, 50, width() - 15 - left, beside.height());
}

void PersonHomePageHeaderView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutEdges();
}

void PersonHomePageHeaderView::buttonClicked()
{
    const int status = NetworkState::shared().networkStatus();
    // Unlike the people row, which stops statuses 0 and 1, this lets only 2 and 3 through.
    if (status != 2 && status != 3)
        return Toast::show(QStringLiteral("网络不给力，请稍后再试"));
    Q_EMIT buttonTapped(button_);
}

void PersonHomePageHeaderView::mousePressEvent(QMouseEvent* event)
{
    // An accepted press makes Qt send the release here as well. A press elsewhere is ignored and
    // goes on to the parent.
    event->setAccepted(avatarFrame.contains(event->position().toPoint()));
}

void PersonHomePageHeaderView::mouseReleaseEvent(QMouseEvent* event)
{
    // Only the avatar's own tap is the header's: a tap on a label is the page's list's, which
    // took the press and must see the finger lift.
    const bool onAvatar = avatarFrame.contains(event->position().toPoint());
    event->setAccepted(onAvatar);
    if (onAvatar)
        openViewer();
}

void PersonHomePageHeaderView::openViewer()
{
    Window* window = Window::current();
    if (!window)
        return;
    // Made at the first tap and used again after that; if it has been deleted meanwhile, the
    // QPointer is null and a new one is made.
    if (!viewer_)
        viewer_ = new AvatarViewer;
    viewer_->showOver(window, avatar_->pixmap());
}
