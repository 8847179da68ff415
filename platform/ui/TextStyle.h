#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QString>
#include <functional>
#include <optional>

// One named style of a style book: a font, a colour, and for tappable runs an action.
struct TextStyle {
    std::optional<QFont> font;
    std::optional<QColor> color;
    std::function<void()> onTap;
    bool tappable = false;
};

using StyleBook = QHash<QString, TextStyle>;
