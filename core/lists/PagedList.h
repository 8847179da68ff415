#pragma once

#include "core/lists/PagedListBase.h"

#include <QList>
#include <QPointer>
#include <functional>

// A list the server hands out page by page: the rows taken so far and the paging rules of
// PagedListBase. The screen gives the loader, which sends its command for a page and passes
// the answer to the Reply; it keeps only its cells and redraws on the signals.
template <typename Row> class PagedList : public PagedListBase {
public:
    using Rows = QList<Row>;

    // The answer to one page request. An answer the list no longer awaits (a pull-down came
    // since, or the list was cleared) is dropped, whichever way it comes.
    class Reply {
    public:
        Reply(PagedList* list, int pageIndex, quint64 serial) : list_(list), pageIndex_(pageIndex), serial_(serial) {}

        int pageIndex() const { return pageIndex_; }
        // The list itself: a request made with it as context dies with the list.
        QObject* context() const { return list_; }
        // Whether the list still awaits this answer; a screen that keeps more of a reply than
        // its rows keeps it only then.
        bool awaited() const { return list_ && list_->awaits(serial_); }
        void take(const Rows& rows) const
        {
            if (list_)
                list_->take(serial_, &rows);
        }
        void fail(const CommandFailure& failure) const
        {
            if (list_)
                list_->fail(serial_, failure);
        }
        // The two callbacks a command takes.
        std::function<void(const Rows&)> done() const
        {
            return [reply = *this](const Rows& rows) { reply.take(rows); };
        }
        FailureHandler failed() const
        {
            return [reply = *this](const CommandFailure& failure) { reply.fail(failure); };
        }

    private:
        QPointer<PagedList> list_;
        int pageIndex_;
        quint64 serial_;
    };

    using Loader = std::function<void(int pageIndex, const Reply& reply)>;

    explicit PagedList(QObject* parent, Loader loader = {}) : PagedListBase(parent), loader_(std::move(loader)) {}

    void setLoader(Loader loader) { loader_ = std::move(loader); }

    const Rows& rows() const { return rows_; }
    // For changes a row's cell makes (a follow, a like, a delete); the paging goes on from there.
    Rows& rows() { return rows_; }
    int count() const override { return int(rows_.size()); }

private:
    void send(int pageIndex, quint64 serial) override
    {
        if (loader_)
            loader_(pageIndex, Reply(this, pageIndex, serial));
    }
    void clearRows() override { rows_.clear(); }
    void putRows(int pageIndex, const void* rows) override
    {
        if (pageIndex == 0)
            rows_.clear();
        rows_.append(*static_cast<const Rows*>(rows));
    }
    qsizetype pageRowCount(const void* rows) const override { return static_cast<const Rows*>(rows)->size(); }

    Loader loader_;
    Rows rows_;
};
