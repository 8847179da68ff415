#pragma once

#include "platform/ui/TableViewCell.h"

class ListedUserModel;
class LoadingButton;
class QLabel;
class RecordValue;

// What the two ranking rows share: the position, avatar, name sized to its text up to a limit,
// gender and star badge after the name, the count line and the follow button. The rows only
// show; the screen sets the button's action.
class RankingTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    static constexpr qreal rowHeight = 80;
    static constexpr int rightMargin = 10;

    // "01".."09", "10".."99"; hidden above 99.
    static QString positionText(qint64 position);
    // `prefix` + the count as received up to 100000, above it "%.1lf万" of the count / 10000.
    static QString countText(const QString& prefix, const RecordValue& count);
    // The name's laid-out width at 16 points, at most `limit`, plus 1.
    static qreal nameWidth(const QString& name, qreal rowWidth, float limit);

    LoadingButton* followButton() const { return outlets_.followButton; }
    QLabel* nameLabel() const { return outlets_.nameLabel; }

protected:
    struct Outlets {
        QLabel* numLabel = nullptr;
        QLabel* headImage = nullptr;
        QLabel* nameLabel = nullptr;
        QLabel* sexImage = nullptr;
        QLabel* vipImage = nullptr;
        QLabel* hotLabel = nullptr;
        LoadingButton* followButton = nullptr;
    };

    explicit RankingTableViewCell(const QString& identifier, QWidget* parent = nullptr);
    // The outlets of the subclass's layout file, styled once.
    void adopt(const Outlets& outlets, const QColor& countColour);
    // Everything but the count line and what only the star row has; the name is at most `limit`
    // wide.
    void fillCommon(qint64 position, const ListedUserModel& user, float limit);
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeAfterName();

    Outlets outlets_;
};
