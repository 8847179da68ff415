/*
 * Styles a person row for suggestions, with a fixed badge and a follow button drawn from the
 * record.
 */
#include "people/SuggestedPersonCell.h"

#include "core/ui/LoadingButton.h"
#include "core/ui/Look.h"
#include "platform/ui/ImageAssets.h"

SuggestedPersonCell::SuggestedPersonCell(const QString& identifier, QWidget* parent)
    : PersonFollowTableViewCell(identifier, parent)
{
    setObjectName("SuggestedPersonCell");
    homePageSmallVimgView()->setPixmap(ImageAssets::svg("1.5vipda.svg", QSize(12, 12)));
}

bool SuggestedPersonCell::isOwnRow(const UserInfoModel& record) const
{
    (void)record;
    // No row counts as the viewer's own here, whatever the record holds.
    return false;
}

void SuggestedPersonCell::setSuggestion(const UserInfoModel& record)
{
    setName(record.nick_name.text());
    // This one flag drives the button's state, text and colours, and both cases set all of them,
    // so a reused cell keeps nothing from its previous person.
    const bool open = record.isUnfollowed();
    LoadingButton* button = homePageAttentionBtn();
    button->setEnabled(open);
    button->setText(open ? QStringLiteral("+关注") : QStringLiteral("已关注"));
    Look::setPanel(button, open ? Look::blue : Look::pageGrey, 4);
    Look::setTextColor(button, open ? QColor(Qt::white) : Look::darkGrey);
}
