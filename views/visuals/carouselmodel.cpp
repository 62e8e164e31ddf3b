/*
 * Exposes the carousel rules to QML. It keeps the selected target and the ordered list of targets
 * on offer (every target by default). Card clicks, dots and swipes all become go(), which selects
 * the landing target, emits chosen, plays feedback and bumps the shine counter. selectionMoved
 * fires for changes to both the selection and the list, since either can move the current index.
 */
#include "views/visuals/carouselmodel.h"

#include "views/visuals/carousel.h"
#include "views/visuals/feedback.h"
#include "views/components/spring.h"
#include "views/visuals/targetlook.h"

#include <cmath>

CarouselModel::CarouselModel(QObject *parent)
    : QObject(parent), all_(Target::all().begin(), Target::all().end())
{
}

void CarouselModel::setSelected(int target)
{
    // Out-of-range targets and the current one are ignored without any signal.
    if (target < 0 || target >= Target::count || target == selected_)
        return;
    selected_ = target;
    emit selectedChanged();
    emit selectionMoved();
}

QVariantList CarouselModel::all() const
{
    QVariantList list;
    for (Target t : all_)
        list.append(t.index());
    return list;
}

void CarouselModel::setAll(const QVariantList &targets)
{
    std::vector<Target> list;
    for (const QVariant &value : targets) {
        bool ok = false;
        const int t = value.toInt(&ok);
        // Entries that are not valid target indices are dropped silently; duplicates are kept.
        if (ok && t >= 0 && t < Target::count)
            list.push_back(Target(static_cast<Target::Value>(t)));
    }
    if (list == all_)
        return;
    all_ = std::move(list);
    emit allChanged();
    // The selection is untouched, but its index can change; a selection missing from the new list
    // gives index 0.
    emit selectionMoved();
}

int CarouselModel::currentIndex() const { return Carousel::currentIndex(selectedTarget(), all_); }

double CarouselModel::leftOpacity() const { return Carousel::chevrons(selectedTarget(), all_).left; }

double CarouselModel::rightOpacity() const { return Carousel::chevrons(selectedTarget(), all_).right; }

QString CarouselModel::title() const { return QString::fromUtf8(selectedTarget().title()); }

QString CarouselModel::subtitle() const { return QString::fromStdString(TargetLook::subtitle(selectedTarget())); }

QString CarouselModel::glow() const { return QString::fromUtf8(TargetLook::glow(selectedTarget())); }

QEasingCurve CarouselModel::moveEasing() const { return Spring::curve(Spring::carousel); }

int CarouselModel::moveDuration() const
{
    return Spring::settleMilliseconds(Spring::carousel);
}

void CarouselModel::go(qint64 delta)
{
    const auto n = Carousel::go(currentIndex(), delta, count());
    // A move off either end only plays the generic feedback.
    if (!n) {
        Feedback::perform(Feedback::Kind::Generic);
        return;
    }
    const int target = all_[static_cast<std::size_t>(*n)].index();
    // A move by 0 selects nothing new, but still emits chosen, plays the alignment feedback and
    // bumps the shine.
    setSelected(target);
    emit chosen(target);
    Feedback::perform(Feedback::Kind::Alignment);
    // shine_ rises on every successful move and on each shown(); its change is the signal, not its
    // value.
    ++shine_;
    emit shineChanged();
}

void CarouselModel::clickCard(int index)
{
    // Clicking the current card does nothing, while clicking the current dot is a move by 0 with
    // feedback.
    if (index != currentIndex())
        go(index - currentIndex());
}

void CarouselModel::clickDot(int index) { go(index - currentIndex()); }

void CarouselModel::swipe(bool forward) { go(forward ? 1 : -1); }

void CarouselModel::shown()
{
    ++shine_;
    emit shineChanged();
}

double CarouselModel::cardSize(double stageHeight) const { return Carousel::cardSize(stageHeight); }

double CarouselModel::step(double size) const { return Carousel::step(size); }

// Step 0 is passed because scale, opacity, blur and z do not depend on the step.
double CarouselModel::cardScale(int d) const { return Carousel::cardLook(d, 0).scale; }

double CarouselModel::cardOpacity(int d) const { return Carousel::cardLook(d, 0).opacity; }

double CarouselModel::cardBlur(int d) const { return Carousel::cardLook(d, 0).blur; }

double CarouselModel::cardOffset(double place, double cardStep) const { return Carousel::offset(place, cardStep); }

int CarouselModel::cardZ(int d) const { return Carousel::cardLook(d, 0).z; }

int CarouselModel::targetAt(int index) const
{
    // −1 for an index outside the list.
    return index >= 0 && index < count() ? all_[static_cast<std::size_t>(index)].index() : -1;
}
