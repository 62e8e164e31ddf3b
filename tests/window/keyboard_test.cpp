// The window driven with the keyboard alone: Tab walks every control in
// order and the ring shows where the focus is, arrows move within the
// swatches, the symbol grid and the draft list, Return and Space act, a
// row's menu and delete are at hand, and text fields have their menu.

#include "windowfixture.h"

#include "model/symbols.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>

#include <map>

namespace {

// The first item around (or at) `item` with the objectName.
QQuickItem *within(QQuickItem *item, const QString &objectName)
{
    for (QQuickItem *at = item; at; at = at->parentItem())
        if (at->objectName() == objectName)
            return at;
    return nullptr;
}

// The first item around (or at) `item` whose objectName starts so.
QQuickItem *withinKind(QQuickItem *item, const QString &prefix)
{
    for (QQuickItem *at = item; at; at = at->parentItem())
        if (at->objectName().startsWith(prefix))
            return at;
    return nullptr;
}

// What a failure names: the item's objectName and those around it.
std::string described(const QQuickItem *item)
{
    std::string text = item ? item->metaObject()->className() : "none";
    for (const QQuickItem *at = item; at; at = at->parentItem())
        if (!at->objectName().isEmpty())
            text += " in " + at->objectName().toStdString();
    return text;
}

// A rule-program draft with a rule of every action (and events with
// arguments of their own) and a schedule of each kind.
Draft rulesOfEveryKind()
{
    Draft d = Draft::blank(Target::shoe);
    d.name = "決まり";
    d.devices = {"ring"};
    d.rules2.clear();
    const std::int64_t events[] = {1, 8, 9, 12, 13, 14, 1, 1, 1, 1, 1};
    const std::int64_t args[] = {49, 1, 254, 25, 1, 0, 2, 0, 0, 2, 0};
    for (std::int64_t act = 1; act <= 11; ++act)
        d.rules2.push_back(Rule2{events[act - 1], 0, 0, act, args[act - 1]});
    d.schedules = {Sched{SchedKind::daily, 7, 30, 0, 60, 9, 18}, Sched{SchedKind::every, 7, 0, 0, 45, 9, 18}};
    return d;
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

    // Moves the focus on: Tab, or from a text area that takes Tab as text
    // (a script indents with it) Ctrl+Tab.
    void tabOn()
    {
        QQuickItem *at = focused();
        const bool takesTab = at && at->inherits("QQuickTextEdit") && !at->property("readOnly").toBool() &&
                              !at->property("tabChangesFocus").toBool();
        key(Qt::Key_Tab, takesTab ? Qt::ControlModifier : Qt::NoModifier);
    }

    // Presses Tab until the focus is in an item whose objectName starts so.
    bool tabToKind(const QString &prefix)
    {
        for (int i = 0; i < 300; ++i) {
            if (withinKind(focused(), prefix))
                return true;
            tabOn();
        }
        return false;
    }

    struct Stop {
        QQuickItem *item;
        QString name;
    };

    // Tab once round the window: every stop, in order, until one comes
    // again. Each stop of the editor must lie in sight when it is reached,
    // clear of the action bar floating over the editor's bottom.
    std::vector<Stop> tabRound()
    {
        std::vector<Stop> stops;
        const QQuickItem *bar = item("actionBar");
        const QQuickItem *editor = item("editorScroll");
        key(Qt::Key_Tab);
        for (int i = 0; i < 600; ++i) {
            QQuickItem *at = focused();
            if (std::any_of(stops.begin(), stops.end(), [&](const Stop &stop) { return stop.item == at; }))
                return stops;
            stops.push_back({at, spokenName(at)});
            QQuickItem *ringed = at ? at->property("focusRingTarget").value<QQuickItem *>() : nullptr;
            const QRectF shown = sceneRect(ringed ? ringed : at);
            if (at && editor && editor->isAncestorOf(at)) {
                EXPECT_GE(shown.top(), sceneRect(editor).top()) << "above the view: " << described(at);
                EXPECT_LE(shown.bottom(), sceneRect(bar).top()) << "under the action bar: " << described(at);
            }
            tabOn();
        }
        ADD_FAILURE() << "Tab does not come round";
        return stops;
    }

    // Every stop has a Japanese name; the stops of each kind, counted.
    std::map<QString, int> checkNamesAndCount(const std::vector<Stop> &stops, const QStringList &kinds)
    {
        std::map<QString, int> counted;
        for (const Stop &stop : stops) {
            EXPECT_TRUE(soundsJapanese(stop.name)) << "\"" << stop.name.toStdString() << "\": " << described(stop.item);
            for (const QString &kind : kinds)
                if (withinKind(stop.item, kind))
                    ++counted[kind];
        }
        return counted;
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

TEST_F(KeyboardTest, EveryRulesEditorControlIsReachedNamedAndWorkedByKeys)
{
    QAccessible::setActive(true);
    const Draft d = rulesOfEveryKind();
    store().setTarget(Target::shoe);
    store().setDrafts({d});
    start();
    ASSERT_TRUE(waitFor([&] { return items("ruleRow").size() == d.rules2.size() && items("scheduleRow").size() == 2; }));

    // One Tab stop for each group of choices or toggles, one for each other control.
    const QStringList kinds{"deviceChip", "condMenu", "lightSwatch", "faceSwatch", "faceStep", "dayButton",
                            "eventPicker", "actionPicker", "evArgPicker", "deleteRuleButton", "addRuleButton"};
    const auto counted = checkNamesAndCount(tabRound(), kinds);
    const auto count = [&](const QString &kind) { return counted.contains(kind) ? counted.at(kind) : 0; };
    EXPECT_EQ(count("deviceChip"), 1) << "the chips are one stop";
    EXPECT_EQ(count("condMenu"), static_cast<int>(d.rules2.size()));
    EXPECT_EQ(count("lightSwatch"), 1) << "the light rule's colours are one stop";
    EXPECT_EQ(count("faceSwatch") + count("faceStep"), 1) << "the faces with 次 and 前 are one stop";
    EXPECT_EQ(count("dayButton"), 1) << "the daily schedule's weekdays are one stop";
    EXPECT_EQ(count("eventPicker"), static_cast<int>(d.rules2.size()));
    EXPECT_EQ(count("evArgPicker"), 5) << "friend, timer, schedule, still and steps";
    EXPECT_EQ(count("addRuleButton"), 1);

    const QUuid id = d.id;
    const auto role = [&](const QString &objectName) { return QAccessible::queryAccessibleInterface(item(objectName))->role(); };
    const auto checked = [&](const QString &objectName) {
        return QAccessible::queryAccessibleInterface(item(objectName))->state().checked != 0;
    };

    // The device chips: toggles, Tab stops at the first, the arrows move along.
    ASSERT_TRUE(tabToKind("deviceChip"));
    EXPECT_EQ(withinKind(focused(), "deviceChip"), item("deviceChipshoe"));
    EXPECT_EQ(role("deviceChipring"), QAccessible::CheckBox);
    EXPECT_TRUE(checked("deviceChipring"));
    EXPECT_FALSE(checked("deviceChipshoe"));
    key(Qt::Key_Right);
    EXPECT_EQ(withinKind(focused(), "deviceChip"), item("deviceChipring"));
    key(Qt::Key_Space);
    ASSERT_TRUE(waitForSaved(id, "devices", QJsonArray{}));
    EXPECT_FALSE(checked("deviceChipring"));
    EXPECT_EQ(withinKind(focused(), "deviceChip"), item("deviceChipring")) << "the chip keeps the focus";
    key(Qt::Key_Left);
    key(Qt::Key_Return);
    ASSERT_TRUE(waitForSaved(id, "devices", QJsonArray{"shoe"}));
    key(Qt::Key_End);
    key(Qt::Key_Space);
    ASSERT_TRUE(waitForSaved(id, "devices", QJsonArray{"shoe", "belt"}));
    key(Qt::Key_Left);
    key(Qt::Key_Space);
    ASSERT_TRUE(waitForSaved(id, "devices", QJsonArray{"shoe", "belt", "ring"}));
    shoot("keys-device-chips");

    // The first rule's condition: Space opens its menu at the stored one.
    ASSERT_TRUE(tabToKind("condMenu"));
    EXPECT_EQ(role("condMenu"), QAccessible::Button);
    key(Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return menuShown("condItem1"); }));
    shoot("keys-condition-menu");
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    ASSERT_TRUE(waitForSaved(id, "rules2/0/cond", 1));
    ASSERT_TRUE(waitFor([&] { return withinKind(focused(), "condMenu") != nullptr; })) << "back on the condition";

    // The light rule's colours: Tab stops at the chosen one (green, 1).
    ASSERT_TRUE(tabToKind("lightSwatch"));
    EXPECT_EQ(withinKind(focused(), "lightSwatch"), item("lightSwatch1"));
    EXPECT_EQ(role("lightSwatch1"), QAccessible::RadioButton);
    EXPECT_TRUE(checked("lightSwatch1"));
    key(Qt::Key_Right);
    EXPECT_TRUE(waitForSaved(id, "rules2/0/arg", 49)) << "moving does not pick";
    key(Qt::Key_Return);
    ASSERT_TRUE(waitForSaved(id, "rules2/0/arg", 2 * 32 + 2 * 8 + 1)) << "red, the pattern and duration kept";
    EXPECT_TRUE(checked("lightSwatch2"));
    EXPECT_FALSE(checked("lightSwatch1"));

    // The e-paper rule: the faces, 次 and 前 are one group, at the chosen 次.
    ASSERT_TRUE(tabToKind("face"));
    EXPECT_EQ(withinKind(focused(), "face"), item("faceStep254"));
    EXPECT_TRUE(checked("faceStep254"));
    key(Qt::Key_Home);
    key(Qt::Key_Space);
    ASSERT_TRUE(waitForSaved(id, "rules2/2/arg", 0));
    key(Qt::Key_End);
    key(Qt::Key_Return);
    ASSERT_TRUE(waitForSaved(id, "rules2/2/arg", 255));
    EXPECT_TRUE(checked("faceStep255"));
    shoot("keys-faces");

    // The daily schedule's weekdays: toggles, Space switches one.
    ASSERT_TRUE(tabToKind("dayButton"));
    EXPECT_EQ(withinKind(focused(), "dayButton"), item("dayButton0"));
    EXPECT_EQ(role("dayButton1"), QAccessible::CheckBox);
    EXPECT_EQ(spokenName(item("dayButton1")), "火曜日");
    key(Qt::Key_Right);
    key(Qt::Key_Space);
    ASSERT_TRUE(waitForSaved(id, "schedules/0/days", 2));
    EXPECT_TRUE(checked("dayButton1"));
    key(Qt::Key_Right);
    key(Qt::Key_Return);
    ASSERT_TRUE(waitForSaved(id, "schedules/0/days", 6));
    key(Qt::Key_Left);
    key(Qt::Key_Space);
    ASSERT_TRUE(waitForSaved(id, "schedules/0/days", 4));
    shoot("keys-weekdays");
}

TEST_F(KeyboardTest, ThePluginAndExtensionEditorsByKeys)
{
    QAccessible::setActive(true);
    Draft zunt = Draft::blank(Target::zunt);
    zunt.name = "検索";
    store().setTarget(Target::zunt);
    store().setDrafts({zunt});
    start();
    ASSERT_TRUE(waitFor([&] { return item("kindPicker") != nullptr; }));
    const auto plugin = checkNamesAndCount(tabRound(), {"kindPickerSegment", "inputPickerSegment"});
    EXPECT_EQ(plugin.at("kindPickerSegment"), 1) << "a segmented picker is one stop";
    EXPECT_EQ(plugin.at("inputPickerSegment"), 1);
    ASSERT_TRUE(tabToKind("kindPickerSegment"));
    EXPECT_EQ(withinKind(focused(), "kindPickerSegment"), item("kindPickerSegment0")) << "at the chosen kind";
    key(Qt::Key_Right);
    key(Qt::Key_Space);
    ASSERT_TRUE(waitForSaved(zunt.id, "zuntKind", "ai"));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(item("kindPickerSegment1"))->state().checked);
    EXPECT_EQ(saved(zunt.id, "script"), QJsonValue(QString::fromStdString(zunt.script))) << "the walk typed nothing";

    // The AI's instructions are words: Tab moves on from them.
    ASSERT_TRUE(tabToKind("promptArea"));
    key(Qt::Key_Tab);
    EXPECT_FALSE(withinKind(focused(), "promptArea"));
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(withinKind(focused(), "promptArea"));
    EXPECT_EQ(saved(zunt.id, "prompt"), QJsonValue(QString::fromStdString(zunt.prompt)));

    const Draft glm = extensionWithEveryControl();
    store().setTarget(Target::glm);
    store().setDrafts({zunt, glm});
    store().setSelectedID(glm.id);
    ASSERT_TRUE(waitFor([&] { return texts("nameField") == QStringList{"拡張"}; }));
    settle(200);
    checkNamesAndCount(tabRound(), {});
}
