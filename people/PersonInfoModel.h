#pragma once

#include <QImage>
#include <QString>
#include <QUrl>

// The profile editor's form: what the user is editing, as it is shown.
class PersonInfoModel {
public:
    QString nameStr;
    // "男" or "女".
    QString sexStr;
    QString adressStr;
    // "yyyy-MM-dd" as the birthday wheel gives it.
    QString dateStr;
    // The avatar a save uploads.
    QImage headerImg;
    QUrl imgUrl;
};
