#pragma once

#include "core/model/PushedNoticeModel.h"
#include "core/net/CommandFailure.h"
#include "core/ui/BaseViewController.h"
#include "people/ThinSectionsDataSource.h"

#include <functional>
#include <optional>

class NoticeCell;

// What the five notice lists share: the pushed notices of one kind, 15 a page by a time cursor
// (pull-down for the newest page, pull-up from the oldest held, which the server sends again at
// the head of its page), the kind marked read on every page that loads, swipe "删除", and a screen-
// high empty row. Opened from a notice it closes its whole presentation on back.
class NoticeListScreen : public BaseViewController, public ThinSectionsDataSource {
    Q_OBJECT
public:
    struct Design {
        QString title;
        QString kind;
        QString tableName;
        QString emptyText;
        QString reuseIdentifier;
        // The system list asks its first page without a cursor; the others with an empty one.
        bool firstPageHasCursor;
        std::function<NoticeCell*(const QString& identifier)> makeCell;
        std::function<qreal(const PushedNoticeModel& notice)> rowHeight;
    };

    explicit NoticeListScreen(const Design& design);

    bool presentedModally() const { return presentedModally_; }
    void setPresentedModally(bool presentedModally) { presentedModally_ = presentedModally; }
    const PushedNoticePage& notices() const { return notices_; }
    TableView* table() const { return table_; }

    void goBack() override;
    // The pull-down and the pull-up.
    void loadCommentNetData();
    void loadOlderNotices();

    int numberOfRows(TableView& table, int section) override;
    TableViewCell* cellForRow(TableView& table, const IndexPath& path) override;
    qreal heightForRow(TableView& table, const IndexPath& path) override;
    void didSelectRow(TableView& table, const IndexPath& path) override;
    bool canDeleteRow(TableView& table, const IndexPath& path) override;
    void commitDeleteRow(TableView& table, const IndexPath& path) override;

protected:
    void viewDidLoad() override;

    virtual void openNotice(const PushedNoticeModel& notice) = 0;
    // Pushes the video detail of `videoId`.
    void openVideo(const QString& videoId);

private:
    void sendRequest(const std::optional<QString>& cursor, bool replaces);
    void takePage(const PushedNoticePage& page, bool replaces);
    void pageFailed(const CommandFailure& failure);
    // A later page was appended to the `kept` notices held before it.
    void showAppended(int kept);
    void endRefreshing();
    void deleteNotice(const std::shared_ptr<PushedNoticeModel>& notice);

    Design design_;
    bool presentedModally_ = false;
    TableView* table_ = nullptr;
    PushedNoticePage notices_;
    // The oldest notice, taken out while a pull-up asks from its time; put back if that fails.
    std::shared_ptr<PushedNoticeModel> takenOut_;
};
