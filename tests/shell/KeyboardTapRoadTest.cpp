#include "people/MineCentreHeaderView.h"
#include "people/ProfileEditorViewController.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapRecognizer.h"
#include "platform/ui/TextFieldAlert.h"
#include "tests/support/Phone.h"
#include "tests/support/SampleAccounts.h"
#include "tests/support/TestRegistry.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <functional>

namespace {
using namespace SampleAccounts;

// What a tap on a control does, as the user or the server sees it.
enum class Effect {
    Caret,  // a text input: it takes the caret and the keyboard stays
    Sends,  // the server gets `detail`
    Opens,  // the screen of class `detail` comes up (the back control returns)
    Toggles,  // the button's checked state flips (a second tap flips it back)
    Shows,  // a text `detail` shows that did not before
    KeyboardGoes,  // the keyboard goes and the screen stays
    DialogGoes,  // the text-field dialog closes, and `detail` (if any) shows
    Closes,  // the screen goes; tapped last
};

struct Control {
    QString name;
    Effect effect;
    QString detail = {};
};

struct Sweep {
    // From start-up to the screen, by taps.
    std::function<bool(Phone&)> open;
    // The keyboard up (and what a control needs filled in), from the screen as it was left.
    std::function<bool(Phone&)> raise;
    // Every tappable control the user sees above the keyboard, in the order tapped.
    QList<Control> controls;
    // A point of the window where the screen shows nothing that takes a tap (none: {-1, -1}),
    // and the text inputs from which a tap there puts the keyboard away.
    QPoint empty = {-1, -1};
    QStringList emptyCloses = {};
};

bool keyboardUp(const Phone& phone)
{
    return ScreenDriver::isShown(phone.f.window()->findChild<QWidget*>("keyboardPanel"))
        || KeyboardService::shared().isVisible();
}

bool isTextInput(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget)
        || qobject_cast<const QTextEdit*>(widget);
}

bool tappable(const QWidget* widget)
{
    if (!widget->isEnabled() || widget->testAttribute(Qt::WA_TransparentForMouseEvents))
        return false;
    return qobject_cast<const QAbstractButton*>(widget) || isTextInput(widget)
        || qobject_cast<const TableViewCell*>(widget)
        || widget->findChild<TapRecognizer*>(QString(), Qt::FindDirectChildrenOnly);
}

// The middle of what the user sees of the widget: its part on the window above the keyboard.
QPoint drawnCentre(const QWidget* widget)
{
    const QWidget* window = widget->window();
    const QRect above(0, 0, window->width(), window->height() - KeyboardService::height());
    const QRect seen = QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()) & above;
    return seen.isEmpty() ? QPoint(-1, -1) : seen.center();
}

// A control's name in the table: its object name, else its class.
QString nameOf(const QWidget* widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// Everything tappable whose drawn centre lies on the window above the keyboard; of the rows of a
// list, only the first of each kind (the others are the same code).
QMap<QString, QWidget*> controlsAboveKeyboard(const Phone& phone)
{
    QWidget* window = phone.f.window();
    const int keyboardTop = window->height() - KeyboardService::height();
    QMap<QString, QWidget*> found;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!ScreenDriver::isShown(widget) || !tappable(widget) || widget->window() != window)
            continue;
        const QPoint centre = drawnCentre(widget);
        if (!window->rect().contains(centre) || centre.y() >= keyboardTop)
            continue;
        QWidget* drawn = window->childAt(centre);
        if (drawn != widget && !widget->isAncestorOf(drawn))
            continue;
        const QString name = nameOf(widget);
        if (!found.contains(name))
            found.insert(name, widget);
    }
    return found;
}

bool backTo(Phone& phone, ViewController* screen)
{
    for (int i = 0; i < 3 && phone.top() != screen; ++i) {
        if (!phone.driver().tap("backControl"))
            return false;
        phone.settle();
    }
    return phone.top() == screen;
}

// ---- Roads to each screen

bool signedInTab(Phone& phone, int tab)
{
    return Phone::step(phone.signIn(fanMobile, fanPassword), "sign in") && Phone::step(phone.tapTab(tab), "tab");
}

bool openLogin(Phone& phone)
{
    phone.tapTab(3);
    return Phone::step(phone.topAs<LoginViewController>(), "login");
}

bool tapInput(Phone& phone, const QString& name)
{
    QWidget* input = phone.driver().find(name);
    return Phone::step(input && phone.dragIntoView(input) && phone.driver().tap(input), qPrintable(name));
}

bool openPushedForm(Phone& phone, const QString& link, const char* screen)
{
    return openLogin(phone) && Phone::step(phone.driver().tap(link), qPrintable(link)) && (phone.settle(), true)
        && Phone::step(phone.top() && phone.top()->metaObject()->className() == QByteArray(screen), screen);
}

// Registration and the password reset share one form: the same controls above the keyboard.
QList<Control> phoneFormControls()
{
    return {{"phoneNumberField", Effect::Caret},
            {"passwordField", Effect::Caret},
            {"confirmPasswordField", Effect::Caret},
            {"verificationButton", Effect::Sends, "smscode"},
            {"backControl", Effect::Closes}};
}

// A number nobody signed up with, and a password the form takes.
bool fillPhoneForm(Phone& phone)
{
    return phone.retype("phoneNumberField", QStringLiteral("13700137000"))
        && phone.retype("passwordField", QStringLiteral("abc123"));
}

// Signed in, on 我的, its row titled `title` tapped.
bool openMineRow(Phone& phone, const QString& title)
{
    return signedInTab(phone, 3) && Phone::step(phone.tapMineRow(title), qPrintable(title));
}

bool openStarPage(Phone& phone)
{
    return signedInTab(phone, 1) && Phone::step(phone.tapText(QStringLiteral("人物榜")), "人物榜")
        && phone.waitAndSettle("topquestionvip") && Phone::step(phone.tapText(QStringLiteral("林教练")), "star")
        && phone.waitAndSettle("userachievement");
}

bool openVideoDetail(Phone& phone)
{
    return openStarPage(phone) && Phone::step(phone.tapSegment(0), "videos") && phone.waitAndSettle("userachievement")
        && phone.openFirstVideoByComments();
}

bool raiseCommentBar(Phone& phone)
{
    if (!tapInput(phone, "commentEntry"))
        return false;
    if (phone.driver().text("commentEntry").isEmpty())
        QTest::keyClicks(phone.driver().find("commentEntry"), QStringLiteral("go"));
    return true;
}

bool openProfileEditor(Phone& phone)
{
    if (!signedInTab(phone, 3))
        return false;
    auto* header = phone.top()->view()->findChild<MineCentreHeaderView*>();
    if (!Phone::step(header && phone.driver().tap(header, QPoint(header->width() / 2, 40)), "mine header"))
        return false;
    phone.settle();
    return phone.waitAndSettle("getuserinfo") && Phone::step(phone.tapText(QStringLiteral("编辑")), "编辑")
        && Phone::step(phone.topAs<ProfileEditorViewController>(), "editor");
}

// The nickname dialog, its name changed by one character so that "确定" takes it.
bool raiseNameDialog(Phone& phone)
{
    auto* editor = phone.topAs<ProfileEditorViewController>();
    if (!editor || !phone.driver().tap(editor->tableView()->cellForRow(IndexPath::forRow(1))))
        return false;
    phone.settle();
    TextFieldAlert* alert = TextFieldAlert::current();
    if (!Phone::step(alert, "name dialog"))
        return false;
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("跑"));
    QCoreApplication::sendEvent(alert->textField(), &commit);
    return true;
}

}

class KeyboardTapRoadTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { DeviceProfile::setScreenSize(QSize(320, 480)); }

    // With the keyboard up on a small screen, every control the user sees above it does what it
    // does when tapped at its drawn centre, and a tap on empty space does what the screen
    // means it to.
    void aTapLandsOnWhatIsDrawnAboveTheKeyboard_data()
    {
        QTest::addColumn<int>("sweep");
        for (int i = 0; i < int(sweeps().size()); ++i)
            QTest::newRow(qPrintable(sweepNames().at(i))) << i;
    }
    void aTapLandsOnWhatIsDrawnAboveTheKeyboard()
    {
        QFETCH(int, sweep);
        const Sweep& s = sweeps().at(sweep);
        Phone phone;
        QVERIFY(s.open(phone));
        ViewController* screen = phone.top();
        QVERIFY(s.raise(phone));
        phone.settle();
        QVERIFY(keyboardUp(phone));

        const QMap<QString, QWidget*> found = controlsAboveKeyboard(phone);
        QStringList listed;
        for (const Control& control : s.controls)
            listed.append(control.name);
        QStringList unlisted;
        for (auto it = found.begin(); it != found.end(); ++it)
            if (!listed.contains(it.key()))
                unlisted.append(it.key());
        QVERIFY2(unlisted.isEmpty(), qPrintable("no effect listed for " + unlisted.join(", ")));

        // Empty space, from each text input in turn.
        if (s.empty != QPoint(-1, -1)) {
            for (const Control& control : s.controls) {
                if (control.effect != Effect::Caret)
                    continue;
                if (!keyboardUp(phone))
                    QVERIFY(s.raise(phone));
                QWidget* input = controlsAboveKeyboard(phone).value(control.name);
                QVERIFY2(input, qPrintable(control.name + " is not shown above the keyboard"));
                phone.driver().tapAt(drawnCentre(input));
                phone.settle();
                QVERIFY(input->hasFocus());
                QWidget* there = phone.f.window()->childAt(s.empty);
                QVERIFY2(there && !tappable(there), qPrintable("no empty space at the point, but " + nameOf(there)));
                phone.driver().tapAt(s.empty);
                phone.settle();
                const bool closes = s.emptyCloses.contains(control.name);
                QVERIFY2(keyboardUp(phone) != closes, qPrintable("empty space from " + control.name));
                QVERIFY2(input->hasFocus() != closes, qPrintable("the caret after empty space from " + control.name));
                QCOMPARE(phone.top(), screen);
            }
        }

        for (const Control& control : s.controls) {
            if (!keyboardUp(phone) || phone.top() != screen)
                QVERIFY2(s.raise(phone), qPrintable("keyboard up again before " + control.name));
            phone.settle();
            QWidget* widget = controlsAboveKeyboard(phone).value(control.name);
            QVERIFY2(widget, qPrintable(control.name + " is not shown above the keyboard"));
            const QPoint centre = drawnCentre(widget);
            const int sentBefore = control.effect == Effect::Sends ? phone.f.server().count(control.detail) : 0;
            const bool checked =
                qobject_cast<QAbstractButton*>(widget) && static_cast<QAbstractButton*>(widget)->isChecked();
            const bool shownBefore = !control.detail.isEmpty() && phone.shownText(control.detail);
            phone.driver().tapAt(centre);
            phone.settle();
            const QByteArray what = (control.name + " at its drawn centre").toUtf8();
            switch (control.effect) {
            case Effect::Caret:
                QVERIFY2(widget->hasFocus() && keyboardUp(phone), what);
                break;
            case Effect::Sends:
                QVERIFY2(phone.f.waitForReplies(control.detail, sentBefore + 1), what);
                phone.settle();
                phone.driver().tapAlertButton(QStringLiteral("确定"));
                phone.settle();
                break;
            case Effect::Opens:
                QVERIFY2(phone.top() && phone.top()->metaObject()->className() == control.detail, what);
                QVERIFY(backTo(phone, screen));
                break;
            case Effect::Toggles:
                QVERIFY2(static_cast<QAbstractButton*>(widget)->isChecked() != checked, what);
                // The bar may have moved with the other keyboard.
                phone.driver().tapAt(drawnCentre(widget));
                phone.settle();
                QVERIFY2(static_cast<QAbstractButton*>(widget)->isChecked() == checked, what);
                break;
            case Effect::Shows:
                QVERIFY2(!shownBefore && phone.shownText(control.detail), what);
                // A panel that came up goes again.
                phone.driver().tap("cancelButton");
                phone.settle();
                break;
            case Effect::DialogGoes:
                TestHarness::flushDeletes();
                QVERIFY2(!TextFieldAlert::current(), what);
                QVERIFY2(control.detail.isEmpty() || phone.shownText(control.detail), what);
                break;
            case Effect::KeyboardGoes:
                QVERIFY2(!keyboardUp(phone) && phone.top() == screen, what);
                break;
            case Effect::Closes:
                QVERIFY2(phone.top() != screen, what);
                break;
            }
        }
    }

private:
    static QStringList sweepNames()
    {
        return {"login",  "registration", "reset",    "ask box",       "comment bar",
                "search", "find friends", "feedback", "profile editor"};
    }
    static const std::vector<Sweep>& sweeps()
    {
        static const std::vector<Sweep> all = {
            {openLogin,
             [](Phone& p) {
                 return p.retype("phoneField", fanMobile) && p.retype("password", QStringLiteral("wrong1"));
             },
             {{"phoneField", Effect::Caret},
              {"password", Effect::Caret},
              {"loginButton", Effect::Sends, "login"},
              {"forgotPasswordButton", Effect::Opens, "ForgotPasswordViewController"},
              {"registerButton", Effect::Opens, "RegisterViewController"},
              {"shutDownBtn", Effect::Closes}},
             {160, 180},
             {"phoneField", "password"}},
            {[](Phone& p) { return openPushedForm(p, "registerButton", "RegisterViewController"); },
             fillPhoneForm,
             phoneFormControls(),
             {160, 250},
             {"phoneNumberField"}},
            {[](Phone& p) { return openPushedForm(p, "forgotPasswordButton", "ForgotPasswordViewController"); },
             fillPhoneForm,
             phoneFormControls(),
             {160, 250},
             {"phoneNumberField", "passwordField", "confirmPasswordField"}},
            {openStarPage,
             [](Phone& p) { return tapInput(p, "questionEditor"); },
             {{"questionEditor", Effect::Caret},
              {"shareButton", Effect::Shows, "复制链接"},
              {"backControl", Effect::Closes}},
             {160, 118}},
            {openVideoDetail,
             raiseCommentBar,
             {{"commentEntry", Effect::Caret},
              {"emojiButton", Effect::Toggles},
              {"imageBtn", Effect::Opens, "FriendPickerViewController"},
              {"sendBtn", Effect::Sends, "docomment"},
              {"rightBtn", Effect::Shows, "复制链接"},
              {"allHiddenView", Effect::KeyboardGoes},
              {"backControl", Effect::Closes}}},
            {[](Phone& p) {
                 return signedInTab(p, 2) && Phone::step(p.driver().tap("searchButton"), "search")
                     && p.waitAndSettle("searchuser");
             },
             [](Phone& p) { return tapInput(p, "textSea"); },
             {{"textSea", Effect::Caret},
              {"searchButton", Effect::Sends, "searchuser"},
              {"searchTab10001", Effect::Sends, "searchactivity"},
              {"searchTab10000", Effect::Sends, "searchuser"},
              {"likeBtn", Effect::Sends, "attentiondo"},
              {"personCell", Effect::Opens, "PersonHomePageViewController"},
              {"closeButton", Effect::Closes}}},
            {[](Phone& p) { return openMineRow(p, QStringLiteral("找好友")) && p.waitAndSettle("searchuser"); },
             [](Phone& p) { return tapInput(p, "searchField"); },
             {{"searchField", Effect::Caret},
              {"FindFriendsEntryCell", Effect::Opens, "SuggestedPeopleViewController"},
              {"PersonFollowTableViewCell", Effect::Opens, "PersonHomePageViewController"},
              {"homePageAttentionBtn", Effect::Sends, "attentiondo"},
              {"closeButton", Effect::Closes}}},
            {[](Phone& p) {
                 return openMineRow(p, QStringLiteral("设置"))
                     && Phone::step(p.tapText(QStringLiteral("意见反馈")), "意见反馈");
             },
             [](Phone& p) { return tapInput(p, "problemText"); },
             {{"problemText", Effect::Caret}, {"mailTF", Effect::Caret}, {"backControl", Effect::Closes}},
             {160, 250},
             {"problemText", "mailTF"}},
            {openProfileEditor,
             raiseNameDialog,
             {{"alertTextField", Effect::Caret},
              {"alertCancel", Effect::DialogGoes},
              {"alertConfirm", Effect::DialogGoes, "跑"}},
             {160, 60}},
        };
        return all;
    }
};

LUMEKO_TEST(KeyboardTapRoadTest)
#include "KeyboardTapRoadTest.moc"
