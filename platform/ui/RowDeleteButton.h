#pragma once

#include "platform/ui/IndexPath.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QPushButton;
class TableViewCell;

// A table row's "删除" button: it sits at the right of the row's cell while the row's content
// slides aside for it, as a phone's row does. A tap on it hands the row on to be deleted.
class RowDeleteButton : public QObject {
    Q_OBJECT
public:
    static constexpr int width = 74;

    RowDeleteButton(std::function<void(const IndexPath&)> confirmed, QObject* parent);

    // The row showing the button, or an invalid path.
    IndexPath row() const { return row_; }
    // Shows the button on `path`, whose cell is `cell` (none: it waits for place()).
    void show(const IndexPath& path, TableViewCell* cell);
    // Keeps the button on its row's cell, or hides it once the row is out of view (no cell).
    void place(TableViewCell* cell);
    void hide();

private:
    // Slides the row's content left by the button's width (none: slides the last row back).
    void slideContent(TableViewCell* cell);

    std::function<void(const IndexPath&)> confirmed_;
    IndexPath row_{-1, -1};
    QPointer<QPushButton> button_;
    // The row whose content slid aside for the button.
    QPointer<TableViewCell> slidCell_;
};
