#include "tests/support/ScreenCheck.h"

#include "tests/support/TestHarness.h"

#include "core/ui/HintBubbleView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TapRecognizer.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <cmath>

namespace {
// Whether the label draws its text as rich text, as Qt decides it.
bool drawsRich(const QLabel* label)
{
    return label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

// Widgets the check lets be, each with why. An entry names an object name or a class.
struct Exemption {
    const char* name;
    const char* reason;
};
const char* const listUnderTabBar = "a list under the tab bar";
const Exemption exemptions[] = {
    {"backgroundButton", "a full-screen button behind a card that closes it when tapped outside"},
    {"allHiddenView", "the veil over the page while the comment box is typed in: a tap on it closes the keyboard"},
    {"hiddenView", "the veil behind the channel editor: a tap on it closes the editor"},
    {"plusBtn", "the recorder button rises above the tab bar, over the page's last rows, by design"},
    {"recordBtn", "the topic page's record button floats over its waterfall by design"},
    {listUnderTabBar, "a tab's list runs on under the translucent tab bar, as on the phone"},
    // Screens that lift for the keyboard move up past the window's top on purpose, and the
    // keyboard's "完成" bar lies over what the lift left below it.
    {"LoginViewController", "lifted for the keyboard on the small screen"},
    {"logoImage", "lifted for the keyboard on the small screen"},
    {"PublishViewController", "lifted for the keyboard"},
    {"topView", "lifted with the publish screen for the keyboard"},
    {"cutImage", "lifted with the publish screen for the keyboard"},
    {"chooseCoverBand", "lifted with the publish screen for the keyboard"},
    {"textView", "the description box lies just above the keyboard's bar while typing"},
    {"keyboardDone", "the bar above the keyboard covers the screen below the lifted view"},
    {"keyboardPanel", "the keyboard covers the bottom of the screen while it is up, as on the phone"},
};
// Panels that float over the screen by design, checked against its edges only, like alerts.
const Exemption panels[] = {
    {"ListPlayerView", "the small-window player, which floats over the list it was started from"},
    {"CommentInputBar", "the comment bar grows upwards over the list's last rows while the user types"},
    {"EmojiKeyboardView", "the emoji keyboard rises over the list in place of the system keyboard"},
};

bool listed(const QWidget* widget, const Exemption* begin, const Exemption* end)
{
    return std::any_of(begin, end, [widget](const Exemption& entry) {
        return widget->objectName() == QLatin1String(entry.name) || widget->inherits(entry.name);
    });
}

// The veils among them, each behind a card or a panel of its own.
bool veil(const QWidget* widget)
{
    static const QStringList veils{"backgroundButton", "allHiddenView", "hiddenView"};
    return veils.contains(widget->objectName());
}

bool exempt(const QWidget* widget)
{
    return listed(widget, std::begin(exemptions), std::end(exemptions));
}

QString nameOf(const QWidget* widget)
{
    const QString name =
        widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : widget->objectName();
    if (const auto* label = qobject_cast<const QLabel*>(widget); label && !label->text().isEmpty())
        return name + " \"" + label->text().left(20) + "\"";
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget); button && !button->text().isEmpty())
        return name + " \"" + button->text().left(20) + "\"";
    return name;
}

// Alerts, toasts, hints and panels float over the screen: they are checked against its edges only.
bool floats(const QWidget* widget)
{
    return dynamic_cast<const AlertView*>(widget) || dynamic_cast<const HintBubbleView*>(widget)
        || dynamic_cast<const ProgressHUD*>(widget) || widget->objectName() == QLatin1String("toast")
        || listed(widget, std::begin(panels), std::end(panels));
}

bool isBar(const QWidget* widget)
{
    return dynamic_cast<const NavigationBar*>(widget) || dynamic_cast<const TabBar*>(widget);
}

// The bars' own pictures (their backdrops) lie over the lists that run under them; the bar
// check speaks for those.
bool inBar(const QWidget* widget)
{
    for (const QWidget* up = widget; up; up = up->parentWidget())
        if (isBar(up))
            return true;
    return false;
}

bool scrolls(const QWidget* widget)
{
    return qobject_cast<const QAbstractScrollArea*>(widget) || qobject_cast<const ScrollView*>(widget);
}

bool tappable(const QWidget* widget)
{
    if (!widget->isEnabled() || widget->testAttribute(Qt::WA_TransparentForMouseEvents))
        return false;
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) || scrolls(widget)
        || widget->findChild<TapRecognizer*>(QString(), Qt::FindDirectChildrenOnly);
}

struct Item {
    const QWidget* widget;
    QRect rect;  // on the screen, as far as its parents let it show
    bool floating;
};

class Walk {
public:
    explicit Walk(QWidget* screen) : screen_(screen) {}

    void visit(const QWidget* widget, QRect clip, bool floating)
    {
        for (const QObject* child : widget->children()) {
            const auto* view = qobject_cast<const QWidget*>(child);
            if (!view || !view->isVisible() || view->isWindow() || view->size().isEmpty() || faded(view))
                continue;
            const QRect onScreen(view->mapTo(screen_, QPoint(0, 0)), view->size());
            const QRect shown = onScreen & clip;
            if (shown.isEmpty())
                continue;
            const bool floatsHere = floating || floats(view);
            // A view over the whole screen (a splash, a presented page), or one that takes the
            // taps over a part of it (a veil), hides what lies under it.
            if (!view->testAttribute(Qt::WA_TransparentForMouseEvents)
                && (shown == screen_->rect() || tappable(view) || exempt(view)))
                covers.append({view, shown, floatsHere});
            if (exempt(view)) {
                // A card laid on a veil floats over the screen; what it shows is checked all the same.
                if (veil(view))
                    visit(view, shown, true);
                continue;
            }
            if (isBar(view))
                bars.append({view, shown, floatsHere});
            checkText(view);
            if (!floatsHere && onScreen != (onScreen & screen_->rect()))
                problems << nameOf(view) + " lies outside the screen";
            if (scrolls(view)) {
                // A list is one block: its rows scroll under its edges by design.
                items.append({view, shown, floatsHere});
                checkTextUnder(view);
                collectPicturesUnder(view, shown, floatsHere);
                continue;
            }
            if (tappable(view))
                items.append({view, shown, floatsHere});
            if (qobject_cast<const QAbstractButton*>(view) && tappable(view))
                buttons.append({view, shown, floatsHere});
            if (const auto* picture = qobject_cast<const QLabel*>(view);
                picture && !picture->pixmap().isNull() && !inBar(picture))
                pictures.append({view, shown, floatsHere});
            if (const auto* label = qobject_cast<const QLabel*>(view))
                addText(label, shown, floatsHere);
            visit(view, shown, floatsHere);
        }
    }

    // A view faded out to nothing (a panel waiting for its cross-fade) shows nothing of itself
    // or of what it holds.
    static bool faded(const QWidget* view)
    {
        const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(view->graphicsEffect());
        return effect && effect->opacity() < 0.01;
    }

    // Whether `widget` or a view between it and `top` is faded out to nothing.
    static bool fadedUnder(const QWidget* widget, const QWidget* top)
    {
        for (const QWidget* w = widget; w && w != top; w = w->parentWidget())
            if (faded(w))
                return true;
        return false;
    }

    // Whether `top` is drawn over `below` (later in its parent's stacking order).
    bool drawnOver(const QWidget* top, const QWidget* below) const
    {
        QList<const QWidget*> topChain;
        for (const QWidget* w = top; w && w != screen_; w = w->parentWidget())
            topChain.prepend(w);
        QList<const QWidget*> belowChain;
        for (const QWidget* w = below; w && w != screen_; w = w->parentWidget())
            belowChain.prepend(w);
        int i = 0;
        while (i < topChain.size() && i < belowChain.size() && topChain[i] == belowChain[i])
            ++i;
        if (i == topChain.size() || i == belowChain.size())
            return i == belowChain.size();  // an ancestor is under its children
        const QObjectList siblings =
            topChain[i]->parentWidget() ? topChain[i]->parentWidget()->children() : screen_->children();
        return siblings.indexOf(topChain[i]) > siblings.indexOf(belowChain[i]);
    }

    // A picture under everything else of its view and filling it is the view's backdrop: what
    // is drawn on it is meant to be.
    static bool backdrop(const QWidget* picture)
    {
        const QWidget* parent = picture->parentWidget();
        if (!parent || !picture->geometry().contains(parent->rect()))
            return false;
        for (const QObject* sibling : parent->children())
            if (sibling->isWidgetType())
                return sibling == picture;
        return false;
    }

    QRect whole(const QWidget* view) const { return {view->mapTo(screen_, QPoint(0, 0)), view->size()}; }

    static bool related(const QWidget* a, const QWidget* b) { return a->isAncestorOf(b) || b->isAncestorOf(a); }

    bool hidden(const Item& item) const
    {
        return std::any_of(covers.begin(), covers.end(), [&](const Item& cover) {
            return cover.rect.contains(item.rect) && !related(cover.widget, item.widget)
                && drawnOver(cover.widget, item.widget);
        });
    }

    void checkOverlaps()
    {
        const auto shownOnly = [this](QList<Item>& list) {
            list.removeIf([this](const Item& item) { return hidden(item); });
        };
        shownOnly(items);
        shownOnly(bars);
        for (const Item& item : std::as_const(items)) {
            if (item.floating)
                continue;
            for (const Item& bar : std::as_const(bars)) {
                const bool listUnderBar = scrolls(item.widget) && dynamic_cast<const TabBar*>(bar.widget)
                    && std::any_of(std::begin(exemptions), std::end(exemptions),
                                   [](const Exemption& entry) { return entry.name == listUnderTabBar; });
                if (!bar.floating && !listUnderBar && !related(item.widget, bar.widget)
                    && (item.rect & bar.rect).height() > 1 && drawnOver(bar.widget, item.widget))
                    problems << nameOf(item.widget) + " lies under " + nameOf(bar.widget);
            }
        }
        for (qsizetype i = 0; i < items.size(); ++i) {
            for (qsizetype j = i + 1; j < items.size(); ++j) {
                const Item& a = items[i];
                const Item& b = items[j];
                if (a.floating || b.floating || related(a.widget, b.widget))
                    continue;
                const QRect both = a.rect & b.rect;
                if (both.width() > 1 && both.height() > 1)
                    problems << nameOf(a.widget) + " and " + nameOf(b.widget) + " overlap";
            }
        }
    }

    // Two pictures drawn over each other: one hides part of the other. A badge on a picture
    // (a quarter of its size or less, wholly on it, drawn over it) is drawn there on purpose.
    void checkPictureOverlaps()
    {
        pictures.removeIf([this](const Item& item) { return hidden(item); });
        for (qsizetype i = 0; i < pictures.size(); ++i) {
            for (qsizetype j = i + 1; j < pictures.size(); ++j) {
                const Item& a = pictures[i];
                const Item& b = pictures[j];
                if (a.floating || b.floating || related(a.widget, b.widget))
                    continue;
                const QRect both = a.rect & b.rect;
                if (both.width() <= 1 || both.height() <= 1)
                    continue;
                // Judged on the whole pictures: a row scrolled half under a bar still holds its
                // badge where it was drawn.
                const auto area = [](const QRect& r) { return qint64(r.width()) * r.height(); };
                const QRect wholeA = whole(a.widget);
                const QRect wholeB = whole(b.widget);
                const bool aSmaller = area(wholeA) <= area(wholeB);
                const QRect& small = aSmaller ? wholeA : wholeB;
                const QRect& large = aSmaller ? wholeB : wholeA;
                const QWidget* badge = aSmaller ? a.widget : b.widget;
                const QWidget* under = aSmaller ? b.widget : a.widget;
                if (large.contains(small) && area(small) * 4 <= area(large) && drawnOver(badge, under))
                    continue;
                if (backdrop(a.widget) || backdrop(b.widget))
                    continue;
                problems << nameOf(a.widget) + " and " + nameOf(b.widget) + " are pictures drawn over each other";
            }
        }
    }

    // A picture (a tag, an icon) partly under a button or partly over it: one hides part of the
    // other. A button laid wholly over its picture, or a badge wholly on a button, is meant.
    void checkPicturesAgainstButtons()
    {
        buttons.removeIf([this](const Item& item) { return hidden(item); });
        for (const Item& picture : std::as_const(pictures)) {
            for (const Item& item : std::as_const(buttons)) {
                if (picture.floating || item.floating || related(picture.widget, item.widget))
                    continue;
                const QRect both = picture.rect & item.rect;
                if (both.width() <= 1 || both.height() <= 1)
                    continue;
                const QRect wholePicture = whole(picture.widget);
                const QRect wholeButton = whole(item.widget);
                if (wholePicture.contains(wholeButton) || wholeButton.contains(wholePicture)
                    || backdrop(picture.widget))
                    continue;
                problems << nameOf(picture.widget) + " and " + nameOf(item.widget) + " lie over each other";
            }
        }
    }

    void collectPicturesUnder(const QWidget* view, const QRect& clip, bool floating)
    {
        // A row's buttons too: a row's picture may run under its own button.
        for (const QAbstractButton* button : view->findChildren<QAbstractButton*>()) {
            if (!button->isVisibleTo(screen_) || button->size().isEmpty() || !tappable(button)
                || fadedUnder(button, view))
                continue;
            const QRect shown = QRect(button->mapTo(screen_, QPoint(0, 0)), button->size()) & clip;
            if (!shown.isEmpty())
                buttons.append({button, shown, floating || floats(button)});
        }
        for (const QLabel* picture : view->findChildren<QLabel*>()) {
            if (picture->pixmap().isNull() || !picture->isVisibleTo(screen_) || picture->size().isEmpty()
                || inBar(picture))
                continue;
            if (fadedUnder(picture, view))
                continue;
            const QRect shown = QRect(picture->mapTo(screen_, QPoint(0, 0)), picture->size()) & clip;
            if (!shown.isEmpty())
                pictures.append({picture, shown, floating || floats(picture)});
        }
        for (const QLabel* label : view->findChildren<QLabel*>()) {
            if (label->isVisibleTo(screen_) && !label->size().isEmpty() && !fadedUnder(label, view))
                addText(label, QRect(label->mapTo(screen_, QPoint(0, 0)), label->size()) & clip,
                        floating || floats(label));
        }
    }

    // Where a label's text is drawn, in the label: the text it holds (elided or wrapped as it
    // stands) measured in its font, placed by its alignment, clipped to its contents.
    static QRect drawnText(const QLabel* label)
    {
        const QRect room =
            label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        const QString text = label->text();
        QRect drawn;
        if (drawsRich(label)) {
            QTextDocument document;
            document.setDocumentMargin(0);
            document.setDefaultFont(label->font());
            document.setHtml(text);
            if (label->wordWrap())
                document.setTextWidth(room.width());
            const qreal width =
                label->wordWrap() ? qMin<qreal>(document.idealWidth(), room.width()) : document.idealWidth();
            const QSize size(int(std::ceil(width)), int(std::ceil(document.size().height())));
            drawn = QStyle::alignedRect(label->layoutDirection(), label->alignment(), size, room);
        } else {
            const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
            drawn = label->fontMetrics().boundingRect(room, flags, text);
        }
        return drawn & room;
    }

    void addText(const QLabel* label, const QRect& shown, bool floating)
    {
        if (label->text().isEmpty() || shown.isEmpty() || inBar(label) || exempt(label))
            return;
        const QRect drawn = QRect(label->mapTo(screen_, drawnText(label).topLeft()), drawnText(label).size()) & shown;
        if (!drawn.isEmpty())
            texts.append({label, drawn, floating});
    }

    // A label's text partly under a button that is drawn over it: the button hides part of it
    // (the "…" of a cut note, the end of a name). A label wholly inside a button is its caption.
    void checkTextsAgainstButtons()
    {
        texts.removeIf([this](const Item& item) { return hidden(item); });
        for (const Item& text : std::as_const(texts)) {
            for (const Item& item : std::as_const(buttons)) {
                if (text.floating || item.floating || related(text.widget, item.widget)
                    || !drawnOver(item.widget, text.widget))
                    continue;
                const QRect both = text.rect & item.rect;
                if (both.width() <= 1 || both.height() <= 1 || whole(item.widget).contains(text.rect))
                    continue;
                problems << nameOf(text.widget) + "'s text lies partly under " + nameOf(item.widget);
            }
        }
    }

    // Two texts drawn over each other: a name run on into the time beside it, say.
    void checkTextOverlaps()
    {
        for (qsizetype i = 0; i < texts.size(); ++i) {
            for (qsizetype j = i + 1; j < texts.size(); ++j) {
                const Item& a = texts[i];
                const Item& b = texts[j];
                if (a.floating != b.floating || related(a.widget, b.widget))
                    continue;
                const QRect both = a.rect & b.rect;
                if (both.width() > 1 && both.height() > 1)
                    problems << nameOf(a.widget) + "'s text runs into " + nameOf(b.widget) + "'s";
            }
        }
    }

    void checkTextUnder(const QWidget* view)
    {
        for (const QLabel* label : view->findChildren<QLabel*>()) {
            if (label->isVisibleTo(screen_) && !exempt(label))
                checkText(label);
        }
    }

    void checkText(const QWidget* view)
    {
        const auto* label = qobject_cast<const QLabel*>(view);
        if (!label || label->text().isEmpty() || label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            return;
        const QString text = label->text();
        // A wrapping label shows whole lines: one that needs more room than it has is cut
        // through a line, with or without an ellipsis at its end.
        if (label->wordWrap()) {
            if (label->heightForWidth(label->width()) > label->height() + 1)
                problems << nameOf(label)
                        + (text.endsWith(QChar(0x2026)) ? " is cut through a line" : " is cut without an ellipsis");
            return;
        }
        if (text.endsWith(QChar(0x2026)))
            return;
        const QRect room = label->contentsRect();
        const QFontMetrics metrics(label->font());
        const bool cut = metrics.boundingRect(QRect(0, 0, 100000, 100000), 0, text).width() > room.width() + 1
            || metrics.height() * (int(text.count('\n')) + 1) > room.height() + 4;
        if (cut)
            problems << nameOf(label) + " is cut without an ellipsis";
    }

private:
    QWidget* screen_;

public:
    QList<Item> items;
    QList<Item> bars;
    QList<Item> covers;
    QList<Item> pictures;
    QList<Item> buttons;
    QList<Item> texts;
    QStringList problems;
};
}

QStringList ScreenCheck::problems(QWidget* screen)
{
    Walk walk(screen);
    walk.visit(screen, screen->rect(), false);
    walk.checkOverlaps();
    walk.checkPictureOverlaps();
    walk.checkPicturesAgainstButtons();
    walk.checkTextsAgainstButtons();
    walk.checkTextOverlaps();
    QStringList found = walk.problems;
    found.removeDuplicates();
    return found;
}

QStringList ScreenCheck::missingPictures()
{
    QStringList missing = ImageAssets::missingNames();
    ImageAssets::forgetMissing();
    // A picture of the dev server that did not come is as missing as a resource: its view keeps
    // the placeholder once the replies have landed.
    // A load that has not ended by the time a broken test would is as missing: the grab shows
    // its placeholder.
    if (!QTest::qWaitFor([]() { return ImageLoader::shared().pendingAddresses().isEmpty(); }, TestHarness::patience))
        for (const QString& address : ImageLoader::shared().pendingAddresses())
            missing.append(address + QStringLiteral(" (still loading)"));
    for (const QString& failed : ImageLoader::shared().failedAddresses())
        if (failed.startsWith(QLatin1String("http://127.0.0.1:")))
            missing.append(failed);
    ImageLoader::shared().forgetFailed();
    return missing;
}

void ScreenCheck::forgetMissingPictures()
{
    ImageAssets::forgetMissing();
    ImageLoader::shared().forgetFailed();
}

QString ScreenCheck::markupProbe()
{
    return QStringLiteral("<b>粗</b><img src=\"file:///tmp/lumeko-markup-probe.png\"><a href=\"http://x/\">链</a>")
        + QChar(0x9c) + QStringLiteral("尾");
}

QStringList ScreenCheck::shownInPart(QWidget* screen)
{
    QStringList parted;
    for (const QLabel* label : screen->findChildren<QLabel*>()) {
        if (!drawsRich(label) && label->text().contains(QChar(0x9c)))
            parted << nameOf(label);
    }
    return parted;
}

QStringList ScreenCheck::markupDrawn(QWidget* screen)
{
    static const QString tag = QStringLiteral("<img src=\"file:");
    QStringList drawn;
    for (const QLabel* label : screen->findChildren<QLabel*>()) {
        if (drawsRich(label) && label->text().contains(tag))
            drawn << nameOf(label);
    }
    for (const QTextEdit* editor : screen->findChildren<QTextEdit*>()) {
        if (editor->toHtml().contains(tag))
            drawn << nameOf(editor);
    }
    return drawn;
}
