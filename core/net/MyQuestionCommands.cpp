#include "core/net/MyQuestionCommands.h"

#include <QHash>

#include "core/net/CommandCall.h"
#include "core/net/Envelope.h"
#include "core/net/ReplyRecords.h"
#include "core/ui/Look.h"
#include "helpers/SharedHelpers.h"
#include "platform/ui/DeviceProfile.h"

void MyQuestionCommands::page(List list, int pageIndex, QObject* context,
                              std::function<void(const MyQuestionPage&)> done, FailureHandler failed)
{
    // The width is read here, on the main thread; the parser only measures.
    const qreal screenWidth = DeviceProfile::screenSize().width();
    CommandCall::sendReading<MyQuestionPage>(
        Envelope::make(command(list), Envelope::pageInfo(pageIndex)),
        [list, screenWidth](const QVariantMap& reply) {
            return std::optional<MyQuestionPage>(parsePage(reply, list, screenWidth));
        },
        context, std::move(done), std::move(failed));
}

void MyQuestionCommands::payoutAccountBound(QObject* context, std::function<void(bool)> done, FailureHandler failed)
{
    CommandCall::send<bool>(
        Envelope::make("validateauthorization"),
        [](const QVariantMap& reply) {
            return ServerReply::text(ServerReply::data(reply).value("authorization_status")) == QLatin1String("1");
        },
        context, std::move(done), std::move(failed));
}

QString MyQuestionCommands::command(List list)
{
    switch (list) {
    case List::AskedOfMe:
        return QStringLiteral("getquestionfromuser");
    case List::MyQuestions:
        return QStringLiteral("getquestiontovip");
    case List::WatchedAnswers:
        break;
    }
    return QStringLiteral("getquestionbywatched");
}

qreal MyQuestionCommands::textWidth(List list, qreal screenWidth)
{
    // A watched answer's question leaves room for the cover at the right.
    static const QHash<List, int> margins{{List::AskedOfMe, 30}, {List::MyQuestions, 70}, {List::WatchedAnswers, 120}};
    return screenWidth - margins.value(list);
}

MyQuestionPage MyQuestionCommands::parsePage(const QVariantMap& reply, List list, qreal screenWidth)
{
    MyQuestionPage page = ReplyRecords::list<MyQuestionModel>(reply, QStringLiteral("page_result"));
    const QFont font = Look::systemFont(14);
    const qreal width = textWidth(list, screenWidth);
    for (MyQuestionModel& question : page)
        question.cellHeight = SharedHelpers::setLabelWidth(question.question_text.text(), font, width).height();
    return page;
}
