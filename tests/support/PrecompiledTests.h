// The Qt headers every test program includes, compiled once per program.
// Only the build names this file (as a precompiled header); no source includes it.
#pragma once

#include "platform/ui/PrecompiledQtWidgets.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
