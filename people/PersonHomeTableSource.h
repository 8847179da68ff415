#pragma once

#include "people/PersonFollowTableViewCellDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "shared/PersonHomePageViewControllerDelegate.h"
#include "shared/QuestionTableViewCellDelegate.h"

#include <QObject>

class PersonHomeLists;
class PersonHomeProfile;
class PersonHomeVideoActions;
class PersonHomeVideoPlayer;
class TableView;
class VideoDetailViewControllerDelegate;
class ViewController;

// The rows of a person's page for the list shown: a video a section, an answer, a fan or a
// follow a row, or the list's own placeholder row when it is empty. A row opens its video,
// question or person; a person's page opened from a fan or follow row tells this list when the
// viewer follows or leaves that person there.
class PersonHomeTableSource : public QObject,
                              public TableViewDataSource,
                              public PersonFollowTableViewCellDelegate,
                              public QuestionTableViewCellDelegate,
                              public PersonHomePageViewControllerDelegate {
    Q_OBJECT
public:
    struct Parts {
        PersonHomeLists* lists;
        PersonHomeProfile* profile;
        PersonHomeVideoPlayer* player;
        PersonHomeVideoActions* actions;
        VideoDetailViewControllerDelegate* detailDelegate;
    };

    PersonHomeTableSource(ViewController* page, const Parts& parts);

    // Registers the rows and becomes the table's source.
    void attach(TableView* table);
    void redraw();

    int numberOfSections(TableView& table) override;
    int numberOfRows(TableView& table, int section) override;
    TableViewCell* cellForRow(TableView& table, const IndexPath& path) override;
    qreal heightForRow(TableView& table, const IndexPath& path) override;
    qreal heightForHeader(TableView& table, int section) override;
    qreal heightForFooter(TableView& table, int section) override;
    void didSelectRow(TableView& table, const IndexPath& path) override;

    void followButtonTapped(QPushButton* button) override;
    void enterHomePage(const QString& userId) override;
    void payOrOpenQuestion(const IndexPath& path) override;
    void followStateChanged(bool followed) override;

private:
    void openPerson(const QString& userId, bool tellsThisList);

    ViewController* page_;
    Parts parts_;
    TableView* table_ = nullptr;
    // The user whose page this one opened from its fans or follows list.
    QString openedUserId_;
};
