#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QString>

class QAbstractButton;
class QMenu;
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
    static constexpr QColor tabBlue{0x1b, 0xa1, 0xdf};  // the chosen tab's title, the recording mode's dot
    static constexpr QColor searchTabBlue{28, 161, 230};  // the chosen search tab and its underline
    static constexpr QColor followButtonBlue{0x00, 0xa1, 0xea};  // a found user's follow button
    static constexpr QColor uploadedBlue{0x3c, 0xbc, 0xf6};  // the sent part of an upload
    static constexpr QColor progressBlue{17, 140, 227};  // the loading tips, the cover picker's frame
    static constexpr QColor slate{0x84, 0x97, 0xa2};  // secondary texts, the back control
    static constexpr QColor disabledSlate{0xc8, 0xd1, 0xd6};  // the title of a save that cannot be pressed yet
    static constexpr QColor placeholderBlue{0xc3, 0xd5, 0xdf};  // the placeholder of a question being asked
    static constexpr QColor mutedSlate{0xb4, 0xc0, 0xc7};  // the title of a page with nothing on it yet
    static constexpr QColor hairline{0xdf, 0xdf, 0xdf};  // lines and separators
    static constexpr QColor coral{0xfe, 0x62, 0x62};  // gifts and badges
    static constexpr QColor starOrange{0xfe, 0x66, 0x00};  // a star's name over a comment
    static constexpr QColor headline{26, 26, 26};  // the update prompt's title
    static constexpr QColor ink{0x33, 0x33, 0x33};  // the main text of rows and forms
    static constexpr QColor deepSlate{0x2f, 0x34, 0x37};  // the message of a video that cannot be shown
    static constexpr QColor unchosenGrey{0x55, 0x55, 0x55};  // a picker row not chosen
    static constexpr QColor darkGrey{0x66, 0x66, 0x66};  // texts on light buttons
    static constexpr QColor hintGrey{0x99, 0x99, 0x99};  // placeholder texts in text boxes, times in rows
    static constexpr QColor faintGrey{0xcc, 0xcc, 0xcc};  // the comment box's placeholder
    static constexpr QColor midGrey{0xaa, 0xaa, 0xaa};  // page dots not shown, behind the camera picture
    static constexpr QColor followedGrey{0xdd, 0xdd, 0xdd};  // a follow button once followed
    static constexpr QColor paleGrey{0xe1, 0xe1, 0xe1};  // a button that cannot be pressed yet, an avatar still loading
    static constexpr QColor fieldLine{224, 224, 224};  // the line under a code field, the clip tray
    static constexpr QColor cardEdge{0xee, 0xee, 0xee};  // the edge of a waterfall card
    static constexpr QColor inputBarGrey{0xf4, 0xf4, 0xf6};  // the comment input bar
    static constexpr QColor pageGrey{0xf6, 0xf7, 0xf9};  // page backgrounds
    static constexpr QColor touchedRow{0xf8, 0xf8, 0xf8};  // a question row under the finger, and an answered one
    static constexpr QColor snow{0xfa, 0xfa, 0xfa};  // a picked gift, the emoji input strip
    static constexpr QColor editorWhite{0xfc, 0xfd, 0xfd};  // the box a question is typed in
    static constexpr QColor offWhite{0xfd, 0xfd,
                                     0xfd};  // texts on blue buttons and banners, rows of settings-like lists
    static constexpr QColor white{0xff, 0xff, 0xff};  // cards, panels, texts over pictures
    static constexpr QColor warningPink{0xfd, 0xe3, 0xe3};  // a warning banner over a list
    static constexpr QColor weChatGreen{0x2d, 0xc1, 0x00};  // the button that binds a WeChat account
    static constexpr QColor recordedCyan{68, 214, 254};  // the recorded part of the recording progress
    static constexpr QColor deleteRed{224, 66, 39};  // a recorded part about to be deleted
    static constexpr QColor cameraBlack{16, 16, 16};  // behind the camera
    static constexpr QColor dim{0, 0, 0, 204};  // behind a pop-up or a spinner
    static constexpr QColor spinnerCard{0, 0, 0, 178};  // the card round a login spinner
    static constexpr QColor failedShade{0, 0, 0, 160};  // over a video that failed to play
    static constexpr QColor shade{0, 0, 0, 128};  // under player controls, banner titles and prompts
    static constexpr QColor backdrop{0, 0, 0, 102};  // behind the share panel
    static constexpr QColor veil{0, 0, 0, 77};  // over a page while its keyboard is up
    static constexpr QColor faintWhite{255, 255, 255, 178};  // second lines over pictures
    static constexpr QColor groove{255, 255, 255, 150};  // the unplayed part of a progress line
    static constexpr QColor glow{255, 255, 255, 170};  // a pressed player button's light
    static constexpr QColor clearWhite{255, 255, 255, 0};  // where that light fades out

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

    // A colour as a style sheet writes it.
    static QString css(const QColor& color);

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

    // A pop-up menu (a text field's cut, copy and paste) as a white card of dark rows.
    static void setMenuLook(QMenu* menu);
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
