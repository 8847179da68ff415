#pragma once

#include <QImage>
#include <QString>
#include <QUrl>

// The profile editor's form: what the user is editing, as it is shown.
class ProfileFormModel {
public:
    QString nameStr;
    // "男" or "女".
    QString sexStr;
    QString addressText;
    // "yyyy-MM-dd" as the birthday wheel gives it.
    QString dateStr;
    // The avatar a save uploads.
    QImage headerImg;
    QUrl imgUrl;
};
