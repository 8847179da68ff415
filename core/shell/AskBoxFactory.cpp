/*
 * Keeps one maker for the whole process and calls it on request, giving null until one is set.
 */
#include "core/shell/AskBoxFactory.h"

namespace {
AskBoxFactory::Maker& maker()
{
    static AskBoxFactory::Maker current;
    return current;
}
}

void AskBoxFactory::setMaker(Maker newMaker)
{
    maker() = std::move(newMaker);
}

QWidget* AskBoxFactory::make(const UserInfoModel& star, QWidget* parent)
{
    return maker() ? maker()(star, parent) : nullptr;
}
