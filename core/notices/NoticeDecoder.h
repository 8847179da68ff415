#pragma once

#include "core/notices/NoticeRouter.h"

#include <QVariant>
#include <optional>

// The class helpers for notices: reading the notice envelope, decrypting its payload with the
// notice key, the Base64-JSON contents of fetched pushed messages, and opening the screen for a
// tapped notice. Decoding is pure (input and user defaults) and safe on any thread that may
// read user defaults; routing runs on the main thread.
class NoticeDecoder {
public:
    // The text's UTF-8 bytes parsed as a JSON object; nothing for no text, bad JSON or another
    // JSON value.
    static std::optional<QVariantMap> jsonObject(const QString& text);
    // Base64 of JSON (object or array) to the JSON value; nothing when either step fails.
    static std::optional<QVariant> base64Json(const QString& text);
    // The notice key text: SHA-256 hex of the "rong_mac" kept in user defaults. The argument is
    // not used: the stored value, written by the receive handling just before, decides.
    static QString noticeKeyText(const QString& mac);
    // The payload of a notice envelope ("res"): Base64, AES-128-CBC under the notice key, JSON
    // object. Nothing when any step fails. `mac` is not used, as above.
    static std::optional<QVariantMap> decodeMessage(const QString& payload, const QString& mac);
    // Opens the screen for a tapped notice through `presenter`, and clears the icon badge.
    static void openNotice(const QString& kind, const NoticeRouter::ScreenMaker& make,
                           const NoticeRouter::Presenter& presenter, const QString& questionId);
};
