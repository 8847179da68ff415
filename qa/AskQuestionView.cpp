#include "qa/AskQuestionView.h"

#include "core/net/NetworkState.h"
#include "core/session/Session.h"
#include "core/ui/LoadingOverlays.h"
#include "core/ui/Look.h"
#include "core/ui/Toast.h"
#include "helpers/SharedHelpers.h"
#include "platform/services/Analytics.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/TextWrap.h"
#include "qa/PaymentService.h"
#include "shared/CountText.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// The counts line and the space above the text area that it takes.
constexpr int countsSpace = 24;
constexpr int unitsLeftWidth = 35;
constexpr int unitsLeftHeight = 15;

bool isEnterKey(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

bool isDeletion(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
}
}

AskQuestionView::AskQuestionView(QWidget* parent)
    : StarAskBox(parent), note_(Look::label(this, "homeQuestionLabel", {}, Look::ink, 14)),
      counts_(Look::label(this, "questionNumberLabel", {}, Look::slate, 12)), privateBtn_(new QPushButton(this)),
      privateTitle_(Look::label(this, "privateTitle", {}, Look::darkGrey, 13)),
      price_(Look::label(this, "questionPriceNumberLabel", {}, Look::coral, 13)),
      submitBtn_(new QPushButton(QStringLiteral("提问"), this))
{
    setObjectName("HomePageQuestionView");
    note_->setTextFormat(Qt::PlainText);
    note_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    privateBtn_->setObjectName("privateButton");
    privateBtn_->setCheckable(true);
    Look::setTransparentButton(privateBtn_);
    QIcon toggle;
    toggle.addPixmap(ImageAssets::named("ask-private-off.svg"), QIcon::Normal, QIcon::Off);
    toggle.addPixmap(ImageAssets::named("ask-private-on.svg"), QIcon::Normal, QIcon::On);
    privateBtn_->setIcon(toggle);
    privateTitle_->setText(QStringLiteral("私密提问"));
    submitBtn_->setObjectName("writeQuestionBtn");
    Look::setButtonLook(submitBtn_, {.text = Qt::white, .background = Look::blue, .radius = 3, .pixelSize = 15});
    connect(privateBtn_, &QPushButton::clicked, this, &AskQuestionView::togglePrivate);
    connect(submitBtn_, &QPushButton::clicked, this, &AskQuestionView::submit);
    buildEditor();
    layOut();
}

void AskQuestionView::buildEditor()
{
    editor_ = new QPlainTextEdit(this);
    editor_->setObjectName("questionEditor");
    Look::setEditorLook(
        editor_, {.text = Look::darkGrey, .background = Look::editorWhite, .pixelSize = 14, .border = Look::hairline});
    editor_->installEventFilter(this);
    connect(editor_, &QPlainTextEdit::textChanged, this, &AskQuestionView::textChanged);

    placeholder_ = Look::label(editor_, "feedLabel", {}, Look::placeholderBlue, 14);
    placeholder_->setText(QStringLiteral("向Ta提问，等待Ta拍摄视频回答您"));
    placeholder_->setWordWrap(true);
    placeholder_->setAttribute(Qt::WA_TransparentForMouseEvents);

    unitsLeft_ = Look::label(editor_, "wordLabel", {}, Look::darkGrey, 12);
    unitsLeft_->setText(QStringLiteral("%1字").arg(maxUnits));
}

void AskQuestionView::fill(const UserInfoModel& star, int textTop)
{
    // The private choice stays as the toggle shows it: a newer record of the same star does not
    // turn a question the user made private public behind the toggle's back.
    star_ = star;
    textTop_ = textTop;
    counts_->setText(QStringLiteral("%1    %2")
                         .arg(QStringLiteral("回答: %1").arg(CountText::shortForm(star.answer_total)),
                              QStringLiteral("围观: %1").arg(CountText::shortForm(star.play_total))));
    // Wrapped by the rule the header measures the note with, which left room for exactly its lines.
    TextWrap::show(note_, star.user_note.text());
    // No amount is shown: asking is free for now wherever payments are on.
    price_->setVisible(!NetworkState::shared().paidFeaturesOff());
    price_->setText(QStringLiteral("限时免费"));
    layOut();
}

void AskQuestionView::resizeEvent(QResizeEvent* event)
{
    StarAskBox::resizeEvent(event);
    layOut();
}

void AskQuestionView::layOut()
{
    // The host gives the box the width of its texts; everything stays inside it.
    const int w = width();
    const int textTop = textTop_ == textTopFromBottom ? height() - heightBelowText() : textTop_;
    // The note fills the space above the counts line, which sits right over the text area.
    note_->setGeometry(0, fierceHeight(), w, qMax(0, textTop - countsSpace - fierceHeight()));
    counts_->setGeometry(0, textTop - countsSpace + 2, w, 16);
    editor_->setGeometry(0, textTop, w, textHeight);
    placeholder_->setGeometry(10, -10, w - 20, 50);
    unitsLeft_->setGeometry(w - 10 - unitsLeftWidth, textHeight - 10 - unitsLeftHeight, unitsLeftWidth,
                            unitsLeftHeight);
    const int row = textTop + textHeight + 20;
    privateBtn_->setGeometry(0, row, 24, 24);
    privateTitle_->setGeometry(26, row, 70, 24);
    price_->setGeometry(100, row, 90, 24);
    submitBtn_->setGeometry(0, row + 44, w, 44);
}

bool AskQuestionView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != editor_)
        return StarAskBox::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The return key closes the keyboard: a question holds no line breaks.
        if (isEnterKey(key)) {
            editor_->clearFocus();
            return true;
        }
        if (!key->text().isEmpty() && !isDeletion(key) && !key->matches(QKeySequence::Paste))
            return !limit_.allowsChange(editor_->toPlainText(), key->text());
        break;
    }
    case QEvent::FocusIn:
        placeholder_->hide();
        break;
    case QEvent::FocusOut:
        editingEnded();
        break;
    default:
        break;
    }
    return StarAskBox::eventFilter(watched, event);
}

void AskQuestionView::textChanged()
{
    if (cutting_)
        return;
    const QString text = editor_->toPlainText();
    if (text.size() > maxUnits) {
        // Pasted or composed text beyond the limit is cut at once, never inside a character.
        cutting_ = true;
        editor_->setPlainText(limit_.cut(text));
        editor_->moveCursor(QTextCursor::End);
        cutting_ = false;
    }
    unitsLeft_->setText(QStringLiteral("%1字").arg(qMax(0, maxUnits - int(editor_->toPlainText().size()))));
}

void AskQuestionView::editingEnded()
{
    const QString text = editor_->toPlainText();
    placeholder_->setVisible(text.isEmpty());
    if (text.size() > maxUnits)
        SharedHelpers::showMessage(QStringLiteral("您输入的字数不能超过100"));
}

void AskQuestionView::togglePrivate()
{
    questionPrivate_ = privateBtn_->isChecked();
}

void AskQuestionView::submit()
{
    const QString question = editor_->toPlainText();
    if (question.isEmpty()) {
        Toast::showIconAlert(this);
        return;
    }
    Analytics::shared().event(QStringLiteral("个人主页-vu-写好了"));
    LoadingOverlays::startBlockingSpinner(this);
    PaymentService& payments = PaymentService::shared();
    payments.setPayResultDelegate(this);
    payments.placeOrder(
        OrderRequest::starQuestion(star_.user_id.text(), question, questionPrivate_, star_.question_price.text()));
}

void AskQuestionView::paymentFinished(int code)
{
    // Whatever the code, the spinner must not keep covering the window.
    LoadingOverlays::stopBlockingSpinner();
    if (code == 0) {
        editor_->clearFocus();
        editor_->clear();
        placeholder_->show();
        Toast::show(QStringLiteral("问题已发送成功"));
        Analytics::shared().event(QStringLiteral("个人主页-向大咖提问成功"));
    } else if (code == 1) {
        Toast::show(QStringLiteral("问题已发送失败"));
        Analytics::shared().event(QStringLiteral("个人主页-向大咖提问失败"));
    }
}
