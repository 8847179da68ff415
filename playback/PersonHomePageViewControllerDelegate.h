#pragma once

#include <QString>

// What a person's home page tells the screen that opened it after a follow there was accepted.
class PersonHomePageViewControllerDelegate {
public:
    virtual ~PersonHomePageViewControllerDelegate() = default;
    // "true" or "false": the viewer's new follow state of that person.
    virtual void followStateChanged(const QString& state) = 0;
};
