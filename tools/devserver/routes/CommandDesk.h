#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class DevServer;
class EnvelopeLog;

namespace httplib {
struct Request;
struct Response;
}

struct ReceivedRequest {
    QString command;
    QVariantMap envelope;
    QMap<QString, QString> form;
};

// The command endpoint: decodes the envelope, keeps it among the latest received, routes it by
// "command" to its handler behind the checks of its fields (CommandRules), joins the people the
// reply names and encodes the reply. A test may put its own handler over a command, break it
// (an HTTP error, a held answer, a body that is no reply) or filter every reply.
class CommandDesk {
public:
    using Handler = std::function<QVariantMap(const QVariantMap& envelope)>;

    static constexpr int defaultRecordLimit = 200;

    explicit CommandDesk(DevServer& server);
    ~CommandDesk();

    void route(const QString& command, Handler handler);
    void overrideCommand(const QString& command, Handler handler);
    void failCommand(const QString& command, int httpStatus);
    void holdNextAnswer(const QString& command);
    void releaseHeld(const QString& command);
    int heldAnswers(const QString& command) const;
    void garbageCommand(const QString& command, const QByteArray& body);
    void clearOverrides();
    void setReplyFilter(std::function<QVariantMap(const QVariantMap& reply)> filter);

    bool logEnvelopesTo(const QString& path);
    QList<ReceivedRequest> received() const;
    void clearReceived();
    void setRecordLimit(int envelopes);

    void answer(const httplib::Request& request, httplib::Response& response);
    // Lets every held answer go, and holds none from now on.
    void stop();
    // The address of the client whose command this connection thread is answering.
    static QString clientAddress();

private:
    struct Fault {
        int httpStatus = 0;
        int toHold = 0;
        std::optional<QByteArray> garbage;
    };

    DevServer& server_;
    mutable std::mutex mutex_;
    // Held answers wait on this for their command's release count to move, or for the stop.
    std::condition_variable released_;
    QHash<QString, int> releases_;
    QHash<QString, int> held_;
    bool stopping_ = false;
    QHash<QString, Handler> routes_;
    QHash<QString, Handler> overrides_;
    QHash<QString, Fault> faults_;
    std::function<QVariantMap(const QVariantMap&)> replyFilter_;
    QList<ReceivedRequest> received_;
    int recordLimit_ = defaultRecordLimit;
    std::unique_ptr<EnvelopeLog> log_;
};
