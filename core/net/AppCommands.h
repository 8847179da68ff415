#pragma once

#include "core/model/ClientVersion.h"
#include "core/net/CommandFailure.h"

#include <QObject>
#include <optional>

// The app itself: its newest version, the next launch picture, and the user's feedback.
class AppCommands {
public:
    // "getclientversion", no token; `done` gets nothing when there is no newer version.
    static void clientVersion(QObject* context, std::function<void(const std::optional<ClientVersion>&)> done,
                              FailureHandler failed);
    // "getimagereplace" for this version, no token; `done` gets the "splash_result" map of
    // picture addresses by screen ("image_uri_4", "image_uri_5", ...).
    static void splashPictures(QObject* context, std::function<void(const QVariantMap& addresses)> done,
                               FailureHandler failed);
    // "feedback": the texts as typed; the contact only when there is one.
    static void feedback(const QString& text, const QString& contact, QObject* context, std::function<void()> done,
                         FailureHandler failed);

    static std::optional<ClientVersion> parseClientVersion(const QVariantMap& reply);
    static QVariantMap parseSplashPictures(const QVariantMap& reply);
};
