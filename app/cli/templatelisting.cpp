/*
 * Prints one JSON line per built-in rule template, target by target, with its encoded program as
 * hex, its rule count and its problems.
 */
#include "app/cli/listings.h"

#include "device/qmcodec.h"
#include "device/qmproblems.h"
#include "model/draftprogram.h"
#include "model/templates.h"
#include "support/jsonwriter.h"

namespace Listings {
namespace {

std::string templateHex(const Draft &d)
{
    const auto bytes = programBytes(d);
    // A draft whose program cannot be made gives an empty hex instead of dropping the line.
    return bytes ? Qm::hex(*bytes) : "";
}

} // namespace

int templates(std::ostream &out)
{
    for (const Target target : {Target::shoe, Target::ring, Target::belt, Target::pomo}) {
        for (const Draft &d : Templates::rules(target)) {
            const nlohmann::json line{
                {"target", std::string(d.target.raw())},
                {"name", d.name},
                {"devices", d.devices},
                {"hex", templateHex(d)},
                {"rules", d.rules2.size()},
                {"problems", Qm::problems(d.devices, d.rules2, d.schedules)},
            };
            try {
                // A throw here skips only this line; the listing carries on and still ends with
                // status 0.
                out << Json::write(line) << '\n';
            } catch (const Json::NotWritable &) {
                // A line that cannot be written is left out.
            }
        }
    }
    return 0;
}

} // namespace Listings
