#pragma once

#include <QWidget>

class UserInfoModel;

// The box on a star's page where a user asks the star a question, made by the Q&A folder
// through SharedRoutes::askBox. The page shows every record of the star it receives in it.
class StarAskBox : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The star's counts, note and price as this record gives them; what the user has typed
    // and chosen so far stays.
    virtual void showStar(const UserInfoModel& star) = 0;
};
