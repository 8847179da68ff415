/*
 * Keeps one maker for the whole process and calls it for each question, falling back to a titled
 * plain screen when no maker is set or the maker returns null.
 */
#include "core/shell/QuestionDetailOpener.h"

#include "core/shell/PlainScreen.h"

namespace {
QuestionDetailOpener::Maker& maker()
{
    static QuestionDetailOpener::Maker current;
    return current;
}
}

void QuestionDetailOpener::setMaker(Maker newMaker)
{
    maker() = std::move(newMaker);
}

ViewController* QuestionDetailOpener::make(const QString& questionId)
{
    if (maker())
        if (ViewController* screen = maker()(questionId))
            return screen;
    auto* screen = new PlainScreen(QStringLiteral("问题详情"));
    screen->setProperty("questionID", questionId);
    return screen;
}
