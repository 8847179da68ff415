/*
 * Builds a modal-looking alert the size of the whole screen, with a dimmed backdrop and a box
 * painted by hand and the labels, field and buttons laid over it as child widgets. show() creates
 * it, puts it on the current window and records it for current(). Either button ends in close(),
 * which hides the alert, schedules its deletion and then runs the matching callback from the
 * request.
 */
#include "platform/ui/TextFieldAlert.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Window.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace {
QPointer<TextFieldAlert>& openAlert()
{
    // A QPointer turns null by itself once the alert is destroyed, so nothing has to reset it.
    static QPointer<TextFieldAlert> alert;
    return alert;
}

QPushButton* actionButton(QWidget* parent, const QString& title, const QString& name, bool bold)
{
    auto* button = new QPushButton(title, parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { color: #007aff; font-size: 17px; border: none; %1 }"
                                         "QPushButton:disabled { color: #b8b8b8; }")
                              .arg(bold ? "font-weight: bold;" : ""));
    return button;
}
}

TextFieldAlert::TextFieldAlert(Request request) : request_(std::move(request))
{
    setObjectName("textFieldAlert");
    const QSize screen = DeviceProfile::screenSize();
    setGeometry(QRect(QPoint(0, 0), screen));
    const int boxHeight = 150;
    // Centred across and 60 above the middle: on a 390 by 844 screen the box starts at x = (390 -
    // 270) / 2 = 60 and y = 347 - 60 = 287.
    box_ = QRect((screen.width() - boxWidth) / 2, (screen.height() - boxHeight) / 2 - 60, boxWidth, boxHeight);

    auto* title = new QLabel(request_.title, this);
    title->setObjectName("alertTitle");
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: bold; background: transparent;"));
    title->setGeometry(box_.left() + 16, box_.top() + 18, boxWidth - 32, 22);
    auto* message = new QLabel(request_.message, this);
    message->setObjectName("alertMessage");
    message->setAlignment(Qt::AlignCenter);
    message->setStyleSheet(QStringLiteral("font-size: 13px; background: transparent;"));
    message->setGeometry(box_.left() + 16, box_.top() + 42, boxWidth - 32, 18);

    field_ = new QLineEdit(request_.text, this);
    field_->setObjectName("alertTextField");
    field_->setGeometry(box_.left() + 16, box_.top() + 68, boxWidth - 32, 26);
    field_->setStyleSheet(
        QStringLiteral("font-size: 13px; border: 1px solid #c8c8c8; background: white; padding: 0 4px;"));

    // QRect::bottom() is top + height - 1, so a box from 287 has its bottom at 436 and the 44-high
    // buttons fill rows 393 to 436, ending flush with it.
    const int buttonTop = box_.bottom() - 43;
    cancel_ = actionButton(this, request_.cancelTitle, "alertCancel", false);
    cancel_->setGeometry(box_.left(), buttonTop, boxWidth / 2, 44);
    confirm_ = actionButton(this, request_.confirmTitle, "alertConfirm", true);
    confirm_->setGeometry(box_.left() + boxWidth / 2, buttonTop, boxWidth / 2, 44);
    confirm_->setEnabled(request_.confirmEnabled);

    // Connected after the field got its initial text, so that text is not reported; later changes
    // made by code are, as well as typed ones.
    connect(field_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (request_.onTextChanged)
            request_.onTextChanged(*this, text);
    });
    connect(cancel_, &QPushButton::clicked, this, [this]() { close(false); });
    connect(confirm_, &QPushButton::clicked, this, [this]() { close(true); });
}

TextFieldAlert* TextFieldAlert::show(Request request)
{
    auto* alert = new TextFieldAlert(std::move(request));
    openAlert() = alert;
    if (Window* window = Window::current())
        window->addOverlay(alert);
    // Qualified because the static show(Request) hides QWidget's show() in this class.
    alert->QWidget::show();
    alert->raise();
    alert->field_->setFocus();
    return alert;
}

TextFieldAlert* TextFieldAlert::current()
{
    return openAlert();
}

void TextFieldAlert::setConfirmEnabled(bool enabled)
{
    confirm_->setEnabled(enabled);
}

void TextFieldAlert::close(bool confirmed)
{
    // The text and callbacks are copied to locals, so what runs below does not depend on the
    // alert's members.
    const QString text = field_->text();
    auto onConfirm = request_.onConfirm;
    auto onCancel = request_.onCancel;
    // Stop watching the field before anything else reacts.
    field_->disconnect(this);
    hide();
    // Deferred because this runs inside a child button's clicked signal; deleting at once would
    // destroy the button while it is still emitting.
    deleteLater();
    if (confirmed && onConfirm)
        onConfirm(text);
    else if (!confirmed && onCancel)
        onCancel();
}

void TextFieldAlert::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0, 0, 0, 102));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(248, 248, 248));
    painter.drawRoundedRect(box_, 13, 13);
    painter.setPen(QColor(0xd0, 0xd0, 0xd0));
    // One pixel above the buttons' top edge, so they do not cover the divider.
    const int line = box_.bottom() - 44;
    painter.drawLine(box_.left(), line, box_.right(), line);
    painter.drawLine(box_.center().x(), line, box_.center().x(), box_.bottom());
}

void TextFieldAlert::mousePressEvent(QMouseEvent* event)
{
    // An accepted press stops here instead of travelling on to the parent widget.
    event->accept();
}
