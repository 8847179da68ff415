#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVariantMap>
#include <functional>

class QObject;

// The launch splash: the picture fetched at the previous launch, kept as Documents
// "advertisement.png", and the request that fetches the next one.
class SplashPicture {
public:
    static QString path();
    // Whether a picture is stored that may be read; looks at the file without opening it.
    static bool isStored();
    // Reads and decodes the stored picture on the pool and hands it to `done` on the main
    // thread, unless `context` is gone by then; null when there is none or it is no picture.
    static void readStored(QObject* context, std::function<void(const QImage& picture)> done);

    // Asks the server ("getimagereplace") for the next launch's picture and downloads it for
    // this screen. Only a download that decodes as a picture replaces the stored one.
    static void getimagereplace(QObject* context);

    // The address in "splash_result" for a screen this many points high; "" for other heights.
    static QString addressForScreenHeight(const QVariantMap& splashResult, int height);
    // Replaces the stored picture with `bytes` in one piece when they decode as a picture; an
    // error page or a cut-off download leaves the stored one as it was.
    static bool store(const QByteArray& bytes);

private:
    static void download(const QString& address, QObject* context);
};
