#pragma once

#include <functional>

class ViewController;

// The drafts box belongs to the recording part of the app, which plugs its maker in here; until
// then openers get a plain screen titled "草稿箱". An opener says whether the box was opened to
// send an answer, so that the box hands back to the Q&A screen when that answer is sent.
class DraftsBoxFactory {
public:
    using Maker = std::function<ViewController*(bool comeFromQuestion)>;

    static void setMaker(Maker maker);
    static bool hasMaker();
    static ViewController* make(bool comeFromQuestion);
};
