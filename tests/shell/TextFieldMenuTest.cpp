#include "core/shell/MainTabBar.h"
#include "tests/support/Phone.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>

namespace {
int lightness(QRgb pixel)
{
    return qGray(pixel);
}

// Rows of the menu that show no text a user can read: no Chinese title, or next to no pixels
// that stand out from the row's own background.
QStringList unreadableRows(QMenu* menu, const QImage& shot)
{
    static const QRegularExpression chinese(QStringLiteral("\\p{Han}"));
    QStringList rows;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        const QRect row = menu->actionGeometry(action);
        const int background = lightness(shot.pixel(row.left() + 2, row.center().y()));
        int ink = 0;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x <= row.right(); ++x)
                ink += std::abs(lightness(shot.pixel(x, y)) - background) > 90 ? 1 : 0;
        if (!action->text().contains(chinese) || ink < 20)
            rows << QString("\"%1\" (%2 dark points)").arg(action->text()).arg(ink);
    }
    return rows;
}
}

class TextFieldMenuTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A right click (the long press of a phone) on the sign-in screen's number field (the record
    // button asks a visitor to sign in) opens its
    // edit menu: a light card whose rows read in Chinese, dark on light.
    void aFieldsMenuReadsInChineseOnALightCard()
    {
        Phone phone;
        QVERIFY(phone.driver().tap(phone.f.tabs()->mainTabBar()->plusBtn()));
        phone.settle();
        auto* login = phone.topAs<LoginViewController>();
        QVERIFY(login);
        auto* field = phone.driver().find<QLineEdit>("phoneField");
        QVERIFY(ScreenDriver::isShown(field));
        QVERIFY(phone.driver().tap(field));
        QTest::keyClicks(field, QStringLiteral("138"));
        const QPoint at = field->rect().center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
        QApplication::sendEvent(field, &click);

        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QVERIFY(menu->isVisible());
        const QImage shot = menu->grab().toImage();
        TestHarness::grab(menu, QStringLiteral("text-field-menu"));
        QVERIFY(lightness(shot.pixel(shot.width() / 2, 2)) > 200);
        const QStringList unreadable = unreadableRows(menu, shot);
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join("; ")));
        QVERIFY(menu->actions().size() >= 4);
        menu->close();
    }
};

LUMEKO_TEST(TextFieldMenuTest)
#include "TextFieldMenuTest.moc"
