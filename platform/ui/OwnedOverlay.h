#pragma once

#include <QPointer>
#include <QWidget>

// A panel its screen owns that lies on the window's overlay layer while it shows. The window
// becomes its Qt parent there, so a plain owning pointer could free it twice when the window
// goes first; this one deletes the panel with its owner unless the window already took it along.
template <class Panel> class OwnedOverlay {
public:
    OwnedOverlay() = default;
    OwnedOverlay(const OwnedOverlay&) = delete;
    OwnedOverlay& operator=(const OwnedOverlay&) = delete;
    ~OwnedOverlay() { reset(); }

    void reset(Panel* panel = nullptr)
    {
        delete panel_.data();
        panel_ = panel;
    }
    // Gives the panel up undeleted, for one that must outlive the event that drops it.
    Panel* release()
    {
        Panel* panel = panel_.data();
        panel_.clear();
        return panel;
    }
    Panel* get() const { return panel_.data(); }
    Panel* operator->() const { return panel_.data(); }
    explicit operator bool() const { return !panel_.isNull(); }

private:
    QPointer<Panel> panel_;
};
