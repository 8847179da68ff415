/*
 * Builds one alert as a fixed-width box whose height follows from its content. The constructor
 * stacks title, message and buttons downwards and collects the separator lines, which paintEvent
 * later draws behind the child widgets. Clicks and keys both end in buttonPressed with the
 * button's index; the view does not close itself.
 */
#include "platform/ui/AlertView.h"

#include "platform/ui/TextWrap.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {
constexpr int buttonHeight = 44;
constexpr int padding = 16;

QLabel* makeLabel(QWidget* parent, const QString& text, int pixelSize, bool bold, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Plain text keeps markup in a message from being interpreted; it shows as typed.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    label->setFont(f);
    label->setStyleSheet("color: black; background: transparent;");
    const int w = AlertView::boxWidth - 2 * padding;
    label->setFixedWidth(w);
    // A server's message may hold a link or a code longer than a line.
    TextWrap::show(label, text);
    // The height depends on the font, the width and the wrapped text, so it is taken after all
    // three are set.
    label->setFixedHeight(label->heightForWidth(w));
    return label;
}
}

AlertView::AlertView(const AlertSpec& alert, QWidget* parent) : QWidget(parent)
{
    setObjectName("alertView");
    // y is the top of the next free row; an empty title or message takes no space.
    int y = 20;
    if (!alert.title.isEmpty()) {
        QLabel* title = makeLabel(this, alert.title, 17, true, "alertTitle");
        title->move(padding, y);
        y += title->height() + 4;
    }
    if (!alert.message.isEmpty()) {
        QLabel* message = makeLabel(this, alert.message, 13, false, "alertMessage");
        message->move(padding, y);
        y += message->height();
    }
    y += 20;
    // Exactly two buttons share one row; any other number is stacked, one per row.
    const bool sideBySide = alert.buttons.size() == 2;
    for (int i = 0; i < alert.buttons.size(); ++i) {
        auto* button = new QPushButton(alert.buttons[i], this);
        button->setObjectName(QStringLiteral("alertButton%1").arg(i));
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet("QPushButton { border: none; background: transparent; color: #007aff; font-size: 17px; }"
                              "QPushButton:pressed { background: #e5e5e5; }");
        QRect frame;
        if (sideBySide)
            frame = QRect(i * boxWidth / 2, y, boxWidth / 2, buttonHeight);
        else
            frame = QRect(0, y + i * buttonHeight, boxWidth, buttonHeight);
        // The top pixel row stays free for the separator, which the pressed background would
        // otherwise cover.
        button->setGeometry(frame.adjusted(0, 1, 0, 0));
        separators_.append(QRect(frame.x(), frame.y(), frame.width(), 1));
        // The upright line between the two halves lies under the second button and shows through
        // its transparent background.
        if (sideBySide && i == 1)
            separators_.append(QRect(frame.x(), frame.y(), 1, frame.height()));
        connect(button, &QPushButton::clicked, this, [this, i]() { Q_EMIT buttonPressed(i); });
        buttons_.append(button);
    }
    // Three buttons add 3 * 44 = 132 pixels, two add 44, and none leaves just the bottom margin.
    const int rows = alert.buttons.isEmpty() ? 0 : (sideBySide ? 1 : int(alert.buttons.size()));
    resize(boxWidth, y + rows * buttonHeight);
}

void AlertView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(248, 248, 248));
    painter.drawRoundedRect(rect(), 12, 12);
    for (const QRect& line : separators_)
        painter.fillRect(line, QColor(0xdb, 0xdb, 0xdf));
}

void AlertView::keyPressEvent(QKeyEvent* event)
{
    // Accepting every key, even one that does nothing here, stops it from passing on to the parent
    // widget.
    event->accept();
    if (buttons_.isEmpty())
        return;
    // Return presses the last button and Escape the first: with [Cancel, OK] that is 1 and 0, with
    // a single button 0 for both.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        Q_EMIT buttonPressed(int(buttons_.size()) - 1);
    else if (event->key() == Qt::Key_Escape)
        Q_EMIT buttonPressed(0);
}
