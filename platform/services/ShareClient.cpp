/*
 * Records a share together with the settings in force, picks its answer code at once and posts
 * that code to the completion.
 */
#include "platform/services/ShareClient.h"

#include "platform/foundation/Configuration.h"
#include "platform/foundation/Dispatch.h"

#include <QPointer>

ShareClient& ShareClient::shared()
{
    static ShareClient client;
    return client;
}

void ShareClient::share(Platform platform, const QString& text, const QImage& image, std::optional<LinkResource> link,
                        QObject* context, Completion completion)
{
    // The settings are copied into the request, so later setter calls leave recorded shares
    // unchanged.
    requests_.append({platform, text, image, std::move(link), titles_.value(platform), sinaImage_, wechatKind_});
    // A scripted code wins over the setting, and the setting over 510. A setting that is not a
    // number becomes 0.
    const QString configured = Configuration::value("social/share_result");
    // Nothing here takes a share, so none is said to have happened unless one is configured or
    // scripted.
    const int code = results_.value(platform, configured.isEmpty() ? failed : configured.toInt());
    // The pointer is null both for no context and for a destroyed one; the flag tells them apart.
    QPointer<QObject> guard(context);
    const bool guarded = context != nullptr;
    Dispatch::main([guard, guarded, code, completion = std::move(completion)]() {
        if ((!guarded || guard) && completion)
            completion(code);
    });
}

void ShareClient::reset()
{
    titles_.clear();
    results_.clear();
    sinaImage_ = {};
    wechatKind_.clear();
    requests_.clear();
}
