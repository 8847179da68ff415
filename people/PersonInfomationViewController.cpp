/*
 * Lets a user edit their profile and save it to the server. fillForm copies the stored record into
 * form_, the table rows are drawn from form_, and the photo, nickname and wheel handlers write
 * their results back to form_ and reload the table. saveAction checks the form, takes a copy of
 * it, uploads the avatar and only then sends the profile, because the request carries the key that
 * the upload returns. count_ and headerIsPlaceholder_ together tell whether the avatar was picked,
 * downloaded or is the built-in placeholder. When status_ is YES the screen has no back button.
 */
#include "people/PersonInfomationViewController.h"

#include "categories/ColorCommon.h"
#include "categories/TolvanKit.h"
#include "core/net/QVLumekoNetService.h"
#include "core/net/ServerReply.h"
#include "core/session/SessionId.h"
#include "core/ui/BS_ShareAlert.h"
#include "people/AddressView.h"
#include "people/FriendOnCell.h"
#include "people/PersonDatePickerView.h"
#include "people/PersonInfoCell.h"
#include "people/PersonSettingSexTableViewCell.h"
#include "people/SexPickerView.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/HttpClient.h"
#include "platform/services/ObjectStoreUploader.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/SlideAnimation.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextFieldAlert.h"

#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBoundaryFinder>

namespace {
const QString placeholderName = QStringLiteral("avatar_default");
// The order is that of the wheel's rows, 0 for 男 and 1 for 女. openPicker selects by these numbers,
// and sexEnglish must keep the same order because viewForRow reads both lists with one row number.
const QStringList sexTitles{QStringLiteral("男"), QStringLiteral("女")};
const QStringList sexEnglish{QStringLiteral("MALE"), QStringLiteral("FEMALE")};

// What one save sends and keeps, taken when "保存" is pressed.
struct SaveForm {
    QString name;
    QString sexStr;
    QString adressStr;
    QString dateStr;
    // Held with the texts so that sendImage hands out the picture that was uploaded, even if form_
    // has changed while the save was running.
    QImage header;
    // Decides where a successful save leads: to the root screen when true, one screen back when
    // false.
    bool completion = false;
};

// Turns 男 into "1" and 女 into "2". Any other text gives an empty string, which userInfoEnvelope
// takes as a reason to leave the gender out. fillForm does the reverse, so the two must change
// together.
QString genderCode(const QString& sexStr)
{
    if (sexStr == QStringLiteral("男"))
        return QStringLiteral("1");
    if (sexStr == QStringLiteral("女"))
        return QStringLiteral("2");
    return {};
}

// Builds the request in two parts, "base" with the token and command and "info" with the profile.
// The portrait and name are put in on every call, while area, birthday and gender are added only
// when they have a value, so an unset field is absent rather than sent empty.
QVariantMap userInfoEnvelope(const SaveForm& form, const QString& portrait)
{
    QVariantMap info{{"portrait_uri", portrait}, {"user_name", SessionId::ChinsesToBase64Str(form.name)}};
    if (!form.adressStr.isEmpty())
        info.insert("user_area", SessionId::ChinsesToBase64Str(form.adressStr));
    if (!form.dateStr.isEmpty())
        info.insert("user_birthday", form.dateStr);
    if (const QString gender = genderCode(form.sexStr); !gender.isEmpty())
        info.insert("user_gender", gender);
    const QString token = SessionId::shareInstance().qiniTokenModel().lumeko_token.text();
    return {{"base", QVariantMap{{"lumeko_token", token}, {"command", "setuserinfo"}}}, {"info", info}};
}

// What a saved profile changes in the session, whether or not the editor is still open.
void keepSavedProfile(const SaveForm& form, const QString& portrait, const QString& savedName)
{
    // The name comes from the server's reply, the portrait is the address just uploaded, and the
    // rest is what the form sent. The fields are set before setPersinWerXIn and
    // saveQiNiuTokenModel are called, so both work with the new values.
    SessionId& session = SessionId::shareInstance();
    LoginWechatModel& profile = session.wechatModel();
    profile.userName = savedName;
    profile.iconStr = portrait;
    profile.sexStr = form.sexStr;
    profile.addressStr = form.adressStr;
    profile.dateStr = form.dateStr;
    session.setPersinWerXIn(profile);
    session.qiniTokenModel().user_name = savedName;
    session.saveQiNiuTokenModel();
}

// Encodes at quality 40 of 100, which trades detail for a smaller upload. A null image gives an
// empty array, and saveAction reads an empty array as having no avatar to send.
QByteArray jpegOf(const QImage& image)
{
    QByteArray bytes;
    if (image.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 40);
    return bytes;
}
}

PersonInfomationViewController::PersonInfomationViewController(QWidget* parent) : BaseViewController(parent)
{
    setObjectName("PersonInfomationViewController");
}

PersonInfomationViewController::~PersonInfomationViewController() = default;

// Creates the record on first use, so the result is never null and fillForm can dereference it.
// Later calls return the same object, so what a caller writes into it before the view loads
// appears in the form.
PersonsetInfoModelPtr PersonInfomationViewController::model()
{
    if (!model_)
        model_ = std::make_shared<PersonsetInfoModel>();
    return model_;
}

// Shortens text to at most limit UTF-16 units without splitting a visible character. With a limit
// of 10, nine letters and an emoji of two units make 11; position 10 falls inside the emoji, so
// the cut moves back to 9 and the emoji is dropped whole.
QString PersonInfomationViewController::cutToLimit(const QString& text, int limit)
{
    if (text.size() <= limit)
        return text;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    graphemes.setPosition(limit);
    if (!graphemes.isAtBoundary())
        graphemes.toPreviousBoundary();
    // The finder's position can be -1 when there is no boundary to stand on, and left(-1) would
    // return the whole text, so the value is held at zero or above.
    return text.left(std::max<qsizetype>(0, graphemes.position()));
}

void PersonInfomationViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("个人设置"));
    setBackgroundColor(Qt::white);

    saveItem_ = new QPushButton(QStringLiteral("保存"));
    saveItem_->setObjectName("saveItem");
    saveItem_->setFlat(true);
    saveItem_->setGeometry(0, 0, 40, 44);
    saveItem_->setCursor(Qt::PointingHandCursor);
    saveItem_->setStyleSheet(QStringLiteral("QPushButton { font-size: 13px; color: #8497a2; border: none; "
                                            "background: transparent; } QPushButton:disabled { color: #c8d1d6; }"));
    connect(saveItem_, &QPushButton::clicked, this, [this]() { saveAction(); });
    navigationItem()->setRightView(saveItem_);
    // With status_ at YES the way back is taken out of the bar. Otherwise the back label, if there
    // is one, is set to 13 pixels to match the save button.
    if (status_ == QLatin1String("YES")) {
        navigationItem()->setLeftView(nullptr);
        navigationItem()->setHidesBackButton(true);
    } else if (auto* label = navigationItem()->leftView() ? navigationItem()->leftView()->findChild<QLabel*>("backLabel")
                                                         : nullptr) {
        QFont font = label->font();
        font.setPixelSize(13);
        label->setFont(font);
    }

    const QSize screen = DeviceProfile::screenSize();
    tableView_ = new TableView(TableView::Style::Grouped, this);
    tableView_->setObjectName("tableView");
    // The table starts 64 points down. closePicker moves it back to this same value after a wheel
    // has shifted it, so the two numbers belong together.
    tableView_->setGeometry(0, 64, screen.width(), screen.height() - 64);
    tableView_->setSeparatorColor(colorWithHexColor("#dfdfdf"));
    tableView_->setBackgroundColor(Qt::white);
    // The names registered here are the ones cellForRow asks for. Registration and the data source
    // have to come before fillForm, which reloads the table.
    tableView_->registerClass<PersonInfoCell>("PersonInfoCell");
    tableView_->registerClass<FriendOnCell>("FriendOnCell");
    tableView_->registerClass<PersonSettingSexTableViewCell>("PersonSettingSexTableViewCell");
    tableView_->setDataSource(this);
    fillForm();
}

void PersonInfomationViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(false);
}

void PersonInfomationViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    // Profile completion is left only by saving: no swipe back to the login screen either.
    if (NavigationController* nav = navigationController(); nav && status_ == QLatin1String("YES"))
        nav->setSwipeBackEnabled(false);
}

// Resets the form from the record and drops any picked photo, as count_ goes back to 0. It needs
// tableView_ to exist. The download it starts finishes later, so the first reload shows the
// placeholder.
void PersonInfomationViewController::fillForm()
{
    const PersonsetInfoModel& record = *model();
    const QString name = record.user_name.text();
    // The literal "undefine" counts as having no name. The field then starts empty, and saveAction
    // refuses to save until a name is entered.
    form_.nameStr = name == QLatin1String("undefine") ? QString() : name;
    // A record without a gender is shown as 男, and so is "1"; any other value is shown as 女. A
    // later save therefore sends a gender even if the record had none.
    form_.sexStr = record.user_gender.isEmpty() || record.user_gender == QStringLiteral("1") ? QStringLiteral("男")
                                                                                             : QStringLiteral("女");
    form_.adressStr = record.user_area.text();
    address_ = form_.adressStr;
    form_.dateStr = record.user_birthday.text();
    form_.headerImg = QImage();
    headerIsPlaceholder_ = false;
    if (!record.portrait_uri.isEmpty())
        startAvatarDownload(record.portrait_uri.text());
    count_ = 0;
    tableView_->reloadData();
}

// Fetches the record's avatar and puts it in the form if the user has not picked a photo by then.
// A failed request or bytes that are not an image change nothing, so the placeholder stays in the
// row.
void PersonInfomationViewController::startAvatarDownload(const QString& address)
{
    const QUrl url(address);
    // Only web addresses: a record's text never makes the app read a local file.
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return;
    QPointer<PersonInfomationViewController> self(this);
    HttpClient::shared().get(
        url, this,
        [self](const QByteArray& bytes) {
            // Decoding a large picture takes time, so it is handed to the global queue, and the
            // result goes back through Dispatch::main before the form and table are touched.
            Dispatch::global([self, bytes]() {
                const QImage image = QImage::fromData(bytes);
                if (image.isNull())
                    return;
                Dispatch::main(self, [self, image]() {
                    // A photo the user picked meanwhile stays.
                    if (!self || self->count_ != 0)
                        return;
                    // The flag must be cleared along with setting the image. If it stayed true,
                    // showAvatar would put the placeholder back at the next reload and saveAction
                    // would refuse the picture.
                    self->form_.headerImg = image;
                    self->headerIsPlaceholder_ = false;
                    self->tableView_->reloadData();
                });
            });
        },
        [](const QString&) {});
}

// Besides drawing the row, this may write the placeholder into form_.headerImg. A later download
// or photo replaces it and clears the flag, after which the condition is false and the picture is
// left alone.
void PersonInfomationViewController::showAvatar(PersonInfoCell* cell)
{
    // Until a photo is picked the row shows the avatar downloaded for the record, or the
    // placeholder, which then is what a save would upload (and refuse).
    if (count_ == 0 && (form_.headerImg.isNull() || headerIsPlaceholder_)) {
        form_.headerImg = ImageAssets::named(placeholderName).toImage();
        headerIsPlaceholder_ = true;
    }
    cell->setAvatar(form_.headerImg);
}

int PersonInfomationViewController::numberOfRows(TableView&, int)
{
    // The rows are avatar, nickname, sex, region and birthday, in that order. cellForRow,
    // didSelectRow and titleArray_ all depend on it.
    return 5;
}

qreal PersonInfomationViewController::heightForRow(TableView&, const IndexPath& path)
{
    return path.row == 0 ? 70 : 45;
}

qreal PersonInfomationViewController::heightForHeader(TableView&, int)
{
    return 0.01;
}

TableViewCell* PersonInfomationViewController::cellForRow(TableView& table, const IndexPath& path)
{
    if (path.row == 0) {
        auto* cell = static_cast<PersonInfoCell*>(table.dequeueReusableCell("PersonInfoCell"));
        showAvatar(cell);
        return cell;
    }
    if (path.row == 2) {
        auto* cell = static_cast<PersonSettingSexTableViewCell*>(table.dequeueReusableCell("PersonSettingSexTableViewCell"));
        cell->setTitleNameLabel()->setText(titleArray_[1]);
        cell->setSex(form_.sexStr, form_.sexStr == QStringLiteral("男") ? "1.5vnan.svg" : "1.5vnv.svg");
        return cell;
    }
    auto* cell = static_cast<FriendOnCell*>(table.dequeueReusableCell("FriendOnCell"));
    // The avatar row takes no title from titleArray_, so titles lag the rows by one: row 1 reads
    // entry 0, row 3 entry 2 and row 4 entry 3. Row 2 was handled above with entry 1.
    cell->nicheng()->setText(titleArray_[path.row - 1]);
    cell->nickname()->setText(path.row == 1 ? form_.nameStr : path.row == 3 ? form_.adressStr : form_.dateStr);
    return cell;
}

void PersonInfomationViewController::didSelectRow(TableView& table, const IndexPath& path)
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
        openPicker(SexPicker);
        break;
    case 3:
        openPicker(RegionPicker);
        break;
    case 4:
        openPicker(BirthdayPicker);
        break;
    }
}

void PersonInfomationViewController::showPhotoSources()
{
    QPointer<PersonInfomationViewController> self(this);
    // The index passed back follows the order of the button titles: 0 for 拍照, 1 for 相册 and 2 for
    // 取消. Without a camera the first choice opens the photo library instead.
    AlertCenter::shared().show({QString(), QString(), {QStringLiteral("拍照"), QStringLiteral("相册"), QStringLiteral("取消")},
                                0, [self](int index) {
                                    if (!self)
                                        return;
                                    if (index == 0) {
                                        const bool camera = ImagePickerController::isSourceTypeAvailable(
                                            ImagePickerController::SourceType::Camera);
                                        self->pickPhoto(camera ? ImagePickerController::SourceType::Camera
                                                               : ImagePickerController::SourceType::PhotoLibrary);
                                    } else if (index == 1) {
                                        if (ImagePickerController::isSourceTypeAvailable(
                                                ImagePickerController::SourceType::PhotoLibrary))
                                            self->pickPhoto(ImagePickerController::SourceType::PhotoLibrary);
                                    } else {
                                        self->tableView_->reloadData();
                                    }
                                }});
}

void PersonInfomationViewController::pickPhoto(ImagePickerController::SourceType source)
{
    ImagePickerController::present(this, source, true, this, [this](std::optional<QImage> image) {
        // An empty optional means no picture was chosen, and the form stays as it was. Otherwise
        // count_ becomes 1, which stops a download still under way from replacing the photo.
        if (!image)
            return;
        form_.headerImg = *image;
        headerIsPlaceholder_ = false;
        count_ = 1;
        tableView_->reloadData();
    });
}

void PersonInfomationViewController::editNickname()
{
    closePicker();
    QPointer<PersonInfomationViewController> self(this);
    TextFieldAlert::Request request;
    request.title = QStringLiteral("修改昵称");
    request.message = QStringLiteral("是否确定修改");
    request.text = form_.nameStr;
    request.confirmTitle = QStringLiteral("确定");
    request.cancelTitle = QStringLiteral("取消");
    // The confirm button starts disabled and is switched on by the first change that leaves some
    // text, so the dialog can't be confirmed with an untouched name.
    request.confirmEnabled = false;
    request.onTextChanged = [](TextFieldAlert& alert, const QString& text) {
        // The limit is applied while typing. Text that has been cut already fits, so passing it
        // through here again leaves it unchanged and the correction does not repeat.
        const QString cut = cutToLimit(text, nameLimit);
        if (cut != text)
            alert.textField()->setText(cut);
        alert.setConfirmEnabled(!cut.isEmpty());
    };
    request.onConfirm = [self](const QString& text) {
        if (!self)
            return;
        // Spaces are removed from the whole name, not just its ends. A name made only of spaces
        // becomes empty here and is then stopped by the empty check in saveAction.
        self->form_.nameStr = QString(text).remove(' ');
        self->tableView_->reloadData();
    };
    TextFieldAlert::show(std::move(request));
}

void PersonInfomationViewController::openPicker(PickType type)
{
    // Any open wheel goes first, so at most one panel exists. This must come before pickType_ is
    // set, because closePicker resets it to NoPicker.
    closePicker();
    pickType_ = type;
    const QSize screen = DeviceProfile::screenSize();
    auto* panel = new QWidget(this);
    panel->setObjectName("pickerPanel");
    panel->setGeometry(0, screen.height() - panelHeight, screen.width(), panelHeight);
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#pickerPanel { background: white; }"));
    auto* toolbar = new QWidget(panel);
    toolbar->setObjectName("pickerToolbar");
    toolbar->setGeometry(0, 0, screen.width(), toolbarHeight);
    toolbar->setAttribute(Qt::WA_StyledBackground);
    toolbar->setStyleSheet(QStringLiteral("#pickerToolbar { background: %1; }").arg(colorWithHexColor("#00a0e9").name()));
    const QString buttonStyle = QStringLiteral("QPushButton { color: white; font-size: 16px; border: none; background: transparent; }");
    auto* cancel = new QPushButton(QStringLiteral("取消"), toolbar);
    cancel->setObjectName("pickerCancel");
    cancel->setGeometry(5, 0, 60, toolbarHeight);
    cancel->setStyleSheet(buttonStyle);
    auto* confirm = new QPushButton(QStringLiteral("确定"), toolbar);
    confirm->setObjectName("pickerConfirm");
    confirm->setGeometry(screen.width() - 65, 0, 60, toolbarHeight);
    confirm->setStyleSheet(buttonStyle);
    connect(cancel, &QPushButton::clicked, this, [this]() {
        // Cancelling gives back the sex held before the wheel opened.
        if (pickType_ == SexPicker)
            form_.sexStr = sexBeforePicker_;
        closePicker();
    });
    connect(confirm, &QPushButton::clicked, this, [this]() { confirmPicker(); });

    const QRect wheelArea(0, toolbarHeight, screen.width(), panelHeight - toolbarHeight);
    if (type == SexPicker) {
        sexBeforePicker_ = form_.sexStr;
        myPickerView_ = new PickerView(panel);
        myPickerView_->setObjectName("myPickerView");
        myPickerView_->setGeometry(wheelArea);
        myPickerView_->setDelegate(this);
        myPickerView_->selectRow(form_.sexStr == QStringLiteral("女") ? 1 : 0, 0, false);
        myPickerView_->reloadAllComponents();
    } else if (type == RegionPicker) {
        addressView_ = new AddressView(panel);
        addressView_->setObjectName("addressView");
        addressView_->setGeometry(wheelArea);
    } else {
        personDatePicker_ = new PersonDatePickerView(panel);
        personDatePicker_->setObjectName("personDatePicker");
        personDatePicker_->setGeometry(wheelArea);
        personDatePicker_->creatDatePickerViewWith(form_.dateStr);
    }
    pickerPanel_ = panel;
    panel->show();
    panel->raise();
    if (DeviceProfile::is(320, 480))
        SlideAnimation::moveTopTo(tableView_, type == SexPicker ? 64 : -64, tableMoveMs);
}

// Copies the region or birthday from its wheel into the form and closes the panel. The sex wheel
// needs no branch, as didSelectRow has already stored its choice. A region wheel with no province
// chosen leaves the old address in place.
void PersonInfomationViewController::confirmPicker()
{
    if (pickType_ == RegionPicker && addressView_ && !addressView_->province().isEmpty()) {
        const AddressView& region = *addressView_;
        QString text;
        // Three forms are possible. For 国外 only the city is used; 广东, 深圳 and 南山区 give "广东省 深圳市
        // 南山区"; and without an area, 北京 and 朝阳区 give "北京市 朝阳区".
        if (region.province() == QStringLiteral("国外"))
            text = region.city();
        else if (!region.area().isEmpty())
            text = QStringLiteral("%1省 %2市 %3").arg(region.province(), region.city(), region.area());
        else
            text = QStringLiteral("%1市 %2").arg(region.province(), region.city());
        form_.adressStr = text;
        address_ = text;
    } else if (pickType_ == BirthdayPicker && personDatePicker_) {
        form_.dateStr = QStringLiteral("%1-%2-%3").arg(personDatePicker_->year(), personDatePicker_->month(),
                                                       personDatePicker_->day());
    }
    closePicker();
}

// Does nothing without an open panel, so it can be called at any time. Deleting the panel also
// deletes the toolbar and wheel, which are its children, and the reload then shows what the form
// now holds.
void PersonInfomationViewController::closePicker()
{
    if (!pickerPanel_)
        return;
    delete pickerPanel_.data();
    pickType_ = NoPicker;
    tableView_->reloadData();
    if (DeviceProfile::is(320, 480))
        SlideAnimation::moveTopTo(tableView_, 64, tableMoveMs);
}

int PersonInfomationViewController::numberOfComponentsInPickerView(PickerView*)
{
    return 1;
}

int PersonInfomationViewController::numberOfRowsInComponent(PickerView*, int)
{
    return 2;
}

int PersonInfomationViewController::widthForComponent(PickerView*, int)
{
    return 200;
}

int PersonInfomationViewController::rowHeightForComponent(PickerView*, int)
{
    return 45;
}

QWidget* PersonInfomationViewController::viewForRow(PickerView* picker, int row, int component, QWidget* reusing)
{
    // A view of another kind, or none, gives null from the cast and a new one is made. The last
    // argument of setEntry marks the row that is currently selected.
    auto* view = qobject_cast<SexPickerView*>(reusing);
    if (!view)
        view = new SexPickerView;
    view->setEntry(sexTitles.value(row), sexEnglish.value(row), row == picker->selectedRowInComponent(component));
    return view;
}

void PersonInfomationViewController::didSelectRow(PickerView* picker, int row, int component)
{
    form_.sexStr = sexTitles.value(row);
    // The reload makes viewForRow run again, so the selected look moves to the new row.
    picker->reloadComponent(component);
}

void PersonInfomationViewController::endSaving()
{
    saveItem_->setEnabled(true);
    ProgressHUD::hideHUDForView(this);
}

// Checks the form, then uploads the avatar and sends the profile. The button is disabled for the
// whole run so that a second press can't start another save, which means each way out has to
// enable it again.
void PersonInfomationViewController::saveAction()
{
    saveItem_->setEnabled(false);
    if (form_.nameStr.isEmpty()) {
        TolvanKit::alertViewMySelf(QStringLiteral("昵称不能为空"));
        return saveItem_->setEnabled(true);
    }
    if (form_.nameStr.size() > nameLimit) {
        TolvanKit::alertViewMySelf(QStringLiteral("昵称不能超过十个字符"));
        return saveItem_->setEnabled(true);
    }
    // The placeholder is turned into empty bytes on purpose, so that it meets the same refusal as
    // a missing or unencodable picture.
    const QByteArray jpeg = headerIsPlaceholder_ ? QByteArray() : jpegOf(form_.headerImg);
    if (jpeg.isEmpty()) {
        TolvanKit::alertViewMySelf(QStringLiteral("您的头像必须上传"));
        return saveItem_->setEnabled(true);
    }
    SessionId& session = SessionId::shareInstance();
    const QString stem = session.setEncryption();
    const QString token = session.qiniTokenModel().qiniu_upload_icon_token.text();
    const QString base = session.qiniTokenModel().qiniu_web_icon_base.text();
    ProgressHUD::showHUDAddedTo(this, QStringLiteral("请稍后，正在保存信息"));
    // The progress display is already up at this point, so leaving here goes through endSaving.
    // The earlier checks only need to enable the button.
    if (session.netWorkStatus() == 1) {
        BS_ShareAlert::showText(QStringLiteral("您的网络好像有点问题，请稍后重试"));
        return endSaving();
    }
    if (form_.dateStr.isEmpty())
        date_.clear();
    else
        date_ = form_.dateStr;
    sex_ = genderCode(form_.sexStr);
    // From here on the callbacks read this copy and not form_, so edits made during the upload
    // can't mix with what is being saved.
    const SaveForm form{form_.nameStr, form_.sexStr, form_.adressStr, form_.dateStr, form_.headerImg,
                        status_ == QLatin1String("YES")};

    // The save runs to its end even when the editor is closed meanwhile: the session still
    // learns the new profile; only the screen's own views are left alone.
    QPointer<PersonInfomationViewController> self(this);
    // Shared by the ways the save can end once the upload has started. It does nothing if the
    // editor has been destroyed.
    auto finished = [self]() {
        if (self)
            self->endSaving();
    };
    ObjectStoreUploader::shared().putData(
        jpeg, "iconImage" + stem, token,
        [self, form, base, finished](const UploadInfo&, const QString&, const QVariantMap& resp) {
            // The upload counts as done only when the response has a non-empty hash and key.
            // Without them there is no portrait address to send, so the profile request is not
            // made.
            if (!resp.value("hash").isValid() || !resp.value("key").isValid()
                || resp.value("hash").toString().isEmpty() || resp.value("key").toString().isEmpty())
                return finished();
            const QString portrait = "http://" + base + "/" + resp.value("key").toString();
            QVLumekoNetService::sharedInstance().getVedioListWithPhone(
                userInfoEnvelope(form, portrait),
                [self, form, portrait, finished](const QVariantMap& reply) {
                    if (ServerReply::isSuccess(reply)) {
                        // Fetched before any screen is popped, while the editor can still tell
                        // which controller it belongs to. As a QPointer it turns null if that
                        // controller is destroyed.
                        QPointer<NavigationController> nav = self ? self->navigationController() : nullptr;
                        if (form.completion) {
                            NotificationCenter::defaultCenter().post("present");
                            if (nav)
                                nav->popToRootViewController(true);
                        }
                        // The session is updated only when the reply contains a name, so an empty
                        // value never overwrites the stored one.
                        const QString savedName = ServerReply::text(ServerReply::data(reply).value("user_name"));
                        if (!savedName.isEmpty())
                            keepSavedProfile(form, portrait, savedName);
                        if (self)
                            Q_EMIT self->sendImage(form.header);
                        BS_ShareAlert::showText(QStringLiteral("保存成功"));
                        NotificationCenter::defaultCenter().post("AfterLoginRefreshFocus");
                        // Pops only if the editor is still the top screen. If the user has already
                        // moved on, a pop here would close some other screen.
                        if (nav && !form.completion && self && nav->topViewController() == self)
                            nav->popViewController(true);
                    } else {
                        TolvanKit::alertViewMySelf(ServerReply::errtext(reply));
                    }
                    finished();
                },
                [finished](const QString& error) {
                    BS_ShareAlert::showText(error);
                    finished();
                });
        },
        UploadOption{QStringLiteral("image/jpeg"), {}});
}
