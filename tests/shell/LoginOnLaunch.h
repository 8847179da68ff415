#pragma once

#include "platform/ui/DeviceProfile.h"
#include "tests/support/ShellFixture.h"

#include <QStringList>
#include <functional>

class LoginViewController;
class QLineEdit;

// A fresh install started as the user starts it, at the screen size of the run; the mine tab
// asks a new user to log in.
struct LoginOnLaunch {
    ShellFixture f{DeviceProfile::screenSize()};
    LoginViewController* login = nullptr;

    // `beforeLaunch` sets the phone up (apps installed, say) before the app starts.
    explicit LoginOnLaunch(const std::function<void()>& beforeLaunch = {});
    void settle();
    // The user taps the field and types on the computer's keyboard.
    bool tapAndType(QLineEdit* field, const QString& text);
    static QStringList alerts();
};
