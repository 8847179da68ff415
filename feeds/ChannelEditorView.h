#pragma once

#include "core/model/ChannelModel.h"
#include "core/net/CommandFailure.h"
#include "core/shell/WeakDelegate.h"
#include "feeds/ChannelEditorViewDelegate.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewReorderDelegate.h"

#include <QWidget>

class LargeTouchButton;
class QLabel;
class ReorderableCollectionView;

// The "全部频道" sheet: a white panel that slides down from the top with every channel as a
// card in a three-column grid. Cards are reordered by dragging; the recommendation and hot
// cards stay where they are. A card tap hands the order and that channel to the delegate; the
// close button (or "shutDownCustomToolView") sends and stores the order and slides the sheet
// away.
class ChannelEditorView : public QWidget, public CollectionViewDataSource, public CollectionViewReorderDelegate {
    Q_OBJECT
public:
    // Closes the editor as its close button does.
    static inline const QString shutDownNotification = QStringLiteral("shutDownCustomToolView");

    static constexpr qint64 slideMs = 300;
    static constexpr qreal cardHeight = 95;
    static constexpr qreal headHeight = 64;

    // Fetches the list from the server, or shows the stored one.
    ChannelEditorView(const QRect& frame, bool fetches, QWidget* parent = nullptr);
    ~ChannelEditorView() override;

    void setDelegate(ChannelEditorViewDelegate* delegate) { delegate_.set(delegate); }

    // Closes the editor: the close button, or a tap on the dimmed background.
    void shutDownBtnClick();

    const QList<ChannelModel>& dataArray() const { return dataArray_; }
    QWidget* channelView() const { return channelView_; }
    ReorderableCollectionView* channelCollection() const { return channelCollection_; }
    LargeTouchButton* shutDownBtn() const { return shutDownBtn_; }

    int numberOfItems(CollectionView& view, int section) override;
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override;
    void didSelectItem(CollectionView& view, const IndexPath& path) override;

    bool mayMoveItem(const IndexPath& path) override;
    bool mayMoveItem(const IndexPath& from, const IndexPath& to) override;
    void didMoveItem(const IndexPath& from, const IndexPath& to) override;

private:
    void buildSheet();
    void gethomepagetoolbar();
    void fetchFailed(const CommandFailure& failure);
    void layoutForCount(int count);
    void slideSheetTo(const QRect& frame);

    WeakDelegate<ChannelEditorViewDelegate> delegate_;
    // Fetching, or fetched, the list; false once a fetch failed.
    bool fetches_ = false;
    // The frame the editor was made with: the whole screen.
    QSize screen_;
    QList<ChannelModel> dataArray_;
    QWidget* channelView_ = nullptr;
    LargeTouchButton* shutDownBtn_ = nullptr;
    ReorderableCollectionView* channelCollection_ = nullptr;
    bool open_ = true;
};
