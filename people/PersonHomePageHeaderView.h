#pragma once

#include "core/model/UserInfoModel.h"
#include "people/AvatarViewer.h"
#include "shared/StarAskBox.h"

#include <QPointer>
#include <QWidget>

class LoadingButton;
class QLabel;
class SegmentControllerView;

// The header of a person's home page: avatar (a tap opens the avatar viewer), the name row with
// the sex, zodiac, star and Q&A badges, the region, the follow or edit button, the
// authentication and introduction texts, a star's ask box, and the segment strip along the
// bottom. Each fill works out the header's height from what it shows.
class PersonHomePageHeaderView : public QWidget {
    Q_OBJECT
public:
    static constexpr int initialHeight = 164;
    static constexpr int textTop = 85;

    explicit PersonHomePageHeaderView(QWidget* parent = nullptr);
    ~PersonHomePageHeaderView() override;

    // Fills everything from the record (its homeType picks the chosen segment) and sets the
    // header's own height where the record's texts give one.
    void fill(const UserInfoModel& person);

    SegmentControllerView* segmentView() const { return segmentView_; }
    LoadingButton* personBtn() const { return button_; }
    QLabel* homePageDesLabel() const { return authentication_; }
    QLabel* homeQuestionDesLabel() const { return note_; }
    QLabel* constellationView() const { return zodiac_; }
    QWidget* askBox() const { return askBox_; }
    AvatarViewer* avatarViewer() const { return viewer_; }

    // The button shows the viewer's follow state of `person` (or "编辑" on the own page).
    void showButtonState(const UserInfoModel& person, bool ownPage);

Q_SIGNALS:
    // The button was tapped with a network at hand.
    void buttonTapped(LoadingButton* button);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void fillSegments(const UserInfoModel& person);
    void fillTexts(const UserInfoModel& person, bool ownPage);
    void placeAskBox(const UserInfoModel& person, qreal authenticationHeight, qreal noteHeight);
    void fillNameRow(const UserInfoModel& person);
    void setHeaderHeight(int height);
    void layoutEdges();
    void placeButton();
    void buttonClicked();
    void openViewer();

    QLabel* avatar_;
    QLabel* starMark_;
    LoadingButton* button_;
    QLabel* name_;
    QLabel* region_;
    QLabel* sex_;
    QLabel* zodiac_;
    QLabel* questionBadge_;
    QLabel* authentication_;
    QLabel* note_;
    SegmentControllerView* segmentView_;
    QPointer<StarAskBox> askBox_;
    QPointer<AvatarViewer> viewer_;
};
