#pragma once

#include <QObject>

// The look every navigation bar of the app gets as it is made, like an appearance proxy: the
// bar picture "1.6v导航栏下线" and no shadow line under it.
class NavigationBarAppearance : public QObject {
    Q_OBJECT
public:
    static void install();
    static bool isInstalled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
