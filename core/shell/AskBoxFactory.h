#pragma once

#include "core/model/UserInfoModel.h"

#include <QWidget>
#include <functional>

// The ask box that a star's home page shows under its header texts belongs to the Q&A part of
// the app, which plugs its maker in here. Without one the page shows no box, and its header
// keeps the height of a page without one.
class AskBoxFactory {
public:
    // The box for the star's record, a child of `parent`; null for none.
    using Maker = std::function<QWidget*(const UserInfoModel& star, QWidget* parent)>;

    static void setMaker(Maker maker);
    static QWidget* make(const UserInfoModel& star, QWidget* parent);
};
