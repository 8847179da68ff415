#pragma once

#include <QString>
#include <functional>

class ViewController;

// The question detail belongs to the Q&A part of the app, which plugs its maker in here; until
// then the feeds open a plain screen titled "问题详情" that keeps the question id.
class QuestionDetailOpener {
public:
    using Maker = std::function<ViewController*(const QString& questionId)>;

    static void setMaker(Maker maker);
    static ViewController* make(const QString& questionId);
};
