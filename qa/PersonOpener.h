#pragma once

#include <QString>

class ViewController;

// How the Q&A screens open a person: signed in, the person's home page is pushed (nothing for
// an empty id); signed out, the login screen is presented instead.
class PersonOpener {
public:
    static void open(ViewController* from, const QString& userId);
};
