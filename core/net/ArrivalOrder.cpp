#include "core/net/ArrivalOrder.h"

void ArrivalOrder::ready(quint64 place, Delivery delivery)
{
    finished_.emplace(place, std::move(delivery));
    // A delivery may send the next request, whose reply takes a later place: it waits its turn.
    for (auto it = finished_.find(due_); it != finished_.end(); it = finished_.find(due_)) {
        const Delivery run = std::move(it->second);
        finished_.erase(it);
        ++due_;
        run();
    }
}
