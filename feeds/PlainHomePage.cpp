/*
 * Shows a centred title on a plain background and keeps it as wide as the page.
 */
#include "feeds/PlainHomePage.h"

#include "playback/PlaybackLook.h"

#include <QLabel>

PlainHomePage::PlainHomePage(const QString& title, QWidget* parent) : ViewController(parent)
{
    setObjectName("plainHomePage");
    setTitle(title);
}

void PlainHomePage::viewDidLoad()
{
    PlaybackLook::setBackground(this, Look::pageGrey);
    label_ = PlaybackLook::label(this, "pageTitle", QRectF(0, 120, width(), 24), Look::mutedSlate, 17, Qt::AlignCenter);
    label_->setText(title());
}

void PlainHomePage::resizeEvent(QResizeEvent* event)
{
    ViewController::resizeEvent(event);
    // A resize can come before viewDidLoad has made the label.
    if (label_)
        label_->setGeometry(0, 120, width(), 24);
}
