#pragma once

#include <QWidget>

class QLabel;

namespace Ui {
class AboutProtocolView;
}

// The head of the about screen, from the layout file of the same name: the app's logo and its
// version text, centred.
class AboutProtocolView : public QWidget {
    Q_OBJECT
public:
    explicit AboutProtocolView(QWidget* parent = nullptr);
    ~AboutProtocolView() override;

    QLabel* logoImageView() const;
    QLabel* versionLabel() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Ui::AboutProtocolView* ui_;
};
