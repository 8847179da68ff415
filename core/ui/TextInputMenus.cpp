/*
 * Replaces the context menu of text boxes across the application. One event filter on qApp sees
 * each ContextMenu event, finds the line edit or multi-line box it belongs to, and opens that
 * box's standard menu restyled by Look.
 */
#include "core/ui/TextInputMenus.h"

#include "core/ui/Look.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

void TextInputMenus::install()
{
    // Keeps a second call from adding a second filter; qApp owns the object.
    static TextInputMenus* menus = nullptr;
    if (menus)
        return;
    menus = new TextInputMenus(qApp);
    qApp->installEventFilter(menus);
}

bool TextInputMenus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ContextMenu || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const auto* asked = static_cast<QContextMenuEvent*>(event);
    // A multi-line box hears the click on its viewport.
    QWidget* box = widget->parentWidget();
    QMenu* menu = nullptr;
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        menu = line->createStandardContextMenu();
    else if (auto* text = qobject_cast<QTextEdit*>(box); text && text->viewport() == widget)
        menu = text->createStandardContextMenu(asked->pos());
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box); plain && plain->viewport() == widget)
        menu = plain->createStandardContextMenu(asked->pos());
    // Not a text box: the event goes on to its widget as usual.
    if (!menu)
        return false;
    menu->setObjectName(QStringLiteral("textInputMenu"));
    // popup returns at once, so the menu has to free itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    Look::setMenuLook(menu);
    menu->popup(asked->globalPos());
    // Consumes the event; otherwise the box would open its own menu as well.
    return true;
}
