#include "recording/DraftTableViewCell.h"

#include "core/model/DraftModel.h"
#include "core/ui/Look.h"
#include "helpers/SharedHelpers.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/TextWrap.h"
#include "ui_DraftTableViewCell.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <cmath>

namespace {
const QString editTitle = QStringLiteral("编辑");
const QString reuploadTitle = QStringLiteral("重新上传");

// An answer draft lives 47 hours from its question, whatever the asker's kind.
QString hoursLeftText(const DraftModel& draft, const QDateTime& now)
{
    const float left = std::ceil(47.0f - float(draft.ageInHours(now)));
    return QStringLiteral("离过期还有%1小时，过期后卡片自动消失").arg(QString::number(double(left), 'f', 0));
}

// The row's title is one line: a description's lines follow each other on it, and a break at its
// end shows as nothing (a label given the break would draw two lines, each cut in half).
QString oneLine(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]+"));
    QString line = text;
    line.replace(breaks, QStringLiteral(" "));
    while (!line.isEmpty() && line.back().isSpace())
        line.chop(1);
    return line;
}
}

DraftTableViewCell::DraftTableViewCell(const QString& identifier, QWidget* parent)
    : TableViewCell(identifier, parent), ui_(new Ui::DraftTableViewCell)
{
    ui_->setupUi(this);
    setObjectName(reuseIdentifier);
    Look::clipCorners(ui_->headImage, 5);
    ui_->videoTitle->setFont(Look::systemFont(14));
    Look::setTextColor(ui_->videoTitle, Look::ink);
    ui_->videoTime->setFont(Look::systemFont(11));
    Look::setTextColor(ui_->videoTime, Look::slate);
    ui_->failUpload->setFont(Look::systemFont(11));
    Look::setTextColor(ui_->failUpload, Look::coral);
    connect(ui_->shareButton, &QPushButton::clicked, this, &DraftTableViewCell::buttonClicked);
}

DraftTableViewCell::~DraftTableViewCell() = default;

QLabel* DraftTableViewCell::titleLabel() const
{
    return ui_->videoTitle;
}

QLabel* DraftTableViewCell::timeLabel() const
{
    return ui_->videoTime;
}

QLabel* DraftTableViewCell::failureLabel() const
{
    return ui_->failUpload;
}

QPushButton* DraftTableViewCell::shareButton() const
{
    return ui_->shareButton;
}

QString DraftTableViewCell::percentText() const
{
    return percentLabel_ ? percentLabel_->text() : QString();
}

void DraftTableViewCell::configure(const DraftModel& draft, const QDateTime& now, bool uploading, bool uploadingThis)
{
    setSelectionStyle(uploading ? SelectionStyle::None : SelectionStyle::Default);
    setButtonLook(editTitle, Look::blue);
    showCover(draft.imgDate.variant().toByteArray());
    ui_->failUpload->hide();
    ui_->videoTime->show();
    const QString title = oneLine(draft.videoDescribe.text());
    titleText_ = title.isEmpty() ? QStringLiteral("我的视频") : title;
    // The saving time is the device's wall time, not a server time.
    timeText_ =
        SharedHelpers::relative(QDateTime::fromString(draft.dateStr.text(), QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    const bool answer = draft.fromQuestion.boolValue();
    if (answer) {
        titleText_ = QStringLiteral("我的vu");
        timeText_ = hoursLeftText(draft, now);
    }
    placeLines(answer && draft.failedUpload.boolValue());
    fitLines();
    if (draft.failedUpload.boolValue())
        showFailure(answer ? QStringLiteral("我的vu上传失败") : QStringLiteral("我的视频上传失败"));
    // An answer's hours left matter most when its upload failed: the user has that long to try again.
    ui_->videoTime->setVisible(answer || !draft.failedUpload.boolValue());
    delete percentLabel_;
    ui_->shareButton->setEnabled(!uploading);
    if (!uploadingThis)
        return;
    setButtonLook(QString(), Look::paleGrey);
    percentLabel_ = Look::label(ui_->shareButton, QStringLiteral("percentLabel"), ui_->shareButton->rect(), Qt::white,
                                12, Qt::AlignCenter);
    Look::clipCorners(percentLabel_, 3);
    percentLabel_->show();
}

void DraftTableViewCell::setProgress(float fraction)
{
    if (percentLabel_)
        percentLabel_->setText(QString::number(double(fraction) * 100, 'f', 0) + QLatin1Char('%'));
}

void DraftTableViewCell::showFailure(const QString& text)
{
    ui_->failUpload->setText(text);
    ui_->failUpload->show();
    setButtonLook(reuploadTitle, Look::blue);
}

// Two lines beside the cover, or three when a failed answer shows its hours left above the
// failure.
void DraftTableViewCell::placeLines(bool threeLines)
{
    const auto place = [](QLabel* line, int y, int height) { line->setGeometry(line->x(), y, line->width(), height); };
    place(ui_->videoTitle, threeLines ? 3 : 10, threeLines ? 19 : 20);
    place(ui_->videoTime, threeLines ? 23 : 32, threeLines ? 16 : 18);
    place(ui_->failUpload, threeLines ? 40 : 32, threeLines ? 16 : 18);
}

void DraftTableViewCell::setButtonLook(const QString& title, const QColor& background)
{
    ui_->shareButton->setText(title);
    Look::setButtonLook(ui_->shareButton, {.text = Qt::white, .background = background, .radius = 3, .pixelSize = 13});
}

void DraftTableViewCell::buttonClicked()
{
    if (ui_->shareButton->text() == editTitle)
        Q_EMIT editTapped(this);
    else if (ui_->shareButton->text() == reuploadTitle)
        Q_EMIT reuploadTapped(this);
}

void DraftTableViewCell::resizeEvent(QResizeEvent* event)
{
    TableViewCell::resizeEvent(event);
    ui_->shareButton->move(width() - ui_->shareButton->width() - 15, ui_->shareButton->y());
    // The texts end before the button; the failure line is centred in the room they have.
    for (QLabel* line : {ui_->videoTitle, ui_->videoTime, ui_->failUpload})
        line->resize(qMax(0, ui_->shareButton->x() - 10 - line->x()), line->height());
    fitLines();
}

// A line longer than its room ends in "…", as a phone's labels do, rather than in half a character.
void DraftTableViewCell::fitLines()
{
    const std::pair<QLabel*, const QString*> lines[] = {{ui_->videoTitle, &titleText_}, {ui_->videoTime, &timeText_}};
    for (const auto& [line, text] : lines)
        line->setText(TextWrap::elided(line->fontMetrics(), *text, line->width()));
}

// The stored cover is a full-size picture: it is decoded and made small on the pool, so filling
// the rows of the drafts box costs the UI thread no decoding.
void DraftTableViewCell::showCover(const QByteArray& bytes)
{
    const quint64 ticket = ++coverTicket_;
    ui_->headImage->setPixmap(QPixmap());
    const QSize size = ui_->headImage->size() * ui_->headImage->devicePixelRatioF();
    const QPointer<DraftTableViewCell> self(this);
    Dispatch::global([self, bytes, ticket, size]() {
        QImage cover;
        cover.loadFromData(bytes);
        if (!cover.isNull() && !size.isEmpty())
            cover = cover.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        Dispatch::main([self, ticket, cover]() {
            if (self && self->coverTicket_ == ticket)
                self->ui_->headImage->setPixmap(QPixmap::fromImage(cover));
        });
    });
}
