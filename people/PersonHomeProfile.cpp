/*
 * Loads a person's record and keeps the page's header, the segment strip's counts and the fans
 * list in step with it. attach must come before requestUserInfo, since both outcomes of the
 * request end in showPerson, which uses the header, table and redraw callback stored there. A tap
 * on the header's button then opens the editor or sends a follow request, and followDone applies
 * an accepted change. readViewer must have run by then, because a copy of the viewer's record
 * becomes the new fan row.
 */
#include "people/PersonHomeProfile.h"

#include "core/net/FollowCommands.h"
#include "core/net/PersonCommands.h"
#include "core/session/Session.h"
#include "core/ui/LoadingButton.h"
#include "people/PersonHomeLists.h"
#include "people/PersonHomePageHeaderView.h"
#include "people/ProfileEditorViewController.h"
#include "people/SegmentControllerView.h"
#include "platform/services/Analytics.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

#include <QPointer>

namespace {
// The segment strip's item of a home type: 视频, vu, 粉丝, 关注.
int segmentOf(int homeType)
{
    // Home type 1 gives segment 2 and home type 3 gives segment 1. A type outside 0 to 3 is
    // clamped, so 7 counts as 3.
    static const int items[] = {0, 2, 3, 1};
    return items[qBound(0, homeType, 3)];
}
}

PersonHomeProfile::PersonHomeProfile(const QString& userId, ViewController* page, PersonHomeLists* lists)
    : QObject(page), userId_(userId), page_(page), lists_(lists), person_(std::make_shared<UserInfoModel>()),
      viewer_(std::make_shared<UserInfoModel>())
{
}

// Compares the id in the loaded record, not userId_, so the answer stays false until a reply has
// filled that id in.
bool PersonHomeProfile::isOwnPage() const
{
    const QString self = Session::shared().sessionModel().user_id.text();
    return !self.isEmpty() && person_->user_id.text() == self;
}

void PersonHomeProfile::readViewer()
{
    Session& session = Session::shared();
    viewer_->user_name = session.displayProfile().userName.text();
    viewer_->portrait_uri = session.displayProfile().iconStr.text();
    viewer_->user_type = session.sessionModel().user_type.text();
    viewer_->user_id = session.sessionModel().user_id.text();
}

void PersonHomeProfile::attach(TableView* table, int homeType, std::function<void()> redraw)
{
    table_ = table;
    redraw_ = std::move(redraw);
    header_ = new PersonHomePageHeaderView;
    connect(header_, &PersonHomePageHeaderView::buttonTapped, this, &PersonHomeProfile::buttonTapped);
    person_->homeType = homeType;
    header_->fill(*person_);
    table_->setTableHeaderView(header_);
}

void PersonHomeProfile::setHomeType(int homeType)
{
    person_->homeType = homeType;
}

void PersonHomeProfile::requestUserInfo()
{
    PersonCommands::userInfo(
        userId_, this,
        [this](const UserInfoModel& record) {
            // Refilled key by key: a key a later reply leaves out keeps what an earlier one said.
            person_->setValuesForKeysWithDictionary(record.presentValues());
            if (person_->isStar())
                Analytics::shared().event(QStringLiteral("个人主页-加V用户"));
            showPerson();
        },
        [this](const CommandFailure&) { showPerson(); });
}

void PersonHomeProfile::showPerson()
{
    // The list may have been switched while the request was under way, so its type is read afresh.
    person_->homeType = lists_->homeType();
    header_->fill(*person_);
    // Set again, so that a header that changed its height is laid out anew.
    table_->setTableHeaderView(header_);
    redraw_();
}

void PersonHomeProfile::buttonTapped(LoadingButton* button)
{
    if (isOwnPage()) {
        Analytics::shared().event(QStringLiteral("个人主页-编辑"));
        auto* editor = new ProfileEditorViewController;
        // The editor gets a copy, so setting fields on its model leaves this page's record alone.
        editor->setModel(std::make_shared<UserInfoModel>(*person_));
        editor->setCompletesProfile(false);
        page_->navigationController()->pushViewController(editor, true);
        return;
    }
    Analytics::shared().event(QStringLiteral("个人主页-关注"));
    // "+关注" asks to follow, whatever the record's state says besides "true".
    const bool follow = !person_->isFollowed();
    // The button may be destroyed before the reply comes; the guarded pointer is then null and
    // both outcomes skip it.
    QPointer<LoadingButton> shown(button);
    button->startLoading();
    FollowCommands::setFollowing(
        person_->user_id.text(), follow, this, [this, shown, follow]() { followDone(shown, follow); },
        [shown](const CommandFailure& failure) {
            if (shown)
                shown->stopLoading(true);
            CommandFailure::showRefusal(failure);
        });
}

void PersonHomeProfile::followDone(LoadingButton* button, bool follow)
{
    person_->setFollowed(follow);
    header_->showButtonState(*person_, false);
    changeCount(PersonHomeLists::Fans, follow ? 1 : -1);
    if (follow) {
        // The row gets its own copy, so a later readViewer does not alter it.
        lists_->fans().prepend(std::make_shared<UserInfoModel>(*viewer_));
        redraw_();
    } else {
        lists_->list(PersonHomeLists::Fans)->reloadFirstPage();
    }
    if (button)
        button->stopLoading(false);
    Q_EMIT followChanged(follow);
}

// Strip and record are changed together so that both hold the same number. With 41 fans and `by` =
// 1, segment 2 and fans_count both become "42".
void PersonHomeProfile::changeCount(int homeType, int by)
{
    const int segment = segmentOf(homeType);
    SegmentControllerView* strip = header_->segmentView();
    // Without that segment there is no count to start from, so the record is left as it is too.
    if (segment >= strip->items().size())
        return;
    const QString count = QString::number(strip->items().at(segment).numberOfcontent.toLongLong() + by);
    strip->setCount(segment, count);
    // Listed in segment order, not in home type order, so it has to match the table in segmentOf.
    static const QList<RecordValue UserInfoModel::*> fields{&UserInfoModel::achievement_video_count,
                                                            &UserInfoModel::question_all_total,
                                                            &UserInfoModel::fans_count,
                                                            &UserInfoModel::attention_count};
    (*person_).*fields.at(segment) = count;
}
