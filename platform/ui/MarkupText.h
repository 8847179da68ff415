#pragma once

#include "platform/ui/TextStyle.h"

#include <QLabel>

// Styled text from tagged strings: "<body><help>@name</help></body>" with a style book that
// names the tags. Only the book's own tags are markup; any other "<...>" is shown as text, and
// texts inserted into markup are escaped first, so a user name can never open a tag. Every run
// inside a tappable style also takes the book's "link" style.
class MarkupText {
public:
    // Makes user or server text safe to insert into markup.
    static QString escape(const QString& text);
    // The markup as rich text for a label (HTML with every text run escaped).
    static QString toHtml(const QString& markup, const StyleBook& book);
    // Text without the markup.
    static QString plainText(const QString& markup, const StyleBook& book);
    // Sets a label to the styled text; a click on a tappable run runs its style's action. On a
    // word-wrapping label the text wraps as TextWrap wraps text someone wrote.
    static void apply(QLabel* label, const QString& markup, const StyleBook& book);
};
