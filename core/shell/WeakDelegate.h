#pragma once

#include <QObject>
#include <QPointer>

// A delegate the view does not own. When the delegate is a QObject it is dropped as soon as
// that object is destroyed, so a tap after its owner has gone reaches nobody.
template <class Delegate> class WeakDelegate {
public:
    void set(Delegate* delegate)
    {
        delegate_ = delegate;
        guard_ = dynamic_cast<QObject*>(delegate);
        guarded_ = guard_ != nullptr;
    }
    Delegate* get() const { return guarded_ && !guard_ ? nullptr : delegate_; }

private:
    Delegate* delegate_ = nullptr;
    QPointer<QObject> guard_;
    bool guarded_ = false;
};
