/*
 * Turns the palette and the Sheet values into what Qt widgets take. One group of functions works
 * through palettes, fonts and geometry; the other writes style sheets, where declarations() lists
 * the fields that are set and rule() wraps them in a selector. Where both give a widget a colour,
 * the style sheet wins over the palette. Functions that read a widget's size or object name use it
 * as it is at the call, so set those first.
 */
#include "core/ui/Look.h"

#include "platform/ui/ImageAssets.h"

#include <QAbstractButton>
#include <QMenu>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegion>
#include <QStringList>
#include <QTextEdit>
#include <cmath>

// Gives "#00a0e9" for the opaque blue and "rgba(0, 0, 0, 204)" for dim. The alpha stays on the 0
// to 255 scale, and it has to be written out because color.name() leaves it off.
QString Look::css(const QColor& color)
{
    if (color.alpha() == 0)
        return QStringLiteral("transparent");
    if (color.alpha() == 255)
        return color.name();
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

namespace {
// The form button's sheet, once made frameless, becomes "color: #ffffff; background: #1ba2e9;
// border: none; border-radius: 5px; font-size: 17px;". The disabled colour is left to
// setButtonLook, since it needs a selector of its own.
QString declarations(const Look::Sheet& sheet)
{
    QStringList lines;
    if (sheet.text.isValid())
        lines << QStringLiteral("color: ") + Look::css(sheet.text);
    if (sheet.background.isValid())
        lines << QStringLiteral("background: ") + Look::css(sheet.background);
    // Comes before the border line: in a sheet that sets both, the later declaration wins and the
    // line is drawn.
    if (sheet.borderless)
        lines << QStringLiteral("border: none");
    if (sheet.border.isValid())
        lines << QStringLiteral("border: 1px solid ") + Look::css(sheet.border);
    if (sheet.radius > 0)
        lines << QStringLiteral("border-radius: %1px").arg(sheet.radius);
    if (sheet.pixelSize > 0)
        lines << QStringLiteral("font-size: %1px").arg(sheet.pixelSize);
    if (!sheet.textAlign.isEmpty())
        lines << QStringLiteral("text-align: ") + sheet.textAlign;
    if (!sheet.padding.isEmpty())
        lines << QStringLiteral("padding: ") + sheet.padding;
    return lines.join(QStringLiteral("; ")) + u';';
}

QString rule(const QString& selector, const QString& body)
{
    return selector + QStringLiteral(" { ") + body + QStringLiteral(" }");
}
}

Look::Sheet Look::bottomBarButton()
{
    return {.text = offWhite, .background = blue};
}

Look::Sheet Look::formButton()
{
    return {.text = Qt::white, .background = actionBlue, .radius = 5, .pixelSize = 17};
}

QFont Look::systemFont(qreal pixelSize)
{
    QFont font;
    // A QFont takes whole pixels only, so 13.5 becomes 14.
    font.setPixelSize(int(std::lround(pixelSize)));
    return font;
}

// Rounds position and size separately, halves away from zero: x 10.5 becomes 11, and a height of
// 0.3 rounds to 0 and is raised to 1. A width may still come out as 0.
QRect Look::frame(const QRectF& rect)
{
    return QRect(int(std::lround(rect.x())), int(std::lround(rect.y())), int(std::lround(rect.width())),
                 qMax(1, int(std::lround(rect.height()))));
}

QLabel* Look::label(QWidget* parent, const QString& name, const QRectF& frameRect, const QColor& color, qreal pixelSize,
                    Qt::Alignment alignment)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Names, notes and titles come from other users: shown as typed, never read as markup (which
    // would draw, and read from the viewer's disk, any picture it names).
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(frame(frameRect));
    label->setFont(systemFont(pixelSize));
    label->setAlignment(alignment);
    setTextColor(label, color);
    return label;
}

// Sets three roles because labels draw with WindowText, buttons with ButtonText and text fields
// with Text.
void Look::setTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

void Look::setBackground(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Button, color);
    widget->setPalette(palette);
    // Without this a child widget leaves its background unpainted and the palette colour would not
    // show.
    widget->setAutoFillBackground(true);
    widget->setProperty("backgroundHex", color.name());
}

QLabel* Look::picture(QWidget* parent, const QString& name, const QRect& frame)
{
    auto* view = new QLabel(parent);
    view->setObjectName(name);
    view->setGeometry(frame);
    // Stretches the picture to the whole frame without keeping its proportions.
    view->setScaledContents(true);
    return view;
}

void Look::setPicture(QLabel* view, const QString& name)
{
    view->setProperty("imageName", name);
    view->setPixmap(ImageAssets::named(name));
}

void Look::setButtonImage(QAbstractButton* button, const QString& name, const QPixmap& image)
{
    button->setProperty("imageName", name);
    button->setIcon(image);
    // The icon size is copied from the button now, so a later resize does not carry over to it.
    button->setIconSize(button->size());
}

void Look::clipCorners(QWidget* view, qreal radius)
{
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(view->size())), radius, radius);
    // The mask is fixed to the present size; after a resize the view must be clipped again or it
    // is cut at the old bounds.
    view->setMask(QRegion(shape.toFillPolygon().toPolygon()));
    view->setProperty("cornerRadius", radius);
}

void Look::setMenuLook(QMenu* menu)
{
    // The menu's own sheet: it wins over whatever its field's sheet says (often white or
    // transparent text meant for the field alone).
    menu->setFont(systemFont(15));
    menu->setStyleSheet(
        rule(QStringLiteral("QMenu"), declarations({.text = ink, .background = white, .border = hairline}))
        + rule(QStringLiteral("QMenu::item"),
               declarations({.text = ink, .background = white, .padding = QStringLiteral("9px 24px")}))
        + rule(QStringLiteral("QMenu::item:selected"), declarations({.text = ink, .background = pageGrey}))
        + rule(QStringLiteral("QMenu::item:disabled"), declarations({.text = hintGrey, .background = white}))
        + rule(QStringLiteral("QMenu::separator"), declarations({.background = hairline}))
        + QStringLiteral("QMenu::separator { height: 1px; margin: 3px 0; }"));
}

void Look::setTransparentButton(QPushButton* button)
{
    setButtonLook(button, {.background = Qt::transparent});
}

// Works on a copy of the sheet, so the frame is dropped even if the caller did not ask for it. The
// rule for the disabled state is added only when its colour is set.
void Look::setButtonLook(QPushButton* button, const Sheet& sheet)
{
    Sheet frameless = sheet;
    frameless.borderless = true;
    QString style = rule(QStringLiteral("QPushButton"), declarations(frameless));
    if (sheet.disabledText.isValid())
        style += u' ' + rule(QStringLiteral("QPushButton:disabled"), declarations({.text = sheet.disabledText}));
    button->setStyleSheet(style);
}

void Look::setTextLook(QWidget* widget, const Sheet& sheet)
{
    widget->setStyleSheet(declarations(sheet));
}

void Look::setEditorLook(QTextEdit* editor, const Sheet& sheet)
{
    editor->setStyleSheet(rule(QStringLiteral("QTextEdit"), declarations(sheet)));
}

void Look::setEditorLook(QPlainTextEdit* editor, const Sheet& sheet)
{
    editor->setStyleSheet(rule(QStringLiteral("QPlainTextEdit"), declarations(sheet)));
}

void Look::setFill(QWidget* view, const QColor& color)
{
    // Has Qt paint the style sheet's background even for a QWidget subclass that does not draw it
    // itself.
    view->setAttribute(Qt::WA_StyledBackground);
    view->setStyleSheet(declarations({.background = color}));
}

void Look::setPanel(QWidget* view, const QColor& color, int radius)
{
    // The name becomes the selector, such as "#spinnerBox", which keeps the fill off the children.
    // It must be set before this call and kept, since the rule stops matching once the view is
    // renamed.
    Q_ASSERT(!view->objectName().isEmpty());
    view->setAttribute(Qt::WA_StyledBackground);
    view->setStyleSheet(rule(u'#' + view->objectName(), declarations({.background = color, .radius = radius})));
}
