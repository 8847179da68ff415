/*
 * Builds the keyboard once, in build(): the face list is read, divided into pages by the screen's
 * grid, and laid out as buttons by placeKeys. A tap runs from a button's clicked signal to
 * emojiButtonPressed or deleteButtonPressed, which ask the delegate whether it answers before
 * calling it. The scroll view and the page dots follow each other through scrollViewDidScroll and
 * pageControlTouched. A list path set later does not change a keyboard already built.
 */
#include "playback/EmojiKeyboardView.h"

#include "core/ui/Look.h"
#include "platform/ui/ClockAnimation.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "playback/EmojiStripView.h"

#include <QFile>
#include <QPushButton>
#include <cmath>
#include <plist/plist.h>

namespace {
// Hands out a reference to one function-local static, so setFaceListPath writes the very string
// that readFaces opens.
QString& faceListPath()
{
    static QString path = QStringLiteral(":/data/QeEmojiList.plist");
    return path;
}

constexpr int stripHeight = 37;

QFont emojiFont()
{
    QFont font = Look::systemFont(EmojiKeyboardView::keySize);
    // "Apple color emoji" is not on every machine; the next families draw the same faces.
    font.setFamilies({"Apple color emoji", "Noto Color Emoji", "DejaVu Sans"});
    return font;
}
}

// Both bounds are inclusive. A 375 by 667 screen gets pitch 51 and margin 19: 375 / 51 gives 7
// columns, and the last key ends at 19 + 6 * 51 + 32 = 357, inside the page.
EmojiKeyboardView::Grid EmojiKeyboardView::gridForScreenHeight(int height)
{
    if (height <= 568)
        return {44, 12};
    if (height <= 667)
        return {51, 19};
    return {56, 24};
}

EmojiKeyboardView::EmojiKeyboardView(QWidget* textField, EmojiKeyboardViewDelegate* delegate) : QWidget(nullptr)
{
    build(defaultFrame());
    delegate_.set(delegate);
    textField_ = textField;
}

// A default-made QRect, empty and at the origin, asks for the default frame; an empty frame placed
// elsewhere is used as given.
EmojiKeyboardView::EmojiKeyboardView(const QRect& frame, QWidget* parent) : QWidget(parent)
{
    build(frame.isEmpty() && frame.topLeft().isNull() ? defaultFrame() : frame);
}

QRect EmojiKeyboardView::defaultFrame() const
{
    return QRect(0, 0, DeviceProfile::screenSize().width(), keyboardHeight);
}

void EmojiKeyboardView::setFaceListPath(const QString& path)
{
    faceListPath() = path;
}

// An unreadable file, a root that is no array, or an empty array yields an empty list, which
// build() turns into zero pages.
QStringList EmojiKeyboardView::readFaces()
{
    QFile file(faceListPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    plist_t root = nullptr;
    plist_from_memory(bytes.constData(), uint32_t(bytes.size()), &root);
    QStringList faces;
    // The item is borrowed from root: it must not be freed by itself, nor used after plist_free.
    plist_t list = root && plist_get_node_type(root) == PLIST_ARRAY && plist_array_get_size(root) > 0
        ? plist_array_get_item(root, 0)
        : nullptr;
    // Only the first list holds faces, and only its texts are keys.
    for (uint32_t i = 0; list && plist_get_node_type(list) == PLIST_ARRAY && i < plist_array_get_size(list); ++i) {
        plist_t item = plist_array_get_item(list, i);
        if (plist_get_node_type(item) != PLIST_STRING)
            continue;
        char* text = nullptr;
        plist_get_string_val(item, &text);
        faces.append(QString::fromUtf8(text));
        // plist_get_string_val hands over a heap copy and QString::fromUtf8 has copied it again,
        // so the buffer is released in each round.
        free(text);
    }
    if (root)
        plist_free(root);
    return faces;
}

void EmojiKeyboardView::build(const QRect& frame)
{
    setObjectName("EmojiKeyboardView");
    setGeometry(frame);
    const int screenWidth = DeviceProfile::screenSize().width();

    inputStrip_ = new EmojiStripView(this);
    inputStrip_->setGeometry(0, 215, screenWidth, stripHeight);
    Look::setBackground(inputStrip_, Look::snow);

    emojiListView_ = new QWidget(this);
    emojiListView_->setObjectName("emojiListView");
    emojiListView_->setGeometry(0, 0, screenWidth, height() - stripHeight);
    Look::setBackground(emojiListView_, Look::white);

    auto* line = new QWidget(this);
    line->setObjectName("separatorLine");
    line->setGeometry(0, 0, screenWidth, 1);
    Look::setBackground(line, Look::hairline);

    emojis_ = readFaces();
    const Grid grid = gridForScreenHeight(DeviceProfile::screenSize().height());
    columns_ = screenWidth / grid.pitch;
    // One cell a page is kept for the delete key. Seven columns give 3 * 7 - 1 = 20 faces a page,
    // so 41 faces need (41 + 19) / 20 = 3 pages. A screen narrower than the pitch has no columns,
    // giving -1 here and no pages.
    const int perPage = rows * columns_ - 1;
    pages_ = perPage > 0 ? int((emojis_.size() + perPage - 1) / perPage) : 0;

    scrollView_ = new ScrollView(emojiListView_);
    scrollView_->setObjectName("scrollView");
    scrollView_->setGeometry(0, 1, screenWidth, 164);
    scrollView_->setPagingEnabled(true);
    scrollView_->setShowsScrollIndicator(false);
    scrollView_->setContentSize(QSizeF(pages_ * width(), 164));
    Look::setBackground(scrollView_, Look::white);
    connect(scrollView_, &ScrollView::scrolled, this, &EmojiKeyboardView::scrollViewDidScroll);
    placeKeys(width());

    pageControl_ = new PageControl(emojiListView_);
    pageControl_->setObjectName("pageControl");
    pageControl_->setHidden(pages_ <= 1);
    pageControl_->setCurrentPage(0);
    pageControl_->setNumberOfPages(pages_);
    pageControl_->setCurrentPageIndicatorTintColor(Look::darkGrey);
    pageControl_->setPageIndicatorTintColor(Look::midGrey);
    const QSize dots = PageControl::sizeForNumberOfPages(pages_);
    pageControl_->setGeometry(int(std::lround(frame.center().x() + 0.5 - dots.width() / 2.0)), 180, dots.width(),
                              dots.height());
    connect(pageControl_, &PageControl::valueChanged, this, &EmojiKeyboardView::pageControlTouched);

    popAnimationEnable_ = false;
}

// Walks the cells in reading order, with next running on across pages, and stops at the delete key
// that follows the last face. With 7 columns, 22 faces put 20 and a delete key on page 0, then two
// faces and a delete key in the third cell of page 1.
void EmojiKeyboardView::placeKeys(int w)
{
    const Grid grid = gridForScreenHeight(DeviceProfile::screenSize().height());
    qsizetype next = 0;
    for (int page = 0; page < pages_; ++page) {
        for (int row = 0; row < rows; ++row) {
            // The tops come out at 24, 32 + 44 = 76 and 64 + 66 = 130, so the last row ends at 162
            // and fits the scroll view's height of 164.
            const int gap = row == 0 ? 24 : 22;
            for (int column = 0; column < columns_; ++column) {
                const QRect frame(page * w + grid.margin + grid.pitch * column, keySize * row + gap * (row + 1),
                                  keySize, keySize);
                if (row == rows - 1 && column == columns_ - 1) {
                    addDeleteKey(frame);
                    if (next >= emojis_.size())
                        return;
                } else if (next < emojis_.size()) {
                    addFaceKey(emojis_.at(next++), frame);
                } else {
                    // The key after the last face ends the keyboard.
                    addDeleteKey(frame);
                    return;
                }
            }
        }
    }
}

QPushButton* EmojiKeyboardView::addFaceKey(const QString& face, const QRect& frame)
{
    auto* key = new QPushButton(face, scrollView_->contentView());
    key->setObjectName("emojiKey");
    key->setGeometry(frame);
    key->setFont(emojiFont());
    key->setFlat(true);
    Look::setButtonLook(key, {.background = Qt::transparent, .padding = "0"});
    connect(key, &QPushButton::clicked, this, [this, key]() { emojiButtonPressed(key); });
    keys_.append(key);
    return key;
}

QPushButton* EmojiKeyboardView::addDeleteKey(const QRect& frame)
{
    auto* key = new QPushButton(scrollView_->contentView());
    key->setObjectName("deleteKey");
    key->setGeometry(frame);
    key->setFlat(true);
    Look::setButtonLook(key, {.background = Qt::transparent, .padding = "6px 2px 6px 2px"});
    const QPixmap icon = ImageAssets::svg("icon-shanchu.svg");
    key->setProperty("imageName", "icon-shanchu.svg");
    key->setIcon(icon);
    key->setIconSize(icon.size());
    connect(key, &QPushButton::clicked, this, [this, key]() { deleteButtonPressed(key); });
    keys_.append(key);
    return key;
}

// The object name given in addDeleteKey is the only mark that tells the two kinds of key apart, so
// both places must change together.
bool EmojiKeyboardView::isDeleteKey(const QPushButton* key)
{
    return key->objectName() == QLatin1String("deleteKey");
}

void EmojiKeyboardView::emojiButtonPressed(QPushButton* key)
{
    EmojiKeyboardViewDelegate* delegate = delegate_.get();
    if (delegate && delegate->answersDidSelectEmoji())
        delegate->emojiView(this, key->text());
}

void EmojiKeyboardView::deleteButtonPressed(QPushButton* key)
{
    // A short press-in of the key: down to 0.9 and back in 0.1 s each way.
    const QRect rest = key->geometry();
    // The animation calls back after this method has returned, when the key may be gone; the
    // guarded pointer then reads null and the callbacks do nothing.
    QPointer<QPushButton> guard(key);
    auto* pulse = new ClockAnimation(100, key);
    pulse->setAutoReverse(true);
    pulse->setDeleteWhenFinished(true);
    pulse->setUpdate([guard, rest](qreal t) {
        if (!guard)
            return;
        // At t = 1 the scale is 0.9, so a 32-wide key shrinks to 28.8 about its middle before
        // rounding.
        const qreal scale = 1.0 - 0.1 * t;
        const QSizeF size = QSizeF(rest.size()) * scale;
        guard->setGeometry(
            QRectF(QPointF(rest.center()) + QPointF(0.5, 0.5) - QPointF(size.width(), size.height()) / 2, size)
                .toRect());
    });
    pulse->setFinished([guard, rest]() {
        if (guard)
            guard->setGeometry(rest);
    });
    pulse->start();
    EmojiKeyboardViewDelegate* delegate = delegate_.get();
    if (delegate && delegate->answersDidPressDeleteButton())
        delegate->emojiView(this, key);
}

void EmojiKeyboardView::scrollViewDidScroll()
{
    const qreal w = scrollView_->width();
    // Picks the page nearest to the offset, changing at the half-way point. With a width of 375,
    // offset 180 gives floor(-0.02) + 1 = 0, and offset 200 gives floor(0.03) + 1 = 1.
    const int page = int(std::floor((scrollView_->contentOffset().x() - w / 2) / w)) + 1;
    if (page != pageControl_->currentPage())
        pageControl_->setCurrentPage(page);
}

void EmojiKeyboardView::pageControlTouched()
{
    const QPointF target(scrollView_->width() * pageControl_->currentPage(), 0);
    scrollView_->setContentOffset(target, true);
}
