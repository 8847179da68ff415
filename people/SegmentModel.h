#pragma once

#include <QString>

// One item of a person page's segment strip: its title, its count as decimal text and whether
// it is the chosen one.
struct SegmentModel {
    QString typeContentStr;
    QString numberOfcontent;
    bool selected = false;
};
