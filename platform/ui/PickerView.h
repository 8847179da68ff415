#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

class PickerView;

// What a picker shows and whom it tells about a choice (the phone's picker data source and
// delegate in one).
class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual int numberOfComponentsInPickerView(PickerView* picker) = 0;
    virtual int numberOfRowsInComponent(PickerView* picker, int component) = 0;
    virtual int widthForComponent(PickerView* picker, int component) = 0;
    virtual int rowHeightForComponent(PickerView* picker, int component) = 0;
    // The view of one row; `reusing` is a row view that went out of sight (or nullptr). A
    // component may give no view (nullptr) for its rows.
    virtual QWidget* viewForRow(PickerView* picker, int row, int component, QWidget* reusing) = 0;
    // The user stopped the wheel of `component` on `row`.
    virtual void didSelectRow(PickerView* picker, int row, int component) = 0;
};

// A wheel picker: side-by-side columns (components) centred in the view, each showing its
// selected row in the middle band with its neighbours above and below. Only the rows in sight
// have views, so a column of thousands of rows costs what one of five does. The user rolls a
// wheel with the mouse wheel, a drag, or a click on a row in sight; code moves it with
// selectRow() (which tells the delegate nothing).
class PickerView : public QWidget {
    Q_OBJECT
public:
    explicit PickerView(QWidget* parent = nullptr);

    void setDelegate(PickerViewDelegate* delegate);

    int numberOfComponents() const;
    int numberOfRowsInComponent(int component) const;
    // -1 when the component has no rows.
    int selectedRowInComponent(int component) const;
    void selectRow(int row, int component, bool animated);
    void reloadComponent(int component);
    void reloadAllComponents();

    // The view shown for a row in sight, or nullptr.
    QWidget* viewForRow(int row, int component) const;
    // What a user's roll to `row` does: the wheel stops there and the delegate hears of it.
    void rollToRow(int row, int component);
    // The area of one column in the picker's coordinates.
    QRect componentRect(int component) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Column {
        int selected = 0;
        QHash<int, QPointer<QWidget>> shown;
        QList<QPointer<QWidget>> pool;
    };
    void layoutComponent(int component);
    int componentAt(QPoint point) const;
    int rowAt(int component, int y) const;
    int clampRow(int row, int component) const;

    PickerViewDelegate* delegate_ = nullptr;
    QList<Column> columns_;
    int dragComponent_ = -1;
    int dragStartY_ = 0;
    int dragStartRow_ = 0;
    bool dragged_ = false;
};
