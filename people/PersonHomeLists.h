#pragma once

#include "core/lists/PagedList.h"
#include "core/model/QuestionListModel.h"
#include "core/net/PeopleCommands.h"
#include "core/net/PersonCommands.h"

#include <QObject>

// The four lists of a person's home page, each paged on its own (videos, fans, follows and
// answers), and which of them the page shows.
class PersonHomeLists : public QObject {
    Q_OBJECT
public:
    enum HomeType { Videos = 0, Fans = 1, Follows = 2, Answers = 3 };

    PersonHomeLists(const QString& userId, QObject* parent);

    int homeType() const { return homeType_; }
    void setHomeType(int homeType) { homeType_ = homeType; }

    PagedListBase* list(int homeType) const;
    PagedListBase* shown() const { return list(homeType_); }
    int shownCount() const { return shown()->count(); }

    PersonVideos& videos() { return videos_->rows(); }
    QuestionItems& answers() { return answers_->rows(); }
    UserList& fans() { return fans_->rows(); }
    UserList& follows() { return follows_->rows(); }
    // The fans or the follows, whichever is shown.
    UserList& shownPeople() { return homeType_ == Fans ? fans() : follows(); }

    // The first page of every list.
    void loadAll();

Q_SIGNALS:
    // Any answer for the list of `homeType`.
    void requestEnded(int homeType);

private:
    template <typename Row>
    PagedList<Row>* makeList(int homeType, std::function<void(int, const typename PagedList<Row>::Reply&)> load);

    QString userId_;
    int homeType_ = Videos;
    PagedList<PersonVideos::value_type>* videos_;
    PagedList<QuestionItems::value_type>* answers_;
    PagedList<UserInfoModelPtr>* fans_;
    PagedList<UserInfoModelPtr>* follows_;
};
