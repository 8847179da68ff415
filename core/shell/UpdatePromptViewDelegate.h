#pragma once

// What the update prompt reports: "去升级" is always the left button, "取消" the right one.
class UpdatePromptViewDelegate {
public:
    virtual ~UpdatePromptViewDelegate() = default;
    virtual void leftButtonDelegate() = 0;
    virtual void rightButtonDelegate() = 0;
};
