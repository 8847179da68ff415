#pragma once

#include "recording/PublishRequest.h"

#include <functional>

class ViewController;

// The publish screen comes with the publishing part of the app, which plugs its maker in here;
// until then a plain screen titled "发布" stands in, carrying the request as properties.
class PublishScreenFactory {
public:
    using Maker = std::function<ViewController*(const PublishRequest& request)>;

    static void setMaker(Maker maker);
    static ViewController* make(const PublishRequest& request);
};
