#pragma once

#include "core/model/UserInfoModel.h"

#include <QObject>
#include <functional>

class LoadingButton;
class PersonHomeLists;
class PersonHomePageHeaderView;
class TableView;
class ViewController;

// The header of a person's home page: the person's record as the server gives it, the counts
// of the segment strip, and the header's button ("编辑" on the own page, the follow button on
// anyone else's). A follow from the header changes the fans list under it.
class PersonHomeProfile : public QObject {
    Q_OBJECT
public:
    PersonHomeProfile(const QString& userId, ViewController* page, PersonHomeLists* lists);

    const UserInfoModel& person() const { return *person_; }
    UserInfoModelPtr personRecord() const { return person_; }
    PersonHomePageHeaderView* header() const { return header_; }
    bool isOwnPage() const;

    // Puts the header on the table; `redraw` redraws the table.
    void attach(TableView* table, int homeType, std::function<void()> redraw);
    // The signed-in viewer as a fan row, read when the page loads.
    void readViewer();
    void requestUserInfo();
    void setHomeType(int homeType);
    // Adds `by` to the count of the list of `homeType` on the strip and in the record.
    void changeCount(int homeType, int by);

Q_SIGNALS:
    // The server accepted a follow change from the header: "true" or "false".
    void followChanged(bool followed);

private:
    void showPerson();
    void buttonTapped(LoadingButton* button);
    void followDone(LoadingButton* button, bool follow);

    QString userId_;
    ViewController* page_;
    PersonHomeLists* lists_;
    UserInfoModelPtr person_;
    UserInfoModelPtr viewer_;
    PersonHomePageHeaderView* header_ = nullptr;
    TableView* table_ = nullptr;
    std::function<void()> redraw_;
};
