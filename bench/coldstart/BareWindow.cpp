// The floor of a cold start: a bare Qt window the size of the app's, with the app's style and
// font, showing a few lines of text and a bar, grabbed to a PNG file as soon as it is shown
// (as the app's --grab-delay 0 does), then quitting. bench/cold-start times both.
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QStyleFactory>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    const int id = QFontDatabase::addApplicationFont("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    if (id >= 0) {
        QFont font(QFontDatabase::applicationFontFamilies(id).value(0));
        font.setPixelSize(14);
        QApplication::setFont(font);
    }
    QWidget window;
    window.resize(375, 667);
    window.setAutoFillBackground(true);
    auto* bar = new QWidget(&window);
    bar->setGeometry(0, 618, 375, 49);
    bar->setStyleSheet("background: #f7f7f7");
    const QStringList titles{"首页", "vu", "发现", "我的"};
    for (int i = 0; i < titles.size(); ++i)
        (new QLabel(titles[i], bar))->setGeometry(i * 94 + 30, 25, 40, 20);
    (new QLabel("卢米可", &window))->setGeometry(160, 30, 60, 20);
    window.show();
    const bool saved = window.grab().save(QString::fromLocal8Bit(argv[1]), "PNG");
    QTimer::singleShot(0, &app, [saved]() { QCoreApplication::exit(saved ? 0 : 1); });
    return app.exec();
}
