#include "tools/devserver/DevServer.h"
#include "tools/devserver/world/SampleFeedContent.h"

#include "platform/foundation/Configuration.h"
#include "tools/devserver/routes/CommandReply.h"
#include "tools/devserver/routes/CommandRules.h"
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
#include "tools/devserver/routes/PeopleJoin.h"
#include "tools/devserver/routes/PeopleListCommands.h"
#include "tools/devserver/routes/PersonPageCommands.h"
#include "tools/devserver/routes/PlaybackCommands.h"
#include "tools/devserver/routes/ProtocolPages.h"
#include "tools/devserver/routes/QaCommands.h"
#include "tools/devserver/routes/UploadRoutes.h"
#include "tools/devserver/routes/VideoUploadCommands.h"
#include "tools/devserver/transport/CappedHttpServer.h"
#include "tools/devserver/transport/ConnectionThreads.h"
#include "tools/devserver/transport/EnvelopeLog.h"
#include "tools/devserver/transport/MessagingHub.h"
#include "tools/devserver/transport/WireCodec.h"
#include "tools/devserver/world/FollowGraph.h"
#include "tools/devserver/world/PushedNoticeLog.h"
#include "tools/devserver/world/SampleQuestions.h"
#include "tools/devserver/world/StateStore.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <chrono>
#include <httplib.h>
#include <limits>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {
const char commandPath[] = "/lumeko/zqv/vszqvfori.do";

QString fromStd(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The library listens with a backlog of five, so a burst of clients would be reset: the socket
// bound to `port` listens again with the system's own limit.
void widenBacklog(quint16 port)
{
    for (const QFileInfo& entry : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System)) {
        bool number = false;
        const int fd = entry.fileName().toInt(&number);
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        int listening = 0;
        socklen_t flagLength = sizeof listening;
        if (!number || getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0
            || getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &flagLength) != 0 || !listening)
            continue;
        const quint16 bound = address.ss_family == AF_INET
            ? ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port)
            : address.ss_family == AF_INET6 ? ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port)
                                            : 0;
        if (bound == port)
            ::listen(fd, SOMAXCONN);
    }
}

bool isLoopback(const std::string& address)
{
    const QString peer = fromStd(address);
    return peer.startsWith(QLatin1String("127.")) || peer == QLatin1String("::1")
        || peer.startsWith(QLatin1String("::ffff:127."));
}
}

DevServer::DevServer()
    : server_(std::make_unique<CappedHttpServer>()), state_(std::make_unique<StateStore>()), data_(*state_),
      videos_(*state_), messaging_(std::make_unique<MessagingHub>(data_)),
      follows_(std::make_unique<FollowGraph>(*state_, data_)),
      pushedNotices_(std::make_unique<PushedNoticeLog>(*state_)),
      questions_(std::make_unique<SampleQuestions>(*state_, [this]() { return url("/media"); }))
{
    data_.useMediaBase([this]() { return url("/media"); });
    videos_.useFollowGraph(follows_.get());
    data_.catalogue().useFollowGraph(follows_.get());
    data_.catalogue().useQuestions([this](const QString& id) { return questions_->feedItem(id); });
    // One request per connection: a stop never waits for idle keep-alive connections.
    server_->set_keep_alive_max_count(1);
    server_->set_read_timeout(readTimeoutSeconds);
    server_->set_write_timeout(readTimeoutSeconds);
    server_->set_payload_max_length(size_t(maxUploadBytes));
    server_->set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        return refuseOverlongBody(req, res) ? httplib::Server::HandlerResponse::Handled
                                            : httplib::Server::HandlerResponse::Unhandled;
    });
    server_->Post(commandPath,
                  [this](const httplib::Request& req, httplib::Response& res) { handleCommand(req, res); });
    server_->Get(R"(/media/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        const QString name = fromStd(req.matches[1]);
        {
            std::lock_guard lock(mutex_);
            if (auto it = media_.constFind(name); it != media_.constEnd())
                return res.set_content(it->bytes.toStdString(), it->contentType.toStdString());
        }
        const auto upload = state_->rows("SELECT bytes, content_type FROM uploads WHERE name = ?", {name});
        if (upload.isEmpty()) {
            // The world's pictures (avatars, covers, topic and question pictures, banners) are
            // drawn from their names when first asked for, as the catalogue's are.
            static const QRegularExpression drawn(
                QStringLiteral("^((avatar|cover|topic|question|banner)-[\\w-]+)\\.png$"));
            if (const auto match = drawn.match(name); match.hasMatch())
                return res.set_content(SampleFeedContent::picture(match.captured(1)).toStdString(), "image/png");
            res.status = 404;
            return;
        }
        res.set_content(upload[0][0].toByteArray().toStdString(), upload[0][1].toString().toStdString());
    });
    server_->Get(R"(/(protocol|lumekoh5|pages)/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex_);
        auto it = pages_.constFind(fromStd(req.path));
        if (it == pages_.constEnd()) {
            res.status = 404;
            res.set_content("<html><body><h3>404</h3></body></html>", "text/html; charset=utf-8");
            return;
        }
        res.set_content(it->toStdString(), "text/html; charset=utf-8");
    });
    CoreCommands::install(*this);
    NoticeCommands::install(*this);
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
    stop();
}

bool DevServer::refuseOverlongBody(const httplib::Request& req, httplib::Response& res)
{
    // A body of no announced length would be read in whole before any handler could weigh it;
    // the app always says how long its bodies are, so such a body is refused before it is read.
    if (req.has_header("Transfer-Encoding")) {
        res.status = 411;
        res.set_header("Connection", "close");
        res.set_content("length required", "text/plain");
        return true;
    }
    if (!req.has_header("Content-Length"))
        return false;
    const qint64 limit = req.path == commandPath ? maxCommandBytes : maxUploadBytes;
    bool ok = false;
    const qint64 length = fromStd(req.get_header_value("Content-Length")).toLongLong(&ok);
    if (ok && length >= 0 && length <= limit)
        return false;
    res.status = 413;
    res.set_header("Connection", "close");
    res.set_content("body too long", "text/plain");
    return true;
}

QString DevServer::useDataFolder(const QString& folder)
{
    return state_->openFolder(folder);
}

bool DevServer::start(quint16 port, const QString& address)
{
    messaging_->setConfiguredAppKey(Configuration::value(QStringLiteral("messaging/app_key")));
    const int cap = int(qMin<qint64>(limit(QStringLiteral("devserver/max_connections"), maxConnections),
                                     std::numeric_limits<int>::max()));
    server_->new_task_queue = [cap]() { return new ConnectionThreads(cap); };
    server_->setHeadDeadline(
        int(qMin<qint64>(limit(QStringLiteral("devserver/head_deadline_seconds"), headDeadlineSeconds),
                         std::numeric_limits<int>::max())));
    // The library's default also sets SO_REUSEPORT, under which a second server binds a port in
    // use and the system shares the requests out between the two: reuse the address only.
    server_->set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    const std::string host = address.toStdString();
    if (port == 0) {
        const int bound = server_->bind_to_any_port(host);
        if (bound <= 0)
            return false;
        port_ = quint16(bound);
    } else {
        if (!server_->bind_to_port(host, port))
            return false;
        port_ = port;
    }
    widenBacklog(port_);
    thread_ = std::thread([this]() { server_->listen_after_bind(); });
    // The socket is bound and listening already; wait until the accept loop runs.
    while (!server_->is_running())
        std::this_thread::yield();
    return true;
}

void DevServer::stop()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    released_.notify_all();
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
}

void DevServer::setReadTimeout(int seconds)
{
    server_->set_read_timeout(seconds);
}

QString DevServer::host() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port_);
}

void DevServer::route(const QString& command, Handler handler)
{
    // Every built-in command is checked at its door first; what a test puts over it is not.
    Handler guarded = [this, command, handler = std::move(handler)](const QVariantMap& envelope) {
        if (const QString refusal = CommandRules::refusal(*this, command, envelope); !refusal.isEmpty())
            return CommandReply::fail(refusal);
        return handler(envelope);
    };
    std::lock_guard lock(mutex_);
    routes_.insert(command, std::move(guarded));
}

void DevServer::overrideCommand(const QString& command, Handler handler)
{
    std::lock_guard lock(mutex_);
    overrides_.insert(command, std::move(handler));
}

void DevServer::setReplyFilter(std::function<QVariantMap(const QVariantMap&)> filter)
{
    std::lock_guard lock(mutex_);
    replyFilter_ = std::move(filter);
}

void DevServer::failCommand(const QString& command, int httpStatus)
{
    std::lock_guard lock(mutex_);
    faults_[command].httpStatus = httpStatus;
}

void DevServer::delayCommand(const QString& command, int milliseconds)
{
    std::lock_guard lock(mutex_);
    faults_[command].delayMs = milliseconds;
}

void DevServer::holdNextAnswer(const QString& command)
{
    std::lock_guard lock(mutex_);
    ++faults_[command].toHold;
}

void DevServer::releaseHeld(const QString& command)
{
    {
        std::lock_guard lock(mutex_);
        ++releases_[command];
        if (faults_.contains(command))
            faults_[command].toHold = 0;
    }
    released_.notify_all();
}

int DevServer::heldAnswers(const QString& command) const
{
    std::lock_guard lock(mutex_);
    return held_.value(command);
}

void DevServer::garbageCommand(const QString& command, const QByteArray& body)
{
    std::lock_guard lock(mutex_);
    faults_[command].garbage = body;
}

void DevServer::clearOverrides()
{
    {
        std::lock_guard lock(mutex_);
        overrides_.clear();
        faults_.clear();
        for (auto it = held_.cbegin(); it != held_.cend(); ++it)
            ++releases_[it.key()];
    }
    released_.notify_all();
}

void DevServer::get(const QString& pattern, RawHandler handler)
{
    server_->Get(pattern.toStdString(), std::move(handler));
}

void DevServer::post(const QString& pattern, RawHandler handler)
{
    server_->Post(pattern.toStdString(), std::move(handler));
}

void DevServer::putMedia(const QString& name, const QByteArray& bytes, const QString& contentType)
{
    std::lock_guard lock(mutex_);
    media_.insert(name, {bytes, contentType});
}

bool DevServer::putUpload(const QString& name, const QByteArray& bytes, const QString& contentType,
                          const QString& token)
{
    const auto owner = data_.uploadTokenOwner(token);
    if (!owner)
        return false;
    {
        std::lock_guard lock(mutex_);
        if (media_.contains(name))
            return false;
    }
    bool stored = false;
    state_->transaction([&]() {
        const auto held = state_->rows("SELECT user_id, kind FROM uploads WHERE name = ?", {name});
        if (!held.isEmpty() && (held[0][0].toString() != owner->userId || held[0][1].toString() != owner->kind))
            return;
        // Within the user's quota, the file it replaces not counted.
        const QVariantList used = state_
                                      ->rows("SELECT COUNT(*), COALESCE(SUM(LENGTH(bytes)), 0) FROM uploads "
                                             "WHERE user_id = ? AND name != ?",
                                             {owner->userId, name})
                                      .value(0);
        if (used.value(0).toLongLong() + 1 > limit(QStringLiteral("devserver/uploads_per_user"), 500)
            || used.value(1).toLongLong() + bytes.size()
                > limit(QStringLiteral("devserver/upload_bytes_per_user"), qint64(1) << 30))
            return;
        state_->run("INSERT OR REPLACE INTO uploads (name, kind, user_id, content_type, bytes) VALUES (?, ?, ?, ?, ?)",
                    {name, owner->kind, owner->userId, contentType, bytes});
        stored = true;
    });
    return stored;
}

QString DevServer::mediaKeyOf(const QString& address) const
{
    // Read as the server reads a request for it: the query and the fragment name no other
    // object, and escapes stand for their characters.
    const QUrl url(address, QUrl::StrictMode);
    const QString prefix = QStringLiteral("/media/");
    const QString path = url.path(QUrl::FullyDecoded);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        || url.authority() != host() || !path.startsWith(prefix) || path.size() == prefix.size())
        return {};
    return path.mid(prefix.size());
}

bool DevServer::isUploadOf(const QString& name, const QString& userId, const QString& kind)
{
    return state_->value("SELECT 1 FROM uploads WHERE name = ? AND user_id = ? AND kind = ?", {name, userId, kind})
        .isValid();
}

void DevServer::putPage(const QString& path, const QString& html)
{
    std::lock_guard lock(mutex_);
    pages_.insert(path, html);
}

void DevServer::setRecordLimit(int envelopes)
{
    std::lock_guard lock(mutex_);
    recordLimit_ = qMax(0, envelopes);
    while (received_.size() > recordLimit_)
        received_.removeFirst();
}

void DevServer::setTestEndpoints(TestEndpoints who)
{
    std::lock_guard lock(mutex_);
    testEndpoints_ = who;
}

bool DevServer::allowsTestEndpoints(const httplib::Request& request) const
{
    std::lock_guard lock(mutex_);
    return testEndpoints_ == TestEndpoints::Anyone
        || (testEndpoints_ == TestEndpoints::Loopback && isLoopback(request.remote_addr));
}

bool DevServer::logEnvelopesTo(const QString& path)
{
    auto log = EnvelopeLog::open(path);
    if (!log)
        return false;
    std::lock_guard lock(mutex_);
    log_ = std::move(log);
    return true;
}

QList<ReceivedRequest> DevServer::received() const
{
    std::lock_guard lock(mutex_);
    return received_;
}

QList<ReceivedRequest> DevServer::received(const QString& command) const
{
    QList<ReceivedRequest> matching;
    for (const auto& r : received())
        if (r.command == command)
            matching.append(r);
    return matching;
}

std::optional<ReceivedRequest> DevServer::last(const QString& command) const
{
    const auto all = received(command);
    if (all.isEmpty())
        return std::nullopt;
    return all.last();
}

void DevServer::clearReceived()
{
    std::lock_guard lock(mutex_);
    received_.clear();
}

std::optional<QVariantMap> DevServer::userOf(const QVariantMap& envelope) const
{
    const QString token = envelope.value("base").toMap().value("lumeko_token").toString();
    if (token.isEmpty())
        return std::nullopt;
    return data_.userWhere("lumeko_token", token);
}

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

namespace {
// The address of the client whose command this connection thread is answering.
thread_local QString clientAddress;
}

qint64 DevServer::limit(const QString& setting, qint64 fallback)
{
    bool number = false;
    const qint64 value = Configuration::value(setting).toLongLong(&number);
    return number && value >= 0 ? value : fallback;
}

bool DevServer::admitRegistration()
{
    const qint64 most = limit(QStringLiteral("devserver/registrations_per_address"), 50);
    std::lock_guard lock(mutex_);
    qint64& made = registrations_[clientAddress];
    if (made >= most)
        return false;
    ++made;
    return true;
}

void DevServer::handleCommand(const httplib::Request& req, httplib::Response& res)
{
    clientAddress = fromStd(req.remote_addr);
    // A standard form decoder: "+" would become a space, so the client must escape it.
    QMap<QString, QString> form;
    for (const auto& [key, value] : req.params)
        form.insert(fromStd(key), fromStd(value));
    const QString mac = form.value("mac");
    const auto envelope = WireCodec::decodeEnvelope(form.value("data").toLatin1(), mac);
    if (!envelope || mac.isEmpty() || form.value("imei") != QLatin1String("lumeko")) {
        res.status = 400;
        res.set_content("bad envelope", "text/plain");
        return;
    }
    const QString command = envelope->value("base").toMap().value("command").toString();
    Handler handler;
    bool overridden = false;
    Fault fault;
    std::function<QVariantMap(const QVariantMap&)> filter;
    {
        std::unique_lock lock(mutex_);
        received_.append({command, *envelope, form});
        while (received_.size() > recordLimit_)
            received_.removeFirst();
        if (log_)
            log_->write(*envelope);
        overridden = overrides_.contains(command);
        handler = overrides_.value(command, routes_.value(command));
        fault = faults_.value(command);
        filter = replyFilter_;
        if (fault.toHold > 0 && !stopping_) {
            --faults_[command].toHold;
            const int ticket = releases_.value(command);
            ++held_[command];
            released_.wait(lock, [&] { return stopping_ || releases_.value(command) != ticket; });
            --held_[command];
        }
    }
    if (fault.delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(fault.delayMs));
    if (fault.httpStatus) {
        res.status = fault.httpStatus;
        res.set_content("server error", "text/plain");
        return;
    }
    if (fault.garbage) {
        res.set_content(fault.garbage->toStdString(), "text/plain");
        return;
    }
    QVariantMap reply;
    try {
        reply = handler ? handler(*envelope) : CommandReply::fail(QStringLiteral("未知的命令"), QStringLiteral("404"));
        // People are joined in as the reply leaves, so every reply reads the one row of each person;
        // a test's own reply goes as it was written.
        if (!overridden)
            reply = PeopleJoin([this](const QString& id) { return data_.person(id); }, "http://" + host())
                        .dressed(reply)
                        .toMap();
    } catch (const StateStore::Fault& fault) {
        // A row of the data file that does not decode spoils this reply only.
        qWarning().noquote() << "dev server state:" << fault.what();
        reply = CommandReply::fail(QStringLiteral("服务器错误"), QStringLiteral("500"));
    }
    if (filter)
        reply = filter(reply);
    res.set_content(WireCodec::encodeReply(reply, mac).toStdString(), "text/plain");
}
