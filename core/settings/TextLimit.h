#pragma once

#include <QString>

// A length limit counted in UTF-16 units (a Chinese character counts 1, most emoji 2), applied
// so that no character is ever cut in two: an emoji or an accented letter is kept whole or
// left out whole.
class TextLimit {
public:
    explicit TextLimit(int units) : units_(units) {}

    int units() const { return units_; }
    // Typing may add text only while the text is shorter than the limit; deleting always may.
    bool allowsChange(const QString& current, const QString& replacement) const
    {
        return replacement.isEmpty() || current.size() < units_;
    }
    // The longest start of `text` within the limit that ends between two characters.
    QString cut(const QString& text) const;

private:
    int units_;
};
