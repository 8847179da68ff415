/*
 * Keeps one picture file between launches and renews it over the network. getimagereplace() asks
 * for the addresses, picks the one for the screen's height and passes it to download(), which
 * hands the body to store() on the pool. readStored() goes the other way, from file to decoded
 * image to the main thread. The two meet only in the file at path(), so a newly stored picture
 * shows up in a later read, not in one already delivered.
 */
#include "core/shell/SplashPicture.h"

#include "core/net/AppCommands.h"
#include "core/net/ServerReply.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/StoredFile.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageLoader.h"

#include <QDebug>
#include <QImage>
#include <QPointer>
#include <QUrl>

QString SplashPicture::path()
{
    return Sandbox::documents() + "/advertisement.png";
}

bool SplashPicture::isStored()
{
    // Usable does not mean decodable: readStored() can still deliver a null picture.
    return StoredFile::check(path(), StoredFile::pictureLimit) == StoredFile::State::Usable;
}

void SplashPicture::readStored(QObject* context, std::function<void(const QImage&)> done)
{
    // Tested on the main thread just before the call, since the context may go away while the
    // picture decodes.
    QPointer<QObject> guard(context);
    Dispatch::global([guard, done = std::move(done)]() {
        const QImage picture = ImageLoader::storedImage(path());
        Dispatch::main([guard, done, picture]() {
            if (guard)
                done(picture);
        });
    });
}

QString SplashPicture::addressForScreenHeight(const QVariantMap& splashResult, int height)
{
    static const QHash<int, QString> keys{{480, "image_uri_4"},
                                          {568, "image_uri_5"},
                                          {667, "image_uri_6"},
                                          {736, "image_uri_6p"}};
    // A height of 667 gives "image_uri_6"; 812 is not in the table, so the key and then the
    // address are empty and nothing is downloaded.
    const QString key = keys.value(height);
    return key.isEmpty() ? QString() : ServerReply::text(splashResult.value(key));
}

bool SplashPicture::store(const QByteArray& bytes)
{
    if (bytes.isEmpty() || QImage::fromData(bytes).isNull())
        return false;
    return StoredFile::write(path(), bytes);
}

void SplashPicture::getimagereplace(QObject* context)
{
    AppCommands::splashPictures(
        context,
        [context](const QVariantMap& addresses) {
            const QString address = addressForScreenHeight(addresses, DeviceProfile::screenSize().height());
            if (!address.isEmpty())
                download(address, context);
        },
        [](const CommandFailure& failure) {
            // A refusal only means there is no new picture.
            if (!failure.refused())
                qWarning().noquote() << "error:" + failure.text;
        });
}

void SplashPicture::download(const QString& address, QObject* context)
{
    const QUrl url(address);
    // The prefix test lets both http and https through and drops an address without a scheme.
    if (!url.isValid() || !url.scheme().startsWith("http"))
        return;
    // Decoding and writing the picture stay off the main thread; only the file is touched.
    HttpClient::shared().get(
        url, context, [](const QByteArray& body) { Dispatch::global([body]() { store(body); }); },
        [](const QString&) {});
}
