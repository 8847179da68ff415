#pragma once

#include <QPixmap>
#include <QString>

// What a tab shows for its controller: a title and a picture for each state, drawn untinted.
struct TabBarItem {
    QString title;
    QPixmap image;
    QPixmap selectedImage;
};
