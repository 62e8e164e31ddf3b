// The window as a screen reader reads it, through Qt's accessibility
// interfaces: every control a user can reach has a name, the window's own
// names are Japanese, and the draft list is a list of its drafts.

#include "windowfixture.h"

#include "model/symbols.h"
#include "views/components/announcer.h"
#include "views/components/colortext.h"
#include "views/components/spokennames.h"

#include <QAccessible>
#include <QFile>

#include <algorithm>
#include <functional>

namespace {

QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Every interface under `root`, depth first.
std::vector<QAccessibleInterface *> tree(QAccessibleInterface *root)
{
    std::vector<QAccessibleInterface *> all;
    std::function<void(QAccessibleInterface *, int)> walk = [&](QAccessibleInterface *at, int depth) {
        if (!at || !at->isValid() || depth > 200)
            return;
        all.push_back(at);
        for (int i = 0; i < at->childCount(); ++i)
            walk(at->child(i), depth + 1);
    };
    walk(root, 0);
    return all;
}

// What a failure names: the control's role, its item's type and objectName,
// and the objectNames around it.
std::string described(QAccessibleInterface *at)
{
    QString text = QStringLiteral("role 0x%1 ").arg(static_cast<int>(at->role()), 0, 16);
    QObject *object = at->object();
    text += object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("?");
    for (QObject *o = object; o; o = o->parent())
        if (!o->objectName().isEmpty())
            text += QStringLiteral(" in ") + o->objectName();
    return text.toStdString();
}

// Qt's controls take their roles when accessibility is switched on, and
// name themselves by their text (the visible label) only while a screen
// reader is attached, which a test cannot be. So the test switches
// accessibility on over what is on screen, and counts a control's own text
// as the name a screen reader would hear.
class ScreenReaderTest : public WindowTest {
protected:
    std::vector<QAccessibleInterface *> interfaces()
    {
        QAccessible::setActive(true); // the controls made since take their roles
        return tree(QAccessible::queryAccessibleInterface(window()));
    }

    // The focusable controls on screen that have no name.
    std::vector<std::string> unnamed()
    {
        std::vector<std::string> found;
        for (QAccessibleInterface *at : interfaces()) {
            const QAccessible::State state = at->state();
            if (!state.focusable || state.invisible || !at->text(QAccessible::Name).trimmed().isEmpty())
                continue;
            // A button's or a switch's text is its label; a field's text is its value.
            QObject *object = at->object();
            if (object && at->role() != QAccessible::EditableText && !object->property("text").toString().trimmed().isEmpty())
                continue;
            found.push_back(described(at));
        }
        return found;
    }

    QAccessibleInterface *named(QAccessible::Role role, const QString &name)
    {
        for (QAccessibleInterface *at : interfaces())
            if ((role == QAccessible::NoRole || at->role() == role) && at->text(QAccessible::Name) == name && !at->state().invisible)
                return at;
        return nullptr;
    }
};

} // namespace

TEST_F(ScreenReaderTest, NoFocusableControlIsWithoutAName)
{
    // A draft of each kind of editor, with rows in its lists, and a target without drafts.
    Draft shoe = Draft::blank(Target::shoe);
    shoe.name = "靴";
    shoe.rules2 = {Rule2{1, 0, 0, 1, 0}};
    shoe.schedules = {Sched{}};
    Draft zunt = Draft::blank(Target::zunt);
    zunt.name = "検索";
    const Draft glm = extensionWithEveryControl();
    store().setTarget(Target::shoe);
    store().setDrafts({shoe, zunt, glm});
    start();
    for (Target target : {Target::shoe, Target::zunt, Target::glm, Target::ring}) {
        SCOPED_TRACE(std::string(target.raw()));
        store().setTarget(target);
        ASSERT_TRUE(waitFor([&] { return target == Target::ring ? item("emptyState") != nullptr : item("HeaderEditor") != nullptr; }));
        settle(200);
        const auto missing = unnamed();
        for (QAccessibleInterface *at : interfaces()) {
            const QString name = at->text(QAccessible::Name);
            const bool text = at->role() == QAccessible::EditableText || at->role() == QAccessible::StaticText;
            if (at->state().focusable && !at->state().invisible && !text && !name.isEmpty()) {
                EXPECT_TRUE(WindowTest::soundsJapanese(name)) << name.toStdString() << ": " << described(at);
            }
        }
        std::string list;
        for (const std::string &one : missing)
            list += "\n  " + one;
        EXPECT_TRUE(missing.empty()) << missing.size() << " unnamed:" << list;
    }
}

TEST_F(ScreenReaderTest, SwatchesSymbolsListAndSymbolOnlyControlsSpeakJapanese)
{
    Draft shoe = Draft::blank(Target::shoe);
    shoe.name = "靴";
    shoe.color = "blue";
    shoe.symbol = "sun.max";
    store().setTarget(Target::shoe);
    store().setDrafts({shoe});
    start();
    ASSERT_TRUE(waitFor([&] { return item("HeaderEditor") != nullptr; }));
    settle(200);

    for (const auto &[name, hex] : ColorText::palette) {
        QAccessibleInterface *swatch = named(QAccessible::RadioButton, fromView(SpokenNames::colour(name)));
        ASSERT_NE(swatch, nullptr) << name;
        EXPECT_EQ(swatch->state().checked, name == "blue") << name;
    }
    for (const std::string &name : Symbols::offered())
        EXPECT_NE(named(QAccessible::RadioButton, fromView(SpokenNames::symbol(name))), nullptr) << name;
    EXPECT_TRUE(named(QAccessible::RadioButton, fromView(SpokenNames::symbol("sun.max")))->state().checked);
    EXPECT_EQ(named(QAccessible::NoRole, QStringLiteral("sun.max")), nullptr);
    EXPECT_EQ(named(QAccessible::NoRole, QStringLiteral("pink")), nullptr);

    // The draft list is a list whose entries are its drafts.
    QAccessibleInterface *list = named(QAccessible::List, QStringLiteral("下書き"));
    ASSERT_NE(list, nullptr) << "the draft list is exposed";
    bool rowFound = false;
    for (QAccessibleInterface *at : tree(list))
        if (at->role() == QAccessible::ListItem && at->text(QAccessible::Name).startsWith(QStringLiteral("靴、"))) {
            rowFound = true;
            EXPECT_TRUE(at->state().selected);
        }
    EXPECT_TRUE(rowFound) << "the row of 靴 is one of the list's entries";

    EXPECT_NE(named(QAccessible::NoRole, QStringLiteral("新規")), nullptr);
    EXPECT_NE(named(QAccessible::NoRole, QStringLiteral("充電")), nullptr) << "the charging toggle";
    EXPECT_NE(named(QAccessible::Button, QStringLiteral("やり直す")), nullptr);
}

TEST_F(ScreenReaderTest, TheStatusLineIsAnAlertAndAFailedSaveStaysReadable)
{
    Draft d = Draft::blank(Target::shoe);
    d.name = "残す";
    store().setDrafts({d});
    store().save();
    const QString file = store().places().folder + "/drafts.json";
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    QAccessible::setActive(true);
    start();
    ASSERT_TRUE(waitFor([&] { return texts("nameField") == QStringList{"残す"}; }));
    EXPECT_EQ(named(QAccessible::AlertMessage, QString()), nullptr) << "no report, no alert";
    // What the accessibility clients are told (the test's platform has no
    // bridge to pass the events on to: the announcer says what it tells).
    QStringList told;
    auto *announcer = window()->findChild<Announcer *>("statusAnnouncer");
    ASSERT_NE(announcer, nullptr);
    QObject::connect(announcer, &Announcer::announced, announcer, [&](const QString &text) { told << text; });

    click(item("nameField"));
    key(Qt::Key_End);
    type("!");
    const QString failure = "保存できません: drafts.json を書けません (" + file + "): 書き込みが許されていません";
    ASSERT_TRUE(waitFor([&] { return named(QAccessible::AlertMessage, failure) != nullptr; }));
    const auto announced = [&](const QString &text) { return told.contains(text); };
    EXPECT_TRUE(announced(failure)) << "the report is announced as it appears: " << told.join(",").toStdString();
    settle(static_cast<int>(Composer::flashTime.count()) + 300);
    QAccessibleInterface *alert = named(QAccessible::AlertMessage, failure);
    ASSERT_NE(alert, nullptr) << "it stays readable while saves fail";
    EXPECT_FALSE(alert->state().invisible);

    // Another report over it is announced too, and the failure comes back after it.
    store().flash("確かめてから", false);
    ASSERT_TRUE(waitFor([&] { return named(QAccessible::AlertMessage, "確かめてから") != nullptr; }));
    EXPECT_TRUE(announced("確かめてから"));
    ASSERT_TRUE(waitFor([&] { return named(QAccessible::AlertMessage, failure) != nullptr; }));
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
}
