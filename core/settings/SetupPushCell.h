#pragma once

#include "platform/ui/TableViewCell.h"

#include <functional>

class QLabel;
class SwitchControl;

namespace Ui {
class SetupPushCell;
}

// The settings row with a switch, from the layout file of the same name. Flipping the switch
// hands its new state to the callback set with switchValueChange().
class SetupPushCell : public TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("SetupPushCell");

    explicit SetupPushCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);
    ~SetupPushCell() override;

    QLabel* setuptitleLabel() const;
    SwitchControl* pushBtn() const;
    void switchValueChange(std::function<void(bool on)> callback) { switchBlock_ = std::move(callback); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void handleSwitchBtnAction(bool on);

    Ui::SetupPushCell* ui_;
    std::function<void(bool)> switchBlock_;
};
