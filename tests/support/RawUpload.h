#pragma once

#include <QByteArray>
#include <QString>
#include <QTcpSocket>

class DevServer;
class TestHarness;

// The object store's upload form sent over a connection of its own, as a test needs it: whole, or
// its head and part of its file with the rest held back until the test sends it, so that an
// upload is in flight for as long as the test says. The answer is read as the server sends it.
class RawUpload {
public:
    // Connects to `server` and sends the head of a form of `length` bytes.
    RawUpload(TestHarness& harness, DevServer& server, qint64 length);

    static QByteArray textPart(const QByteArray& name, const QByteArray& value);
    static QByteArray fileHead(const QByteArray& fileName = "upload.bin",
                               const QByteArray& type = "application/octet-stream");
    // The form's end, after its last part.
    static QByteArray end();
    // The form the app sends: token, key and file.
    static QByteArray form(const QString& token, const QString& key, const QByteArray& file);

    // Sends more of the form; false when the connection is gone.
    bool send(const QByteArray& bytes);

    // What the server answered: the HTTP status (0 for nothing) and the "error" of its body.
    struct Answer {
        int status = 0;
        QString error;
        QByteArray raw;
    };
    // Waits until the answer has come whole, or the connection ended.
    Answer answer();
    // A whole form, posted and answered.
    static Answer post(TestHarness& harness, DevServer& server, const QString& token, const QString& key,
                       const QByteArray& file);

private:
    TestHarness& harness_;
    QTcpSocket socket_;
};
