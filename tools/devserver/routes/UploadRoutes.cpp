/*
 * Takes a form upload from the request to the store and answers in JSON. The body streams through
 * an UploadForm, which writes the file and may stop the reading; what follows works on that
 * finished file. The token's owner decides which kind of content is accepted, and the bytes must
 * prove to be of it before keepUpload is asked to store them. Whenever the body was not read
 * whole, the connection is flagged before the answer, so that it is closed with care for a client
 * still sending.
 */
#include "tools/devserver/routes/UploadRoutes.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/routes/MediaProbe.h"
#include "tools/devserver/routes/StoreHash.h"
#include "tools/devserver/routes/UploadForm.h"
#include "tools/devserver/world/UploadFolder.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <httplib.h>

namespace {
void answerJson(httplib::Response& res, int status, const QJsonObject& body)
{
    res.status = status;
    res.set_content(QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString(), "application/json");
}

void answerRefusal(httplib::Response& res, const UploadRefusal& refusal)
{
    answerJson(res, refusal.status, {{"error", refusal.error}});
}

bool acceptableKey(const QString& key)
{
    // The length is in UTF-16 units, so a character outside the basic plane counts as two: 256 of
    // them fill the limit.
    if (key.isEmpty() || key.size() > UploadRoutes::maxKeyLength)
        return false;
    for (const QChar c : key)
        if (c.unicode() < 0x20 || c == QChar(0x7f))
            return false;
    return true;
}

// A token serves the kind it was issued for, whatever the upload says it is: a video token
// stores clips, a picture or avatar token pictures. The type is what the bytes are ("" for
// anything else), never what the uploader claimed. Read from the file it was written to, as the
// probe needs it.
QString typeForTokensKind(const QString& kind, const QFile& body)
{
    // A file that cannot be opened yields the empty type too, so the uploader gets the same 400 as
    // for wrong content.
    const std::unique_ptr<QFile> stored = UploadFolder::openPlain(body.fileName());
    if (!stored)
        return {};
    // Any kind other than "video" falls through to the picture check.
    if (kind == QLatin1String("video"))
        return MediaProbe::videoSeconds(*stored) ? QStringLiteral("video/mp4") : QString();
    return MediaProbe::pictureType(*stored);
}
}

QString UploadRoutes::etag(const QByteArray& data)
{
    StoreHash hash;
    hash.add(data.constData(), data.size());
    return hash.result();
}

void UploadRoutes::install(DevServer& server)
{
    server.post("/",
                DevServer::ReadingHandler([&server](const httplib::Request& req, httplib::Response& res,
                                                    const httplib::ContentReader& reader) {
                    if (!req.is_multipart_form_data()) {
                        // Nothing of the body has been read here; without this the socket would be
                        // closed at once and a client still sending could lose the 400 to a reset.
                        HttpListener::answeringBeforeBody();
                        return answerJson(res, 400, {{"error", "file is missing"}});
                    }
                    UploadForm form(server);
                    const bool whole =
                        reader([&form](const httplib::MultipartFormData& part) { return form.begin(part); },
                               [&form](const char* bytes, size_t size) { return form.add(bytes, size); });
                    // Must come before the fields are used: the text of the last part is taken
                    // only here, also when the reading stopped early.
                    form.end();
                    if (!whole)
                        HttpListener::answeringBeforeBody();
                    // Asked before the test for a whole body, because a refusal also makes the
                    // reader stop: the other order would report a bad token as a missing file.
                    if (form.refusal().refused())
                        return answerRefusal(res, form.refusal());
                    if (!whole || !form.body())
                        return answerJson(res, 400, {{"error", "file is missing"}});
                    // The form gives only the token's text; the kind that picks the probe below
                    // comes from its owner.
                    const auto owner = server.data().uploadTokenOwner(form.token());
                    if (!owner)
                        return answerRefusal(res, UploadRefusal::badToken());
                    const QString key = form.key();
                    if (!acceptableKey(key))
                        return answerRefusal(res, UploadRefusal::badKey());
                    // Without its probe no clip can be weighed: the server's fault, not the upload's.
                    if (const QString missing =
                            owner->kind == QLatin1String("video") ? MediaProbe::clipProbeProblem() : QString();
                        !missing.isEmpty())
                        return answerJson(res, 500, {{"error", missing}});
                    const QString type = typeForTokensKind(owner->kind, *form.body());
                    if (type.isEmpty())
                        return answerJson(res, 400, {{"error", "file is not of the token's kind"}});
                    if (const UploadRefusal refusal =
                            server.keepUpload(key, *form.body(), form.size(), type, form.token());
                        refusal.refused())
                        return answerRefusal(res, refusal);
                    // The object is already kept at this point, so a fault changes only the answer
                    // the client sees, still under status 200.
                    if (const UploadFault fault = server.data().uploadFault(); fault.hits(key)) {
                        res.status = 200;
                        return res.set_content(fault.body(key, form.hash()).toStdString(), "application/json");
                    }
                    answerJson(res, 200, {{"key", key}, {"hash", form.hash()}});
                }));
}
