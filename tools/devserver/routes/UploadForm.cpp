/*
 * Takes a multipart upload as it streams in: begin() opens a part, add() takes its bytes and
 * endPart() stores a finished field. The file goes straight to disk, with its hash, size and quota
 * kept up chunk by chunk. The token must come before the file, since begin() looks up its owner
 * there. When begin() or add() returns false, refusal_ holds the reason.
 */
#include "tools/devserver/routes/UploadForm.h"

#include "tools/devserver/DevServer.h"

#include <QFile>
#include <httplib.h>

namespace {
UploadRefusal givenTwice()
{
    return {400, QStringLiteral("a field given twice")};
}
}

UploadForm::UploadForm(DevServer& server) : server_(server) {}

UploadForm::~UploadForm()
{
    // Without a body no file was started and nothing was counted against a quota.
    if (!body_)
        return;
    if (body_->exists()) {
        body_->close();
        QFile::remove(body_->fileName());
    }
    server_.uploadQuota().settle(body_->fileName());
}

bool UploadForm::refuse(const UploadRefusal& refusal)
{
    refusal_ = refusal;
    return false;
}

void UploadForm::endPart()
{
    if (part_ == Part::Token)
        token_ = QString::fromUtf8(field_);
    else if (part_ == Part::Key)
        key_ = QString::fromUtf8(field_);
    else if (part_ == Part::File)
        body_->flush();
    field_.clear();
    part_ = Part::None;
}

bool UploadForm::begin(const httplib::MultipartFormData& part)
{
    // Ends the previous part first, so a token sent just before the file is already in token_ when
    // its owner is looked up.
    endPart();
    if (part.name == "token" || part.name == "key") {
        bool& seen = part.name == "token" ? tokenSeen_ : keySeen_;
        if (seen)
            return refuse(givenTwice());
        seen = true;
        part_ = part.name == "token" ? Part::Token : Part::Key;
        return true;
    }
    if (part.name != "file") {
        part_ = Part::Skipped;
        return true;
    }
    if (body_)
        return refuse(givenTwice());
    // Nothing of the file is taken for a token that stores nothing.
    const auto owner = server_.data().uploadTokenOwner(token_);
    if (!owner)
        return refuse(UploadRefusal::badToken());
    userId_ = owner->userId;
    body_ = server_.startUpload();
    if (!body_)
        return refuse(UploadRefusal::cannotKeep());
    contentType_ = QString::fromStdString(part.content_type);
    part_ = Part::File;
    return true;
}

bool UploadForm::add(const char* bytes, size_t size)
{
    switch (part_) {
    case Part::Token:
    case Part::Key:
        // Tested before appending, so a field does not grow past maxFieldBytes.
        if (field_.size() + qint64(size) > maxFieldBytes)
            return refuse(part_ == Part::Token ? UploadRefusal::badToken() : UploadRefusal::badKey());
        field_.append(bytes, qsizetype(size));
        return true;
    case Part::File:
        // Asked before the write, so a chunk the quota refuses does not reach the disk. A key sent
        // after the file is still empty here.
        if (const UploadRefusal refusal = server_.uploadQuota().admit(body_->fileName(), userId_, key_, qint64(size));
            refusal.refused())
            return refuse(refusal);
        if (body_->write(bytes, qint64(size)) != qint64(size))
            return refuse(UploadRefusal::cannotKeep());
        hash_.add(bytes, qint64(size));
        size_ += qint64(size);
        return true;
    case Part::None:
    case Part::Skipped:
        return true;
    }
    return true;
}
