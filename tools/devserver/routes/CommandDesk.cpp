/*
 * Answers one HTTP request per answer() call while other threads may change how commands behave.
 * The request is decoded; then, under the mutex, it is recorded and its handler, fault and filter
 * are copied out, and the rest runs on those copies without the lock. A held answer sleeps inside
 * the locked step until its command's release count moves. A fault replaces the whole reply;
 * otherwise the handler runs, people are joined in and the filter has the last word before
 * encoding.
 */
#include "tools/devserver/routes/CommandDesk.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/routes/CommandReply.h"
#include "tools/devserver/routes/CommandRules.h"
#include "tools/devserver/routes/PeopleJoin.h"
#include "tools/devserver/transport/EnvelopeLog.h"
#include "tools/devserver/transport/WireCodec.h"
#include "tools/devserver/world/StateStore.h"

#include <QDebug>
#include <httplib.h>

namespace {
// One per thread, so answers running side by side keep their own client's address; it stays until
// the thread's next answer.
thread_local QString answeredAddress;

QString fromStd(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}
}

CommandDesk::CommandDesk(DevServer& server) : server_(server) {}

// Defined here, where EnvelopeLog is a complete type, which unique_ptr needs to delete it.
CommandDesk::~CommandDesk() = default;

void CommandDesk::route(const QString& command, Handler handler)
{
    // Every built-in command is checked at its door first; what a test puts over it is not.
    Handler guarded = [this, command, handler = std::move(handler)](const QVariantMap& envelope) {
        if (const QString refusal = CommandRules::refusal(server_, command, envelope); !refusal.isEmpty())
            return CommandReply::fail(refusal);
        return handler(envelope);
    };
    std::lock_guard lock(mutex_);
    routes_.insert(command, std::move(guarded));
}

void CommandDesk::overrideCommand(const QString& command, Handler handler)
{
    std::lock_guard lock(mutex_);
    overrides_.insert(command, std::move(handler));
}

void CommandDesk::setReplyFilter(std::function<QVariantMap(const QVariantMap&)> filter)
{
    std::lock_guard lock(mutex_);
    replyFilter_ = std::move(filter);
}

void CommandDesk::failCommand(const QString& command, int httpStatus)
{
    std::lock_guard lock(mutex_);
    // Stays for every later answer of the command until clearOverrides(); 0 takes it off again.
    faults_[command].httpStatus = httpStatus;
}

void CommandDesk::holdNextAnswer(const QString& command)
{
    std::lock_guard lock(mutex_);
    ++faults_[command].toHold;
}

void CommandDesk::releaseHeld(const QString& command)
{
    {
        std::lock_guard lock(mutex_);
        // A count, not a flag: an answer that took ticket 0 wakes when the count becomes 1, while
        // one held afterwards takes ticket 1 and waits for 2.
        ++releases_[command];
        if (faults_.contains(command))
            faults_[command].toHold = 0;
    }
    released_.notify_all();
}

int CommandDesk::heldAnswers(const QString& command) const
{
    std::lock_guard lock(mutex_);
    return held_.value(command);
}

void CommandDesk::stop()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    released_.notify_all();
}

void CommandDesk::garbageCommand(const QString& command, const QByteArray& body)
{
    std::lock_guard lock(mutex_);
    faults_[command].garbage = body;
}

void CommandDesk::clearOverrides()
{
    {
        std::lock_guard lock(mutex_);
        overrides_.clear();
        faults_.clear();
        // Moves the count of each command that has ever held an answer; where none is waiting now
        // this changes nothing.
        for (auto it = held_.cbegin(); it != held_.cend(); ++it)
            ++releases_[it.key()];
    }
    released_.notify_all();
}

bool CommandDesk::logEnvelopesTo(const QString& path)
{
    // Opened before the lock is taken; a failure leaves the current log in place.
    auto log = EnvelopeLog::open(path);
    if (!log)
        return false;
    std::lock_guard lock(mutex_);
    log_ = std::move(log);
    return true;
}

QList<ReceivedRequest> CommandDesk::received() const
{
    std::lock_guard lock(mutex_);
    return received_;
}

void CommandDesk::clearReceived()
{
    std::lock_guard lock(mutex_);
    received_.clear();
}

void CommandDesk::setRecordLimit(int envelopes)
{
    std::lock_guard lock(mutex_);
    recordLimit_ = qMax(0, envelopes);
    while (received_.size() > recordLimit_)
        received_.removeFirst();
}

QString CommandDesk::clientAddress()
{
    return answeredAddress;
}

void CommandDesk::answer(const httplib::Request& req, httplib::Response& res)
{
    answeredAddress = fromStd(req.remote_addr);
    // A standard form decoder: "+" would become a space, so the client must escape it.
    QMap<QString, QString> form;
    for (const auto& [key, value] : req.params)
        form.insert(fromStd(key), fromStd(value));
    const QString mac = form.value("mac");
    const auto envelope = WireCodec::decodeEnvelope(form.value("data").toLatin1(), mac);
    // Refused before it is recorded, so received() and the log hold decoded envelopes only.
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
        // Recorded before any hold or fault, so a test can inspect a request whose answer is still
        // held. With a limit of 0 the loop below removes it at once.
        received_.append({command, *envelope, form});
        while (received_.size() > recordLimit_)
            received_.removeFirst();
        if (log_)
            log_->write(*envelope);
        overridden = overrides_.contains(command);
        // An override wins over the built-in route; with neither, the handler is empty and the
        // reply says 404.
        handler = overrides_.value(command, routes_.value(command));
        fault = faults_.value(command);
        filter = replyFilter_;
        if (fault.toHold > 0 && !stopping_) {
            --faults_[command].toHold;
            const int ticket = releases_.value(command);
            ++held_[command];
            // Gives the mutex up while it sleeps, so other commands go on and releaseHeld() can
            // get in. Handler, fault and filter were copied before, so clearing them meanwhile
            // does not change this answer.
            released_.wait(lock, [&] { return stopping_ || releases_.value(command) != ticket; });
            --held_[command];
        }
    }
    // The HTTP error goes before the garbage body when both are set; with either, the handler does
    // not run.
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
            reply =
                PeopleJoin([this](const QString& id) { return server_.data().person(id); }, "http://" + server_.host())
                    .dressed(reply)
                    .toMap();
    } catch (const StateStore::Fault& fault) {
        // A row of the data file that does not decode spoils this reply only.
        qWarning().noquote() << "dev server state:" << fault.what();
        reply = CommandReply::fail(QStringLiteral("服务器错误"), QStringLiteral("500"));
    }
    // Also sees refusals, error replies and a test's own replies, but not the faults above, which
    // have already returned.
    if (filter)
        reply = filter(reply);
    res.set_content(WireCodec::encodeReply(reply, mac).toStdString(), "text/plain");
}
