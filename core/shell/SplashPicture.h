#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QString>
#include <QVariantMap>

class QObject;

// The launch splash: the picture fetched at the previous launch, kept as Documents
// "advertisement.png", and the request that fetches the next one.
class SplashPicture {
public:
    static QString path();
    // The stored picture; null when there is none or the file is no picture.
    static QPixmap stored();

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
