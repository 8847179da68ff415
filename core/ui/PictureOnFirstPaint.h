#pragma once

#include <QObject>
#include <QString>

class QLabel;

// Gives a label its named picture when it is first painted, not when it is built: screens made
// ahead of being shown (the home pager builds every fixed page at start-up) then draw no large
// picture for the first frame. The label's "imageName" is set at once, as Look::setPicture does.
class PictureOnFirstPaint : public QObject {
    Q_OBJECT
public:
    static void attach(QLabel* label, const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PictureOnFirstPaint(QLabel* label, const QString& name);
    QString name_;
};
