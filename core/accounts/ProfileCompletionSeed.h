#pragma once

#include <QString>

// What the account screens hand the profile completion step: the social account's name,
// avatar and id after a first social login, nothing after a phone registration.
struct ProfileCompletionSeed {
    bool fromSocialAccount = false;
    QString user_id;
    QString user_name;
    QString portrait_uri;
    QString isComeFromFocus;
};
