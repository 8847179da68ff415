#pragma once

#include "core/settings/TextLimit.h"
#include "core/ui/BaseViewController.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TextView;

// The feedback screen: a problem or suggestion of at most 300 units, an optional contact, and
// the "feedback" command that sends both.
class FeedbackViewController : public BaseViewController {
    Q_OBJECT
public:
    static inline const TextLimit feedbackLimit{300};

    explicit FeedbackViewController(QWidget* parent = nullptr);

    TextView* problemText() const { return problemText_; }
    QLabel* feedLabel() const { return feedLabel_; }
    QLabel* wordLabel() const { return wordLabel_; }
    QLineEdit* mailTF() const { return mailTF_; }

    void handleTapLoginViewAction();
    void submitAction();

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The text view's editing steps.
    void textViewDidBeginEditing();
    bool shouldChangeText(const QString& replacement) const;
    void feedbackTextChanged();
    void textViewDidEndEditing();
    bool textFieldShouldReturn();

    TextView* problemText_ = nullptr;
    QLabel* feedLabel_ = nullptr;
    QLabel* wordLabel_ = nullptr;
    QLineEdit* mailTF_ = nullptr;
    QPushButton* submitButton_ = nullptr;
};
