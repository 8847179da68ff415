#pragma once

#include "tools/devserver/routes/StoreHash.h"
#include "tools/devserver/routes/UploadRefusal.h"

#include <QString>
#include <memory>

class DevServer;
class QFile;

namespace httplib {
struct MultipartFormData;
}

// The object store's upload form read as it arrives, part by part: "token" comes first (the app
// sends token, key, file), so the token is weighed before any of the file is taken, and a form
// whose file comes without a valid token ahead of it is refused there, its body left unread. The
// file goes to a file of the upload folder as it arrives, hashed on the way: an upload holds no
// more than one read in memory, and its bytes count against the user's quota as they arrive (a
// form past it is refused there). Short fields are capped; parts of other names are skipped.
class UploadForm {
public:
    explicit UploadForm(DevServer& server);
    // The file in flight goes unless it was kept.
    ~UploadForm();
    UploadForm(const UploadForm&) = delete;
    UploadForm& operator=(const UploadForm&) = delete;

    // A part's head and its bytes, as the HTTP library hands them over; false stops the reading,
    // and refusal() says why.
    bool begin(const httplib::MultipartFormData& part);
    bool add(const char* bytes, size_t size);
    // The form has ended: the text of its last part is taken.
    void end() { endPart(); }

    // Why the form was refused while it was read; status 0 when it was not.
    UploadRefusal refusal() const { return refusal_; }

    QString token() const { return token_; }
    QString key() const { return key_; }
    // The file part as written so far: null when the form had none.
    QFile* body() { return body_.get(); }
    qint64 size() const { return size_; }
    QString contentType() const { return contentType_; }
    QString hash() const { return hash_.result(); }

    // What a short field may hold: a key of 512 characters in UTF-8, with room to spare.
    static constexpr int maxFieldBytes = 4096;

private:
    enum class Part { None, Token, Key, File, Skipped };

    bool refuse(const UploadRefusal& refusal);
    void endPart();

    DevServer& server_;
    Part part_ = Part::None;
    bool tokenSeen_ = false;
    bool keySeen_ = false;
    QByteArray field_;
    QString token_;
    QString key_;
    // Whose upload the file is: its bytes count against their quota as they arrive.
    QString userId_;
    std::unique_ptr<QFile> body_;
    qint64 size_ = 0;
    QString contentType_;
    StoreHash hash_;
    UploadRefusal refusal_;
};
