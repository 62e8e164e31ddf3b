// The draft list, the new-draft menu and the editor area driven as a user does.

#include "windowfixture.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>

#include <algorithm>
#include <vector>

namespace {

// Reads the whole file as UTF-8. A file that cannot be opened, such as one not written yet, gives
// an empty string, so the contains() polls below keep waiting instead of failing.
QString drafts(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// Starts on the empty state of a target with no drafts, then makes a draft from the big new menu.
// The new draft must be the only draft, be selected, take the first default name, open the header
// editor and reach drafts.json on disk.
TEST_F(WindowTest, NewDraftFromTheMenuIsSelectedAndSaved)
{
    store().setTarget(Target::ring);
    start();
    ASSERT_NE(item("emptyState"), nullptr);
    click(item("bigNewMenu"));
    // Waits until the first entry is both present and visible before clicking it, so the click
    // goes to a shown entry.
    ASSERT_TRUE(waitFor([&] { return !items("newEntry").empty() && items("newEntry").front()->isVisible(); }));
    click(items("newEntry").front()); // "空"
    ASSERT_TRUE(waitFor([&] { return store().drafts().size() == 1; }));
    EXPECT_EQ(store().selectedID(), store().drafts()[0].id);
    EXPECT_EQ(store().drafts()[0].name, "ZiZuva 1");
    ASSERT_TRUE(waitFor([&] { return item("HeaderEditor") != nullptr; }));
    // The write to disk can lag behind the store, so the file is polled until it holds the new
    // name.
    EXPECT_TRUE(waitFor([&] { return drafts(store().places().folder + "/drafts.json").contains("ZiZuva 1"); }));
    shoot("new-ring");
}

// Two shoe drafts are seeded: older (updated 100) is selected and newer (updated 200) leads the
// list. Typing "!" at the end of the name must stamp older with the current time, move its row
// above newer and save the new name.
TEST_F(WindowTest, EditingTheNameMovesTheRowUpStampsOnceAndSaves)
{
    Draft older = Draft::blank(Target::shoe);
    older.name = "older";
    older.updated = 100;
    Draft newer = Draft::blank(Target::shoe);
    newer.name = "newer";
    newer.updated = 200;
    store().setDrafts({older, newer});
    store().setSelectedID(older.id);
    start();
    ASSERT_TRUE(waitFor([&] { return items("draftRow").size() == 2; }));

    QQuickItem *field = item("nameField");
    ASSERT_NE(field, nullptr);
    click(field);
    key(Qt::Key_End);
    type("!");
    // Index 0 is still older: the store keeps the seeded order even when the list shows the rows
    // in another order.
    const Draft &edited = store().drafts()[0];
    EXPECT_EQ(edited.name, "older!");
    // 1000 lies above both seeded stamps (100 and 200), so any value past it shows that the edit
    // set a real current time.
    EXPECT_GT(edited.updated, 1000.0); // stamped now
    const Moment stamp = edited.updated;
    // After 50 ms of events the stamp must be unchanged, so a change to the stamp itself does not
    // lead to another stamp.
    settle(50);
    EXPECT_EQ(store().drafts()[0].updated, stamp); // the stamp does not stamp again
    const auto rows = items("rowName");
    ASSERT_EQ(rows.size(), 2u);
    // Gives the scene y of the row showing that name, or -1 when no row shows it. The wait below
    // therefore needs older! on screen before it compares the two rows.
    const auto rowTop = [&](const QString &name) {
        for (QQuickItem *row : items("rowName"))
            if (row->property("text").toString() == name)
                return row->mapToScene(QPointF(0, 0)).y();
        return -1.0;
    };
    // After the edit older! is newer than newer's 200, so its row must rise above newer's.
    EXPECT_TRUE(waitFor([&] { return rowTop("older!") >= 0 && rowTop("older!") < rowTop("newer"); }))
        << "the edited draft leads the list";
    // If the save never shows up, the message prints the file as read and the folder it came from.
    EXPECT_TRUE(waitFor([&] { return drafts(store().places().folder + "/drafts.json").contains("older!"); }))
        << drafts(store().places().folder + "/drafts.json").toStdString() << " in " << store().places().folder.toStdString();
    shoot("edited");
}

// One glm draft is duplicated from its row's context menu. The copy is added after the original
// with " のコピー" on its name and its own id. Then the last row's menu deletes one draft, leaving
// one.
TEST_F(WindowTest, ContextMenuDuplicatesAndDeletes)
{
    Draft d = Draft::blank(Target::glm);
    d.name = "ひとつ";
    store().setTarget(Target::glm);
    store().setDrafts({d});
    start();
    ASSERT_TRUE(waitFor([&] { return items("draftRow").size() == 1; }));
    click(item("draftRow"), Qt::RightButton);
    ASSERT_TRUE(waitFor([&] { return item("duplicateItem") && item("duplicateItem")->isVisible(); }));
    click(item("duplicateItem"));
    ASSERT_TRUE(waitFor([&] { return store().drafts().size() == 2; }));
    EXPECT_EQ(store().drafts()[1].name, "ひとつ のコピー");
    EXPECT_NE(store().drafts()[1].id, d.id);

    ASSERT_TRUE(waitFor([&] { return items("draftRow").size() == 2; }));
    click(items("draftRow").back(), Qt::RightButton);
    // Several deleteItem entries can exist, and only a visible one belongs to the menu just
    // opened. The loop below clicks the first visible one.
    ASSERT_TRUE(waitFor([&] {
        for (QQuickItem *entry : items("deleteItem"))
            if (entry->isVisible())
                return true;
        return false;
    }));
    for (QQuickItem *entry : items("deleteItem"))
        if (entry->isVisible()) {
            click(entry);
            break;
        }
    EXPECT_TRUE(waitFor([&] { return store().drafts().size() == 1; }));
}

// The delivery buttons shown depend on the current target. pomo shows one button and the check
// button. zunt shows two buttons. snv has no drafts and shows no delivery button, hides the check
// button and shows the empty state.
TEST_F(WindowTest, ActionBarButtonsFollowTheTarget)
{
    Draft pomo = Draft::blank(Target::pomo);
    pomo.name = "p";
    Draft zunt = Draft::blank(Target::zunt);
    zunt.name = "z";
    store().setTarget(Target::pomo);
    store().setDrafts({pomo, zunt});
    start();
    // Collects the text of the visible delivery buttons in tree order, so a comparison also checks
    // their order.
    const auto titles = [&] {
        QStringList list;
        for (QQuickItem *button : items("deliveryButton"))
            if (button->isVisible())
                list.push_back(button->property("text").toString());
        return list;
    };
    ASSERT_TRUE(waitFor([&] { return titles() == QStringList{"Orbels で入れる"}; })) << titles().join(",").toStdString();
    EXPECT_TRUE(item("checkButton")->isVisible());
    shoot("pomo");
    store().setTarget(Target::zunt);
    EXPECT_TRUE(waitFor([&] { return titles() == QStringList({"Zuntrak に入れる", "開く"}); }))
        << titles().join(",").toStdString();
    // Changing the target also changes the selection: zunt's only draft becomes selected.
    EXPECT_EQ(store().selectedID(), zunt.id);
    store().setTarget(Target::snv);
    EXPECT_TRUE(waitFor([&] { return titles().isEmpty() && !item("checkButton")->isVisible(); }));
    EXPECT_NE(item("emptyState"), nullptr);
}

// Three shoe drafts a, b and c are listed newest first. Deleting b must leave two rows, and c must
// move up into b's place through positions between the two, not jump there.
TEST_F(WindowTest, ADeletedRowsNeighboursSlideIntoItsPlace)
{
    std::vector<Draft> seeded;
    for (const char *name : {"a", "b", "c"}) {
        Draft d = Draft::blank(Target::shoe);
        d.name = name;
        // seeded.size() is 0, 1 and 2 in turn, giving a 300, b 200 and c 100.
        d.updated = 300 - 100 * static_cast<double>(seeded.size()); // a is the newest
        seeded.push_back(d);
    }
    store().setDrafts(seeded);
    start();
    const auto row = [&](const QString &name) -> QQuickItem * {
        for (QQuickItem *r : items("draftRow"))
            if (r->property("name").toString() == name)
                return r;
        return nullptr;
    };
    ASSERT_TRUE(waitFor([&] { return items("draftRow").size() == 3; }));
    // Lets the first layout finish so that the y values read next are where the rows rest.
    settle(300);
    // The QPointer becomes null if the row item is destroyed, so every later use checks it first.
    QPointer<QQuickItem> below = row("c");
    ASSERT_NE(below, nullptr);
    // from is c's resting y and to is b's. c lies below b, so from > to.
    const double from = below->y(), to = row("b")->y();
    ASSERT_GT(from, to);
    std::vector<double> seen;
    // Every step of its slide.
    const auto watch = QObject::connect(below, &QQuickItem::yChanged, below, [&] { seen.push_back(below->y()); });

    // b's own context menu is the one used to delete b.
    click(row("b"), Qt::RightButton);
    QQuickItem *entry = nullptr;
    // Keeps the last visible deleteItem found, which is the entry of the menu just opened.
    ASSERT_TRUE(waitFor([&] {
        for (QQuickItem *e : items("deleteItem"))
            if (e->isVisible())
                entry = e;
        return entry != nullptr;
    }));
    click(entry);
    ASSERT_TRUE(waitFor([&] { return store().drafts().size() == 2; }));
    // A row that is still fading out must already be gone from items("draftRow") and from the name
    // lookup.
    EXPECT_EQ(items("draftRow").size(), 2u) << "a row that fades out is no longer one of the list's rows";
    EXPECT_EQ(row("b"), nullptr);
    bool shot = false;
    // Polls until c rests at b's old y. On the way it takes one screenshot when c is more than 1
    // px from both ends, so the shot shows the slide in progress.
    ASSERT_TRUE(waitFor([&] {
        if (below && !shot && below->y() < from - 1 && below->y() > to + 1) {
            shoot("row-sliding");
            shot = true;
        }
        return below && below->y() == to;
    })) << "the slide ends in the deleted row's place";
    settle(200);
    // The slot captures locals by reference, so it is disconnected while they still exist.
    QObject::disconnect(watch);
    ASSERT_TRUE(below);
    EXPECT_EQ(below->y(), to) << "it ends in the deleted row's place";
    // A jump would record only the two end values. At least one recorded y must lie strictly
    // between them, with 1 px of margin at each end.
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](double y) { return y > to + 1 && y < from - 1; }))
        << "it slides there rather than jumping, in " << seen.size() << " steps from " << from << " to " << to;
    EXPECT_EQ(items("draftRow").size(), 2u);
}

namespace {

// Linear search on each row's "name" property. Gives the first match, or nullptr when no row has
// that name.
QQuickItem *rowNamed(const std::vector<QQuickItem *> &rows, const QString &name)
{
    for (QQuickItem *r : rows)
        if (r->property("name").toString() == name)
            return r;
    return nullptr;
}

// Depth-first search that checks the item itself before its children. Gives the first item in tree
// order with that objectName, hidden or not.
QQuickItem *child(QQuickItem *at, const QString &objectName)
{
    if (at->objectName() == objectName)
        return at;
    for (QQuickItem *c : at->childItems())
        if (QQuickItem *found = child(c, objectName))
            return found;
    return nullptr;
}

} // namespace

// A name is cut only where the row has no room left for it; names that fit
// (default names told apart by their number) are shown whole.
TEST_F(WindowTest, RowNamesAreCutOnlyWhenTheRowLacksRoom)
{
    // A name far longer than a row can show, next to short default names.
    const QString longName = "とても長い名前の下書きは行の中で切られるけれど最後までは見えない";
    std::vector<Draft> seeded;
    for (const QString &name : {QString("Walk 8"), QString("ZiZuva 1"), QString("ZiZuva 2"), longName}) {
        Draft d = Draft::blank(Target::ring);
        d.name = name.toStdString();
        // Marks only ZiZuva 2 as beta, so a beta row is checked alongside plain rows.
        d.beta = name == "ZiZuva 2";
        seeded.push_back(d);
    }
    store().setTarget(Target::ring);
    store().setDrafts(seeded);
    start();
    ASSERT_TRUE(waitFor([&] { return items("draftRow").size() == 4; }));
    // Waits out layout and any row animation before the geometry is measured.
    settle(600);
    for (QQuickItem *row : items("draftRow")) {
        const QString name = row->property("name").toString();
        QQuickItem *shownName = child(row, "rowName");
        ASSERT_NE(shownName, nullptr);
        // The text item's "truncated" must be true for the long name only. "Walk 8", "ZiZuva 1"
        // and "ZiZuva 2" must show whole.
        EXPECT_EQ(shownName->property("truncated").toBool(), name == longName) << name.toStdString();
        // Even a cut name must end at least 8 px inside the row's right edge.
        EXPECT_LE(sceneRect(shownName).right(), sceneRect(row).right() - 8) << name.toStdString() << " stays in the row";
    }
    shoot("list-names");
}

// After a change of target, also through a target without drafts, the list
// starts at its top with the newest draft in view; a draft selected far down
// the list is scrolled into view.
TEST_F(WindowTest, TheListShowsItsTopAfterATargetChangeAndTheSelectedRowAlways)
{
    // Seeds 30 drafts: 0–24 are ring and 25–29 are shoe. updated = 1000 − i, so 下書き 0 is the
    // newest ring draft and 下書き 25 the newest shoe draft.
    std::vector<Draft> seeded;
    for (int i = 0; i < 30; ++i) {
        Draft d = Draft::blank(i < 25 ? Target::ring : Target::shoe);
        d.name = "下書き " + std::to_string(i);
        d.updated = 1000 - i;
        seeded.push_back(d);
    }
    store().setTarget(Target::ring);
    store().setDrafts(seeded);
    start();
    QQuickItem *list = item("draftRows");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitFor([&] { return !items("draftRow").empty(); }));
    // A row counts as in view only when its whole scene rectangle lies inside the list's
    // rectangle.
    const auto inView = [&](const QString &name) {
        QQuickItem *row = rowNamed(items("draftRow"), name);
        return row && sceneRect(list).contains(sceneRect(row));
    };
    // Scrolls to the bottom and checks that the newest ring draft has left the view, so a later
    // inView of it proves the list went back to its top.
    const auto scrollToEnd = [&] {
        settle(200); // the list has shown what the last change asked for
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        settle(200);
        ASSERT_FALSE(inView("下書き 0"));
    };

    scrollToEnd();
    // No draft was seeded for belt, so this switch passes through an empty list.
    store().setTarget(Target::belt); // no drafts
    ASSERT_TRUE(waitFor([&] { return items("draftRow").empty(); }));
    store().setTarget(Target::ring);
    EXPECT_TRUE(waitFor([&] { return inView("下書き 0"); })) << "back to a target: its newest draft";
    shoot("list-top");

    scrollToEnd();
    store().setTarget(Target::shoe);
    EXPECT_TRUE(waitFor([&] { return inView("下書き 25"); }));
    store().setTarget(Target::ring);
    EXPECT_TRUE(waitFor([&] { return inView("下書き 0"); }));

    // seeded[24] is the oldest ring draft and so the last row. Selecting it must scroll it into
    // view.
    store().setSelectedID(seeded[24].id); // as an import selects it
    EXPECT_TRUE(waitFor([&] { return inView("下書き 24"); })) << "the selected row, far down";
    store().setSelectedID(seeded[0].id);
    EXPECT_TRUE(waitFor([&] { return inView("下書き 0"); }));
}

// Names are shown on one line wherever they are shown, and the name field
// keeps what was typed or pasted, line feeds and all, and any length.
TEST_F(WindowTest, NamesShowOnOneLineAndTheFieldKeepsThemWhole)
{
    // A name holding a line feed must show as one line in both the preview and the row.
    Draft d = Draft::blank(Target::shoe);
    d.name = "一行目\n二行目";
    store().setDrafts({d});
    store().setSelectedID(d.id);
    start();
    ASSERT_TRUE(waitFor([&] { return item("previewName") != nullptr; }));
    EXPECT_EQ(item("previewName")->property("text").toString(), "一行目 二行目");
    EXPECT_EQ(item("rowName")->property("text").toString(), "一行目 二行目");
    EXPECT_EQ(item("rowName")->property("lineCount").toInt(), 1);

    // Pastes CR LF and a tab at the end of the name. The store must keep them as typed, while the
    // preview shows each as one space: "…貼り\r\n付け\t!" shows as "…貼り 付け !".
    QGuiApplication::clipboard()->setText("貼り\r\n付け\t!");
    click(item("nameField"));
    key(Qt::Key_End);
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] { return store().drafts()[0].name == "一行目\n二行目貼り\r\n付け\t!"; }))
        << store().drafts()[0].name;
    EXPECT_EQ(item("previewName")->property("text").toString(), "一行目 二行目貼り 付け !");
    shoot("name-one-line");

    // Longer than Qt's default field limit of 32,767 characters: nothing is cut.
    Draft longName = store().drafts()[0];
    // 40,000 characters, more than the 32,767 named above.
    longName.name = std::string(40000, 'a');
    store().updateDraft(longName);
    // Waits for the field to show the store's new value before typing into it, so the typed "b"
    // lands after all 40,000 characters.
    ASSERT_TRUE(waitFor([&] { return item("nameField")->property("text").toString().size() == 40000; }));
    click(item("nameField"));
    key(Qt::Key_End);
    type("b");
    EXPECT_TRUE(waitFor([&] { return store().drafts()[0].name == std::string(40000, 'a') + "b"; }))
        << store().drafts()[0].name.size();
}

// A menu made with every row cost the list's start: a row's menu is made
// when it is first opened, and then does what it always did.
TEST_F(WindowTest, ARowsMenuIsMadeWhenItIsFirstOpened)
{
    // Before any right-click, no row and not the small new menu may have built its menu. Opening
    // one row's menu must build exactly one menu, and that menu's duplicate must still work.
    Draft first = Draft::blank(Target::shoe);
    first.name = "一つ目";
    Draft second = Draft::blank(Target::shoe);
    second.name = "二つ目";
    store().setDrafts({first, second});
    start();
    ASSERT_TRUE(waitFor([&] { return items("draftRow").size() == 2; }));
    // Counts the rowMenu objects found under every row.
    const auto menus = [&] {
        std::size_t made = 0;
        for (QQuickItem *row : items("draftRow"))
            made += row->findChildren<QObject *>("rowMenu").size();
        return made;
    };
    EXPECT_EQ(menus(), 0U);
    EXPECT_EQ(item("smallNewMenu")->findChildren<QObject *>("newMenuEntries").size(), 0U);

    // The name is read before the click because duplicating adds a row.
    const std::string clicked = items("draftRow").front()->property("name").toString().toStdString();
    click(items("draftRow").front(), Qt::RightButton);
    ASSERT_TRUE(waitFor([&] { return item("duplicateItem") && item("duplicateItem")->isVisible(); }));
    EXPECT_EQ(menus(), 1U);
    click(item("duplicateItem"));
    ASSERT_TRUE(waitFor([&] { return store().drafts().size() == 3; }));
    // The copy is the third draft, after the two seeded ones.
    EXPECT_EQ(store().drafts()[2].name, clicked + " のコピー");
}
