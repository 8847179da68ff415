#pragma once

#include "platform/ui/TableViewCell.h"

#include <functional>
#include <memory>

class QLabel;
class SwitchControl;

namespace Ui {
class PushSwitchCell;
}

// The settings row with a switch, from the layout file of the same name. Flipping the switch
// hands its new state to the callback set with switchValueChange().
class PushSwitchCell : public TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("SetupPushCell");

    explicit PushSwitchCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);
    ~PushSwitchCell() override;

    QLabel* titleLabel() const;
    SwitchControl* pushBtn() const;
    void switchValueChange(std::function<void(bool on)> callback) { switchBlock_ = std::move(callback); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void handleSwitchBtnAction(bool on);

    std::unique_ptr<Ui::PushSwitchCell> ui_;
    std::function<void(bool)> switchBlock_;
};
