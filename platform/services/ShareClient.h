#pragma once

#include "platform/services/SocialClient.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <functional>
#include <optional>

// The social share client: hands a text, a picture and a link to WeChat, QQ or Weibo. There are
// no other apps on this machine, so a share is recorded and answered with the code the settings
// or a test's script give (200 shared, 510 failed, the answer when neither says); installed
// apps are SocialClient's answer.
class ShareClient : public QObject {
    Q_OBJECT
public:
    using Platform = SocialClient::Platform;
    static constexpr int shared200 = 200;
    static constexpr int failed = 510;

    struct LinkResource {
        QString url;
        QString kind;  // "video" or "webpage"
    };
    struct Request {
        Platform platform;
        QString text;
        QImage image;
        std::optional<LinkResource> link;
        QString title;  // the platform's title setting at the time of the share
        QImage sinaImage;  // the Weibo picture setting at the time of the share
        QString wechatKind;  // the WeChat message kind setting at the time of the share
    };
    using Completion = std::function<void(int responseCode)>;

    static ShareClient& shared();

    bool isInstalled(Platform platform) const { return SocialClient::shared().isInstalled(platform); }

    // Settings made before a share.
    void setTitle(Platform platform, const QString& title) { titles_.insert(platform, title); }
    void setSinaImage(const QImage& image) { sinaImage_ = image; }
    void setWechatKind(const QString& kind) { wechatKind_ = kind; }

    // Shares and calls `completion` once, later, on the main thread (never once `context` is gone).
    void share(Platform platform, const QString& text, const QImage& image, std::optional<LinkResource> link,
               QObject* context, Completion completion);

    // Tests: what the next shares to a platform answer, and what was shared.
    void scriptResult(Platform platform, int responseCode) { results_.insert(platform, responseCode); }
    const QList<Request>& requests() const { return requests_; }
    void reset();

private:
    QHash<int, QString> titles_;
    QHash<int, int> results_;
    QImage sinaImage_;
    QString wechatKind_;
    QList<Request> requests_;
};
