// The rules editor laid out at the window's least size and at its first
// size: a draft with a rule of every action and every schedule kind on every
// rule target, each with every device, and no control lies under another
// card, outside its own, or over an item of another row.

#include "windowfixture.h"

#include "device/qmarg.h"
#include "model/templates.h"

#include <QQmlProperty>

#include <string>
#include <vector>

namespace {

QRectF sceneRectOf(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

bool isCard(const QQuickItem *item)
{
    return QString::fromLatin1(item->metaObject()->className()).startsWith(QLatin1String("Card_QMLTYPE"));
}

bool isRow(const QQuickItem *item)
{
    const QString name = item->objectName();
    return name == QLatin1String("ruleRow") || name == QLatin1String("scheduleRow");
}

//! What a click lands on: shown, taking mouse buttons, with an area (a text
//! takes them too, for links it may hold: it is no control).
bool interactive(const QQuickItem *item)
{
    return item->isVisible() && item->opacity() > 0 && item->acceptedMouseButtons() != Qt::NoButton
           && item->width() > 0 && item->height() > 0 && !item->inherits("QQuickText");
}

//! The nearest ancestor (or the item itself) that passes `test`.
const QQuickItem *enclosing(const QQuickItem *item, bool (*test)(const QQuickItem *))
{
    for (; item; item = item->parentItem())
        if (test(item))
            return item;
    return nullptr;
}

bool within(const QQuickItem *item, const QQuickItem *ancestor)
{
    for (; item; item = item->parentItem())
        if (item == ancestor)
            return true;
    return false;
}

void collect(QQuickItem *item, bool (*test)(const QQuickItem *), std::vector<QQuickItem *> &into)
{
    if (!item->isVisible())
        return;
    if (test(item))
        into.push_back(item);
    for (QQuickItem *child : item->childItems())
        collect(child, test, into);
}

std::string describe(const QQuickItem *item)
{
    const QRectF r = sceneRectOf(item);
    std::string name = item->objectName().isEmpty() ? item->metaObject()->className() : item->objectName().toStdString();
    const QVariant text = item->property("text");
    if (text.isValid() && !text.toString().isEmpty())
        name += " \"" + text.toString().toStdString() + "\"";
    return name + " at " + std::to_string(int(r.x())) + "," + std::to_string(int(r.y())) + " " +
           std::to_string(int(r.width())) + "x" + std::to_string(int(r.height()));
}

bool overlaps(const QRectF &a, const QRectF &b)
{
    const QRectF both = a.intersected(b);
    return both.width() > 0.5 && both.height() > 0.5;
}

//! A draft of the target with every device, a rule of every action (each on
//! another event, the conditions in turn) and a schedule of every kind.
Draft everything(Target target)
{
    Draft d = target == Target::pomo ? Templates::rules(Target::pomo).front() : Draft::blank(target);
    d.name = "全部";
    d.devices = {"shoe", "ring", "belt"};
    const std::int64_t events[] = {12, 14, 13, 8, 9, 3, 17, 11, 2, 1};
    for (std::int64_t act = 1; act <= 10; ++act)
        d.rules2.push_back({events[act - 1], 1, act % 4, act, Qm::defaultArg(act)});
    d.schedules = {Sched{"daily", 7, 30}, Sched{"every", 7, 0, 0, 45, 9, 18}, Sched{"毎週", 8, 0}};
    return d;
}

} // namespace

class RuleLayout : public WindowTest, public testing::WithParamInterface<QSize> {};

TEST_P(RuleLayout, NoControlLiesUnderAnotherCardOrOutsideItsOwn)
{
    std::vector<Draft> drafts;
    for (Target target : {Target::shoe, Target::ring, Target::belt, Target::pomo})
        drafts.push_back(everything(target));
    store().setTarget(Target::shoe);
    store().setDrafts(drafts);
    start();
    window()->resize(GetParam());
    for (const Draft &d : drafts) {
        SCOPED_TRACE(std::string(d.target.raw()));
        store().setTarget(d.target);
        store().setSelectedID(d.id);
        ASSERT_TRUE(waitFor([&] { return item("tryPanel") && items("ruleRow").size() == d.rules2.size(); }));
        settle(800);
        ASSERT_EQ(window()->size(), GetParam());
        shoot(QStringLiteral("layout-%1-%2").arg(GetParam().width()).arg(QString::fromLatin1(d.target.raw().data())));

        QQuickItem *editor = item("RulesEditor");
        std::vector<QQuickItem *> cards, controls;
        collect(editor, isCard, cards);
        collect(editor, interactive, controls);
        ASSERT_GE(cards.size(), 4u);
        ASSERT_GT(controls.size(), 50u);
        std::vector<std::string> faults;
        for (const QQuickItem *control : controls) {
            const QRectF at = sceneRectOf(control);
            const QQuickItem *card = enclosing(control, isCard);
            const QQuickItem *row = enclosing(control, isRow);
            if (card && !sceneRectOf(card).adjusted(-0.5, -0.5, 0.5, 0.5).contains(at))
                faults.push_back(describe(control) + " outside its card " + describe(card));
            if (row && !sceneRectOf(row).adjusted(-0.5, -0.5, 0.5, 0.5).contains(at))
                faults.push_back(describe(control) + " outside its row " + describe(row));
            for (const QQuickItem *other : cards)
                if (other != card && !within(control, other) && overlaps(at, sceneRectOf(other)))
                    faults.push_back(describe(control) + " under the card " + describe(other));
            // Controls that are not one inside the other never overlap: not in
            // a row (an item of another row), not in the try-out panel.
            for (const QQuickItem *next : controls)
                if (next != control && !within(control, next) && !within(next, control)
                    && overlaps(at, sceneRectOf(next)) && control < next)
                    faults.push_back(describe(control) + " over " + describe(next));
        }
        std::string list;
        for (const std::string &fault : faults)
            list += "\n  " + fault;
        EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << list;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RuleLayout, testing::Values(QSize(1040, 780), QSize(1280, 900)),
                         [](const testing::TestParamInfo<QSize> &size) {
                             return std::to_string(size.param.width()) + "x" + std::to_string(size.param.height());
                         });
