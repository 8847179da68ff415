/*
 * Builds a sheet that lists the album's pictures or movies and reports the row tapped. The
 * constructor makes the bar, the list and the empty notice, fills the list once and lays
 * everything out, so files added later do not appear in an open sheet. Each row carries its file's
 * path, which a tap hands on through chosen(). An event filter on the parent window repeats the
 * layout on each resize.
 */
#include "platform/services/AlbumChooser.h"

#include "platform/foundation/Sandbox.h"
#include "platform/ui/FingerScroller.h"

#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

namespace {
// Lower case and without a dot, because albumFiles() lowers a file's suffix before looking it up:
// IMG.JPG matches jpg.
const QStringList pictureSuffixes{"png", "jpg", "jpeg", "bmp", "gif", "webp"};
const QStringList movieSuffixes{"mp4", "mov", "m4v"};
constexpr int thumbSide = 60;

// A movie's row shows a film frame with a play mark; reading a frame would need the media layer.
QPixmap movieThumb()
{
    QPixmap thumb(thumbSide, thumbSide);
    thumb.fill(Qt::black);
    QPainter painter(&thumb);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    // Fixed points for a 60-pixel square, not derived from thumbSide. Their centre of mass is
    // about (30.7, 30), so the mark looks centred.
    const QPointF triangle[] = {{24, 18}, {24, 42}, {44, 30}};
    painter.drawPolygon(triangle, 3);
    return thumb;
}

// A palette picture (one or two bits a pixel) that the reader scales itself loses its colours to
// a black-and-white pattern: only a format that decodes straight to a smaller size (a JPEG
// photo) is read small; the rest is scaled once its pixels are full colour.
QPixmap pictureThumb(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // Scaling covers the square instead of fitting inside it: a 4000 by 3000 photo is read at 80
    // by 60. The square target also suits a photo that is turned a quarter afterwards, since
    // neither side falls below 60.
    const QSize size = reader.size();
    if (size.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(size.scaled(thumbSide, thumbSide, Qt::KeepAspectRatioByExpanding));
    QImage image = reader.read();
    // An unreadable file gives a null pixmap; its row stays, without a thumbnail.
    if (image.isNull())
        return {};
    image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    image = image.scaled(thumbSide, thumbSide, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // The longer side is cut equally at both ends: at 80 by 60, x starts at 10 and 60 columns are
    // kept.
    return QPixmap::fromImage(
        image.copy((image.width() - thumbSide) / 2, (image.height() - thumbSide) / 2, thumbSide, thumbSide));
}
}

AlbumChooser::AlbumChooser(QWidget* window, Kind kind) : QWidget(window)
{
    setObjectName(QStringLiteral("albumChooser"));
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, Qt::white);
    setPalette(look);
    bar_ = new QWidget(this);
    bar_->setObjectName(QStringLiteral("albumBar"));
    title_ = new QLabel(kind == Kind::Movies ? QStringLiteral("视频") : QStringLiteral("相册"), bar_);
    title_->setObjectName(QStringLiteral("albumTitle"));
    title_->setAlignment(Qt::AlignCenter);
    QFont titleFont = title_->font();
    titleFont.setPixelSize(17);
    titleFont.setBold(true);
    title_->setFont(titleFont);
    cancel_ = new QPushButton(QStringLiteral("取消"), bar_);
    cancel_->setObjectName(QStringLiteral("albumCancel"));
    cancel_->setFlat(true);
    connect(cancel_, &QPushButton::clicked, this, &AlbumChooser::cancelled);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("albumList"));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setIconSize(QSize(thumbSide, thumbSide));
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setTextElideMode(Qt::ElideMiddle);
    list_->setUniformItemSizes(true);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    FingerScroller::attach(list_, [this](QPoint at) { rowTapped(at); });
    empty_ =
        new QLabel(kind == Kind::Movies ? QStringLiteral("相册中没有视频") : QStringLiteral("相册中没有照片"), this);
    empty_->setObjectName(QStringLiteral("albumEmpty"));
    empty_->setAlignment(Qt::AlignCenter);
    fill(kind);
    window->installEventFilter(this);
    // The window may not be resized while the sheet is open, so the first layout is done by hand.
    layoutToWindow();
}

QStringList AlbumChooser::albumFiles(Kind kind)
{
    const QStringList& suffixes = kind == Kind::Movies ? movieSuffixes : pictureSuffixes;
    QStringList files;
    const QFileInfoList entries = QDir(Sandbox::album()).entryInfoList(QDir::Files, QDir::Time);
    for (const QFileInfo& entry : entries)
        if (suffixes.contains(entry.suffix().toLower()))
            files.append(entry.absoluteFilePath());
    return files;
}

QString AlbumChooser::dayText(const QDateTime& time)
{
    // Month and day carry no leading zero, hours and minutes do: seven past nine in the morning
    // shows as 09:07.
    return time.toString(QStringLiteral("yyyy年M月d日 HH:mm"));
}

void AlbumChooser::fill(Kind kind)
{
    const QPixmap film = kind == Kind::Movies ? movieThumb() : QPixmap();
    for (const QString& path : albumFiles(kind)) {
        const QFileInfo info(path);
        auto* item = new QListWidgetItem(info.fileName() + '\n' + dayText(info.lastModified()), list_);
        item->setData(Qt::UserRole, path);
        item->setIcon(kind == Kind::Movies ? film : pictureThumb(path));
        item->setSizeHint(QSize(0, rowHeight));
    }
    empty_->setVisible(list_->count() == 0);
}

void AlbumChooser::rowTapped(QPoint viewportPoint)
{
    // A tap below the last row meets no item and chooses nothing.
    if (QListWidgetItem* item = list_->itemAt(viewportPoint))
        Q_EMIT chosen(item->data(Qt::UserRole).toString());
}

bool AlbumChooser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        layoutToWindow();
    return false;
}

// Always the whole window: its bar on top, the rows below.
void AlbumChooser::layoutToWindow()
{
    const QSize size = parentWidget()->size();
    setGeometry(QRect(QPoint(0, 0), size));
    bar_->setGeometry(0, 0, size.width(), barHeight);
    // Equal margins of 60 keep the title centred: at 320 wide it spans 60 to 260, and the cancel
    // button takes the rest.
    title_->setGeometry(60, 20, size.width() - 120, barHeight - 20);
    cancel_->setGeometry(size.width() - 60, 20, 60, barHeight - 20);
    list_->setGeometry(0, barHeight, size.width(), size.height() - barHeight);
    // Made after the list, the notice lies above it; fill() shows it just when there are no rows.
    empty_->setGeometry(list_->geometry());
}
