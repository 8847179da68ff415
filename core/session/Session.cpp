/*
 * Keeps one session object for the process, with the session record and display profile held in
 * memory and mirrored in files. At launch the files are read back, and the server is asked for the
 * user id and answer_droit if either is missing. A sign-in merges the granted fields into the
 * record, saves both files, then connects or disconnects messaging. Signing out drops both models
 * and their files, but leaves the drafts owner's token digest and user id in UserDefaults. The
 * next sign-in is compared with that pair to decide whether the drafts stay.
 */
#include "core/session/Session.h"

#include "core/net/AccountCommands.h"
#include "core/net/Envelope.h"
#include "core/net/NetworkState.h"
#include "core/net/UserCommands.h"
#include "core/session/AppFilePaths.h"
#include "core/session/LastReadStamps.h"
#include "core/session/NetworkMonitor.h"
#include "core/session/TextDigests.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/StoredFile.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// The drafts box belongs to the account whose token digest (never the token) and user id are
// stored here.
const QString ownerTokenKey = QStringLiteral("lumeko_token");
const QString ownerIdKey = QStringLiteral("lumeko_token_user_id");

// The slot is built at its first use, so callers running during static initialisation find it
// ready.
std::unique_ptr<Session>& sessionSlot()
{
    static std::unique_ptr<Session> session;
    return session;
}
}

// Commands that act for the signed-in user carry the session's token.
const bool sessionTokenSourceInstalled = [] {
    // Only the callback is installed at static initialisation. The token is read when the callback
    // runs, so a sign-in, restore or sign-out needs no new registration.
    Envelope::setSessionTokenSource([] { return Session::shared().sessionModel().lumeko_token.text(); });
    return true;
}();

// Uses sessionModel() on this object: shared() fills its slot only after the constructor returns,
// so calling it here would recurse.
Session::Session()
{
    sessionModel().lumeko_token = QString();
}

Session& Session::shared()
{
    auto& session = sessionSlot();
    if (!session)
        session.reset(new Session);
    return *session;
}

void Session::resetForTesting()
{
    sessionSlot().reset();
    NetworkState::shared().reset();
    NetworkMonitor::resetForTesting();
}

bool Session::isSignedIn()
{
    return shared().sessionModel().lumeko_token.length() > 0;
}

// Creates an empty record when there is none, so callers always get a valid reference. That
// reference dies when the record is replaced by a restore, setSessionModel() or signOut(), so
// fetch it again afterwards.
SessionModel& Session::sessionModel()
{
    if (!sessionModel_)
        sessionModel_ = std::make_unique<SessionModel>();
    return *sessionModel_;
}

DisplayProfileModel& Session::displayProfile()
{
    if (!displayProfile_)
        displayProfile_ = std::make_unique<DisplayProfileModel>();
    return *displayProfile_;
}

void Session::setSessionModel(std::unique_ptr<SessionModel> model)
{
    sessionModel_ = std::move(model);
}

void Session::setDisplayProfile(std::unique_ptr<DisplayProfileModel> model)
{
    displayProfile_ = std::move(model);
}

void Session::noteIfDamaged(const QString& path)
{
    // Anything there that did not restore (a link included) signs the user out: they are told.
    const QFileInfo file(path);
    // exists() follows links and is false for a link whose target is gone; isSymLink() catches
    // that case.
    if (file.exists() || file.isSymLink())
        StoredFile::noteDamaged(path);
}

void Session::restoreSession()
{
    userPhoneNumber_ = UserDefaults::shared().stringForKey("phoneNUmber");
    // Restoring into a separate object leaves the current record untouched if the file can't be
    // read. The phone number above is taken over either way.
    auto restored = std::make_unique<SessionModel>();
    if (!restored->restoreFrom(AppFilePaths::sessionModel()))
        return noteIfDamaged(AppFilePaths::sessionModel());
    sessionModel_ = std::move(restored);
    // Has to follow the assignment, since the check reads the token and fields of the record just
    // restored.
    refreshUserInfoIfMissing();
}

void Session::restoreDisplayProfile()
{
    auto restored = std::make_unique<DisplayProfileModel>();
    if (restored->restoreFrom(AppFilePaths::displayProfile()))
        displayProfile_ = std::move(restored);
    else
        noteIfDamaged(AppFilePaths::displayProfile());
}

void Session::refreshUserInfoIfMissing()
{
    if (!isSignedIn())
        return;
    const SessionModel& record = sessionModel();
    // A record with an id but no answer_droit value still goes to the server; only one with both
    // is left alone.
    if (record.user_id.length() > 0 && record.answer_droit.hasValue())
        return;
    refreshUserInfo();
}

void Session::refreshUserInfo()
{
    // With an empty failure handler the record simply stays incomplete, and the next
    // restoreSession() asks again.
    UserCommands::userInfo(LastReadStamps::value("fans_time"), LastReadStamps::value("gift_time"), this,
                           [this](const UserInfoModel& user) {
                               sessionModel().user_id = user.user_id;
                               sessionModel().answer_droit = user.answer_droit;
                               saveSessionModel();
                           },
                           {});
}

bool Session::saveSessionModel()
{
    return sessionModel().archiveTo(AppFilePaths::sessionModel());
}

void Session::takeOverSession(const QVariantMap& reply)
{
    takeOverSession(AccountCommands::parseSession(reply));
}

void Session::takeOverSession(const SessionModel& granted)
{
    clearDraftsOfOtherUser(granted.lumeko_token.text(), granted.user_id.text());
    // Merges only the values present in the grant, so fields it lacks keep their earlier contents.
    // Messaging is connected further down because it needs the new token.
    sessionModel().setValuesForKeysWithDictionary(granted.presentValues());
    saveSessionModel();
    // A name already in the profile, such as one from setUserInfo(), wins over the session's name.
    if (displayProfile().userName.length() == 0)
        displayProfile().userName = sessionModel().user_name;
    displayProfile().archiveTo(AppFilePaths::displayProfile());
    // A true PUSHSTATE means push is off, hence the disconnect. Either hook may be unset until
    // messaging has plugged in.
    if (UserDefaults::shared().boolForKey("PUSHSTATE")) {
        if (messaging_.disconnect)
            messaging_.disconnect();
    } else if (messaging_.connect) {
        messaging_.connect();
    }
    UserDefaults::shared().setObject("phoneNUmber", userPhoneNumber_);
    UserDefaults::shared().synchronize();
}

void Session::setUserInfo(const SocialAccount& account)
{
    DisplayProfileModel& profile = displayProfile();
    profile.iconStr = account.iconurl;
    profile.userName = account.name;
    profile.userID = account.uid.toString();
    // The social access token is never kept on disk; the field stays, empty.
    profile.tokenStr = QString();
    profile.archiveTo(AppFilePaths::displayProfile());
}

// Writes the given profile to the file only; displayProfile() in memory keeps its old contents.
void Session::saveDisplayProfile(const DisplayProfileModel& profile)
{
    profile.archiveTo(AppFilePaths::displayProfile());
}

void Session::signOut()
{
    if (messaging_.logout)
        messaging_.logout();
    UserDefaults& defaults = UserDefaults::shared();
    // The owner must be noted before the record is replaced below, as the token and id are gone
    // after that.
    defaults.setObject(ownerTokenKey, TextDigests::tokenDigest(sessionModel().lumeko_token.text()));
    if (sessionModel().user_id.length() > 0)
        defaults.setObject(ownerIdKey, sessionModel().user_id.text());
    defaults.synchronize();
    sessionModel_ = std::make_unique<SessionModel>();
    sessionModel_->user_name = QString();
    sessionModel_->lumeko_token = QString();
    displayProfile_.reset();
    // Without removing the files, the next launch would restore the signed-out user.
    QFile::remove(AppFilePaths::sessionModel());
    QFile::remove(AppFilePaths::displayProfile());
}

// Suppose the stored owner is token A with id 17. Token A again keeps the drafts, and so does
// token B with id 17. Token B with id 18, or with no id, wipes them. The stored id is read before
// it is overwritten at the end.
void Session::clearDraftsOfOtherUser(const QString& token, const QString& userId)
{
    UserDefaults& defaults = UserDefaults::shared();
    const QString digest = TextDigests::tokenDigest(token);
    const QString ownerId = defaults.stringForKey(ownerIdKey);
    if (digest != defaults.stringForKey(ownerTokenKey)) {
        defaults.setObject(ownerTokenKey, digest);
        // A new token for the same account (both ids known and equal) keeps its drafts.
        const bool sameOwner = !userId.isEmpty() && !ownerId.isEmpty() && userId == ownerId;
        if (!sameOwner)
            wipeDrafts();
    }
    if (!userId.isEmpty())
        defaults.setObject(ownerIdKey, userId);
    defaults.synchronize();
}

void Session::wipeDrafts()
{
    // Both paths are copied into the tasks, which therefore don't read the session. The
    // notification follows the file's removal, so observers reload without the old drafts.
    const QString draftsFile = AppFilePaths::draftsArchive();
    const QString folder = AppFilePaths::draftVideos();
    Dispatch::main(this, [draftsFile]() {
        QFile::remove(draftsFile);
        NotificationCenter::shared().post(Session::noticesChangedNotification);
    });
    Dispatch::global([folder]() { Sandbox::removeContentsInside(folder); });
}

QString Session::uploadNameStem() const
{
    // The const_cast is needed because sessionModel() may create the record on demand.
    return TextDigests::uploadNameStem(const_cast<Session*>(this)->sessionModel().lumeko_token.text());
}

bool Session::isCurrentUser(const QString& userId)
{
    return sessionModel().user_id.text() == userId;
}

// Unlike takeOverSession(), this doesn't look at PUSHSTATE.
void Session::connectMessaging()
{
    if (messaging_.connect)
        messaging_.connect();
}
