/*
 * Lays out a feedback editor with a live character count, a contact field and a submit button, and
 * sends what was typed. The editor's callbacks drive the hint and the limit: a change is first put
 * to shouldChangeText, then feedbackTextChanged cuts any surplus and updates the count.
 * submitAction reads both fields, stops on blank feedback, and leaves the screen once the command
 * succeeds.
 */
#include "core/settings/FeedbackViewController.h"

#include "core/net/AppCommands.h"
#include "core/settings/FeedbackMessage.h"
#include "core/ui/Look.h"
#include "core/ui/Toast.h"
#include "helpers/SharedHelpers.h"
#include "platform/services/Analytics.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextView.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The vertical centring is added here, so callers pass the horizontal alignment only.
QLabel* makeLabel(QWidget* parent, const QString& name, const QRect& frame, const QString& text, int fontSize,
                  const QColor& color, Qt::Alignment alignment)
{
    QLabel* label = Look::label(parent, name, frame, color, fontSize, alignment | Qt::AlignVCenter);
    label->setText(text);
    return label;
}
}

FeedbackViewController::FeedbackViewController(QWidget* parent) : BaseViewController(parent) {}

void FeedbackViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    const QSize screen = DeviceProfile::screenSize();
    const int w = screen.width();
    // A 320 by 480 screen gets the shorter editor; the counter and the contact strip are placed
    // from h and move up with it.
    const int h = DeviceProfile::is(320, 480) ? 110 : 200;

    setTitle(QStringLiteral("意见反馈"));

    problemText_ = new TextView(this);
    problemText_->setObjectName("problemText");
    problemText_->setGeometry(0, 64, w, h);
    problemText_->setFont(Look::systemFont(14));
    Look::setEditorLook(problemText_, {.background = Qt::white});
    // The bottom margin of 22 keeps typed text clear of the counter, whose top is 19 above the
    // editor's lower edge.
    problemText_->setTextContainerInset(QMargins(6, 4, 6, 22));
    problemText_->setShouldChangeText([this](const QString& replacement) { return shouldChangeText(replacement); });
    problemText_->setDidBeginEditing([this]() { textViewDidBeginEditing(); });
    problemText_->setDidEndEditing([this]() { textViewDidEndEditing(); });
    connect(problemText_, &QPlainTextEdit::textChanged, this, &FeedbackViewController::feedbackTextChanged);

    // The hint is a label lying on the editor, not a placeholder of it, so the editing callbacks
    // have to hide and show it.
    feedLabel_ = makeLabel(problemText_, "feedLabel", QRect(11, 10, w - 24, 14),
                           QStringLiteral("您碰到的问题或对我们的建议..."), 14, Look::hintGrey, Qt::AlignLeft);
    // Lets a tap on the hint reach the editor below; otherwise the label would be what is tapped.
    feedLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Right-aligned and ending at w - 37, exactly where the left-aligned limit label starts, so
    // the two read as one text such as "12/300".
    wordLabel_ = makeLabel(problemText_, "wordLabel", QRect(w - 77, h - 19, 40, 15), QStringLiteral("0"), 12,
                           Look::slate, Qt::AlignRight);
    makeLabel(problemText_, "wordLimitLabel", QRect(w - 37, h - 19, 30, 15), QStringLiteral("/300"), 12, Look::slate,
              Qt::AlignLeft);

    auto* contactStrip = new QWidget(this);
    contactStrip->setObjectName("contactStrip");
    // The editor ends at 64 + h, so h + 74 leaves a gap of 10: with h = 200 it ends at 264 and the
    // strip starts at 274.
    contactStrip->setGeometry(0, h + 74, w, 48);
    contactStrip->setAutoFillBackground(true);
    contactStrip->setPalette(QPalette(Qt::white));
    mailTF_ = new QLineEdit(contactStrip);
    mailTF_->setObjectName("mailTF");
    // As wide as the strip leaves it, not the screen's width from 11 points in.
    mailTF_->setGeometry(11, 18, w - 22, 14);
    mailTF_->setFont(Look::systemFont(14));
    mailTF_->setFrame(false);
    // The Tab key does not move into this field, which matters because gaining focus empties it.
    mailTF_->setFocusPolicy(Qt::ClickFocus);
    mailTF_->setTextMargins(0, 0, 0, 0);
    mailTF_->setPlaceholderText(QStringLiteral("留下您的邮箱／QQ,方便我们联系您..."));
    QPalette mailColours = mailTF_->palette();
    mailColours.setColor(QPalette::Text, Look::hintGrey);
    mailColours.setColor(QPalette::PlaceholderText, Look::hintGrey);
    mailColours.setColor(QPalette::Base, Qt::white);
    mailTF_->setPalette(mailColours);
    // Routes the field's events through eventFilter(), which watches for the start of editing.
    mailTF_->installEventFilter(this);
    connect(mailTF_, &QLineEdit::returnPressed, this, &FeedbackViewController::textFieldShouldReturn);

    submitButton_ = new QPushButton(QStringLiteral("提交"), this);
    submitButton_->setObjectName("submitButton");
    submitButton_->setGeometry(0, screen.height() - 49, w, 49);
    submitButton_->setFont(Look::systemFont(15));
    submitButton_->setFlat(true);
    Look::setButtonLook(submitButton_, Look::bottomBarButton());
    connect(submitButton_, &QPushButton::clicked, this, &FeedbackViewController::submitAction);
}

// A tap on the page's background, not on the bar above it, closes the keyboard.
void FeedbackViewController::mouseReleaseEvent(QMouseEvent* event)
{
    handleTapLoginViewAction();
    BaseViewController::mouseReleaseEvent(event);
}

bool FeedbackViewController::eventFilter(QObject* watched, QEvent* event)
{
    // The contact field starts empty each time editing begins.
    if (watched == mailTF_ && event->type() == QEvent::FocusIn)
        mailTF_->clear();
    // The field is cleared first and the event then goes on to the base class, whose answer
    // decides whether the field still receives it.
    return BaseViewController::eventFilter(watched, event);
}

void FeedbackViewController::textViewDidBeginEditing()
{
    feedLabel_->hide();
    QPalette colours = problemText_->palette();
    colours.setColor(QPalette::Text, Qt::black);
    problemText_->setPalette(colours);
}

// Weighs the replacement against the text already there, before the editor changes;
// feedbackTextChanged handles what still gets past.
bool FeedbackViewController::shouldChangeText(const QString& replacement) const
{
    return feedbackLimit.allowsChange(problemText_->text(), replacement);
}

void FeedbackViewController::feedbackTextChanged()
{
    const QString text = problemText_->text();
    // A paste can still go past the limit in one step; the surplus goes, whole characters only.
    const QString kept = feedbackLimit.cut(text);
    if (kept != text) {
        problemText_->setText(kept);
        return;  // the change above comes back here with the kept text
    }
    // Reached only with text the limit left unchanged. size() counts UTF-16 units, so an emoji
    // outside the basic plane adds 2.
    wordLabel_->setText(QString::number(text.size()));
}

// The hint returns only to an empty editor; otherwise it would lie over the typed text.
void FeedbackViewController::textViewDidEndEditing()
{
    if (problemText_->text().isEmpty())
        feedLabel_->show();
}

bool FeedbackViewController::textFieldShouldReturn()
{
    mailTF_->clearFocus();
    return true;
}

// Acts only when the focused widget lies inside this screen, so focus held elsewhere is left
// alone; focusWidget() may also be null.
void FeedbackViewController::handleTapLoginViewAction()
{
    QWidget* focused = QApplication::focusWidget();
    if (focused && isAncestorOf(focused))
        focused->clearFocus();
}

void FeedbackViewController::submitAction()
{
    // Logged before the check, so a tap with nothing typed counts too.
    Analytics::shared().event(QStringLiteral("设置-意见反馈-提交"));
    const QString feedback = problemText_->text();
    if (FeedbackMessage::checkText(feedback).isEmpty())
        return SharedHelpers::showMessage(QStringLiteral("亲,您还没有输入宝贵的意见或建议"));
    // Sends the feedback as typed, line breaks included; the stripped text serves only the check
    // above.
    AppCommands::feedback(
        feedback, mailTF_->text(), this,
        [this]() {
            Toast::show(QStringLiteral("提交成功"));
            // The reply arrives later, so the navigation controller is looked up then and may be
            // absent.
            if (NavigationController* nav = navigationController())
                nav->popViewController(true);
        },
        CommandFailure::showRefusal);
}
