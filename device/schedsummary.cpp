#include "device/schedsummary.h"

#include <cstdio>

namespace Qm {

std::string summary(const Sched &sched)
{
    if (sched.kind.is(SchedKind::daily)) {
        // Wide enough for two full 64-bit numbers, whatever an import stored.
        char text[48];
        std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(sched.h),
                      static_cast<long long>(sched.m));
        return text;
    }
    return std::to_string(sched.min) + " 分ごと";
}

} // namespace Qm
