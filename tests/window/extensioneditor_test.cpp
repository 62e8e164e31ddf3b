// The extension editor in the real window: controls edited in the window
// reach the draft once per edit, a preview button's dry run shows its calls
// in the log card, and the script card's drafting keeps the user's script.

#include "windowfixture.h"

#include "model/templates.h"
#include "store/localmodelserver.h"
#include "store/fakemodelserver.h"
#include "store/scriptservice.h"
#include "views/components/colortext.h"
#include "views/editors/controlrules.h"

#include <QColor>

#include <QQuickItem>

#include <functional>

namespace {

// Fixture that follows one draft by id and counts only the changes to its controls. A draftChanged
// signal for that draft whose controls equal the last seen copy is not counted, so other edits and
// repeated signals leave controlEdits alone.
class ExtensionEditorWindow : public WindowTest {
protected:
    //! Shows `draft` (a script extension) in the window and counts the edits of its controls.
    void show(const Draft &draft)
    {
        // The id is set before startOn, so current() can already find the draft. The copy of the
        // controls is taken after start, so anything the window writes while opening is not
        // counted as an edit.
        id = draft.id;
        startOn(draft);
        controls = current().controls;
        // The window is the connection's context object, so the lambda is dropped with the window.
        // Each counted change replaces the stored copy, so the next signal compares against the
        // newest controls.
        QObject::connect(&store(), &Composer::draftChanged, window(), [this](const QUuid &changed) {
            if (changed != id || current().controls == controls)
                return;
            controls = current().controls;
            ++controlEdits;
        });
    }

    // Linear search of the store's drafts by id. When none matches, it returns a static default
    // Draft, so callers compare against an empty draft instead of failing on a missing one.
    const Draft &current()
    {
        for (const Draft &d : store().drafts())
            if (d.id == id)
                return d;
        static const Draft none;
        return none;
    }

    QUuid id;
    std::vector<Control> controls;
    // Counts draftChanged signals that changed this draft's controls; it starts at zero for each
    // test.
    int controlEdits = 0;
};

TEST_F(ExtensionEditorWindow, AControlAddedAndRenamedChangesTheDraftOncePerEdit)
{
    // The voiceTalk template starts with five controls, so the added slider becomes the sixth.
    show(Templates::voiceTalk());
    ASSERT_NE(item("addButton"), nullptr);
    click(item("addButton"));
    ASSERT_TRUE(waitFor([&] { return item("addItem1") && item("addItem1")->isVisible(); }));
    click(item("addItem1")); // スライダー
    // The new control is numbered by its place: sixth gives the label 値 6 and the key v6 checked
    // below.
    ASSERT_TRUE(waitFor([&] { return current().controls.size() == 6; }));
    // Waits 700 ms so that a late second write of the same add would be counted before the single
    // edit is checked.
    settle(700);
    EXPECT_EQ(controlEdits, 1);
    const Control &added = current().controls.back();
    EXPECT_EQ(added.type, ControlType::slider);
    EXPECT_EQ(added.label, "値 6");
    EXPECT_EQ(added.key, "v6");

    const std::vector<QQuickItem *> labels = items("labelField");
    ASSERT_EQ(labels.size(), 6u);
    // The last label field belongs to the new control. Ctrl+A selects its text so that the typed
    // text replaces it.
    labels.back()->forceActiveFocus();
    key(Qt::Key_A, Qt::ControlModifier);
    type("Hz");
    ASSERT_TRUE(waitFor([&] { return current().controls.back().label == "Hz"; }));
    EXPECT_EQ(controlEdits, 3); // the add, then one edit per typed character
    // Renaming the label leaves the generated key as it was.
    EXPECT_EQ(current().controls.back().key, "v6");
    shoot("extension-edited");
}

TEST_F(ExtensionEditorWindow, APreviewButtonsDryRunShowsItsCallsInTheLogCard)
{
    const Draft voice = Templates::voiceTalk();
    show(voice);
    QQuickItem *log = item("logCard");
    ASSERT_NE(log, nullptr);
    // The log card stays hidden until a preview button has been pressed.
    EXPECT_FALSE(log->isVisible());

    const std::vector<QQuickItem *> buttons = items("previewButton");
    ASSERT_EQ(buttons.size(), 2u); // 話す, 止める
    click(buttons[0]);
    ASSERT_TRUE(waitFor([&] { return log->isVisible(); }));
    EXPECT_EQ(log->property("title").toString(), "試す: talk()");
    const QStringList lines = item("logLines")->property("text").toString().split(QLatin1Char('\n'));
    // The log text is split at newlines, giving one entry per call in the order the script made
    // them.
    EXPECT_EQ(lines, (QStringList{"tov.text(\"prompt\")", "tov.flash(\"言葉がありません\")"}));
    EXPECT_EQ(current(), voice) << "the preview never writes the draft";
    shoot("extension-dry-run");
}

// The permission fields and a choice's options are one shared list field:
// what is typed stays as typed while the field has focus, the draft gets the
// list at each edit, and the field shows the list joined once it is left.
TEST_F(ExtensionEditorWindow, ListFieldsKeepTheTypedTextAndStoreTheList)
{
    show(Templates::voiceTalk());
    // Pairs each field with a getter for the list the draft stores, so one loop runs the same
    // checks on both fields.
    struct Field {
        QQuickItem *item;
        std::function<std::vector<std::string>()> stored;
    };
    QQuickItem *options = nullptr;
    // The loop does not stop early, so options ends as the last visible optionsField; hidden ones
    // are skipped.
    for (QQuickItem *field : items("optionsField"))
        if (field->isVisible())
            options = field;
    ASSERT_NE(options, nullptr);
    ASSERT_FALSE(items("permissionField").empty());
    const std::vector<Field> fields{
        {items("permissionField")[0], [&] { return current().network; }},
        {options, [&] {
             // Uses the options of the first choice control, or an empty list when the draft has
             // none.
             for (const Control &c : current().controls)
                 if (c.type == ControlType::choice)
                     return c.options;
             return std::vector<std::string>{};
         }}};
    for (const Field &field : fields) {
        click(field.item);
        ASSERT_TRUE(waitFor([&] { return field.item->hasActiveFocus(); }));
        key(Qt::Key_A, Qt::ControlModifier);
        // Mixed separators, 、 and a comma with a trailing space, still store just A and B, with no
        // empty or blank entry.
        type("A、B, ");
        ASSERT_TRUE(waitFor([&] { return field.stored() == std::vector<std::string>{"A", "B"}; }));
        // Gives the field 100 ms in which it could be rewritten, so the check below sees whether
        // the typed text was kept.
        settle(100);
        EXPECT_EQ(field.item->property("text").toString(), "A、B, ") << "rewritten while typing";
        type("C");
        ASSERT_TRUE(waitFor([&] { return field.stored() == std::vector<std::string>{"A", "B", "C"}; }));
        EXPECT_EQ(field.item->property("text").toString(), "A、B, C");
        // A trailing comma followed by leaving the field: the shown text is rejoined with 、 and
        // the empty last entry is dropped.
        type(",");
        item("wishField")->forceActiveFocus(); // leaving the field
        ASSERT_TRUE(waitFor([&] { return field.item->property("text").toString() == "A、B、C"; }));
        EXPECT_EQ(field.stored(), (std::vector<std::string>{"A", "B", "C"}));
    }
    shoot("extension-list-fields");
}

} // namespace

namespace {

// permissionRows is the expected count of visible permission fields plus toggles; apiButton tells
// whether the API help button shows.
struct TargetCase {
    Target target;
    std::size_t permissionRows;
    bool apiButton;
};

class EditorPerTarget : public WindowTest, public testing::WithParamInterface<TargetCase> {};

TEST_P(EditorPerTarget, ShowsTheCardsOfItsTarget)
{
    const TargetCase &row = GetParam();
    // tov starts from the voiceTalk template; every other target starts from a blank draft.
    Draft draft = row.target == Target::tov ? Templates::voiceTalk() : Draft::blank(row.target);
    draft.name = std::string(row.target.title()) + " の見本";
    // glm gets a slider and a choice, numbered 1 and 2, so its control cards have content.
    if (row.target == Target::glm) {
        draft.controls.push_back(ControlRules::added(ControlType::slider, 1));
        draft.controls.push_back(ControlRules::added(ControlType::choice, 2));
    }
    startOn(draft);
    settle(400);
    // zunt has no permission fields or toggles at all, hidden or shown. Every other target has at
    // least one.
    EXPECT_EQ(items("permissionField").size() + items("permissionToggle").size() > 0, row.target != Target::zunt);
    std::size_t shownRows = 0;
    for (QQuickItem *field : items("permissionField"))
        shownRows += field->isVisible();
    for (QQuickItem *toggle : items("permissionToggle"))
        shownRows += toggle->isVisible();
    EXPECT_EQ(shownRows, row.permissionRows);
    ASSERT_NE(item("apiButton"), nullptr);
    EXPECT_EQ(item("apiButton")->isVisible(), row.apiButton);
    ASSERT_NE(item("scriptArea"), nullptr);
    EXPECT_EQ(item("scriptArea")->property("text").toString().toStdString(), draft.script);
    if (row.target != Target::zunt) { // the preview's symbol in the draft's palette colour
        ASSERT_NE(item("previewSymbol"), nullptr);
        EXPECT_EQ(item("previewSymbol")->property("color").value<QColor>(), ColorText::paletteColor(draft.color));
    }
    // Built from the raw view's data and size, so no terminator is needed. The name labels the
    // screenshots.
    const QString name = QString::fromUtf8(row.target.raw().data(), qsizetype(row.target.raw().size()));
    settle(300);
    shoot("editor-" + name);
    // The lower cards, scrolled into view.
    QObject *scroll = item("editorScroll")->property("contentItem").value<QObject *>();
    ASSERT_NE(scroll, nullptr);
    // Scrolls near the end: contentHeight 1500 with a 780 high window gives 1500 − 780 + 380 =
    // 1100. Short content is clamped to 0.
    scroll->setProperty("contentY", qMax(0.0, scroll->property("contentHeight").toDouble() - window()->height() + 380));
    settle(300);
    if (row.apiButton) {
        click(item("apiButton"));
        EXPECT_TRUE(waitFor([&] { return item("apiSummary")->isVisible(); }));
        EXPECT_EQ(item("apiSummary")->property("text").toString().toStdString(), draft.apiSummary());
        settle(300);
        // The card grows to hold the help: it stands between the wish row and the script.
        const QRectF wish = sceneRect(item("wishField"));
        const QRectF help = sceneRect(item("apiSummary"));
        const QRectF script = sceneRect(item("scriptArea"));
        // The help must be taller than 33 units and lie wholly between the wish field and the
        // script area.
        EXPECT_GT(help.height(), 3 * 11);
        EXPECT_GE(help.top(), wish.bottom());
        EXPECT_GE(script.top(), help.bottom());
        EXPECT_GE(sceneRect(item("scriptCard")).bottom(), script.bottom());
    }
    shoot("editor-" + name + "-lower");
}

// Each case is named by its target's raw text, which gives one test name per target.
INSTANTIATE_TEST_SUITE_P(Targets, EditorPerTarget,
                         testing::Values(TargetCase{Target::zunt, 0, false}, TargetCase{Target::tov, 4, true},
                                         TargetCase{Target::glm, 3, true}, TargetCase{Target::snv, 2, true}),
                         [](const testing::TestParamInfo<TargetCase> &row) { return std::string(row.param.target.raw()); });

TEST_F(WindowTest, APluginScriptsSyntaxProblemIsShownBelowIt)
{
    Draft draft = Draft::blank(Target::zunt);
    draft.name = "題名";
    // An unclosed parenthesis, so the script cannot be parsed and the problem line should appear.
    draft.script = "return (";
    startOn(draft);
    QQuickItem *problem = item("syntaxProblem");
    ASSERT_NE(problem, nullptr);
    ASSERT_TRUE(waitFor([&] { return problem->isVisible(); }));
    EXPECT_TRUE(problem->property("text").toString().startsWith("スクリプト: "));
    shoot("zunt-syntax");
}

} // namespace

namespace {

TEST_F(WindowTest, TheBuiltInPickerIs200Wide)
{
    Draft draft = Draft::blank(Target::zunt);
    draft.name = "組み込み";
    draft.zuntKind = "builtin";
    startOn(draft);
    ASSERT_TRUE(waitFor([&] { return item("builtinPicker") != nullptr; }));
    settle(200);
    // The picker is only created once the builtin kind is shown, hence the wait above before its
    // width is read.
    EXPECT_EQ(item("builtinPicker")->width(), 200);
    shoot("zunt-builtin");
}

// A button without a function name dry-runs the call "()" and shows what the
// engine makes of it after "⚠︎ ".
TEST_F(WindowTest, ADryRunWithoutAFunctionNameShowsTheEnginesException)
{
    Draft draft = Templates::voiceTalk();
    // Clearing run on every button leaves the dry run with no function name to call.
    for (Control &c : draft.controls)
        if (c.type == ControlType::button)
            c.run.clear();
    startOn(draft);
    const std::vector<QQuickItem *> buttons = items("previewButton");
    ASSERT_FALSE(buttons.empty());
    click(buttons[0]);
    QQuickItem *log = item("logCard");
    ASSERT_TRUE(waitFor([&] { return log->isVisible(); }));
    EXPECT_EQ(log->property("title").toString(), "試す: ()");
    EXPECT_TRUE(item("logLines")->property("text").toString().startsWith("⚠︎ SyntaxError: "))
        << item("logLines")->property("text").toString().toStdString();
    shoot("extension-dry-run-no-name");
}

} // namespace

// Drafting in the script card as the user meets it, against a language model
// server of our own: a drafting can be cancelled, a reply with prose around
// its code puts only the code in place, and the old script comes back with
// one click; a reply with no usable script changes nothing, and its status
// stays on the card.
class ScriptCardDraftingWindow : public ExtensionEditorWindow {
protected:
    void SetUp() override
    {
        // The language model points at the fake server's base URL with model name "m". The server
        // is a member, so it already exists when SetUp runs.
        ExtensionEditorWindow::SetUp();
        store().scripts().setLanguageModel(std::make_unique<LocalModelServer>(server.baseUrl(), QStringLiteral("m")));
    }

    // Focuses the wish field, replaces its text, then waits for the draft button to be enabled
    // before clicking it.
    void draftWith(const QString &wish)
    {
        QQuickItem *field = item("wishField");
        click(field);
        ASSERT_TRUE(waitFor([&] { return field->hasActiveFocus(); }));
        key(Qt::Key_A, Qt::ControlModifier);
        type(wish);
        ASSERT_TRUE(waitFor([&] { return item("draftButton")->isEnabled(); }));
        click(item("draftButton"));
    }

    // Reads the script card's status line as shown.
    QString status() { return item("draftStatus")->property("text").toString(); }

    FakeModelServer server;
};

TEST_F(ScriptCardDraftingWindow, ADraftingIsCancelledOrUndoneAndAFailureKeepsTheScript)
{
    const Draft voice = Templates::voiceTalk();
    show(voice);

    // The server keeps the request unanswered, so the drafting stays in progress and the cancel
    // button can be reached.
    server.stayQuiet();
    draftWith("挨拶");
    ASSERT_TRUE(waitFor([&] { return item("cancelDraftButton")->isVisible(); }));
    EXPECT_EQ(status(), "言語モデルが書いています…");
    shoot("script-card-drafting");
    click(item("cancelDraftButton"));
    ASSERT_TRUE(waitFor([&] { return status() == "書くのをやめました"; }));
    EXPECT_FALSE(item("cancelDraftButton")->isVisible());
    EXPECT_EQ(current().script, voice.script);

    // A reply with prose before and after a fenced js block: only the code inside the fence should
    // become the script.
    server.complete("はい。\n```js\nfunction talk() { tov.say('やあ'); }\n```\nどうぞ。");
    draftWith("挨拶する");
    ASSERT_TRUE(waitFor([&] { return item("undoDraftButton")->isVisible(); }));
    EXPECT_EQ(current().script, "function talk() { tov.say('やあ'); }");
    EXPECT_EQ(item("scriptArea")->property("text").toString(), "function talk() { tov.say('やあ'); }");
    EXPECT_EQ(status(), "スクリプトを書き換えました");
    shoot("script-card-drafted");
    // Undo brings back the script the draft had before this drafting.
    click(item("undoDraftButton"));
    ASSERT_TRUE(waitFor([&] { return current().script == voice.script; }));
    EXPECT_FALSE(item("undoDraftButton")->isVisible());

    // An empty reply. The settle(300) checks that the status is not replaced afterwards and that
    // the script stays the template's.
    server.complete("");
    draftWith("もう一度");
    ASSERT_TRUE(waitFor([&] { return status() == "言語モデルの答えが空でした"; }));
    settle(300);
    EXPECT_EQ(status(), "言語モデルの答えが空でした");
    EXPECT_EQ(current().script, voice.script);
    shoot("script-card-failed");
}
