#pragma once

// What a person's home page tells the screen that opened it after a follow there was accepted.
class PersonHomePageViewControllerDelegate {
public:
    virtual ~PersonHomePageViewControllerDelegate() = default;
    // The viewer now follows that person, or no longer does.
    virtual void followStateChanged(bool followed) = 0;
};
