/*
 * Splits one line of typed text into list items and joins a list back into that form. The text is
 * decoded from UTF-8 into a QString and walked one grapheme cluster at a time, and a cluster that
 * is exactly one separator ends a piece. Each piece is trimmed of blanks and dropped if nothing is
 * left. Joining always uses "、", which splitting reads back as a separator.
 */
#include "model/splitlist.h"

#include <QString>
#include <QTextBoundaryFinder>

namespace {

bool isSeparator(QStringView character)
{
    // The comparison is against the whole cluster, so a cluster such as "\r\n" does not equal "\n"
    // and is not a separator.
    return character == u"\u3001" || character == u"," || character == u"\uFF0C" || character == u"\n";
}

// Spaces and tabs, not line breaks: Unicode space separators (U+3000 and
// U+00A0 among them) and the tab.
bool isBlank(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

// Only blanks at the ends are removed; blanks inside a piece stay, so " a b " becomes "a b".
QStringView trimmedBlanks(QStringView piece)
{
    qsizetype begin = 0;
    qsizetype end = piece.size();
    while (begin < end && isBlank(piece[begin]))
        ++begin;
    while (end > begin && isBlank(piece[end - 1]))
        --end;
    return piece.sliced(begin, end - begin);
}

} // namespace

std::vector<std::string> splitList(std::string_view text)
{
    const QString whole = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    std::vector<std::string> pieces;
    // Pieces that trim to nothing are skipped, so "a,,b" and "a, ,b" both give two items.
    auto keep = [&](qsizetype from, qsizetype to) {
        const QStringView piece = trimmedBlanks(QStringView(whole).sliced(from, to - from));
        if (!piece.isEmpty())
            pieces.push_back(piece.toString().toStdString());
    };

    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, whole);
    qsizetype pieceStart = 0;
    qsizetype characterStart = 0;
    for (qsizetype next = characters.toNextBoundary(); next != -1; next = characters.toNextBoundary()) {
        // The cluster spans characterStart..next; pieceStart then moves past the separator, so the
        // separator never enters a piece.
        if (isSeparator(QStringView(whole).sliced(characterStart, next - characterStart))) {
            keep(pieceStart, characterStart);
            pieceStart = next;
        }
        characterStart = next;
    }
    // The text after the last separator is the final piece; empty text gives an empty list.
    keep(pieceStart, whole.size());
    return pieces;
}

std::string joinList(const std::vector<std::string> &list)
{
    std::string joined;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0)
            joined += "、";
        joined += list[i];
    }
    return joined;
}
