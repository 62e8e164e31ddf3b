// Names shown on one line: line breaks and other control characters read as
// spaces, every other character as it is.

#include "views/components/shownline.h"

#include <gtest/gtest.h>

TEST(ShownLine, ControlCharactersShowAsOneSpaceEach)
{
    const struct {
        const char16_t *text;
        const char16_t *shown;
    } cases[] = {
        {u"Walk 8", u"Walk 8"},
        {u"一行目\n二行目", u"一行目 二行目"},
        {u"a\r\nb", u"a b"},              // one line break, one space
        {u"a\n\rb", u"a  b"},
        {u"a\rb\tc", u"a b c"},
        {u"\x01\x1f\x7f\x85", u"    "},   // C0, DEL and C1 controls
        {u"a\u2028b\u2029c", u"a b c"},   // Unicode line and paragraph separators
        {u"a\u200bb\u00a0c", u"a\u200bb\u00a0c"}, // not controls: kept
        {u"\n", u" "},
        {u"", u""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ShownLine::of(QString::fromUtf16(c.text)), QString::fromUtf16(c.shown))
            << QString::fromUtf16(c.text).toStdString();
}
