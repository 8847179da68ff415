#pragma once

#include "core/net/ReplyHandlers.h"
#include "platform/net/HttpClient.h"

#include <QObject>
#include <QThreadPool>
#include <QVariantMap>
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class ArrivalOrder;

// The one way to the app server: a command envelope in, the decoded reply map out. Reply bodies
// are Base64-decoded, decrypted and parsed on the service's own reply worker; callbacks run on
// the main thread in the order the replies arrived. The worker is joined before the application
// object goes, and before the service does.
class RequestService {
public:
    static RequestService& shared();

    // What send() does with a body once it has arrived: the same decoding on the pool and the
    // same ordered delivery. The benchmark times the reply path through it.
    void receive(const QByteArray& body, ReplyHandler success, ErrorHandler failure, QObject* context = nullptr);
    // Replies that arrived and whose callbacks have not run yet (tests wait for none).
    int repliesUnderWay() const;
    // Runs `task` on the reply worker after every reply given to it before (the benchmark times
    // the decoding there).
    void runOnReplyWorker(std::function<void()> task);
    // Returns once the reply worker has nothing left to do; what it handed to the main thread
    // is still to run there.
    void waitForReplyWorker();

    static QString endpoint();
    // What a reply that cannot be read (not Base64, wrong key, not UTF-8, not a JSON object) gives.
    static QString undecodableReplyText();
    // "服务器返回的数据无法识别", at most once per run.
    static void showServerDataAlertOnce();

    // The plain JSON form of an envelope with the client fields added (also used by the bench).
    static QByteArray envelopeJson(QVariantMap& envelope);
    // The three form fields of a request: the sealed envelope, the device id, "lumeko"; nothing
    // when the envelope could not be sealed.
    static std::optional<FormFields> requestForm(QVariantMap& envelope);
    // What a request that could not be sealed gives; it is never posted.
    static QString requestNotSealedText();
    // Callable from any thread.
    static std::optional<QVariantMap> decodeReply(const QByteArray& body);

private:
    // Only the command layer sends: screens go through its typed commands, which judge the
    // status and parse the record.
    friend class CommandCall;
    // The tests' probe of the service itself.
    friend struct RequestProbe;

    // Adds the client fields, encrypts and posts the envelope. Exactly one callback runs later on
    // the main thread; none once `context` is gone. The reply's status is the caller's to judge.
    void send(QVariantMap envelope, ReplyHandler success, ErrorHandler failure, QObject* context = nullptr);

    // As send(), and `parse` turns the decoded reply into a record on the worker pool, so that
    // a long list is filled off the main thread. `parse` must be pure: it reads the reply it is
    // given and nothing else (no widgets, session, user defaults or other shared state), and it
    // may run for a screen that has closed meanwhile. `success(reply, record)` runs on the main
    // thread, in arrival order, never once `context` is gone. A reply that does not decode goes
    // to `failure` and is not parsed.
    //     RequestService::shared().sendParsed(envelope, &VideoListModel::pageItems,
    //         [this](QVariantMap reply, QList<std::shared_ptr<VideoListModel>> items) { ... },
    //         failed, this);
    template <class Parse, class Success>
    void sendParsed(QVariantMap envelope, Parse parse, Success success, ErrorHandler failure,
                    QObject* context = nullptr)
    {
        using Record = std::decay_t<std::invoke_result_t<Parse&, const QVariantMap&>>;
        post(
            std::move(envelope), [parse](const QVariantMap& reply) { return std::any(parse(reply)); },
            [success](QVariantMap reply, std::any& record) {
                success(std::move(reply), std::any_cast<Record>(std::move(record)));
            },
            std::move(failure), context);
    }

    using AnyParse = std::function<std::any(const QVariantMap& reply)>;
    using AnySuccess = std::function<void(QVariantMap reply, std::any& record)>;
    struct Callbacks;
    struct Decoded;

    RequestService();
    ~RequestService();
    void post(QVariantMap envelope, AnyParse parse, AnySuccess success, ErrorHandler failure, QObject* context);
    void replyArrived(const QByteArray& body, std::shared_ptr<const Callbacks> callbacks);
    void transportFailed(const QString& error, std::shared_ptr<const Callbacks> callbacks);
    void stopReplyWorker();
    static void deliver(Decoded& decoded, const Callbacks& callbacks);
    static void showNetworkAlertOnce();

    std::unique_ptr<ArrivalOrder> order_;
    QThreadPool replyWorker_;
    // Lives on the main thread; the worker hands decoded replies over through it only, and it
    // goes only once the worker has been joined.
    std::unique_ptr<QObject> mainThreadContext_;
};
