#pragma once

#include <QString>

// Why the object store did not take an upload: the HTTP status it answers and its "error" text,
// each refusal its own. Status 0: the upload was taken.
struct UploadRefusal {
    int status = 0;
    QString error;

    bool refused() const { return status != 0; }

    static UploadRefusal badToken() { return {401, QStringLiteral("bad token")}; }
    static UploadRefusal badKey() { return {400, QStringLiteral("bad key")}; }
    static UploadRefusal heldByAnother() { return {403, QStringLiteral("key is held by another")}; }
    static UploadRefusal cannotKeep() { return {500, QStringLiteral("the upload cannot be kept")}; }
    // Past the user's quota (see UploadQuota), by number of objects or by bytes.
    static UploadRefusal tooManyObjects()
    {
        return {403, QStringLiteral("the user keeps as many objects as they may")};
    }
    static UploadRefusal tooManyBytes() { return {403, QStringLiteral("the upload passes the user's quota of bytes")}; }
};
