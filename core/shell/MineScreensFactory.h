#pragma once

#include <QString>
#include <functional>

class ViewController;

// Screens the mine tab opens that belong to the Q&A and recording parts of the app: the user's
// own questions and answers ("vu") and the drafts box ("草稿箱"). Each part plugs its maker in
// here; without one a plain screen with the title stands in.
class MineScreensFactory {
public:
    enum class Screen { OwnQuestions, DraftsBox };
    using Maker = std::function<ViewController*()>;

    static void setMaker(Screen screen, Maker maker);
    static ViewController* make(Screen screen);
};
