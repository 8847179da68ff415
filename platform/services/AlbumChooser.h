#pragma once

#include <QStringList>
#include <QWidget>

class QDateTime;
class QLabel;
class QListWidget;
class QPushButton;

// The phone's album as a sheet over the whole window: the pictures or the movies of the
// sandbox album, newest first, each row with a thumbnail, its name and the day it was taken. A
// tap on a row chooses it, "取消" gives up. It stays open after a choice until its owner closes
// it, so a refused clip leaves it ready for another pick (under the alert that says why).
class AlbumChooser : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Pictures, Movies };
    static constexpr int barHeight = 64;
    static constexpr int rowHeight = 70;

    AlbumChooser(QWidget* window, Kind kind);

    // The album files of a kind, newest first.
    static QStringList albumFiles(Kind kind);
    // When a file was taken, as the album shows it.
    static QString dayText(const QDateTime& time);
    QListWidget* list() const { return list_; }

Q_SIGNALS:
    void chosen(const QString& path);
    void cancelled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill(Kind kind);
    void layoutToWindow();
    void rowTapped(QPoint viewportPoint);

    QWidget* bar_;
    QLabel* title_;
    QPushButton* cancel_;
    QListWidget* list_;
    QLabel* empty_;
};
