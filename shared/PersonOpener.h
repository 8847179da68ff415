#pragma once

#include <QString>

class ViewController;

// How a tap on a person opens them: signed in, the person's home page is pushed (nothing for an
// empty id or a screen off any stack); signed out, the login screen is presented instead.
class PersonOpener {
public:
    static void open(ViewController* from, const QString& userId);
};
