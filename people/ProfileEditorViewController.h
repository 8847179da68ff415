#pragma once

#include "core/model/UserInfoModel.h"
#include "core/ui/BaseViewController.h"
#include "people/ProfileFieldPickers.h"
#include "people/ProfileFormModel.h"
#include "platform/services/ImagePickerController.h"
#include "platform/ui/TableViewDataSource.h"

#include <QPointer>
#include <QStringList>

class QPushButton;
class TableView;

// The profile editor "个人设置": nickname, sex, region, birthday and avatar, saved with
// "setuserinfo" after the avatar went to the object store. As the profile completion step of
// the login flow it has no way back, and a save closes the whole flow ("present"); otherwise it
// is opened from the user's own home page.
class ProfileEditorViewController : public BaseViewController, public TableViewDataSource {
    Q_OBJECT
public:
    enum PickType {
        SexPicker = ProfileFieldPickers::SexPicker,
        RegionPicker = ProfileFieldPickers::RegionPicker,
        BirthdayPicker = ProfileFieldPickers::BirthdayPicker,
        NoPicker = ProfileFieldPickers::NoPicker
    };
    static constexpr int nameLimit = 10;
    static constexpr qint64 tableMoveMs = ProfileFieldPickers::tableMoveMs;

    explicit ProfileEditorViewController(QWidget* parent = nullptr);
    ~ProfileEditorViewController() override;

    // The record that fills the form; an empty one is made on first access.
    UserInfoModelPtr model();
    void setModel(UserInfoModelPtr model) { model_ = std::move(model); }
    bool completesProfile() const { return completesProfile_; }
    void setCompletesProfile(bool completesProfile) { completesProfile_ = completesProfile; }
    QString isComeFromFocus() const { return isComeFromFocus_; }
    void setIsComeFromFocus(const QString& value) { isComeFromFocus_ = value; }

    const ProfileFormModel& personInfoModel() const { return form_; }
    int count() const { return count_; }
    int pickType() const { return pickers_->pickType(); }
    TableView* tableView() const { return tableView_; }
    QPushButton* saveItem() const { return saveItem_; }
    PickerView* myPickerView() const { return pickers_->myPickerView(); }
    RegionPickerView* addressView() const { return pickers_->addressView(); }
    BirthdayPickerView* personDatePicker() const { return pickers_->personDatePicker(); }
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
    void endSaving();

    UserInfoModelPtr model_;
    bool completesProfile_ = false;
    QString isComeFromFocus_;
    ProfileFormModel form_;
    bool headerIsPlaceholder_ = false;
    int count_ = 0;
    QString address_;
    QString date_;
    const QStringList titleArray_{QStringLiteral("昵称"), QStringLiteral("性别"), QStringLiteral("地区"),
                                  QStringLiteral("生日")};
    TableView* tableView_ = nullptr;
    QPushButton* saveItem_ = nullptr;
    ProfileFieldPickers* pickers_;
};
