#pragma once

#include "platform/ui/ReusableView.h"

#include <QColor>

// A row of a TableView: a plain widget that lays out its own children. Taps on it select the
// row unless a child (a button) takes them.
class TableViewCell : public ReusableView {
    Q_OBJECT
public:
    enum class SelectionStyle { None, Default };

    explicit TableViewCell(const QString& reuseIdentifier = {}, QWidget* parent = nullptr);

    void setSelectionStyle(SelectionStyle style) { selectionStyle_ = style; }
    SelectionStyle selectionStyle() const { return selectionStyle_; }
    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const { return background_; }
    // The fill of a touched (selected) row with the default selection style.
    void setSelectedBackgroundColor(const QColor& color) { selectedBackground_ = color; }
    // Under the finger: drawn as selected until the finger goes.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SelectionStyle selectionStyle_ = SelectionStyle::Default;
    QColor background_{Qt::white};
    QColor selectedBackground_{0xd9, 0xd9, 0xd9};
    bool highlighted_ = false;
};
