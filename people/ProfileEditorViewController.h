#pragma once

#include "core/ui/BaseViewController.h"
#include "people/RegionPickerView.h"
#include "people/BirthdayPickerView.h"
#include "people/ProfileFormModel.h"
#include "core/model/UserInfoModel.h"
#include "platform/services/ImagePickerController.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TableViewDataSource.h"

#include <QPointer>
#include <QStringList>

class QPushButton;
class TableView;

// The profile editor "个人设置": nickname, sex, region, birthday and avatar, saved with
// "setuserinfo" after the avatar went to the object store. With `status` "YES" it is the
// profile completion step of the login flow: no way back, and a save closes the whole flow
// ("present"); with "NO" it is opened from the user's own home page.
class ProfileEditorViewController : public BaseViewController, public TableViewDataSource, public PickerViewDelegate {
    Q_OBJECT
public:
    enum PickType { SexPicker = 0, RegionPicker = 1, BirthdayPicker = 2, NoPicker = -1 };
    static constexpr int panelHeight = 200;
    static constexpr int toolbarHeight = 45;
    static constexpr int nameLimit = 10;
    static constexpr qint64 tableMoveMs = 500;

    explicit ProfileEditorViewController(QWidget* parent = nullptr);
    ~ProfileEditorViewController() override;

    // The record that fills the form; an empty one is made on first access.
    UserInfoModelPtr model();
    void setModel(UserInfoModelPtr model) { model_ = std::move(model); }
    QString status() const { return status_; }
    void setStatus(const QString& status) { status_ = status; }
    QString isComeFromFocus() const { return isComeFromFocus_; }
    void setIsComeFromFocus(const QString& value) { isComeFromFocus_ = value; }

    const ProfileFormModel& personInfoModel() const { return form_; }
    int count() const { return count_; }
    int pickType() const { return pickType_; }
    TableView* tableView() const { return tableView_; }
    QPushButton* saveItem() const { return saveItem_; }
    PickerView* myPickerView() const { return myPickerView_; }
    RegionPickerView* addressView() const { return addressView_; }
    BirthdayPickerView* personDatePicker() const { return personDatePicker_; }
    // Whether the avatar to upload is only the placeholder picture.
    bool avatarIsPlaceholder() const { return headerIsPlaceholder_; }

    // "保存".
    void saveAction();

    // Text cut to at most `limit` UTF-16 units without splitting a character.
    static QString cutToLimit(const QString& text, int limit);

    int numberOfRows(TableView& table, int section) override;
    TableViewCell* cellForRow(TableView& table, const IndexPath& path) override;
    qreal heightForRow(TableView& table, const IndexPath& path) override;
    qreal heightForHeader(TableView& table, int section) override;
    void didSelectRow(TableView& table, const IndexPath& path) override;

    int numberOfComponentsInPickerView(PickerView* picker) override;
    int numberOfRowsInComponent(PickerView* picker, int component) override;
    int widthForComponent(PickerView* picker, int component) override;
    int rowHeightForComponent(PickerView* picker, int component) override;
    QWidget* viewForRow(PickerView* picker, int row, int component, QWidget* reusing) override;
    void didSelectRow(PickerView* picker, int row, int component) override;

Q_SIGNALS:
    // A save went through: the avatar it uploaded.
    void sendImage(const QImage& image);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void fillForm();
    void startAvatarDownload(const QString& address);
    void showAvatar(class ProfileAvatarCell* cell);
    void showPhotoSources();
    void pickPhoto(ImagePickerController::SourceType source);
    void editNickname();
    void openPicker(PickType type);
    void closePicker();
    void confirmPicker();
    void endSaving();

    UserInfoModelPtr model_;
    QString status_;
    QString isComeFromFocus_;
    ProfileFormModel form_;
    bool headerIsPlaceholder_ = false;
    int count_ = 0;
    int pickType_ = NoPicker;
    QString address_;
    QString sex_;
    QString date_;
    QString sexBeforePicker_;
    const QStringList titleArray_{QStringLiteral("昵称"), QStringLiteral("性别"), QStringLiteral("地区"),
                                  QStringLiteral("生日")};
    TableView* tableView_ = nullptr;
    QPushButton* saveItem_ = nullptr;
    QPointer<QWidget> pickerPanel_;
    QPointer<PickerView> myPickerView_;
    QPointer<RegionPickerView> addressView_;
    QPointer<BirthdayPickerView> personDatePicker_;
};
