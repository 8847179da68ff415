#pragma once

#include "core/shell/WeakDelegate.h"
#include "playback/EmojiKeyboardViewDelegate.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class EmojiStripView;
class PageControl;
class QPushButton;
class ScrollView;

// The emoji keyboard a comment box shows in place of the system keyboard: pages of three rows
// of faces, each page ending with a delete key, page dots, and the face-set strip. It edits no
// text; it reports tapped faces and delete keys to its delegate.
class EmojiKeyboardView : public QWidget {
    Q_OBJECT
public:
    static constexpr int keyboardHeight = 252;
    static constexpr int keySize = 32;
    static constexpr int rows = 3;

    // Cell pitch and margin of the key grid by screen height.
    struct Grid {
        int pitch;
        int margin;
    };
    static Grid gridForScreenHeight(int height);

    EmojiKeyboardView(QWidget* textField, EmojiKeyboardViewDelegate* delegate);
    explicit EmojiKeyboardView(const QRect& frame, QWidget* parent = nullptr);

    QRect defaultFrame() const;

    // Where the face list is read from (a property list whose first element lists the faces).
    static void setFaceListPath(const QString& path);
    static QStringList readFaces();

    void setDelegate(EmojiKeyboardViewDelegate* delegate) { delegate_.set(delegate); }
    QWidget* textField() const { return textField_; }
    ScrollView* scrollView() const { return scrollView_; }
    PageControl* pageControl() const { return pageControl_; }
    QWidget* emojiListView() const { return emojiListView_; }
    EmojiStripView* inputStrip() const { return inputStrip_; }
    QStringList emojis() const { return emojis_; }
    bool popAnimationEnable() const { return popAnimationEnable_; }
    int columns() const { return columns_; }
    int pages() const { return pages_; }
    // The keys in walking order: page by page, row by row, column by column.
    QList<QPushButton*> keys() const { return keys_; }
    static bool isDeleteKey(const QPushButton* key);

    void emojiButtonPressed(QPushButton* key);
    void deleteButtonPressed(QPushButton* key);
    void pageControlTouched();
    void scrollViewDidScroll();

private:
    void build(const QRect& frame);
    void placeKeys(int width);
    QPushButton* addFaceKey(const QString& face, const QRect& frame);
    QPushButton* addDeleteKey(const QRect& frame);

    WeakDelegate<EmojiKeyboardViewDelegate> delegate_;
    QPointer<QWidget> textField_;
    ScrollView* scrollView_ = nullptr;
    PageControl* pageControl_ = nullptr;
    QWidget* emojiListView_ = nullptr;
    EmojiStripView* inputStrip_ = nullptr;
    QStringList emojis_;
    bool popAnimationEnable_ = true;
    int columns_ = 0;
    int pages_ = 0;
    QList<QPushButton*> keys_;
};
