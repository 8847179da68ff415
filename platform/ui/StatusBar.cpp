/*
 * Keeps one flag for the whole process, false at start.
 */
#include "platform/ui/StatusBar.h"

namespace {
bool hiddenFlag = false;
}

bool StatusBar::isHidden()
{
    return hiddenFlag;
}

void StatusBar::setHidden(bool hidden)
{
    hiddenFlag = hidden;
}
