#pragma once

#include "core/model/UserInfoModel.h"
#include "core/settings/TextLimit.h"
#include "qa/PaymentResultDelegate.h"
#include "shared/StarAskBox.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The box on a star's home page where a user asks the star a paid question: the star's note
// and counts, a question of at most 100 UTF-16 units with the units left, a private toggle, the
// price and the submit button, which places the order through the pay object.
class AskQuestionView : public StarAskBox, public PaymentResultDelegate {
    Q_OBJECT
public:
    static constexpr int maxUnits = 100;
    static constexpr int textHeight = 122;

    explicit AskQuestionView(QWidget* parent = nullptr);

    // Fills the box from the star's record and puts the question's text area at `textTop`; with
    // `textTopFromBottom` the text area sits heightBelowText() above the box's lower edge, for a
    // host that sizes the box itself.
    static constexpr int textTopFromBottom = -1;
    void fill(const UserInfoModel& star, int textTop);
    // Filled again where the text area is: the page has a newer record of the star.
    void showStar(const UserInfoModel& star) override { fill(star, textTop_); }
    // The space the header leaves above the box: 10 points when the star has a note.
    int fierceHeight() const { return star_.user_note.isEmpty() ? 0 : 10; }
    // What the box keeps below `textTop`: the text area, then the toggle, price and button.
    static int heightBelowText() { return textHeight + 138; }

    void paymentFinished(int code) override;

    QPlainTextEdit* questionEditor() const { return editor_; }
    QLabel* homeQuestionLabel() const { return note_; }
    QLabel* questionNumberLabel() const { return counts_; }
    QLabel* questionPriceNumberLabel() const { return price_; }
    QLabel* feedLabel() const { return placeholder_; }
    QLabel* wordLabel() const { return unitsLeft_; }
    QPushButton* privateButton() const { return privateBtn_; }
    QPushButton* writeQuestionBtn() const { return submitBtn_; }
    bool questionPrivate() const { return questionPrivate_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildEditor();
    void layOut();
    void textChanged();
    void editingEnded();
    void togglePrivate();
    void submit();

    UserInfoModel star_;
    TextLimit limit_{maxUnits};
    QLabel* note_;
    QLabel* counts_;
    QPlainTextEdit* editor_ = nullptr;
    QLabel* placeholder_ = nullptr;
    QLabel* unitsLeft_ = nullptr;
    QPushButton* privateBtn_;
    QLabel* privateTitle_;
    QLabel* price_;
    QPushButton* submitBtn_;
    bool questionPrivate_ = false;
    int textTop_ = 40;
    bool cutting_ = false;
};
