#pragma once

#include "core/net/AccountCommands.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>

// One save of the profile editor: the avatar goes to the object store, then "setuserinfo"
// names it with the rest of the form. It runs to its end even when the editor has closed.
class ProfileSaver {
public:
    // What one save sends and keeps, taken when "保存" is pressed.
    struct Form {
        QString name;
        QString sexStr;
        QString addressText;
        QString dateStr;
        QImage header;
        bool completion = false;
    };

    // The gender "男" and "女" name; unset for anything else.
    static UserInfoChange::Gender genderOf(const QString& sexStr);
    // The avatar as the JPEG that is uploaded; empty for no picture.
    static QByteArray jpegOf(const QImage& image);
    // What a saved profile changes in the session, whether or not the editor is still open.
    static void keepSavedProfile(const Form& form, const QString& portrait, const QString& savedName);

    // Uploads `jpeg` and saves `form`. `saved` runs with the avatar's address and the name the
    // server kept; `finished` runs once at the end, after a success or a failure.
    static void save(const Form& form, const QByteArray& jpeg,
                     std::function<void(const QString& portrait, const QString& savedName)> saved,
                     std::function<void()> finished);
};
