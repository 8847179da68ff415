/*
 * Speaks the multipart upload to the dev server over a plain socket, so that a test decides when
 * the form's bytes go out. The constructor connects and sends the HTTP head with the full body
 * length; the static helpers build the parts, send passes them on, and answer reads until the
 * reply is complete. The bytes sent must add up to the announced length for the server to have the
 * whole form.
 */
#include "tests/support/RawUpload.h"

#include "tests/support/TestHarness.h"
#include "tools/devserver/DevServer.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {
const QByteArray boundary = "lumeko-upload-boundary";

// The body's length a complete answer names, -1 while its head has not all come.
qsizetype answerLength(const QByteArray& raw)
{
    const qsizetype headEnd = raw.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return -1;
    static const QRegularExpression length(QStringLiteral("\r\nContent-Length: *(\\d+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto match = length.match(QString::fromLatin1(raw.left(headEnd)));
    // Counts head, blank line and body: a head of 40 bytes with Content-Length 15 gives 40 + 4 +
    // 15 = 59. Without that header the answer counts as complete at the blank line.
    return headEnd + 4 + (match.hasMatch() ? match.captured(1).toLongLong() : 0);
}
}

RawUpload::RawUpload(TestHarness& harness, DevServer& server, qint64 length) : harness_(harness)
{
    socket_.connectToHost(QHostAddress::LocalHost, server.port());
    harness_.waitFor([this]() { return socket_.state() == QAbstractSocket::ConnectedState; });
    send("POST / HTTP/1.1\r\nHost: " + server.host().toLatin1() + "\r\nContent-Type: multipart/form-data; boundary="
         + boundary + "\r\nContent-Length: " + QByteArray::number(length) + "\r\n\r\n");
}

QByteArray RawUpload::textPart(const QByteArray& name, const QByteArray& value)
{
    return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
}

QByteArray RawUpload::fileHead(const QByteArray& fileName, const QByteArray& type)
{
    return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + fileName
        + "\"\r\nContent-Type: " + type + "\r\n\r\n";
}

QByteArray RawUpload::end()
{
    // The leading line break ends the file's bytes, which bring none of their own, unlike a text
    // part.
    return "\r\n--" + boundary + "--\r\n";
}

QByteArray RawUpload::form(const QString& token, const QString& key, const QByteArray& file)
{
    return textPart("token", token.toUtf8()) + textPart("key", key.toUtf8()) + fileHead() + file + end();
}

bool RawUpload::send(const QByteArray& bytes)
{
    if (socket_.write(bytes) != bytes.size())
        return false;
    // Written out before the test goes on, so that what it holds back is all the server lacks.
    return harness_.waitFor([this]() { return socket_.bytesToWrite() == 0 || !socket_.isValid(); })
        && socket_.isValid();
}

RawUpload::Answer RawUpload::answer()
{
    Answer answer;
    harness_.waitFor([&]() {
        answer.raw += socket_.readAll();
        const qsizetype length = answerLength(answer.raw);
        return (length >= 0 && answer.raw.size() >= length) || socket_.state() != QAbstractSocket::ConnectedState;
    });
    // Picks up bytes that arrived after the last read in the wait.
    answer.raw += socket_.readAll();
    static const QRegularExpression statusLine(QStringLiteral("^HTTP/1\\.[01] (\\d{3})"));
    // The status code ends at the twelfth character, as in "HTTP/1.1 200", so 16 are enough.
    if (const auto match = statusLine.match(QString::fromLatin1(answer.raw.left(16))); match.hasMatch())
        answer.status = match.captured(1).toInt();
    answer.error =
        QJsonDocument::fromJson(answer.raw.mid(answer.raw.indexOf("\r\n\r\n") + 4)).object().value("error").toString();
    return answer;
}

RawUpload::Answer RawUpload::post(TestHarness& harness, DevServer& server, const QString& token, const QString& key,
                                  const QByteArray& file)
{
    const QByteArray whole = form(token, key, file);
    // The form is built first because the constructor already sends its size in the head.
    RawUpload upload(harness, server, whole.size());
    upload.send(whole);
    return upload.answer();
}
