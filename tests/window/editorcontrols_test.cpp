// Every editor control that writes the draft, used once as a user uses it
// (a click, a pick from its menu, a step, typing), and its change read back
// from the drafts file. One table per editor: each row names the control,
// uses it, and gives where in the saved draft its value lands and what it is.

#include "windowfixture.h"

#include "model/templates.h"
#include "store/scriptservice.h"
#include "views/editors/fakelanguagemodel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickItem>

#include <functional>
#include <memory>

namespace {

// One table row: the label that SCOPED_TRACE names, the action that uses the control, a
// slash-separated path into the saved draft and the value expected there. QJsonValue::Undefined is
// given for actions that remove what the path points at.
struct Use {
    const char *control; //!< as the user sees it
    std::function<void()> use;
    QString path;        //!< in the saved draft
    QJsonValue stored;
};

// Fixture for driving one draft's editor. Call show() first: it opens the draft and records its
// id, which run() uses to read the saved draft back. The finders below locate controls by
// objectName and, for list rows, by index.
class EditorControls : public WindowTest {
protected:
    void show(const Draft &draft)
    {
        // Kept so that run() reads back this draft and not another draft in the file.
        id = draft.id;
        startOn(draft);
        ASSERT_TRUE(waitFor([&] { return item("HeaderEditor") != nullptr; }));
    }

    //! Uses each control in turn; each change must reach the drafts file.
    void run(const std::vector<Use> &table)
    {
        // Rows run in order, and each starts from the state the rows before it left. The vibration
        // count goes 33 → 34 with + and then back to 33 with −.
        for (const Use &row : table) {
            SCOPED_TRACE(row.control);
            row.use();
            // On failure the value actually saved is printed. It is wrapped in an array because a
            // QJsonDocument can hold only an array or an object.
            EXPECT_TRUE(waitForSaved(id, row.path, row.stored))
                << row.control << ": " << row.path.toStdString() << " is "
                << QJsonDocument(QJsonArray{saved(id, row.path)}).toJson(QJsonDocument::Compact).toStdString();
        }
    }

    //! The `n`th visible item of that name, in tree order (rows in list order).
    QQuickItem *nth(const QString &name, std::size_t n) const
    {
        // Only visible items are counted, so n counts what is on screen. An n past the last shown
        // item gives nullptr.
        std::vector<QQuickItem *> shown;
        for (QQuickItem *found : items(name))
            if (found->isVisible())
                shown.push_back(found);
        return n < shown.size() ? shown[n] : nullptr;
    }

    //! The `name` control of the rule row `rule` (0 first).
    QQuickItem *ofRule(int rule, const QString &name) { return inRow("ruleRow", rule, name); }
    QQuickItem *ofSchedule(int schedule, const QString &name) { return inRow("scheduleRow", schedule, name); }
    QQuickItem *ofControl(int control, const QString &name) { return inRow("controlRow", control, name); }

    //! Waits for the row (a new one comes with the list's spring).
    QQuickItem *inRow(const QString &rowName, int index, const QString &name)
    {
        QQuickItem *found = nullptr;
        waitFor([&] {
            for (QQuickItem *row : items(rowName))
                if (row->property("index").toInt() == index && (found = visibleIn(row, name)))
                    return true;
            return false;
        });
        return found;
    }

    // Depth-first, like child() in the list tests, but an item must also be visible to match.
    static QQuickItem *visibleIn(QQuickItem *at, const QString &name)
    {
        if (at->objectName() == name && at->isVisible())
            return at;
        for (QQuickItem *child : at->childItems())
            if (QQuickItem *found = visibleIn(child, name))
                return found;
        return nullptr;
    }

    //! Clicks into a field, selects all it holds and types `text` in its place.
    void retype(QQuickItem *field, const QString &text)
    {
        ASSERT_NE(field, nullptr);
        click(field);
        // Ctrl+A is sent only once the field has active focus, so it selects in this field.
        ASSERT_TRUE(waitFor([&] { return field->hasActiveFocus(); }));
        key(Qt::Key_A, Qt::ControlModifier);
        type(text);
    }

    //! Opens a menu with a click on `opener` and clicks its entry `entry`.
    void fromMenu(QQuickItem *opener, const QString &entry)
    {
        click(opener);
        QQuickItem *found = nullptr;
        ASSERT_TRUE(waitFor([&] {
            found = nth(entry, 0);
            return found != nullptr;
        })) << entry.toStdString();
        // The entry's "menu" property leads to the menu that owns it. An entry with no menu fails
        // here instead of clicking somewhere else.
        auto *menu = found->property("menu").value<QObject *>();
        ASSERT_NE(menu, nullptr) << entry.toStdString() << " is in no menu";
        ASSERT_TRUE(waitFor([&] { return menu->property("opened").toBool(); })) << "the menu's opening transition";
        click(found);
    }

    QUuid id;
};

Draft ruleDraft()
{
    // Eleven rules, one for each kind the table edits, with the first five devices listed. There
    // is one daily and one every schedule, which the schedule rows below edit.
    Draft d(Target::ring);
    d.name = "全部の部品";
    d.devices = {"ring", "shoe"};
    d.rules2 = {
        {8, 0, 0, 1, 49},   // 0: Pomo message → light
        {9, 0, 0, 2, 1},    // 1: timer → vibrate
        {12, 0, 0, 3, 254}, // 2: schedule → e-paper
        {13, 4, 0, 4, 25},  // 3: still → timer start
        {14, 5, 0, 5, 1},   // 4: steps → sound
        {1, 0, 0, 6, 0},    // 5: → timer stop
        {1, 0, 0, 7, 2},    // 6: → quiet
        {1, 0, 0, 8, 0},    // 7: → notify
        {1, 0, 0, 9, 0},    // 8: → NFC state
        {1, 0, 0, 10, 2},   // 9: → mode
        {1, 0, 1, 1, 49},   // 10: a template's 静かな時間でない時
    };
    d.schedules = {Sched{"daily", 7, 30}, Sched{"every", 7, 0, 0, 60, 9, 18}};
    return d;
}

TEST_F(EditorControls, HeaderRulesAndSchedules)
{
    show(ruleDraft());
    const auto cond = [this](int value) {
        // Makes the action for one condition row: open rule 10's condition menu and pick
        // condItem<value>.
        return [this, value] { fromMenu(ofRule(10, "condMenu"), "condItem" + QString::number(value)); };
    };
    // The table depends on its order. 決まりを足す adds rule 11, which the next row deletes. 予定 1 points
    // rule 2 at schedule 1, and deleting schedule 0 must leave rule 2's evArg at 0. The condition
    // rows end on 1, the value ruleDraft gave.
    run({
        {"名前", [&] { retype(item("nameField"), "新しい名前"); }, "name", "新しい名前"},
        {"色 blue", [&] { click(nth("swatch", 4)); }, "color", "blue"},
        {"ベータ off", [&] { click(item("betaSwitch")); }, "beta", false}, // a new draft is beta
        {"記号 moon", [&] { click(nth("symbolCell", 5)); }, "symbol", "moon"},
        {"本体 DeDeza", [&] { click(item("deviceChipbelt")); }, "devices/2", "belt"},

        {"友だち 3", [&] { pick(ofRule(0, "evArgPicker"), "友だち 3"); }, "rules2/0/evArg", 3},
        {"光の色 赤", [&] { click(ofRule(0, "lightSwatch3")); }, "rules2/0/arg", 113},
        {"光り方 つける", [&] { pick(ofRule(0, "lightPatternPicker"), "つける"); }, "rules2/0/arg", 97},
        {"長さ たたくまで", [&] { pick(ofRule(0, "lightDurationPicker"), "たたくまで"); }, "rules2/0/arg", 103},
        {"タイマー 2", [&] { pick(ofRule(1, "evArgPicker"), "2"); }, "rules2/1/evArg", 2},
        {"震え方 長く", [&] { pick(ofRule(1, "vibPatternPicker"), "長く"); }, "rules2/1/arg", 33},
        {"震える回数 +", [&] { click(ofRule(1, "vibCountStepperUp")); }, "rules2/1/arg", 34},
        {"震える回数 −", [&] { click(ofRule(1, "vibCountStepperDown")); }, "rules2/1/arg", 33},
        {"予定 1", [&] { pick(ofRule(2, "evArgPicker"), "1 · 7:30"); }, "rules2/2/evArg", 1},
        {"面 灰", [&] { click(ofRule(2, "faceSwatch2")); }, "rules2/2/arg", 2},
        {"面 前", [&] { click(ofRule(2, "faceStep255")); }, "rules2/2/arg", 255},
        {"動かない 90 分", [&] { pick(ofRule(3, "evArgPicker"), "90 分"); }, "rules2/3/evArg", 5},
        {"タイマー番号 3", [&] { pick(ofRule(3, "timerNumberPicker"), "3"); }, "rules2/3/arg", 153},
        {"タイマー 90 分", [&] { pick(ofRule(3, "timerMinutesPicker"), "90 分"); }, "rules2/3/arg", 189},
        {"歩数 3000", [&] { pick(ofRule(4, "evArgPicker"), "3000 歩"); }, "rules2/4/evArg", 2},
        {"音 +", [&] { click(ofRule(4, "soundStepperUp")); }, "rules2/4/arg", 2},
        {"止めるタイマー 2", [&] { pick(ofRule(5, "timerStopPicker"), "2"); }, "rules2/5/arg", 2},
        {"静か 入れる", [&] { pick(ofRule(6, "quietPicker"), "入れる"); }, "rules2/6/arg", 1},
        {"知らせ 助けて", [&] { pick(ofRule(7, "notifyPicker"), "助けて"); }, "rules2/7/arg", 2},
        {"かかとの状態 +", [&] { click(ofRule(8, "nfcStepperUp")); }, "rules2/8/arg", 1},
        {"モード 1", [&] { pick(ofRule(9, "modePicker"), "1"); }, "rules2/9/arg", 1},

        {"条件 いつも", cond(0), "rules2/10/cond", 0},
        {"条件 モード 1 の時", cond(2), "rules2/10/cond", 2},
        {"条件 モード 0 の時", cond(3), "rules2/10/cond", 3},
        {"条件 静かな時間でない時", cond(1), "rules2/10/cond", 1},
        {"出来事 3回たたく", [&] { pick(ofRule(10, "eventPicker"), "3回たたく"); }, "rules2/10/ev", 11},
        {"動作 震える", [&] { pick(ofRule(10, "actionPicker"), "震える"); }, "rules2/10/arg", 1},
        {"決まりを足す", [&] { click(item("addRuleButton")); }, "rules2/11/act", 1},
        {"決まりを消す", [&] { click(ofRule(11, "deleteRuleButton")); }, "rules2/11", QJsonValue(QJsonValue::Undefined)},

        {"種類 くり返し", [&] { pick(ofSchedule(0, "schedKindPicker"), "くり返し"); }, "schedules/0/kind", "every"},
        {"種類 毎日", [&] { pick(ofSchedule(0, "schedKindPicker"), "毎日"); }, "schedules/0/kind", "daily"},
        {"時 8", [&] { pick(ofSchedule(0, "hourPicker"), "8"); }, "schedules/0/h", 8},
        {"分 45", [&] { pick(ofSchedule(0, "minutePicker"), "45"); }, "schedules/0/m", 45},
        {"曜日 火", [&] { click(ofSchedule(0, "dayButton1")); }, "schedules/0/days", 2},
        {"分ごと 90", [&] { pick(ofSchedule(1, "intervalPicker"), "90 分"); }, "schedules/1/min", 90},
        {"から 10 時", [&] { pick(ofSchedule(1, "fromPicker"), "10 時"); }, "schedules/1/from", 10},
        {"まで 20 時", [&] { pick(ofSchedule(1, "toPicker"), "20 時"); }, "schedules/1/to", 20},
        {"毎日を足す", [&] { click(item("addDailyButton")); }, "schedules/2/kind", "daily"},
        {"くり返しを足す", [&] { click(item("addEveryButton")); }, "schedules/3/kind", "every"},
        {"予定を消す", [&] { click(ofSchedule(0, "deleteScheduleButton")); }, "rules2/2/evArg", 0},
    });
    shoot("controls-rules");
}

// The condition menu marks the stored condition, and a pick moves the mark.
TEST_F(EditorControls, TheConditionMenuMarksTheCurrentCondition)
{
    show(ruleDraft());
    // Lists the values 0–3 whose condItem entry is visible and checked. Entries are found only
    // while the menu is open.
    const auto marked = [&] {
        std::vector<int> on;
        for (int value = 0; value < 4; ++value)
            if (QQuickItem *entry = nth("condItem" + QString::number(value), 0); entry && entry->property("checked").toBool())
                on.push_back(value);
        return on;
    };
    QQuickItem *menu = ofRule(10, "condMenu");
    ASSERT_NE(menu, nullptr);
    click(menu);
    ASSERT_TRUE(waitFor([&] { return nth("condItem0", 0) != nullptr; }));
    // Rule 10 was seeded with cond 1, so only entry 1 may be marked.
    EXPECT_EQ(marked(), std::vector<int>{1});
    shoot("condition-menu");
    for (int value : {3, 3, 0}) { // the marked one again keeps it marked
        click(nth("condItem" + QString::number(value), 0));
        ASSERT_TRUE(waitForSaved(id, "rules2/10/cond", value));
        // condItem0 going out of view is the sign that a pick closed the menu.
        ASSERT_TRUE(waitFor([&] { return nth("condItem0", 0) == nullptr; })) << "the menu closes";
        click(ofRule(10, "condMenu"));
        ASSERT_TRUE(waitFor([&] { return nth("condItem0", 0) != nullptr; }));
        EXPECT_EQ(marked(), std::vector<int>{value});
    }
    // Closes the menu that the last pass reopened.
    key(Qt::Key_Escape);
}

TEST_F(EditorControls, SearchPlugin)
{
    // The test answers the fake model's request itself through model.
    FakeLanguageModel::State model;
    store().scripts().setLanguageModel(std::make_unique<FakeLanguageModel>(model));
    Draft d = Draft::blank(Target::zunt);
    d.name = "検索";
    show(d);
    // The kind segments are 0 script, 1 ai, 2 shortcut and 3 builtin. The builtin 拡大 is saved as
    // "fullscreen", not as its label.
    run({
        {"種類 AI", [&] { click(item("kindPickerSegment1")); }, "zuntKind", "ai"},
        {"AI への指示", [&] { retype(item("promptArea"), "要約して"); }, "prompt", "要約して"},
        {"種類 ショートカット", [&] { click(item("kindPickerSegment2")); }, "zuntKind", "shortcut"},
        {"ショートカットの名前", [&] { retype(item("shortcutField"), "読む"); }, "shortcut", "読む"},
        {"種類 組み込み", [&] { click(item("kindPickerSegment3")); }, "zuntKind", "builtin"},
        {"組み込み 拡大", [&] { pick(item("builtinPicker"), "拡大"); }, "builtin", "fullscreen"},
        {"渡すもの 本文", [&] { click(item("inputPickerSegment1")); }, "zuntInput", "text"},
        {"種類 スクリプト", [&] { click(item("kindPickerSegment0")); }, "zuntKind", "script"},
        {"スクリプト", [&] { retype(item("scriptArea"), "return 1;"); }, "script", "return 1;"},
        {"AI で書く",
         [&] {
             retype(item("wishField"), "二を返す");
             click(item("draftButton"));
             // Answers only after exactly one request has arrived. The answer is a fenced js
             // block, and only "return 2;" may be saved as the script.
             ASSERT_TRUE(waitFor([&] { return model.requests.size() == 1; }));
             model.answer(0, "```js\nreturn 2;\n```");
         },
         "script", "return 2;"},
    });
    shoot("controls-zunt");
}

TEST_F(EditorControls, ControlsAndPermissions)
{
    Draft d = Templates::voiceTalk(); // tov: five controls, a choice among them
    show(d);
    // The added control takes the index just past the template's controls. With five, path("run")
    // is "controls/5/run" and the new button's run defaults to "go6".
    const int added = static_cast<int>(d.controls.size());
    const auto path = [&](const char *field) { return "controls/" + QString::number(added) + "/" + field; };
    // The number fields are left with Tab before the save is checked. Text with 、 is saved as an
    // array of its parts. 上へ moves the control to added − 1, 下へ on that row moves it back, and 消す
    // removes it. The toggles must save the opposite of the template's values.
    run({
        {"部品を足す ボタン", [&] { fromMenu(item("addButton"), "addItem0"); }, path("run"), "go" + QString::number(added + 1)},
        {"関数", [&] { retype(ofControl(added, "runField"), "speak"); }, path("run"), "speak"},
        {"表示名", [&] { retype(ofControl(added, "labelField"), "話す 2"); }, path("label"), "話す 2"},
        {"種類 スライダー", [&] { pick(ofControl(added, "typePicker"), "スライダー"); }, path("type"), "slider"},
        {"key", [&] { retype(ofControl(added, "keyField"), "speed"); }, path("key"), "speed"},
        {"最小", [&] { retype(ofControl(added, "minField"), "2"); key(Qt::Key_Tab); }, path("min"), 2},
        {"最大", [&] { retype(ofControl(added, "maxField"), "8"); key(Qt::Key_Tab); }, path("max"), 8},
        {"最初", [&] { retype(ofControl(added, "valueField"), "5"); key(Qt::Key_Tab); }, path("value"), 5},
        {"種類 選ぶ", [&] { pick(ofControl(added, "typePicker"), "選ぶ"); }, path("type"), "choice"},
        {"選択肢", [&] { retype(ofControl(added, "optionsField"), "速い、遅い"); }, path("options"), QJsonArray{"速い", "遅い"}},
        {"上へ", [&] { click(ofControl(added, "upButton")); }, "controls/" + QString::number(added - 1) + "/key", "speed"},
        {"下へ", [&] { click(ofControl(added - 1, "downButton")); }, path("key"), "speed"},
        {"消す", [&] { click(ofControl(added, "deleteButton")); }, path("key"), QJsonValue(QJsonValue::Undefined)},

        {"通信先", [&] { retype(nth("permissionField", 0), "example.com、api.example.com"); }, "network", QJsonArray{"example.com", "api.example.com"}},
        {"鍵", [&] { retype(nth("permissionField", 1), "API_KEY"); }, "secrets", QJsonArray{"API_KEY"}},
        {"声", [&] { click(nth("permissionToggle", 0)); }, "speech", !d.speech},
        {"AI", [&] { click(nth("permissionToggle", 1)); }, "ai", !d.ai},
    });
    shoot("controls-extension");
}

// Glimmarel's own permission row, the tools.
TEST_F(EditorControls, Tools)
{
    // A glm draft shows a third permission field, index 2, which holds the tools.
    Draft d = Draft::blank(Target::glm);
    d.name = "道具の試し";
    show(d);
    // Text with 、 in the tools field is saved as an array of its parts.
    run({{"道具", [&] { retype(nth("permissionField", 2), "search、files"); }, "tools", QJsonArray{"search", "files"}}});
}

} // namespace
