/*
 * Edits a profile through one form that the table draws from and the pickers write into. Loading
 * the view builds the table and copies the record into the form; a tap on a row then opens the
 * photo sources, the nickname alert or a picker, and the table is reloaded after a change. count_
 * and headerIsPlaceholder_ record where the avatar came from, which decides whether a late
 * download may replace it and whether it can be saved. Saving checks the form, passes a copy to
 * ProfileSaver and leaves the screen once that succeeds.
 */
#include "people/ProfileEditorViewController.h"

#include "core/accounts/LoginViewController.h"
#include "core/net/NetworkState.h"
#include "core/session/Session.h"
#include "core/ui/Look.h"
#include "core/ui/Toast.h"
#include "helpers/SharedHelpers.h"
#include "people/BirthdayPickerView.h"
#include "people/ProfileAvatarCell.h"
#include "people/ProfileFieldCell.h"
#include "people/ProfileSaver.h"
#include "people/ProfileSexTableViewCell.h"
#include "people/RegionPickerView.h"
#include "people/SexPickerView.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/SlideAnimation.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextFieldAlert.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBoundaryFinder>

namespace {
const QString placeholderName = QStringLiteral("avatar_default");
}

// The pickers hold a pointer to form_, so a choice lands in the form directly and their closed
// signal only has to trigger a redraw. As a child of this screen the object needs no delete.
ProfileEditorViewController::ProfileEditorViewController(QWidget* parent)
    : BaseViewController(parent), pickers_(new ProfileFieldPickers(this, &form_))
{
    setObjectName("ProfileEditorViewController");
    connect(pickers_, &ProfileFieldPickers::regionChosen, this, [this](const QString& text) { address_ = text; });
    connect(pickers_, &ProfileFieldPickers::closed, this, [this]() { tableView_->reloadData(); });
}

ProfileEditorViewController::~ProfileEditorViewController() = default;

UserInfoModelPtr ProfileEditorViewController::model()
{
    // Made on demand, so fillForm() can dereference the result even when no record or a null one
    // was set.
    if (!model_)
        model_ = std::make_shared<UserInfoModel>();
    return model_;
}

// Cuts at the limit, then steps back to the nearest grapheme boundary if that point lies inside a
// character. With a limit of 10, nine letters and an emoji of two units make 11 units; position 10
// falls inside the emoji, so the cut moves to 9 and the emoji goes as a whole.
QString ProfileEditorViewController::cutToLimit(const QString& text, int limit)
{
    if (text.size() <= limit)
        return text;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    graphemes.setPosition(limit);
    if (!graphemes.isAtBoundary())
        graphemes.toPreviousBoundary();
    // The finder reports -1 when it has no boundary, and left() with a negative length would
    // return the entire text.
    return text.left(std::max<qsizetype>(0, graphemes.position()));
}

void ProfileEditorViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("个人设置"));
    setBackgroundColor(Qt::white);

    saveItem_ = new QPushButton(QStringLiteral("保存"));
    saveItem_->setObjectName("saveItem");
    saveItem_->setFlat(true);
    saveItem_->setGeometry(0, 0, 40, 44);
    saveItem_->setCursor(Qt::PointingHandCursor);
    Look::setButtonLook(
        saveItem_,
        {.text = Look::slate, .background = Qt::transparent, .pixelSize = 13, .disabledText = Look::disabledSlate});
    connect(saveItem_, &QPushButton::clicked, this, [this]() { saveAction(); });
    navigationItem()->setRightView(saveItem_);
    // The flag is read here while the view loads, so setCompletesProfile() has to be called before
    // that for the back button to disappear.
    if (completesProfile_) {
        navigationItem()->setLeftView(nullptr);
        navigationItem()->setHidesBackButton(true);
    } else if (auto* label = navigationItem()->leftView()
                   ? navigationItem()->leftView()->findChild<QLabel*>("backLabel")
                   : nullptr) {
        QFont font = label->font();
        font.setPixelSize(13);
        label->setFont(font);
    }

    const QSize screen = DeviceProfile::screenSize();
    tableView_ = new TableView(TableView::Style::Grouped, this);
    tableView_->setObjectName("tableView");
    // The pickers slide this table on 320 by 480 screens, so they must know it before the first
    // one opens.
    pickers_->setTable(tableView_);
    // The top edge of 64 is also where ProfileFieldPickers::close() slides the table back to;
    // change both together.
    tableView_->setGeometry(0, 64, screen.width(), screen.height() - 64);
    tableView_->setSeparatorColor(Look::hairline);
    tableView_->setBackgroundColor(Qt::white);
    // cellForRow() casts the dequeued cells without a check, so each identifier must stay tied to
    // the same class in both places.
    tableView_->registerClass<ProfileAvatarCell>("PersonInfoCell");
    tableView_->registerClass<ProfileFieldCell>("FriendOnCell");
    tableView_->registerClass<ProfileSexTableViewCell>("PersonSettingSexTableViewCell");
    tableView_->setDataSource(this);
    // Comes last because it reloads the table, which needs the table, its cell classes and its
    // data source in place.
    fillForm();
}

void ProfileEditorViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(false);
}

void ProfileEditorViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    // Profile completion is left only by saving: no swipe back to the login screen either.
    if (NavigationController* nav = navigationController(); nav && completesProfile_)
        nav->setSwipeBackEnabled(false);
}

// Resets the form to the record and forgets a photo picked earlier. The avatar starts out null, so
// the row shows the placeholder until a download brings the real picture.
void ProfileEditorViewController::fillForm()
{
    // The reference outlives the temporary pointer returned by model() because model_ still holds
    // the record.
    const UserInfoModel& record = *model();
    const QString name = record.user_name.text();
    // The literal "undefine" counts as no name: the row stays blank and saveAction() refuses until
    // a nickname is entered.
    form_.nameStr = name == QLatin1String("undefine") ? QString() : name;
    // A record without a gender is shown, and later saved, as male.
    form_.sexStr = record.user_gender.isEmpty() || record.isMale() ? QStringLiteral("男") : QStringLiteral("女");
    form_.addressText = record.user_area.text();
    address_ = form_.addressText;
    form_.dateStr = record.user_birthday.text();
    form_.headerImg = QImage();
    headerIsPlaceholder_ = false;
    if (!record.portrait_uri.isEmpty())
        startAvatarDownload(record.portrait_uri.text());
    count_ = 0;
    tableView_->reloadData();
}

// Fetches the picture, decodes it off the main thread and returns to the main thread to show it. A
// failed request does nothing, so the row keeps what it has.
void ProfileEditorViewController::startAvatarDownload(const QString& address)
{
    const QUrl url(address);
    // Only web addresses: a record's text never makes the app read a local file.
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return;
    QPointer<ProfileEditorViewController> self(this);
    HttpClient::shared().get(
        url, this,
        [self](const QByteArray& bytes) {
            Dispatch::global([self, bytes]() {
                const QImage image = QImage::fromData(bytes);
                // Bytes that do not decode to an image leave the avatar unchanged.
                if (image.isNull())
                    return;
                // The screen may close while the pool decodes: it is looked at only on the main
                // thread, never turned into a bare pointer here.
                Dispatch::main([self, image]() {
                    // A photo the user picked meanwhile stays.
                    if (!self || self->count_ != 0)
                        return;
                    self->form_.headerImg = image;
                    // showAvatar() may have put the placeholder in while the download ran;
                    // clearing the flag lets the real picture be saved.
                    self->headerIsPlaceholder_ = false;
                    self->tableView_->reloadData();
                });
            });
        },
        [](const QString&) {});
}

void ProfileEditorViewController::showAvatar(ProfileAvatarCell* cell)
{
    // Until a photo is picked the row shows the avatar downloaded for the record, or the
    // placeholder, which then is what a save would upload (and refuse).
    if (count_ == 0 && (form_.headerImg.isNull() || headerIsPlaceholder_)) {
        form_.headerImg = ImageAssets::named(placeholderName).toImage();
        // headerImg is no longer null from here on, so this flag is what tells saveAction() that
        // there is no real avatar.
        headerIsPlaceholder_ = true;
    }
    cell->setAvatar(form_.headerImg);
}

int ProfileEditorViewController::numberOfRows(TableView&, int)
{
    // Avatar, nickname, sex, region and birthday, in this order; the height, cell and selection
    // methods go by the same indices.
    return 5;
}

qreal ProfileEditorViewController::heightForRow(TableView&, const IndexPath& path)
{
    return path.row == 0 ? 70 : 45;
}

qreal ProfileEditorViewController::heightForHeader(TableView&, int)
{
    return 0.01;
}

TableViewCell* ProfileEditorViewController::cellForRow(TableView& table, const IndexPath& path)
{
    if (path.row == 0) {
        auto* cell = static_cast<ProfileAvatarCell*>(table.dequeueReusableCell("PersonInfoCell"));
        showAvatar(cell);
        return cell;
    }
    if (path.row == 2) {
        auto* cell = static_cast<ProfileSexTableViewCell*>(table.dequeueReusableCell("PersonSettingSexTableViewCell"));
        cell->titleLabel()->setText(titleArray_[1]);
        // Every text other than the male one gets the second icon.
        cell->setSex(form_.sexStr, form_.sexStr == QStringLiteral("男") ? "1.5vnan.svg" : "1.5vnv.svg");
        return cell;
    }
    auto* cell = static_cast<ProfileFieldCell*>(table.dequeueReusableCell("FriendOnCell"));
    // The avatar row has no entry in titleArray_, so titles lag the rows by one: row 1 takes entry
    // 0, the nickname, and row 4 takes entry 3, the birthday.
    cell->titleLabel()->setText(titleArray_[path.row - 1]);
    cell->nickname()->setText(path.row == 1 ? form_.nameStr : path.row == 3 ? form_.addressText : form_.dateStr);
    return cell;
}

void ProfileEditorViewController::didSelectRow(TableView& table, const IndexPath& path)
{
    table.deselectRow(path, true);
    switch (path.row) {
    case 0:
        showPhotoSources();
        break;
    case 1:
        editNickname();
        break;
    case 2:
        pickers_->open(ProfileFieldPickers::SexPicker);
        break;
    case 3:
        pickers_->open(ProfileFieldPickers::RegionPicker);
        break;
    case 4:
        pickers_->open(ProfileFieldPickers::BirthdayPicker);
        break;
    }
}

// Offers camera, album and cancel; the index passed to the callback follows the order of the
// button titles.
void ProfileEditorViewController::showPhotoSources()
{
    QPointer<ProfileEditorViewController> self(this);
    AlertCenter::shared().show(
        {QString(),
         QString(),
         {QStringLiteral("拍照"), QStringLiteral("相册"), QStringLiteral("取消")},
         0,
         [self](int index) {
             // The alert can outlast the screen, so the guarded pointer is tested before anything
             // is touched.
             if (!self)
                 return;
             if (index == 0) {
                 // On a device without a camera the first choice opens the photo library instead.
                 const bool camera =
                     ImagePickerController::isSourceTypeAvailable(ImagePickerController::SourceType::Camera);
                 self->pickPhoto(camera ? ImagePickerController::SourceType::Camera
                                        : ImagePickerController::SourceType::PhotoLibrary);
             } else if (index == 1) {
                 if (ImagePickerController::isSourceTypeAvailable(ImagePickerController::SourceType::PhotoLibrary))
                     self->pickPhoto(ImagePickerController::SourceType::PhotoLibrary);
             } else {
                 self->tableView_->reloadData();
             }
         }});
}

void ProfileEditorViewController::pickPhoto(ImagePickerController::SourceType source)
{
    ImagePickerController::present(this, source, true, this, [this](std::optional<QImage> image) {
        // Without a picture the form and its flags stay as they were.
        if (!image)
            return;
        form_.headerImg = *image;
        headerIsPlaceholder_ = false;
        // Marks the avatar as the user's own: a download that finishes later is dropped, and
        // showAvatar() no longer puts in the placeholder.
        count_ = 1;
        tableView_->reloadData();
    });
}

void ProfileEditorViewController::editNickname()
{
    // An open wheel is closed first, so it is not left standing under the alert.
    pickers_->close();
    QPointer<ProfileEditorViewController> self(this);
    TextFieldAlert::Request request;
    request.title = QStringLiteral("修改昵称");
    request.message = QStringLiteral("是否确定修改");
    request.text = form_.nameStr;
    request.confirmTitle = QStringLiteral("确定");
    request.cancelTitle = QStringLiteral("取消");
    // Confirming is possible only after the text has changed to something that is not empty.
    request.confirmEnabled = false;
    request.onTextChanged = [](TextFieldAlert& alert, const QString& text) {
        const QString cut = cutToLimit(text, nameLimit);
        // The text is written back only when it was really cut, so if this change calls the
        // handler again, the second run leaves the field alone.
        if (cut != text)
            alert.textField()->setText(cut);
        alert.setConfirmEnabled(!cut.isEmpty());
    };
    request.onConfirm = [self](const QString& text) {
        if (!self)
            return;
        // Spaces are taken out, so "ab cd" is kept as "abcd". A name made only of spaces becomes
        // empty, and saveAction() then turns it down.
        self->form_.nameStr = QString(text).remove(' ');
        self->tableView_->reloadData();
    };
    TextFieldAlert::show(std::move(request));
}

// Undoes what saveAction() started, the disabled button and the progress display, so that the user
// can try again.
void ProfileEditorViewController::endSaving()
{
    saveItem_->setEnabled(true);
    ProgressHUD::hideHUDForView(this);
}

// Checks name and avatar, then the network, and only then starts the upload. The button is
// disabled first so that a second tap cannot start another save, which is why each early exit has
// to enable it again.
void ProfileEditorViewController::saveAction()
{
    saveItem_->setEnabled(false);
    if (form_.nameStr.isEmpty()) {
        SharedHelpers::showMessage(QStringLiteral("昵称不能为空"));
        return saveItem_->setEnabled(true);
    }
    // The alert already cuts typed names to the limit, but a name copied from the record has not
    // been through it; one of 11 letters is stopped here.
    if (form_.nameStr.size() > nameLimit) {
        SharedHelpers::showMessage(QStringLiteral("昵称不能超过十个字符"));
        return saveItem_->setEnabled(true);
    }
    // The placeholder is turned into empty data, so it ends in the same refusal as a picture that
    // yields no JPEG.
    const QByteArray jpeg = headerIsPlaceholder_ ? QByteArray() : ProfileSaver::jpegOf(form_.headerImg);
    if (jpeg.isEmpty()) {
        SharedHelpers::showMessage(QStringLiteral("您的头像必须上传"));
        return saveItem_->setEnabled(true);
    }
    ProgressHUD::showHUDAddedTo(this, QStringLiteral("请稍后，正在保存信息"));
    if (NetworkState::shared().networkStatus() == 1) {
        Toast::show(QStringLiteral("您的网络好像有点问题，请稍后重试"));
        // The progress display is up by now, so this exit needs endSaving() and not just the
        // button.
        return endSaving();
    }
    if (form_.dateStr.isEmpty())
        date_.clear();
    else
        date_ = form_.dateStr;
    // The callbacks work on this copy, so they use the values that were sent even if the form
    // changes or the screen is gone by then.
    const ProfileSaver::Form form{form_.nameStr, form_.sexStr,    form_.addressText,
                                  form_.dateStr, form_.headerImg, completesProfile_};

    // The session still learns the new profile when the editor is closed meanwhile; only the
    // screen's own views are left alone.
    QPointer<ProfileEditorViewController> self(this);
    // On success the completion flow is closed first, then the session takes the profile, and only
    // after that is the login notification posted, so its listeners run with the saved profile in
    // place. Without a saved name the session is left as it was.
    ProfileSaver::save(
        form, jpeg,
        [self, form](const QString& portrait, const QString& savedName) {
            QPointer<NavigationController> nav = self ? self->navigationController() : nullptr;
            if (form.completion) {
                NotificationCenter::shared().post(LoginViewController::closeFlowNotification);
                if (nav)
                    nav->popToRootViewController(true);
            }
            if (!savedName.isEmpty())
                ProfileSaver::keepSavedProfile(form, portrait, savedName);
            // Tested again because the notification and the pop above may have closed the editor.
            if (self)
                Q_EMIT self->sendImage(form.header);
            Toast::show(QStringLiteral("保存成功"));
            NotificationCenter::shared().post(LoginViewController::loggedInNotification);
            // Pops only while the editor is still the top screen; otherwise the pop would close a
            // different one.
            if (nav && !form.completion && self && nav->topViewController() == self)
                nav->popViewController(true);
        },
        [self]() {
            // After a failure the editor stays open with its entries, ready for another attempt.
            if (self)
                self->endSaving();
        });
}
