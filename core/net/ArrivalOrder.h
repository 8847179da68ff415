#pragma once

#include <QtGlobal>
#include <functional>
#include <map>

// Hands finished replies to their callbacks in the order the replies arrived, whatever order
// the worker pool finishes decoding them in. Main thread only.
class ArrivalOrder {
public:
    using Delivery = std::function<void()>;

    // The next place in line, taken when a reply (or a failure) arrives.
    quint64 take() { return next_++; }
    // Runs `delivery` once every earlier place has run its own; each place is given once.
    void ready(quint64 place, Delivery delivery);
    // Places taken whose delivery has not run yet.
    int waiting() const { return int(next_ - due_); }

private:
    quint64 next_ = 0;
    quint64 due_ = 0;
    std::map<quint64, Delivery> finished_;
};
