/*
 * Holds the signed-in user's token record and profile in one lazily created object, and gathers
 * helpers for networking state, hashing and layout around it. Launch restores both models from
 * property lists and fetches the user id and answer_droit when they are missing. A login reply
 * goes through saveQiNiuTokenInfoData(), which settles the drafts' owner, merges and saves the
 * record, and then drives the messaging hooks. LoginOut() clears the models and files but records
 * the owner for the next login. Notice and push calls are passed on to the classes in
 * core/notices.
 */
#include "core/session/SessionId.h"

#include "categories/TolvanKit.h"
#include "core/net/DataEncryption.h"
#include "core/net/QVLumekoNetService.h"
#include "core/net/ServerReply.h"
#include "core/notices/NoticeConnection.h"
#include "core/notices/NoticeReadState.h"
#include "core/notices/NoticeStore.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/DeviceProfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>

namespace {
// The drafts box belongs to the account whose token digest (never the token) and user id are
// stored here.
const QString ownerTokenKey = QStringLiteral("lumeko_token");
const QString ownerIdKey = QStringLiteral("lumeko_token_user_id");

// A function-local static, so the slot exists whenever it is first asked for, whatever the order
// of static initialisation.
std::unique_ptr<SessionId>& instance()
{
    static std::unique_ptr<SessionId> session;
    return session;
}

// The same token gives the same 64 hex characters in every run, which is what lets a stored digest
// be compared with a later login.
QString tokenDigest(const QString& token)
{
    return QString::fromLatin1(Crypto::sha256(token.toUtf8()).toHex());
}
}

// Reaches the record through this object; shareInstance() would recurse, because its slot is still
// empty while the constructor runs.
SessionId::SessionId()
{
    qiniTokenModel().lumeko_token = QString();
}

SessionId& SessionId::shareInstance()
{
    auto& session = instance();
    if (!session)
        session.reset(new SessionId);
    return *session;
}

// Destroys the object, so references from shareInstance() or its models must not be used
// afterwards. The next shareInstance() builds a new one.
void SessionId::resetForTesting()
{
    instance().reset();
}

// Being logged in means nothing more than a non-empty token in the record; the user id is not
// consulted.
bool SessionId::loginUser()
{
    return shareInstance().qiniTokenModel().lumeko_token.length() > 0;
}

// Never returns a dangling null: an absent record is created empty. A reference held across a
// restore, setQiniTokenModel() or LoginOut() is invalid, because each of them can replace the
// object.
QiNiuTokenModel& SessionId::qiniTokenModel()
{
    if (!qiniTokenModel_)
        qiniTokenModel_ = std::make_unique<QiNiuTokenModel>();
    return *qiniTokenModel_;
}

LoginWechatModel& SessionId::wechatModel()
{
    if (!wechatModel_)
        wechatModel_ = std::make_unique<LoginWechatModel>();
    return *wechatModel_;
}

void SessionId::setQiniTokenModel(std::unique_ptr<QiNiuTokenModel> model)
{
    qiniTokenModel_ = std::move(model);
}

void SessionId::setWechatModel(std::unique_ptr<LoginWechatModel> model)
{
    wechatModel_ = std::move(model);
}

QString SessionId::getQiNiuFilePath()
{
    return Sandbox::caches() + "/QiNiuModel.plist";
}

QString SessionId::getPersonInfo()
{
    return Sandbox::caches() + "/personInfo.plist";
}

QString SessionId::getPushNewPath()
{
    return Sandbox::caches() + "/pushNewInfo.plist";
}

// The drafts archive lies under caches while the draft videos lie under documents, so
// cleanVideoPath() has to clear two places.
QString SessionId::getVodiePath()
{
    return Sandbox::caches() + "/videoModel.plist";
}

QString SessionId::getQuestionModelPath()
{
    return Sandbox::documents() + "/questionModelInfo.plist";
}

QString SessionId::draftVideosPath()
{
    return Sandbox::documents() + "/draftVideos";
}

void SessionId::getQiNiuTokeModel()
{
    userPhoneNumber_ = UserDefaults::standard().stringForKey("phoneNUmber");
    // A failed restore returns with the present record intact, because the file is read into a
    // separate object first. The phone number has been loaded by then.
    auto restored = std::make_unique<QiNiuTokenModel>();
    if (!restored->restoreFrom(getQiNiuFilePath()))
        return;
    qiniTokenModel_ = std::move(restored);
    // Comes after the assignment because it tests the restored token and fields.
    getUserIdWithMine();
}

void SessionId::setUserInfoModel()
{
    auto restored = std::make_unique<LoginWechatModel>();
    if (restored->restoreFrom(getPersonInfo()))
        wechatModel_ = std::move(restored);
}

// Asks the server only for a logged-in user whose record lacks an id or an answer_droit value,
// which spares the request on later launches once both have been saved.
void SessionId::getUserIdWithMine()
{
    if (!loginUser())
        return;
    const QiNiuTokenModel& record = qiniTokenModel();
    if (record.user_id.length() > 0 && record.answer_droit.hasValue())
        return;
    getUserInfoWithUserId();
}

void SessionId::getUserInfoWithUserId()
{
    const QVariantMap envelope{
        {"base", QVariantMap{{"lumeko_token", qiniTokenModel().lumeko_token.text()}, {"command", "getuserinfo"}}},
        {"info", QVariantMap{{"fans_time", TolvanKit::getcurrentData("fans_time")},
                             {"gift_time", TolvanKit::getcurrentData("gift_time")}}}};
    QVLumekoNetService::sharedInstance().getVedioListWithPhone(
        envelope,
        [this](const QVariantMap& reply) {
            // An unsuccessful reply leaves the record and its file as they were. The error handler
            // does nothing either, so the fields are asked for again at the next restore.
            if (!ServerReply::isSuccess(reply))
                return;
            const QVariantMap data = ServerReply::data(reply);
            qiniTokenModel().user_id = RecordValue(data.value("user_id"));
            qiniTokenModel().answer_droit = RecordValue(data.value("answer_droit"));
            saveQiNiuTokenModel();
        },
        [](const QString&) {}, this);
}

bool SessionId::saveQiNiuTokenModel()
{
    return qiniTokenModel().archiveTo(getQiNiuFilePath());
}

void SessionId::saveQiNiuTokenInfoData(const QVariantMap& reply)
{
    const QVariantMap data = ServerReply::data(reply);
    // Takes the token and id from the reply itself, since the record doesn't hold the new values
    // until the next line.
    clearDraftVideoWithLumekoToken(ServerReply::text(data.value("lumeko_token")), ServerReply::text(data.value("user_id")));
    qiniTokenModel().setValuesForKeysWithDictionary(data);
    saveQiNiuTokenModel();
    // Fills in the account's name only where the profile has none, so a name from a social login
    // is kept.
    if (wechatModel().userName.length() == 0)
        wechatModel().userName = qiniTokenModel().user_name;
    wechatModel().archiveTo(getPersonInfo());
    // True stands for push switched off. The connect branch runs after the record has been
    // updated, so the hook finds the new token there.
    if (UserDefaults::standard().boolForKey("PUSHSTATE")) {
        if (messaging_.disconnect)
            messaging_.disconnect();
    } else if (messaging_.connect) {
        messaging_.connect();
    }
    // Stores the number set through setUserPhoneNumber(), so it must be set before this call;
    // getQiNiuTokeModel() reads it back at launch.
    UserDefaults::standard().setObject("phoneNUmber", userPhoneNumber_);
    UserDefaults::standard().synchronize();
}

void SessionId::setUserInfo(const SocialAccount& account)
{
    LoginWechatModel& profile = wechatModel();
    profile.iconStr = account.iconurl;
    profile.userName = account.name;
    profile.userID = account.uid.toString();
    // The social access token is never kept on disk; the field stays, empty.
    profile.tokenStr = QString();
    profile.archiveTo(getPersonInfo());
}

// Saves to disk without changing wechatModel() in memory.
void SessionId::setPersinWerXIn(const LoginWechatModel& profile)
{
    profile.archiveTo(getPersonInfo());
}

void SessionId::LoginOut()
{
    // The logout hook runs first, while the token and id are still in the record.
    if (messaging_.logout)
        messaging_.logout();
    UserDefaults& defaults = UserDefaults::standard();
    // Leaves the owner's mark for clearDraftVideoWithLumekoToken(), and must run before the record
    // is emptied. An empty user id doesn't overwrite a stored one.
    defaults.setObject(ownerTokenKey, tokenDigest(qiniTokenModel().lumeko_token.text()));
    if (qiniTokenModel().user_id.length() > 0)
        defaults.setObject(ownerIdKey, qiniTokenModel().user_id.text());
    defaults.synchronize();
    qiniTokenModel_ = std::make_unique<QiNiuTokenModel>();
    qiniTokenModel_->user_name = QString();
    qiniTokenModel_->lumeko_token = QString();
    wechatModel_.reset();
    // With the files left in place, the next launch would log the same user in again.
    QFile::remove(getQiNiuFilePath());
    QFile::remove(getPersonInfo());
}

// Compares the new login with the stored owner. With an owner of id 17, a changed token that comes
// with id 17 only updates the digest, while id 18 or an empty id also clears the drafts. An
// unchanged token keeps them without looking at the id.
void SessionId::clearDraftVideoWithLumekoToken(const QString& token, const QString& userId)
{
    UserDefaults& defaults = UserDefaults::standard();
    const QString digest = tokenDigest(token);
    const QString ownerId = defaults.stringForKey(ownerIdKey);
    if (digest != defaults.stringForKey(ownerTokenKey)) {
        defaults.setObject(ownerTokenKey, digest);
        // A new token for the same account (both ids known and equal) keeps its drafts.
        const bool sameOwner = !userId.isEmpty() && !ownerId.isEmpty() && userId == ownerId;
        if (!sameOwner)
            cleanVideoPath();
    }
    if (!userId.isEmpty())
        defaults.setObject(ownerIdKey, userId);
    defaults.synchronize();
}

void SessionId::cleanVideoPath()
{
    const QString draftsFile = getVodiePath();
    const QString folder = draftVideosPath();
    // The notification is posted after the archive is removed, so a listener that reloads at once
    // no longer finds it.
    Dispatch::main(this, [draftsFile]() {
        QFile::remove(draftsFile);
        NotificationCenter::defaultCenter().post("PUSHNOTIFICATion");
    });
    Dispatch::global([folder]() {
        // Lists only the folder's direct entries, hidden ones included; the folder itself stays.
        QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        while (it.hasNext()) {
            const QString path = it.next();
            // isDir() follows links, so a link to a folder would count as one. The link check
            // sends it to QFile::remove(), which deletes the link and leaves its target's contents
            // alone.
            if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
                QDir(path).removeRecursively();
            else
                QFile::remove(path);
        }
    });
}

void SessionId::detectTheNetwork()
{
    // A second connection would run the handler twice for each change.
    if (monitoring_)
        return;
    monitoring_ = true;
    // Connected before monitoring starts, so the first status reported is not missed.
    QObject::connect(&Reachability::shared(), &Reachability::statusChanged, this,
                     [this](Reachability::Status status) { reachabilityChanged(int(status)); });
    Reachability::shared().startMonitoring();
}

// Stores 0 for unknown, 1 for unreachable, 2 for cellular and 3 for WiFi. Losing the network also
// sets erroyRepet_ to YES, and no case here clears it.
void SessionId::reachabilityChanged(int status)
{
    switch (status) {
    case Reachability::Unknown:
        netWorkStatus_ = 0;
        break;
    case Reachability::NotReachable:
        netWorkStatus_ = 1;
        erroyRepet_ = QStringLiteral("YES");
        break;
    case Reachability::Cellular:
        // The old status must be tested before it is overwritten. Going from 3 straight to
        // cellular alerts the user; going 3, 1, 2 through a loss of network does not.
        if (netWorkStatus_ == 3)
            TolvanKit::alertViewMySelf(QStringLiteral("已从WiFi切换为移动网络"));
        netWorkStatus_ = 2;
        break;
    case Reachability::WiFi:
        netWorkStatus_ = 3;
        break;
    }
}

// MD5 is taken over the SHA-256 result itself, not over its hex text, and comes out as 32
// lowercase hex characters. setEncryption() below hashes uppercase hex text instead, so the two
// can't share a helper.
QString SessionId::setEncryptionPassword(const QString& password) const
{
    return QString::fromLatin1(Crypto::md5(Crypto::sha256(password.toUtf8())).toHex());
}

QString SessionId::setEncryption() const
{
    const QString text = const_cast<SessionId*>(this)->qiniTokenModel().lumeko_token.text()
                         + Configuration::value("upload/name_salt");
    const QString sha = QString::fromLatin1(Crypto::sha256(text.toUtf8()).toHex().toUpper());
    const QString md5 = QString::fromLatin1(Crypto::md5(sha.toUtf8()).toHex().toUpper());
    const QDateTime now = Clock::current().now().toLocalTime();
    // Hundredths are padded to two digits to keep the length fixed: 57 ms gives 05 and 987 ms
    // gives 98.
    return md5 + now.toString("_yyyy_MM_dd_HH_mm_ss_")
           + QString("%1").arg(now.time().msec() / 10, 2, 10, QChar('0'));
}

QString SessionId::setEncryptionMac() const
{
    return DataEncryption::keyTextFor(Sandbox::vendorIdentifier());
}

QString SessionId::ChinsesToBase64Str(const QString& value)
{
    return QString::fromLatin1(value.toUtf8().toBase64());
}

bool SessionId::isCurrentLoggedInUserWith(const QString& userId)
{
    return qiniTokenModel().user_id.text() == userId;
}

// Matches two exact screen sizes; every other size, larger ones included, gets ipnava5.
QString SessionId::setNavBackGroudImage()
{
    if (DeviceProfile::is(375, 667))
        return QStringLiteral("ipnava6");
    if (DeviceProfile::is(414, 736))
        return QStringLiteral("ipnava6p");
    return QStringLiteral("ipnava5");
}

// Puts the text on one line and returns the size to lay it out in. The label must not be null. A
// text 90 pixels wide returns width 90 and stays whole; one of 200 returns 160 and is shortened
// with an ellipsis. The width is measured before shortening.
QSize SessionId::setLabelWidth(const QString& text, const QFont& font, QLabel* label) const
{
    label->setFont(font);
    label->setText(text);
    label->setWordWrap(false);
    const QFontMetrics metrics(font);
    const int width = std::min(metrics.horizontalAdvance(text), 160);
    const int height = std::min(metrics.height(), 9999);
    label->setText(metrics.elidedText(text, Qt::ElideRight, 160));
    return {width, height};
}

// This and the methods below only forward to core/notices and touch none of the session's own
// fields.
void SessionId::connectWithRong()
{
    NoticeConnection::connectWithRong();
}

void SessionId::getRongToken()
{
    NoticeConnection::getRongToken();
}

void SessionId::savePushNewWith(const QString& kind, const QVariantMap& notice)
{
    NoticeStore::savePushNewWith(kind, notice);
}

void SessionId::deletPushWithType(const QString& kind)
{
    NoticeReadState::deletPushWithType(kind);
}

void SessionId::setPushedMsgStateByTime(const QString& kind)
{
    NoticeReadState::setPushedMsgStateByTime(kind);
}

void SessionId::deletePushInfoWith(const CustomCoding& pushedMessage, ReplyHandler success, ErrorHandler failure,
                                   QObject* context)
{
    NoticeReadState::deletePushInfoWith(pushedMessage, std::move(success), std::move(failure), context);
}

QStringList SessionId::getPushUnreadTypeCountWithPerson()
{
    return NoticeReadState::getPushUnreadTypeCountWithPerson();
}

QString SessionId::getSixKindNewNumber()
{
    return NoticeReadState::getSixKindNewNumber();
}
