/*
 * Maps target indexes coming from QML to Target values; indexes outside 0 to Target::count - 1
 * give an empty string, or a fixed glow colour.
 */
#include "views/visuals/targetinfo.h"

#include "views/visuals/targetlook.h"
#include "model/target.h"

namespace {

bool valid(int target) { return target >= 0 && target < Target::count; }

Target of(int target) { return Target(static_cast<Target::Value>(target)); }

} // namespace

QString TargetInfo::raw(int target) { return valid(target) ? QString::fromUtf8(of(target).raw()) : QString(); }

QString TargetInfo::title(int target) { return valid(target) ? QString::fromUtf8(of(target).title()) : QString(); }

QString TargetInfo::glow(int target)
{
    // The fallback colour is the one TargetLook gives the shoe.
    return valid(target) ? QString::fromUtf8(TargetLook::glow(of(target))) : QStringLiteral("#7fb6ff");
}

// Without a range check, any index other than those three gives false.
bool TargetInfo::hasModel(int target) { return target == Target::shoe || target == Target::ring || target == Target::belt; }

