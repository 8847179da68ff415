#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QString>

class QAbstractButton;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;

// The app's look in one place: its palette, fonts, label maker and the style sheets its views
// wear. Screens ask for a look by what it is; no screen writes a style sheet of its own.
class Look {
public:
    // The palette.
    static constexpr QColor blue{0x00, 0xa0, 0xe9};  // links, chosen rows, the bars
    static constexpr QColor actionBlue{27, 162, 233};  // the login and sign-up buttons
    static constexpr QColor slate{0x84, 0x97, 0xa2};  // secondary texts, the back control
    static constexpr QColor hairline{0xdf, 0xdf, 0xdf};  // lines and separators
    static constexpr QColor coral{0xfe, 0x62, 0x62};  // gifts and badges
    static constexpr QColor darkGrey{0x66, 0x66, 0x66};  // texts on light buttons
    static constexpr QColor paleGrey{0xe1, 0xe1, 0xe1};  // a button that cannot be pressed yet
    static constexpr QColor offWhite{0xfd, 0xfd, 0xfd};  // texts on the blue bottom buttons
    static constexpr QColor pageGrey{0xf6, 0xf7, 0xf9};  // page backgrounds
    static constexpr QColor hintGrey{0x99, 0x99, 0x99};  // placeholder texts in text boxes
    static constexpr QColor touchedRow{0xf8, 0xf8, 0xf8};  // a question row under the finger, and an answered one
    static constexpr QColor dim{0, 0, 0, 204};  // behind a pop-up or a spinner
    static constexpr QColor shade{0, 0, 0, 128};  // under player controls
    static constexpr QColor veil{0, 0, 0, 77};  // over a page while its keyboard is up

    // What a style sheet says; what is left unset stays out of it.
    struct Sheet {
        QColor text{};
        QColor background{};  // Qt::transparent draws none
        int radius = 0;  // corner radius in points
        int pixelSize = 0;  // font size
        bool borderless = false;
        QColor border{};  // a one-point line round it
        QString textAlign{};  // "left" or "right"
        QString padding{};  // as CSS writes it: "0", "6px 2px"
        QColor disabledText{};  // buttons only
    };
    // The blue bar along the bottom of a settings page.
    static Sheet bottomBarButton();
    // The big rounded button that sends a login or sign-up form.
    static Sheet formButton();

    static QFont systemFont(qreal pixelSize);
    // The frame in whole points, at least one point high (hairlines stay visible).
    static QRect frame(const QRectF& rect);

    // A plain-text label with a name, frame, text colour, font size and alignment; a label the app
    // fills with its own markup sets its format itself.
    static QLabel* label(QWidget* parent, const QString& name, const QRectF& frame, const QColor& color,
                         qreal pixelSize, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    static void setTextColor(QWidget* widget, const QColor& color);
    // Fills the view's background through its palette.
    static void setBackground(QWidget* widget, const QColor& color);

    // An empty picture view with a name and frame that scales what it is given to fit.
    static QLabel* picture(QWidget* parent, const QString& name, const QRect& frame);
    // A named picture as a view's image, its name kept in the "imageName" property.
    static void setPicture(QLabel* view, const QString& name);
    static void setButtonImage(QAbstractButton* button, const QString& name, const QPixmap& image);
    // Clips the view to rounded corners of that radius (its current size).
    static void clipCorners(QWidget* view, qreal radius);

    // A button that shows only its picture or text: no frame, no background.
    static void setTransparentButton(QPushButton* button);
    // A frameless button in the colours and font of `sheet`.
    static void setButtonLook(QPushButton* button, const Sheet& sheet);
    // Text colour, font size and background for a label or a text field; its children get the
    // same unless they have a look of their own.
    static void setTextLook(QWidget* widget, const Sheet& sheet);
    // A text editor's background and font; its scroll bars keep their own look.
    static void setEditorLook(QTextEdit* editor, const Sheet& sheet);
    static void setEditorLook(QPlainTextEdit* editor, const Sheet& sheet);
    // A plain fill for a line, a divider or a card; children without a look of their own get it too.
    static void setFill(QWidget* view, const QColor& color);
    // A fill with rounded corners for a named view that holds others; its children stay clear.
    static void setPanel(QWidget* view, const QColor& color, int radius = 0);
};
