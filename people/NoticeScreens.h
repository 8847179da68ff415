#pragma once

// Lets a tapped notice open its list: the five notice lists and the new fans, each in a
// navigation controller of its own that its back control closes.
class NoticeScreens {
public:
    static void install();
};
