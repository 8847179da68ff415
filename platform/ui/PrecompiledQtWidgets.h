// The Qt headers most screens include, compiled once per library instead of once per source.
// Only the build names this file (as a precompiled header); no source includes it.
#pragma once

#include "platform/foundation/PrecompiledQtCore.h"

#include <QColor>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>
