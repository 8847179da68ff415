#pragma once

#include <QWidget>
#include <memory>

class QLabel;

namespace Ui {
class AboutHeaderView;
}

// The head of the about screen, from the layout file of the same name: the app's logo and its
// version text, centred.
class AboutHeaderView : public QWidget {
    Q_OBJECT
public:
    explicit AboutHeaderView(QWidget* parent = nullptr);
    ~AboutHeaderView() override;

    QLabel* logoImageView() const;
    QLabel* versionLabel() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<Ui::AboutHeaderView> ui_;
};
