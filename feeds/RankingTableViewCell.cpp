/*
 * Fills and lays out the parts that the ranking rows have in common. A subclass first hands its
 * widgets to adopt, which stores and styles them; fillCommon then writes one user into them and
 * can run again for another user. fillCommon and placeAfterName use the stored widgets without
 * null checks, so adopt has to come first; resizeEvent does check, as it can run earlier.
 */
#include "feeds/RankingTableViewCell.h"

#include "core/model/ListedUserModel.h"
#include "core/session/Session.h"
#include "core/ui/LoadingButton.h"
#include "core/ui/Look.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/TextWrap.h"

#include <QFontMetricsF>
#include <QLabel>

RankingTableViewCell::RankingTableViewCell(const QString& identifier, QWidget* parent)
    : TableViewCell(identifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
}

QString RankingTableViewCell::positionText(qint64 position)
{
    return position <= 9 ? QStringLiteral("0%1").arg(position) : QString::number(position);
}

QString RankingTableViewCell::countText(const QString& prefix, const RecordValue& count)
{
    // 100000 is still shown as received, while 123456 becomes 12.3456 and then "12.3万".
    if (count.integerValue() <= 100000)
        return prefix + count.text();
    return prefix + QString::asprintf("%.1lf万", double(count.floatValue() / 10000));
}

qreal RankingTableViewCell::nameWidth(const QString& name, qreal rowWidth, float limit)
{
    const QFontMetricsF metrics(Look::systemFont(16));
    const qreal width = metrics.boundingRect(QRectF(0, 0, rowWidth, 400), Qt::TextWordWrap, name).width();
    // The extra 1 makes up for the cut to int in fillCommon: a text 52.4 wide gives 53.4 and then
    // a label 53 wide, still enough for it. With a limit of 100, a text 140 wide gives 101.
    return qMin(width, qreal(limit)) + 1;
}

void RankingTableViewCell::adopt(const Outlets& outlets, const QColor& countColour)
{
    outlets_ = outlets;
    Look::clipCorners(outlets_.headImage, 25);
    Look::setTextColor(outlets_.numLabel, Look::darkGrey);
    outlets_.numLabel->setFont(Look::systemFont(16));
    Look::setTextColor(outlets_.nameLabel, Look::darkGrey);
    outlets_.nameLabel->setFont(Look::systemFont(16));
    Look::setTextColor(outlets_.hotLabel, countColour);
    outlets_.hotLabel->setFont(Look::systemFont(12));
    outlets_.vipImage->setPixmap(ImageAssets::svg(QStringLiteral("1.5vipxiao.svg"), QSize(14, 14)));
}

void RankingTableViewCell::fillCommon(qint64 position, const ListedUserModel& user, float limit)
{
    const bool male = user.isMale();
    outlets_.sexImage->setPixmap(ImageAssets::svg(male ? "1.5vnan.svg" : "1.5vnv.svg", QSize(14, 14)));
    outlets_.vipImage->setVisible(user.isStar());
    ImageLoader::shared().setImage(outlets_.headImage, user.portrait_uri.text(),
                                   ImageAssets::named(QStringLiteral("avatar_default")));
    outlets_.numLabel->setText(positionText(position));
    // Set on each fill, so a row filled at position 100 and later at 5 shows its number again.
    outlets_.numLabel->setVisible(position <= 99);
    const QString name = user.user_name.text();
    QLabel* nameLabel = outlets_.nameLabel;
    // The width comes first: the text is cut to it, and placeAfterName puts the icons after it.
    nameLabel->resize(int(nameWidth(name, DeviceProfile::screenSize().width(), limit)), nameLabel->height());
    // A name past its limit ends in "…", as a phone's label cuts it.
    nameLabel->setText(TextWrap::elided(nameLabel->fontMetrics(), name, nameLabel->width()));
    placeAfterName();
    LoadingButton* button = outlets_.followButton;
    // The signed-in user's own row has no follow button.
    button->setVisible(Session::shared().sessionModel().user_id.text() != user.user_id.text());
    const bool following = !user.isUnfollowed();
    button->setText(following ? QStringLiteral("已关注") : QStringLiteral("+关注"));
    Look::Sheet sheet;
    sheet.text = following ? Look::darkGrey : QColor(Qt::white);
    sheet.background = following ? Look::pageGrey : Look::blue;
    sheet.radius = 4;
    sheet.pixelSize = 14;
    Look::setButtonLook(button, sheet);
}

void RankingTableViewCell::placeAfterName()
{
    QLabel* name = outlets_.nameLabel;
    int x = name->x() + name->width() + 4;
    // The gender icon goes first, so a hidden star badge leaves no gap before it. With the name at
    // 100 and 61 wide, and icons 14 wide, they stand at 165 and 183.
    for (QLabel* icon : {outlets_.sexImage, outlets_.vipImage}) {
        icon->move(x, icon->y());
        x += icon->width() + 4;
    }
}

// The button keeps to the row's right edge; with a name at its limit and every icon after it,
// the Q&A tag still ends before the button at every screen width.
void RankingTableViewCell::resizeEvent(QResizeEvent* event)
{
    TableViewCell::resizeEvent(event);
    if (outlets_.followButton)
        outlets_.followButton->move(width() - outlets_.followButton->width() - rightMargin, outlets_.followButton->y());
}
