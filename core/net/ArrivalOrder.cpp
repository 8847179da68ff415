#include "core/net/ArrivalOrder.h"

void ArrivalOrder::ready(quint64 place, Delivery delivery)
{
    if (place != due_) {
        finished_.emplace(place, std::move(delivery));
        return;
    }
    // The usual case, the reply due now: it runs at once, without a stop in the waiting list.
    ++due_;
    delivery();
    // A delivery may send the next request, whose reply takes a later place: it waits its turn.
    for (auto it = finished_.find(due_); it != finished_.end(); it = finished_.find(due_)) {
        const Delivery run = std::move(it->second);
        finished_.erase(it);
        ++due_;
        run();
    }
}
