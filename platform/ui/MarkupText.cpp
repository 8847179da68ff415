#include "platform/ui/MarkupText.h"

#include "platform/ui/TextWrap.h"

#include <algorithm>

#include <QRegularExpression>
#include <QTextCharFormat>

namespace {
struct Run {
    QString text;
    QStringList styles;  // innermost last
};

QString unescape(QString text)
{
    return text.replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&");
}

// The text with each lone surrogate replaced by U+FFFD. A peer's text may be no valid UTF-16
// (a reply's JSON decodes "\ud83d" without error), and the tag pattern matches nothing at all in
// such text, which would then show its own tags.
QString validUtf16(const QString& text)
{
    if (text.isValidUtf16())
        return text;
    QString valid;
    valid.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            valid += c;
            valid += text.at(++i);
        } else {
            valid += c.isSurrogate() ? QChar(QChar::ReplacementCharacter) : c;
        }
    }
    return valid;
}

// Splits markup into runs; only tags named in the book count.
QList<Run> parse(const QString& text, const StyleBook& book)
{
    static const QRegularExpression tag(QStringLiteral("<(/?)([A-Za-z][A-Za-z0-9_-]*)>"));
    const QString markup = validUtf16(text);
    QList<Run> runs;
    QStringList open;
    QString pending;
    auto flush = [&]() {
        if (!pending.isEmpty())
            runs.append({unescape(pending), open});
        pending.clear();
    };
    qsizetype at = 0;
    auto it = tag.globalMatch(markup);
    while (it.hasNext()) {
        const auto match = it.next();
        const QString name = match.captured(2);
        const bool closing = !match.captured(1).isEmpty();
        pending += QStringView(markup).mid(at, match.capturedStart() - at);
        at = match.capturedEnd();
        if (!book.contains(name) || (closing && !open.contains(name))) {
            pending += match.captured(0);
            continue;
        }
        flush();
        if (closing)
            open.removeAt(open.lastIndexOf(name));
        else
            open.append(name);
    }
    pending += QStringView(markup).mid(at);
    flush();
    return runs;
}

TextStyle merged(const QStringList& names, const StyleBook& book, int* tapIndex, const QStringList& order)
{
    TextStyle style;
    *tapIndex = -1;
    for (const QString& name : names) {
        const TextStyle& s = book[name];
        if (s.font)
            style.font = s.font;
        if (s.color)
            style.color = s.color;
        if (s.tappable)
            *tapIndex = int(order.indexOf(name));
    }
    if (*tapIndex >= 0 && book.contains(QStringLiteral("link"))) {
        const TextStyle& link = book[QStringLiteral("link")];
        if (link.font)
            style.font = link.font;
        if (link.color)
            style.color = link.color;
    }
    return style;
}

QString html(const QList<Run>& runs, const StyleBook& book)
{
    const QStringList order = book.keys();
    QString html;
    for (const Run& run : runs) {
        int tap = -1;
        const TextStyle style = merged(run.styles, book, &tap, order);
        QStringList css;
        if (style.font) {
            // Every family of the font, in order: the later ones draw what the first cannot.
            QStringList families;
            for (const QString& family : style.font->families())
                families << u'\'' + family.toHtmlEscaped() + u'\'';
            if (families.isEmpty())
                families << u'\'' + style.font->family().toHtmlEscaped() + u'\'';
            css << QStringLiteral("font-family:%1").arg(families.join(','));
            if (style.font->pixelSize() > 0)
                css << QStringLiteral("font-size:%1px").arg(style.font->pixelSize());
            else if (style.font->pointSizeF() > 0)
                css << QStringLiteral("font-size:%1pt").arg(style.font->pointSizeF());
            if (style.font->bold())
                css << QStringLiteral("font-weight:bold");
        }
        if (style.color)
            css << QStringLiteral("color:%1").arg(style.color->name());
        QString span = QStringLiteral("<span style=\"%1\">%2</span>").arg(css.join(';'), run.text.toHtmlEscaped());
        if (tap >= 0)
            span = QStringLiteral("<a href=\"style:%1\" style=\"text-decoration:none;%2\">%3</a>")
                       .arg(order[tap].toHtmlEscaped(), css.join(';'), span);
        html += span;
    }
    return html;
}

// The runs with the breaks a wrapping label `width` wide in `font` needs inside words too wide
// for a line, measured with each run in its own font.
QList<Run> wrapped(QList<Run> runs, const StyleBook& book, const QFont& font, int width)
{
    const QStringList order = book.keys();
    QString text;
    QList<QTextLayout::FormatRange> formats;
    for (const Run& run : runs) {
        int tap = -1;
        if (const TextStyle style = merged(run.styles, book, &tap, order); style.font) {
            QTextCharFormat format;
            format.setFont(*style.font);
            formats.append({int(text.size()), int(run.text.size()), format});
        }
        text += run.text;
    }
    const QString broken = TextWrap::breakable(text, font, width, formats);
    if (broken.size() == text.size())
        return runs;
    // The breaks are the only characters added: hand each to the run it falls in.
    qsizetype at = 0;
    for (Run& run : runs) {
        QString withBreaks;
        for (const QChar c : std::as_const(run.text)) {
            while (broken.at(at) != c)
                withBreaks += broken.at(at++);
            withBreaks += broken.at(at++);
        }
        run.text = withBreaks;
    }
    return runs;
}
}

QString MarkupText::escape(const QString& text)
{
    QString out = text;
    return out.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;");
}

QString MarkupText::toHtml(const QString& markup, const StyleBook& book)
{
    return html(parse(markup, book), book);
}

QString MarkupText::plainText(const QString& markup, const StyleBook& book)
{
    QString text;
    for (const Run& run : parse(markup, book))
        text += run.text;
    return text;
}

void MarkupText::apply(QLabel* label, const QString& markup, const StyleBook& book)
{
    label->setTextFormat(Qt::RichText);
    if (label->wordWrap()) {
        TextWrap::follow(label, [runs = parse(markup, book), book](QLabel* shown) {
            shown->setText(html(wrapped(runs, book, shown->font(), shown->contentsRect().width()), book));
        });
    } else {
        label->setText(toHtml(markup, book));
    }
    // Text with nothing to tap in it takes no touch, so a tap on it reaches the row or button
    // it lies on.
    const bool tappable =
        std::any_of(book.begin(), book.end(), [](const TextStyle& style) { return bool(style.onTap); });
    label->setTextInteractionFlags(tappable ? Qt::LinksAccessibleByMouse : Qt::NoTextInteraction);
    label->disconnect(SIGNAL(linkActivated(QString)));
    QObject::connect(label, &QLabel::linkActivated, label, [book](const QString& link) {
        const QString name = link.mid(int(qstrlen("style:")));
        const TextStyle style = book.value(name);
        if (style.onTap)
            style.onTap();
    });
}
