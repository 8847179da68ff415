#pragma once

// The phone speaks the user's language in everything the system draws: dialogs, context menus
// and the texts of its own controls. Here that is Qt's Chinese translations, installed once
// before the first window.
class SystemLanguage {
public:
    // False when the translations are not on this machine (the texts stay in English).
    static bool install();
};
