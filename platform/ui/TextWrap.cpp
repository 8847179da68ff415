#include "platform/ui/TextWrap.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QTextBoundaryFinder>

namespace {
constexpr QChar zeroWidthBreak(0x200b);

struct Lines {
    QSizeF size;
    QList<int> starts;  // where each line after the first starts
};

// The lines as a label lays them out: line breaks in the text are breaks, a carriage return is a
// space, a tab stops every eight "x" (a plain label's own stops), and each line after the first
// starts a leading below the one before.
Lines layOut(const QString& text, const QFont& font, qreal width, QTextOption::WrapMode mode,
             const QList<QTextLayout::FormatRange>& formats = {})
{
    QString laid = text;
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    laid.replace(QLatin1Char('\r'), QLatin1Char(' '));
    QTextLayout layout(laid, font);
    const QFontMetricsF metrics(font);
    QTextOption option;
    option.setWrapMode(mode);
    if (formats.isEmpty())
        option.setTabStopDistance(qRound(metrics.horizontalAdvance(QLatin1Char('x')) * 8));
    layout.setTextOption(option);
    layout.setFormats(formats);
    const qreal leading = metrics.leading();
    Lines lines;
    qreal height = -leading;
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += leading;
        line.setPosition(QPointF(0, height));
        height += line.height();
        widest = qMax(widest, line.naturalTextWidth());
        if (line.lineNumber() > 0)
            lines.starts.append(line.textStart());
    }
    layout.endLayout();
    lines.size = {widest, qMax<qreal>(0, height)};
    return lines;
}

// The line starts that fall inside a word: no break is allowed there but the one the rule forces.
// Between two Hangul letters a label's wrapping allows none either, whatever the boundary rules
// say: Qt keeps a Korean word whole and breaks Korean at its spaces, so a run wider than the
// label ran past its edge.
QList<int> forcedBreaks(const QString& text, const Lines& lines)
{
    const auto hangul = [&](qsizetype at) { return text.at(at).script() == QChar::Script_Hangul; };
    QList<int> forced;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    for (const int start : lines.starts) {
        finder.setPosition(start);
        if (!finder.isAtBoundary() || (start > 0 && hangul(start - 1) && hangul(start)))
            forced.append(start);
    }
    return forced;
}

QString withBreaks(const QString& text, const QList<int>& breaks)
{
    QString result = text;
    for (qsizetype i = breaks.size() - 1; i >= 0; --i)
        result.insert(breaks[i], zeroWidthBreak);
    return result;
}
}

QString TextWrap::breakable(const QString& text, const QFont& font, qreal width,
                            const QList<QTextLayout::FormatRange>& formats)
{
    if (width <= 0 || text.isEmpty())
        return text;
    const Lines lines = layOut(text, font, width, QTextOption::WrapAtWordBoundaryOrAnywhere, formats);
    return withBreaks(text, forcedBreaks(text, lines));
}

QSizeF TextWrap::size(const QString& text, const QFont& font, qreal width)
{
    const Lines lines = layOut(text, font, width, QTextOption::WrapAtWordBoundaryOrAnywhere);
    const QList<int> forced = forcedBreaks(text, lines);
    if (forced.isEmpty())
        return lines.size;
    // Measured as the label draws it: word-wrapped, with the breaks the rule forces.
    return layOut(withBreaks(text, forced), font, width, QTextOption::WordWrap).size;
}

QStringList TextWrap::lines(const QString& text, const QFont& font, qreal width)
{
    if (text.isEmpty())
        return {};
    QList<int> starts = layOut(text, font, width, QTextOption::WrapAtWordBoundaryOrAnywhere).starts;
    starts.prepend(0);
    starts.append(int(text.size()));
    QStringList lines;
    for (qsizetype i = 0; i + 1 < starts.size(); ++i)
        lines.append(text.mid(starts[i], starts[i + 1] - starts[i]));
    return lines;
}

QString TextWrap::drawable(const QString& text)
{
    constexpr QChar variantSplit(0x9c);
    if (!text.contains(variantSplit))
        return text;
    return QString(text).remove(variantSplit);
}

void TextWrap::show(QLabel* label, const QString& text)
{
    label->setWordWrap(true);
    follow(label, [text = drawable(text)](QLabel* shown) {
        shown->setText(breakable(text, shown->font(), shown->contentsRect().width()));
    });
}

void TextWrap::follow(QLabel* label, std::function<void(QLabel*)> fill)
{
    auto* wrap = label->findChild<TextWrap*>(QString(), Qt::FindDirectChildrenOnly);
    if (!wrap)
        wrap = new TextWrap(label);
    wrap->fill_ = std::move(fill);
    wrap->refill();
}

TextWrap::TextWrap(QLabel* label) : QObject(label), label_(label)
{
    label->installEventFilter(this);
}

void TextWrap::refill()
{
    width_ = label_->contentsRect().width();
    fill_(label_);
    shown_ = label_->text();
}

bool TextWrap::eventFilter(QObject* watched, QEvent* event)
{
    const bool resized = event->type() == QEvent::Resize && label_->contentsRect().width() != width_;
    if (watched == label_ && fill_ && (resized || event->type() == QEvent::FontChange)) {
        // Text set by other means is theirs to wrap.
        if (label_->text() == shown_)
            refill();
        else
            fill_ = nullptr;
    }
    return QObject::eventFilter(watched, event);
}
