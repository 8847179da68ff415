#pragma once

#include "platform/ui/TableViewCell.h"

#include <QDateTime>
#include <QPointer>
#include <memory>

namespace Ui {
class DraftTableViewCell;
}
class DraftModel;
class QLabel;
class QPushButton;

// A row of the drafts box, from the layout file of the same name: the cover, a title, the
// saving time (or an answer's hours left), the failure line and the row's button, "编辑" or
// "重新上传". While the box uploads, every button is off and the uploading row's button shows
// the percentage.
class DraftTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("draftCell");
    static constexpr qreal rowHeight = 60;

    explicit DraftTableViewCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);
    ~DraftTableViewCell() override;

    // `uploading`: the box is uploading; `uploadingThis`: this row's draft is the one.
    void configure(const DraftModel& draft, const QDateTime& now, bool uploading, bool uploadingThis);
    // The fraction uploaded, as "37%".
    void setProgress(float fraction);

    QLabel* titleLabel() const;
    QLabel* timeLabel() const;
    QLabel* failureLabel() const;
    QPushButton* shareButton() const;
    QString percentText() const;

Q_SIGNALS:
    void editTapped(DraftTableViewCell* cell);
    void reuploadTapped(DraftTableViewCell* cell);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitLines();
    void placeLines(bool threeLines);
    void showFailure(const QString& text);
    void setButtonLook(const QString& title, const QColor& background);
    void buttonClicked();
    void showCover(const QByteArray& bytes);

    std::unique_ptr<Ui::DraftTableViewCell> ui_;
    // Which fill the cover being decoded belongs to: a reused row shows only its own draft's.
    quint64 coverTicket_ = 0;
    QPointer<QLabel> percentLabel_;
    QString titleText_;
    QString timeText_;
};
