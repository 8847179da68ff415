/*
 * Builds the paged lists of one person and picks among them by home type. Each list gets a loader
 * that sends its own command for the user id and hands over the reply's callbacks for success and
 * failure. The end of a request in any list comes out as one signal that carries the list's type.
 */
#include "people/PersonHomeLists.h"

#include "core/session/LastReadStamps.h"

template <typename Row>
PagedList<Row>* PersonHomeLists::makeList(int homeType,
                                          std::function<void(int, const typename PagedList<Row>::Reply&)> load)
{
    auto* list = new PagedList<Row>(this, std::move(load));
    // homeType is captured by value, since the parameter is gone by the time the signal fires.
    connect(list, &PagedListBase::requestEnded, this, [this, homeType]() { Q_EMIT requestEnded(homeType); });
    return list;
}

PersonHomeLists::PersonHomeLists(const QString& userId, QObject* parent) : QObject(parent), userId_(userId)
{
    using VideoPages = PagedList<PersonVideos::value_type>;
    using AnswerPages = PagedList<QuestionItems::value_type>;
    using PeoplePages = PagedList<UserInfoModelPtr>;
    // The loaders read userId_ through this when a page is asked for, not when they are built.
    videos_ = makeList<PersonVideos::value_type>(Videos, [this](int pageIndex, const VideoPages::Reply& reply) {
        PersonCommands::videos(userId_, pageIndex, reply.context(), reply.done(), reply.failed());
    });
    answers_ = makeList<QuestionItems::value_type>(Answers, [this](int pageIndex, const AnswerPages::Reply& reply) {
        PersonCommands::answers(userId_, pageIndex, reply.context(), reply.done(), reply.failed());
    });
    fans_ = makeList<UserInfoModelPtr>(Fans, [this](int pageIndex, const PeoplePages::Reply& reply) {
        PeopleCommands::fans(userId_, pageIndex, reply.context(), reply.done(), reply.failed());
    });
    follows_ = makeList<UserInfoModelPtr>(Follows, [this](int pageIndex, const PeoplePages::Reply& reply) {
        PeopleCommands::follows(userId_, pageIndex, reply.context(), reply.done(), reply.failed());
    });
    connect(fans_, &PagedListBase::pageTaken, this, []() { LastReadStamps::save("fans_time"); });
}

PagedListBase* PersonHomeLists::list(int homeType) const
{
    switch (homeType) {
    case Videos:
        return videos_;
    case Answers:
        return answers_;
    case Fans:
        return fans_;
    // Follows lands here, and so does a number outside the enum, so a caller gets a list for any
    // value.
    default:
        return follows_;
    }
}

void PersonHomeLists::loadAll()
{
    for (int type : {Videos, Fans, Follows, Answers})
        list(type)->reloadFirstPage();
}
