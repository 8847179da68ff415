#pragma once

#include <QFont>
#include <QList>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTextLayout>
#include <functional>

class QLabel;

// Text someone wrote, wrapped as a phone's label wraps it: between words where a word fits on
// the line, and anywhere inside a word (a pasted link, a run of digits) wider than a whole line,
// which starts on a line of its own. A row measured with size() has room for exactly the lines a
// label shown through show() draws: no text cut at the edge, no blank line under it.
class TextWrap : public QObject {
    Q_OBJECT
public:
    // The text with a zero-width break at every place where the rule breaks inside a word, so a
    // word-wrapping label (plain or rich) draws the same lines. `formats` give runs another font.
    static QString breakable(const QString& text, const QFont& font, qreal width,
                             const QList<QTextLayout::FormatRange>& formats = {});
    // The size the lines of `text` take in `font` within `width`; not rounded. Only measures, so
    // it is safe on the parsing threads.
    static QSizeF size(const QString& text, const QFont& font, qreal width);
    // The lines the rule lays `text` out in, each as it stands in the text: with the spaces and
    // the line break it ends in, so that they join to the text again.
    static QStringList lines(const QString& text, const QFont& font, qreal width);
    // The text as a label draws it whole. Qt reads U+009C (a control that shows nothing) in a text
    // it draws, measures or cuts as a split between variants of the text, and shows only one of
    // them: a name holding it would show a part, or cut its end where the start fits.
    static QString drawable(const QString& text);
    // `text` on one line `width` wide in the metrics' font, ended with "…" where it is cut.
    template <typename Metrics, typename Width>
    static QString elided(const Metrics& metrics, const QString& text, Width width)
    {
        return metrics.elidedText(drawable(text), Qt::ElideRight, width);
    }

    // Shows plain `text` on the label, word-wrapping, by the rule above; again whenever the
    // label's width or font changes, until something else sets its text.
    static void show(QLabel* label, const QString& text);
    // For a label whose text is made for its width (styled text): `fill` sets it now and again
    // whenever the width or font changes, until something else sets its text.
    static void follow(QLabel* label, std::function<void(QLabel*)> fill);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TextWrap(QLabel* label);
    void refill();

    QLabel* label_;
    std::function<void(QLabel*)> fill_;
    QString shown_;
    int width_ = -1;
};
