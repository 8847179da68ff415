/*
 * Puts the dev server together: the constructor builds the parts around one shared StateStore,
 * links them and installs the routes, and start() then opens the listener. Commands arrive at a
 * single path and go to the desk, while the other functions here are helpers for the handlers and
 * ways for tests to look at the requests received. Handlers run on connection threads, so what
 * they change here is changed under the mutex.
 */
#include "tools/devserver/DevServer.h"

#include "platform/foundation/Configuration.h"
#include "tools/devserver/routes/CoreCommands.h"
#include "tools/devserver/routes/DetailCommands.h"
#include "tools/devserver/routes/DiscoverTabCommands.h"
#include "tools/devserver/routes/GiftListCommands.h"
#include "tools/devserver/routes/HomeFeedRoutes.h"
#include "tools/devserver/routes/HomeTabCommands.h"
#include "tools/devserver/routes/KindTagCommands.h"
#include "tools/devserver/routes/MediaRoutes.h"
#include "tools/devserver/routes/MyQuestionListCommands.h"
#include "tools/devserver/routes/NoticeCommands.h"
#include "tools/devserver/routes/NoticeListCommands.h"
#include "tools/devserver/routes/PeopleListCommands.h"
#include "tools/devserver/routes/PersonPageCommands.h"
#include "tools/devserver/routes/PlaybackCommands.h"
#include "tools/devserver/routes/ProtocolPages.h"
#include "tools/devserver/routes/QaCommands.h"
#include "tools/devserver/routes/UploadRoutes.h"
#include "tools/devserver/routes/VideoUploadCommands.h"
#include "tools/devserver/transport/MessagingHub.h"
#include "tools/devserver/world/FollowGraph.h"
#include "tools/devserver/world/PushedNoticeLog.h"
#include "tools/devserver/world/SampleQuestions.h"
#include "tools/devserver/world/StateStore.h"

#include <algorithm>
#include <httplib.h>
#include <limits>

namespace {
const char commandPath[] = "/lumeko/zqv/vszqvfori.do";

// Caps the setting before narrowing it: 3000000000 becomes 2147483647 instead of overflowing. A
// negative or unreadable setting has already become the fallback in limit().
int settingAsInt(const QString& setting, int fallback)
{
    return int(qMin<qint64>(DevServer::limit(setting, fallback), std::numeric_limits<int>::max()));
}
}

// Several parts take *state_, so it must be declared ahead of them in the class: members are
// initialised in that order, not in the order of this list.
DevServer::DevServer()
    : state_(std::make_unique<StateStore>()), data_(*state_), videos_(*state_),
      messaging_(std::make_unique<MessagingHub>(data_, *state_)),
      follows_(std::make_unique<FollowGraph>(*state_, data_)),
      pushedNotices_(std::make_unique<PushedNoticeLog>(*state_)),
      questions_(std::make_unique<SampleQuestions>(*state_, [this]() { return url("/media"); })),
      listener_(commandPath, maxCommandBytes, maxUploadBytes, readTimeoutSeconds), desk_(*this),
      files_(*state_, data_, [this]() { return host(); })
{
    // Passed as a function and not as text, because the port inside the address is known only once
    // start() has bound it.
    data_.useMediaBase([this]() { return url("/media"); });
    videos_.useFollowGraph(follows_.get());
    data_.catalogue().useFollowGraph(follows_.get());
    // The graph and the questions are handed over after construction, as links between parts that
    // already exist.
    data_.catalogue().useQuestions([this](const QString& id) { return questions_->feedItem(id); });
    listener_.post(commandPath,
                   [this](const httplib::Request& req, httplib::Response& res) { desk_.answer(req, res); });
    files_.install(listener_);
    CoreCommands::install(*this);
    NoticeCommands::install(*this);
    testApi_.install(*this);
    PlaybackCommands::install(*this);
    GiftListCommands::install(*this);
    DetailCommands::install(*this);
    HomeTabCommands::install(*this);
    MediaRoutes::install(*this);
    DiscoverTabCommands::install(*this);
    KindTagCommands::install(*this);
    HomeFeedRoutes::install(*this);
    UploadRoutes::install(*this);
    ProtocolPages::install(*this);
    QaCommands::install(*this);
    PeopleListCommands::install(*this);
    PersonPageCommands::install(*this);
    NoticeListCommands::install(*this);
    MyQuestionListCommands::install(*this);
    VideoUploadCommands::install(*this);
}

DevServer::~DevServer()
{
    // No connection thread may still be answering from the parts about to go.
    stop();
}

QString DevServer::useDataFolder(const QString& folder)
{
    // Returns the text of the problem, or an empty string on success. The files take the folder
    // only once the state has opened it.
    if (QString problem = state_->openFolder(folder); !problem.isEmpty())
        return problem;
    return files_.useFolder(folder);
}

bool DevServer::start(quint16 port, const QString& address)
{
    // Read at each start and not in the constructor, so a key configured in between is the one
    // used.
    messaging_->setConfiguredAppKey(Configuration::value(QStringLiteral("messaging/app_key")));
    const auto bound =
        listener_.start(port, address, settingAsInt(QStringLiteral("devserver/max_connections"), maxConnections),
                        settingAsInt(QStringLiteral("devserver/head_deadline_seconds"), headDeadlineSeconds));
    if (!bound)
        return false;
    // Keeps the port the listener reports, since host() and the addresses built from it must name
    // the one really bound.
    port_ = *bound;
    return true;
}

void DevServer::stop()
{
    // Held answers go first, so the connection threads the listener joins can end.
    desk_.stop();
    listener_.stop();
}

// The port is set by start(), so the address is of use only after that has succeeded.
QString DevServer::host() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port_);
}

QList<ReceivedRequest> DevServer::received(const QString& command) const
{
    QList<ReceivedRequest> matching;
    for (const auto& r : received())
        if (r.command == command)
            matching.append(r);
    return matching;
}

// The last entry in the order received() keeps, or nothing when the command has not come in.
std::optional<ReceivedRequest> DevServer::last(const QString& command) const
{
    const auto all = received(command);
    if (all.isEmpty())
        return std::nullopt;
    return all.last();
}

std::optional<QVariantMap> DevServer::userOf(const QVariantMap& envelope) const
{
    const QString token = envelope.value("base").toMap().value("lumeko_token").toString();
    // A request without a token belongs to nobody. This is settled before the lookup, so that it
    // cannot match an account on an empty value.
    if (token.isEmpty())
        return std::nullopt;
    return data_.userWhere("lumeko_token", token);
}

// Checks an optional list of user ids. A missing key passes and so does an empty list, but a key
// that is present must hold a list in which each entry is a string and the id of a known user. A
// number fails even if its digits match an id.
bool DevServer::namesPeople(const QVariantMap& info, const QString& key) const
{
    if (!info.contains(key))
        return true;
    const QVariant value = info.value(key);
    if (value.typeId() != QMetaType::QVariantList)
        return false;
    const QVariantList ids = value.toList();
    return std::all_of(ids.cbegin(), ids.cend(), [this](const QVariant& id) {
        return id.typeId() == QMetaType::QString && data_.userWhere("user_id", id.toString()).has_value();
    });
}

QVariantMap DevServer::infoOf(const QVariantMap& envelope)
{
    return envelope.value("info").toMap();
}

// Only a whole number from 0 up counts as a setting: "20" gives 20 and "0" gives 0, while "-1",
// "many" or an empty value gives the fallback.
qint64 DevServer::limit(const QString& setting, qint64 fallback)
{
    bool number = false;
    const qint64 value = Configuration::value(setting).toLongLong(&number);
    return number && value >= 0 ? value : fallback;
}

bool DevServer::admitRegistration()
{
    const qint64 most = limit(QStringLiteral("devserver/registrations_per_address"), 50);
    // Held over both the check and the count, so two connections from one address cannot both take
    // the last place.
    std::lock_guard lock(mutex_);
    // A new address starts at 0. With the fallback of 50, the 50th registration finds 49 and is
    // admitted, and the 51st finds 50 and is refused without being counted.
    qint64& made = registrations_[CommandDesk::clientAddress()];
    if (made >= most)
        return false;
    ++made;
    return true;
}
