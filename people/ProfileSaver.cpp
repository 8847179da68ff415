/*
 * Turns an edited profile into two server calls run in sequence and then into stored session data.
 * The picture is uploaded first, because the account command needs the address built from the
 * upload's reply. Results come back through callbacks that hold their own copies of what they
 * need, so no editor object has to outlive the call. Writing the result into the session is a
 * separate step that save leaves to its caller.
 */
#include "people/ProfileSaver.h"

#include "core/net/AccountCommands.h"
#include "core/session/Session.h"
#include "core/ui/Toast.h"
#include "helpers/SharedHelpers.h"
#include "platform/services/ObjectStoreUploader.h"

#include <QBuffer>

UserInfoChange::Gender ProfileSaver::genderOf(const QString& sexStr)
{
    if (sexStr == QStringLiteral("男"))
        return UserInfoChange::Gender::Man;
    if (sexStr == QStringLiteral("女"))
        return UserInfoChange::Gender::Woman;
    return UserInfoChange::Gender::Unset;
}

QByteArray ProfileSaver::jpegOf(const QImage& image)
{
    // A null image returns before the encoder runs, so the result is an empty array.
    QByteArray bytes;
    if (image.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality 40 out of 100 trades detail for a smaller upload.
    image.save(&buffer, "JPG", 40);
    return bytes;
}

// The name is stored twice, in the display profile and in the session model, and each is saved
// separately. Both take savedName rather than form.name, so they agree with the server.
void ProfileSaver::keepSavedProfile(const Form& form, const QString& portrait, const QString& savedName)
{
    Session& session = Session::shared();
    DisplayProfileModel& profile = session.displayProfile();
    profile.userName = savedName;
    profile.iconStr = portrait;
    profile.sexStr = form.sexStr;
    profile.addressStr = form.addressText;
    profile.dateStr = form.dateStr;
    session.saveDisplayProfile(profile);
    session.sessionModel().user_name = savedName;
    session.saveSessionModel();
}

void ProfileSaver::save(const Form& form, const QByteArray& jpeg,
                        std::function<void(const QString& portrait, const QString& savedName)> saved,
                        std::function<void()> finished)
{
    Session& session = Session::shared();
    const QString stem = session.uploadNameStem();
    const QString token = session.sessionModel().qiniu_upload_icon_token.text();
    const QString base = session.sessionModel().qiniu_web_icon_base.text();
    ObjectStoreUploader::shared().putData(
        jpeg, "iconImage" + stem, token,
        [form, base, saved, finished](const UploadInfo&, const QString&, const QVariantMap& resp) {
            // Without a non-empty hash and key there is no picture to name, so the account command
            // is not sent and just finished runs.
            if (!resp.value("hash").isValid() || !resp.value("key").isValid() || resp.value("hash").toString().isEmpty()
                || resp.value("key").toString().isEmpty())
                return finished();
            const QString portrait = "http://" + base + "/" + resp.value("key").toString();
            const UserInfoChange change{portrait, form.name, form.addressText, form.dateStr, genderOf(form.sexStr)};
            AccountCommands::setUserInfo(
                change, nullptr,
                [portrait, saved, finished](const QString& savedName) {
                    // saved runs before finished, so the new profile can be stored before the
                    // caller ends its waiting state.
                    saved(portrait, savedName);
                    finished();
                },
                [finished](const CommandFailure& failure) {
                    if (failure.refused())
                        SharedHelpers::showMessage(failure.text);
                    else
                        Toast::show(failure.text);
                    finished();
                });
        },
        UploadOption{QStringLiteral("image/jpeg"), {}});
}
