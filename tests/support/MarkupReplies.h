#pragma once

#include <QVariant>

class DevServer;

// Puts markup after every text a person could have typed in every reply of the dev server: a
// screen must show it as typed, never draw it (nor read the local file it names), and show the
// whole of a text that holds U+009C (ScreenCheck::markupProbe()).
class MarkupReplies {
public:
    // On when the environment asks for it (LUMEKO_MARKUP_REPLIES=1): the grab tests run once more
    // that way.
    static bool wanted();
    static void install(DevServer& server);
    static QVariant markedUp(const QVariant& value);
};
