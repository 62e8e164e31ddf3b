// The window driven with the keyboard alone: Tab walks every control in
// order and the ring shows where the focus is, arrows move within the
// swatches, the symbol grid and the draft list, Return and Space act, a
// row's menu and delete are at hand, and text fields have their menu.

#include "windowfixture.h"

#include "model/symbols.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// The first item around (or at) `item` with the objectName.
QQuickItem *within(QQuickItem *item, const QString &objectName)
{
    for (QQuickItem *at = item; at; at = at->parentItem())
        if (at->objectName() == objectName)
            return at;
    return nullptr;
}

} // namespace

class KeyboardTest : public WindowTest {
protected:
    QQuickItem *focused() const { return window()->activeFocusItem(); }

    // Presses Tab until the focus is in an item with the objectName; false
    // when it comes round without getting there.
    bool tabTo(const QString &objectName, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        for (int i = 0; i < 200; ++i) {
            if (within(focused(), objectName))
                return true;
            key(Qt::Key_Tab, modifiers);
        }
        return false;
    }

    bool menuShown(const QString &objectName) const
    {
        const QQuickItem *entry = item(objectName);
        return entry && entry->isVisible();
    }

    Draft seeded(const char *name, Moment updated)
    {
        Draft d = Draft::blank(Target::shoe);
        d.name = name;
        d.color = "pink";
        d.symbol = "sparkles";
        d.updated = updated;
        return d;
    }
};

TEST_F(KeyboardTest, TabWalksTheControlsInOrderWithTheRingOnEach)
{
    store().setTarget(Target::shoe);
    store().setDrafts({seeded("一", 200)});
    start();
    ASSERT_TRUE(waitFor([&] { return item("HeaderEditor") != nullptr; }));
    QQuickItem *ring = item("focusRing");
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->property("shown").toBool()) << "no ring before the keyboard is used";

    // The order a user meets them: the carousel, the list's row, the name,
    // one swatch, the beta switch, one symbol; then on to the editor below.
    const QStringList order{"carousel", "draftRow", "nameField", "swatch", "betaSwitch", "symbolCell"};
    std::vector<QString> met;
    std::vector<QQuickItem *> first;
    for (int i = 0; i < 200 && met.size() < static_cast<std::size_t>(order.size()); ++i) {
        key(Qt::Key_Tab);
        for (const QString &name : order)
            if (QQuickItem *at = within(focused(), name); at && std::find(met.begin(), met.end(), name) == met.end()) {
                met.push_back(name);
                first.push_back(at);
                // The ring lies around what has the focus, in sight.
                ASSERT_TRUE(ring->property("shown").toBool()) << name.toStdString();
                const QRectF around = sceneRect(ring);
                QQuickItem *ringed = focused()->property("focusRingTarget").value<QQuickItem *>();
                const QRectF target = sceneRect(ringed ? ringed : focused());
                EXPECT_TRUE(around.contains(target.center())) << name.toStdString();
                EXPECT_GE(around.width(), target.width()) << name.toStdString();
                shoot("focus-" + name);
            }
    }
    EXPECT_EQ(QStringList(met.begin(), met.end()), order);
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(first[3], items("swatch").front()) << "Tab enters the swatches at the chosen colour";

    // The group is one stop: Tab from a swatch leaves the swatches.
    ASSERT_TRUE(tabTo("swatch", Qt::ShiftModifier));
    key(Qt::Key_Tab);
    EXPECT_TRUE(within(focused(), "betaSwitch")) << "after the swatches comes the beta switch";

    // A click hides the ring; the next key shows it again.
    click(item("nameField"));
    EXPECT_FALSE(ring->property("shown").toBool());
    key(Qt::Key_End);
    EXPECT_TRUE(ring->property("shown").toBool());
}

TEST_F(KeyboardTest, ArrowsMoveWithinSwatchesAndSymbolsAndReturnOrSpacePicks)
{
    store().setTarget(Target::shoe);
    store().setDrafts({seeded("一", 200)});
    start();
    ASSERT_TRUE(waitFor([&] { return item("HeaderEditor") != nullptr; }));

    ASSERT_TRUE(tabTo("swatch"));
    const auto swatches = items("swatch");
    EXPECT_EQ(within(focused(), "swatch"), swatches[0]) << "the chosen colour, pink, is the group's stop";
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    EXPECT_EQ(within(focused(), "swatch"), swatches[2]);
    EXPECT_EQ(store().drafts()[0].color, "pink") << "moving does not pick";
    key(Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return store().drafts()[0].color == "orange"; }));
    key(Qt::Key_End);
    key(Qt::Key_Space);
    EXPECT_TRUE(waitFor([&] { return store().drafts()[0].color == "gray"; }));

    ASSERT_TRUE(tabTo("symbolCell"));
    const auto cells = items("symbolCell");
    EXPECT_EQ(within(focused(), "symbolCell"), cells[0]);
    const int columns = item("symbolGrid")->property("columns").toInt();
    ASSERT_GT(columns, 1);
    key(Qt::Key_Down);
    key(Qt::Key_Right);
    EXPECT_EQ(within(focused(), "symbolCell"), cells[static_cast<std::size_t>(columns) + 1]) << "down a row, then one along";
    key(Qt::Key_Space);
    EXPECT_TRUE(waitFor([&] { return store().drafts()[0].symbol == Symbols::offered()[static_cast<std::size_t>(columns) + 1]; }));
    shoot("focus-symbol-picked");
}

TEST_F(KeyboardTest, TheDraftListByKeyboard)
{
    store().setTarget(Target::shoe);
    store().setDrafts({seeded("新しい", 300), seeded("古い", 100)});
    store().setSelectedID(store().drafts()[0].id);
    start();
    ASSERT_TRUE(waitFor([&] { return items("draftRow").size() == 2; }));
    const auto rowName = [&] {
        QQuickItem *row = within(focused(), "draftRow");
        return row ? row->property("name").toString() : QString();
    };

    ASSERT_TRUE(tabTo("draftRow"));
    EXPECT_EQ(rowName(), "新しい");
    key(Qt::Key_Down);
    EXPECT_EQ(rowName(), "古い");
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return store().drafts()[1].id == store().selectedID(); })) << "Return selects the row";
    ASSERT_TRUE(waitFor([&] { return !rowName().isEmpty(); })) << "the list keeps the focus";

    // The row's menu from the keyboard, both ways.
    for (const auto &[menuKey, modifiers] : {std::pair{Qt::Key_F10, Qt::ShiftModifier}, std::pair{Qt::Key_Menu, Qt::NoModifier}}) {
        ASSERT_TRUE(within(focused(), "draftRow"));
        key(menuKey, modifiers);
        bool open = false;
        EXPECT_TRUE(waitFor([&] {
            for (QQuickItem *entry : items("duplicateItem"))
                open = open || entry->isVisible();
            return open;
        }));
        shoot("row-menu");
        key(Qt::Key_Escape);
        ASSERT_TRUE(waitFor([&] { return within(focused(), "draftRow") != nullptr; })) << "back on the row";
    }

    // Delete asks; Escape and Return keep the draft (キャンセル is the
    // default), 削除 chosen with Tab and Return deletes it.
    const QString doomed = rowName();
    for (const Qt::Key answer : {Qt::Key_Escape, Qt::Key_Return}) {
        key(Qt::Key_Delete);
        ASSERT_TRUE(waitFor([&] { return menuShown("deleteMessage"); }));
        EXPECT_TRUE(item("deleteMessage")->property("text").toString().contains(doomed));
        EXPECT_TRUE(item("deleteCancel")->hasActiveFocus());
        shoot("delete-asks");
        key(answer);
        ASSERT_TRUE(waitFor([&] { return !menuShown("deleteMessage"); }));
        EXPECT_EQ(store().drafts().size(), 2u);
        ASSERT_TRUE(waitFor([&] { return within(focused(), "draftRow") != nullptr; }));
    }
    key(Qt::Key_Delete);
    ASSERT_TRUE(waitFor([&] { return menuShown("deleteMessage"); }));
    key(Qt::Key_Backtab);
    ASSERT_TRUE(item("deleteConfirm")->hasActiveFocus());
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return store().drafts().size() == 1; }));
    EXPECT_NE(QString::fromStdString(store().drafts()[0].name), doomed);
}

TEST_F(KeyboardTest, ReturnPressesTheFocusedButton)
{
    store().setTarget(Target::ring);
    start();
    ASSERT_TRUE(waitFor([&] { return item("bigNewMenu") != nullptr; }));
    ASSERT_TRUE(tabTo("smallNewMenu"));
    key(Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return !items("newEntry").empty() && items("newEntry").front()->isVisible(); }));
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return store().drafts().size() == 1; })) << "Return picks the menu's entry";
}

TEST_F(KeyboardTest, TextFieldsHaveTheirContextMenu)
{
    store().setTarget(Target::shoe);
    store().setDrafts({seeded("名前", 200)});
    start();
    ASSERT_TRUE(waitFor([&] { return item("nameField") != nullptr; }));
    QQuickItem *field = item("nameField");
    const auto name = [&] { return QString::fromStdString(store().drafts()[0].name); };
    const auto choose = [&](const QString &entry) {
        ASSERT_TRUE(waitFor([&] { return menuShown(entry); })) << entry.toStdString();
        ASSERT_TRUE(item(entry)->isEnabled()) << entry.toStdString();
        click(item(entry));
        ASSERT_TRUE(waitFor([&] { return !menuShown(entry); })) << "the menu closes";
    };
    const auto enabled = [&](const QString &entry) { return item(entry)->isEnabled(); };

    click(field, Qt::RightButton);
    ASSERT_TRUE(waitFor([&] { return menuShown("selectAllItem"); }));
    EXPECT_FALSE(enabled("cutItem")) << "nothing selected yet";
    EXPECT_FALSE(enabled("copyItem"));
    shoot("text-menu");
    choose("selectAllItem");
    EXPECT_EQ(field->property("selectedText").toString(), "名前");

    click(field, Qt::RightButton);
    choose("cutItem");
    EXPECT_TRUE(waitFor([&] { return name().isEmpty(); })) << "a cut is an edit of the draft";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "名前");

    // From the keyboard: Shift+F10 in the focused field.
    key(Qt::Key_F10, Qt::ShiftModifier);
    choose("pasteItem");
    EXPECT_TRUE(waitFor([&] { return name() == "名前"; }));

    click(field, Qt::RightButton);
    choose("undoItem");
    EXPECT_TRUE(waitFor([&] { return name().isEmpty(); })) << "undo takes the paste back";

    key(Qt::Key_Menu);
    choose("undoItem");
    EXPECT_TRUE(waitFor([&] { return name() == "名前"; })) << "and the cut";
    key(Qt::Key_Menu);
    choose("selectAllItem");
    key(Qt::Key_Menu);
    choose("copyItem");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "名前");
}
