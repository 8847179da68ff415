#pragma once

#include <QString>
#include <concepts>
#include <functional>

class ViewController;

// The recorder screen belongs to the recording part of the app, which plugs its maker in here;
// until then the centre button opens a plain screen titled "视频录制". Openers say whether the
// recording starts from a topic page (or answers a question) and which topic it joins.
class RecorderFactory {
public:
    using Maker = std::function<ViewController*(bool comeFromActivityDetail, const QString& activityId)>;

    static void setMaker(Maker maker);
    // A maker that needs neither input.
    template <class Plain>
    requires std::is_invocable_r_v<ViewController*, Plain>
    static void setMaker(Plain plain)
    {
        setMaker(Maker([plain](bool, const QString&) { return plain(); }));
    }
    static bool hasMaker();
    static ViewController* make(bool comeFromActivityDetail = false, const QString& activityId = {});
};
