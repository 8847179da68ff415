#pragma once

#include <QByteArray>

// A look over binary property list bytes before the plist library parses them. The library
// aborts the process on a text or key that holds U+0000, and spends time quadratic in the
// nesting on deep trees; a damaged or hand-edited file must cost neither, so such bytes are
// turned away here and the file reads as absent.
class BinaryPlistCheck {
public:
    // Containers nested deeper than this are refused; the app's records are a handful deep.
    static constexpr int maxDepth = 32;

    // Whether the bytes are a whole "bplist00" whose every object lies inside the file, whose
    // texts hold no U+0000, and whose containers nest at most maxDepth deep, without loops.
    static bool isSafeToParse(const QByteArray& bytes);
};
