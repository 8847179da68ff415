#pragma once

#include <functional>

class ViewController;

// The recorder screen belongs to the recording part of the app, which plugs its maker in here;
// until then the centre button opens a plain screen titled "视频录制".
class RecorderFactory {
public:
    using Maker = std::function<ViewController*()>;

    static void setMaker(Maker maker);
    static bool hasMaker();
    static ViewController* make();
};
