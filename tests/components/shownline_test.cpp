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

TEST(ShownLine, AFieldShowsEachCharacterInItsPlace)
{
    const QString ls(QChar(QChar::LineSeparator)), zw(QChar(0x200B));
    const struct {
        QString text;
        QString shown;
    } cases[] = {
        {"Hello\nWorld", "Hello" + ls + "World"}, // drawn as a space, as the list shows it
        {"a\r\nb", "a" + zw + ls + "b"},           // one space for the pair
        {"a\rb\tc", "a" + ls + "b" + ls + "c"},
        {"名前", "名前"},
        {"", ""},
    };
    for (const auto &c : cases) {
        const QString shown = ShownLine::inField(c.text);
        EXPECT_EQ(shown, c.shown) << c.text.toStdString();
        EXPECT_EQ(shown.size(), c.text.size()) << "a place in the field is the same place in the text";
    }
}

TEST(ShownLine, AnEditInTheFieldKeepsTheLineBreaksItDoesNotReach)
{
    const struct {
        QString stored;
        QString after; // the field's text after the edit, from what inField showed
        QString result;
    } cases[] = {
        {"Hello\nWorld", "Hello" + QString(QChar(QChar::LineSeparator)) + "World!", "Hello\nWorld!"},
        {"Hello\nWorld", "XHello" + QString(QChar(QChar::LineSeparator)) + "World", "XHello\nWorld"},
        {"a\r\nb", "ab", "ab"},                         // the break deleted
        {"ab", "a\nb", "a\nb"},                         // a pasted line feed is kept
        {"ab", "a" + QString(QChar(QChar::LineSeparator)) + "b", "a\u2028b"}, // so is a typed separator
        {"", "名前", "名前"},
        {"名前", "", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ShownLine::edited(c.stored, ShownLine::inField(c.stored), c.after), c.result)
            << c.stored.toStdString() << " → " << c.after.toStdString();
    EXPECT_EQ(ShownLine::edited("stored", "other", "typed"), "typed") << "a field that showed something else";
}
