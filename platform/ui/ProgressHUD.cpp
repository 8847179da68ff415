/*
 * Covers a host widget with a child that takes mouse presses and releases and paints a box behind
 * a spinner and a label. The static functions look the overlay up among the host's children, so no
 * separate record of it exists. layoutBox() places the spinner and label, and paintEvent() derives
 * the box from their geometry, so the layout has to run again when the text or the size changes.
 * An event filter on the host takes care of the size.
 */
#include "platform/ui/ProgressHUD.h"

#include "platform/ui/SpinnerView.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int boxPadding = 20;
constexpr int spinnerSize = 37;
}

ProgressHUD::ProgressHUD(QWidget* host, bool dimmed)
    : QWidget(host), dimmed_(dimmed), label_(new QLabel(this)), spinner_(new SpinnerView(this))
{
    setObjectName("progressHUD");
    label_->setObjectName("progressHUDLabel");
    label_->setAlignment(Qt::AlignCenter);
    QFont font = label_->font();
    font.setPixelSize(15);
    font.setBold(true);
    label_->setFont(font);
    label_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    spinner_->setColors({Qt::white});
    spinner_->startAnimation();
    host->installEventFilter(this);
    setGeometry(host->rect());
}

ProgressHUD* ProgressHUD::hudForView(QWidget* host)
{
    // Direct children only, or the overlay of a nested view would pass for the host's own.
    return host ? host->findChild<ProgressHUD*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

ProgressHUD* ProgressHUD::showHUDAddedTo(QWidget* host, const QString& text, bool dimmed)
{
    ProgressHUD* hud = hudForView(host);
    // An overlay already there is reused with the new text but keeps the dimming it was created
    // with.
    if (!hud)
        hud = new ProgressHUD(host, dimmed);
    hud->setText(text);
    hud->show();
    hud->raise();
    return hud;
}

bool ProgressHUD::hideHUDForView(QWidget* host)
{
    ProgressHUD* hud = hudForView(host);
    if (!hud)
        return false;
    hud->hide();
    // Detached at once, because deleteLater() leaves the object alive until the event loop runs: a
    // showHUDAddedTo() right after this would otherwise find and reuse an overlay about to be
    // deleted.
    hud->setParent(nullptr);
    hud->deleteLater();
    return true;
}

QString ProgressHUD::text() const
{
    return label_->text();
}

void ProgressHUD::setText(const QString& text)
{
    label_->setText(text);
    layoutBox();
}

void ProgressHUD::layoutBox()
{
    const int textWidth = label_->fontMetrics().horizontalAdvance(label_->text());
    const int boxWidth = std::max(spinnerSize, textWidth) + 2 * boxPadding;
    // The 28 is the label's height of 20 plus the gap of 8 above it. A text 100 wide gives a box
    // of 140 by 105.
    const int boxHeight = spinnerSize + (label_->text().isEmpty() ? 0 : 28) + 2 * boxPadding;
    const QRect box((width() - boxWidth) / 2, (height() - boxHeight) / 2, boxWidth, boxHeight);
    spinner_->setGeometry(box.center().x() - spinnerSize / 2, box.top() + boxPadding, spinnerSize, spinnerSize);
    label_->setGeometry(box.left() + boxPadding, spinner_->geometry().bottom() + 8, boxWidth - 2 * boxPadding, 20);
    update();
}

void ProgressHUD::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (dimmed_)
        painter.fillRect(rect(), QColor(0, 0, 0, 51));
    const QRect content = spinner_->geometry().united(label_->geometry());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 204));
    painter.drawRoundedRect(content.adjusted(-boxPadding, -boxPadding, boxPadding, boxPadding), 5, 5);
}

void ProgressHUD::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void ProgressHUD::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

bool ProgressHUD::eventFilter(QObject* watched, QEvent* event)
{
    // Without a layout Qt does not resize a child with its parent. Once the overlay is detached,
    // parentWidget() is null and later resizes of the old host are ignored.
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        layoutBox();
    }
    return false;
}
