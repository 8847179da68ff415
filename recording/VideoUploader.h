#pragma once

#include "recording/UploadParameters.h"

#include <QObject>
#include <QVariantMap>
#include <functional>
#include <optional>

// How an upload ended: the message to show, and on success the store's answer for the clip
// ("key", "hash") and the app server's whole reply.
struct UploadOutcome {
    QString message;
    std::optional<QVariantMap> storeReply;
    std::optional<QVariantMap> serverReply;

    bool succeeded() const { return serverReply.has_value(); }
    // "video_id" of the reply's "data".
    QString videoId() const;
};

// Publishes one video in three steps, always in this order: the cover into the object store,
// then the clip (reporting its progress), then the command that registers both addresses with
// the app server. Each call is independent and ends in exactly one result, on the main thread;
// a failed step stops the rest. Object keys start with the session's upload-name stem, made
// afresh for each key. It logs nothing (the tokens travel only in the upload forms).
class VideoUploader {
public:
    using Progress = std::function<void(const QString& key, float fraction)>;
    using Result = std::function<void(const UploadOutcome& outcome)>;

    static VideoUploader& shared();

    // Nothing is reported once `context` is gone.
    void upload(const UploadParameters& parameters, QObject* context, Progress progress, Result result);

    // The store's answer names the object when it holds a non-empty "key" and "hash".
    static bool namesObject(const QVariantMap& storeReply);

private:
    void uploadClip(const UploadParameters& parameters, const QString& coverUri, QObject* context, Progress progress,
                    Result result);
    void registerVideo(const UploadParameters& parameters, const QString& coverUri, const QVariantMap& clipReply,
                       QObject* context, Result result);
};
