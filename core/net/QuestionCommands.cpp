#include "core/net/QuestionCommands.h"

#include "core/net/CommandCall.h"
#include "core/net/Envelope.h"
#include "core/net/ReplyRecords.h"
#include "core/ui/Look.h"
#include "helpers/SharedHelpers.h"
#include "platform/ui/DeviceProfile.h"

#include <QFontMetricsF>

namespace {
constexpr qreal unlimited = 1e7;
constexpr qreal cappedHeight = 1000;

// Anyone may read the lists; a signed-in reader's token goes along.
QVariantMap readerEnvelope(const QString& command, const QVariantMap& info)
{
    return Envelope::make(command, info,
                          Envelope::sessionToken().isEmpty() ? Envelope::Token::None : Envelope::Token::Session);
}

QuestionItems measuredItems(const QVariantMap& reply, bool capped)
{
    QuestionItems items = ReplyRecords::shared<QuestionListModel>(reply, QStringLiteral("page_result"));
    const qreal screenWidth = DeviceProfile::screenSize().width();
    for (const auto& item : items)
        item->cellHeight = float(QuestionCommands::questionTextHeight(item->question_text.text(), screenWidth, capped)
                                 + QuestionCommands::rowBaseHeight);
    return items;
}
}

void QuestionCommands::featuredQuestions(int pageIndex, QObject* context,
                                         std::function<void(const QuestionItems&)> done, FailureHandler failed)
{
    CommandCall::send<QuestionItems>(readerEnvelope("topquestionrecommend", Envelope::pageInfo(pageIndex)),
                                     parseFeatured, context, std::move(done), std::move(failed));
}

void QuestionCommands::newQuestions(int pageIndex, QObject* context, std::function<void(const QuestionItems&)> done,
                                    FailureHandler failed)
{
    CommandCall::send<QuestionItems>(readerEnvelope("topquestionnew", Envelope::pageInfo(pageIndex)), parseNew, context,
                                     std::move(done), std::move(failed));
}

void QuestionCommands::starRanking(int pageIndex, QObject* context, std::function<void(const StarRankingPage&)> done,
                                   FailureHandler failed)
{
    CommandCall::send<StarRankingPage>(
        readerEnvelope("topquestionvip", Envelope::pageInfo(pageIndex)),
        [](const QVariantMap& reply) { return ReplyRecords::list<StarRankingModel>(reply, "page_result"); }, context,
        std::move(done), std::move(failed));
}

void QuestionCommands::questionInfo(const QString& questionId, QObject* context,
                                    std::function<void(const QuestionDetailModel&)> done, FailureHandler failed)
{
    CommandCall::send<QuestionDetailModel>(readerEnvelope("getquestioninfo", {{"question_id", questionId}}),
                                           ReplyRecords::fromData<QuestionDetailModel>, context, std::move(done),
                                           std::move(failed));
}

QuestionItems QuestionCommands::parseFeatured(const QVariantMap& reply)
{
    return measuredItems(reply, false);
}

QuestionItems QuestionCommands::parseNew(const QVariantMap& reply)
{
    return measuredItems(reply, true);
}

qreal QuestionCommands::questionTextHeight(const QString& text, qreal screenWidth, bool capped)
{
    const QFont font = Look::systemFont(14);
    const qreal width = screenWidth - textMargin;
    if (capped)
        return qMin(SharedHelpers::setLabelWidth(text, font, width).height(), cappedHeight);
    return QFontMetricsF(font).boundingRect(QRectF(0, 0, width, unlimited), Qt::TextWordWrap, text).height();
}
