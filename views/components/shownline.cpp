/*
 * Maps text with line breaks and control characters to what one-line views show, and maps a
 * field's edit back onto the stored text.
 */
#include "views/components/shownline.h"

#include <algorithm>

namespace ShownLine {

namespace {

bool breaksLine(QChar c)
{
    const QChar::Category category = c.category();
    return category == QChar::Other_Control || category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
}

} // namespace

QString of(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (breaksLine(c)) {
            // A carriage return directly followed by a line feed becomes a single space, so
            // "a\r\nb" shows as "a b".
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            shown += u' ';
        } else {
            shown += c;
        }
    }
    return shown;
}

QString inField(const QString &text)
{
    QString shown = text;
    // Keeps the text's length: a carriage return before a line feed turns into a zero-width space,
    // and every other breaking character into a line separator.
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (breaksLine(shown[i]))
            shown[i] = shown[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n' ? QChar(0x200B)
                                                                                       : QChar(QChar::LineSeparator);
    return shown;
}

QString edited(const QString &stored, const QString &before, const QString &after)
{
    if (before.size() != stored.size())
        return after; // not what the field showed for it: the field's text is all there is
    const qsizetype most = std::min(before.size(), after.size());
    // Example: stored "a\r\nb" has a four-character inField as before, and after inserts x before
    // b. Head stops at 3 and tail at 1, which gives "a\r\nxb". Tail is bounded by most − head so
    // it never overlaps head.
    qsizetype head = 0;
    while (head < most && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    while (tail < most - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return stored.left(head) + after.mid(head, after.size() - head - tail) + stored.right(tail);
}

} // namespace ShownLine
