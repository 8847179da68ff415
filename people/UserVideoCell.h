#pragma once

#include "core/shell/WeakDelegate.h"
#include "people/UserVideoCellDelegate.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

namespace Ui {
class UserVideoCell;
}
class VideoListModel;

// A row of one user's video: the head (avatar, name, upload time), a note of up to three lines
// and the cover. Taps on the avatar, the head and the cover go to the delegate.
class UserVideoCell : public TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("UserVideoCell");

    explicit UserVideoCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);
    ~UserVideoCell() override;

    void setValue(const VideoListModel& video, const IndexPath& path);
    void setDelegate(UserVideoCellDelegate* delegate) { delegate_.set(delegate); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void enterPerson(UserVideoCellDelegate::Place place);
    void playVideo();

    std::unique_ptr<Ui::UserVideoCell> ui_;
    WeakDelegate<UserVideoCellDelegate> delegate_;
    IndexPath path_;
};
