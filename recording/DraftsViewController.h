#pragma once

#include "core/model/DraftModel.h"
#include "core/ui/BaseViewController.h"
#include "platform/ui/TableViewDataSource.h"

#include <QList>
#include <QPointer>

class DraftTableViewCell;
class TableView;
struct UploadOutcome;

// "草稿箱": the drafts, newest first. Each appearance drops the expired ones; a row opens its
// draft in the clip preview, a swipe deletes it (its clip copy stays), and a draft whose upload
// failed is uploaded again from its row, with the percentage in the row's button. While that
// upload runs the box is locked: rows do not open, buttons are off and back refuses. The mine
// tab and the question list push it; the question list sets the from-question mode first.
class DraftsViewController : public BaseViewController, public TableViewDataSource {
    Q_OBJECT
public:
    explicit DraftsViewController(QWidget* parent = nullptr);
    ~DraftsViewController() override;

    // A successful re-upload then also posts "MakePopQuestionVC".
    void setComeFromQuestion(bool fromQuestion) { comeFromQuestion_ = fromQuestion; }

    TableView* table() const { return table_; }
    QList<DraftModel> drafts() const { return drafts_; }
    bool isUploading() const { return uploading_; }

    void goBack() override;

    // TableViewDataSource
    int numberOfRows(TableView& table, int section) override;
    TableViewCell* cellForRow(TableView& table, const IndexPath& path) override;
    void didSelectRow(TableView& table, const IndexPath& path) override;
    bool canDeleteRow(TableView& table, const IndexPath& path) override;
    void commitDeleteRow(TableView& table, const IndexPath& path) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    int indexOfRow(int row) const { return int(drafts_.size()) - 1 - row; }
    int rowOfClip(const QString& fileName) const;
    void openDraft(int row);
    void deleteDraft(int row);
    void replaceDraft(int row, const DraftModel& draft);
    void refreshBanner();
    void setUploading(bool uploading);

    void reupload(DraftTableViewCell* cell);
    bool startReupload(const DraftModel& draft);
    void reuploadFinished(const QString& fileName, const QString& videoPath, const UploadOutcome& outcome);
    void completeVideoUpload();

    TableView* table_ = nullptr;
    QList<DraftModel> drafts_;
    bool comeFromQuestion_ = false;
    bool uploading_ = false;
    QString uploadingClip_;
    float progress_ = 0;
};
