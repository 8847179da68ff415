#pragma once

#include <QString>

// One item of a person page's segment strip: its title, its count as decimal text and whether
// it is the chosen one ("1").
struct SegmentModel {
    QString typeContentStr;
    QString numberOfcontent;
    QString isSelect = QStringLiteral("0");
};
