#pragma once

#include <QString>
#include <functional>

class ViewController;

// What the account screens hand the profile completion step: the social account's name,
// avatar and id after a first social login, nothing after a phone registration.
struct ProfileCompletionSeed {
    bool fromSocialAccount = false;
    QString user_id;
    QString user_name;
    QString portrait_uri;
    QString isComeFromFocus;
};

// The profile completion screen belongs to the people screens; they register how to make it
// (PeopleScreens::install) and the account screens ask for one here.
class ProfileCompletion {
public:
    using Factory = std::function<ViewController*(const ProfileCompletionSeed& seed)>;

    static void setFactory(Factory factory);
    // A new completion screen, or nullptr when no factory is registered.
    static ViewController* make(const ProfileCompletionSeed& seed);
};
