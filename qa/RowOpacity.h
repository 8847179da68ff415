#pragma once

class QWidget;

// A whole row drawn at part strength (an expired question at half), and read back by tests.
class RowOpacity {
public:
    static void set(QWidget* row, double opacity);
    static double of(const QWidget* row);
};
