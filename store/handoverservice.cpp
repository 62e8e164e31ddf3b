#include "store/handoverservice.h"

#include "store/handover.h"
#include "store/storecheck.h"
#include "support/base64.h"
#include "support/jsonwriter.h"

namespace {

// Looks at the search app's plugin list now and then once per interval (on
// the store's timers) until the plugin is listed or `looksLeft` are used up,
// and reports.
void lookForZunt(Composer &store, const Composer::Later &later, const std::string &name,
                 std::chrono::milliseconds interval, int looksLeft)
{
    if (HandOver::zuntHas(name)) {
        store.flash("Zuntrak に入りました", true);
        return;
    }
    later(interval, [&store, later, name, interval, looksLeft] {
        if (looksLeft <= 1)
            store.flash("Zuntrak で追加されませんでした", false);
        else
            lookForZunt(store, later, name, interval, looksLeft - 1);
    });
}

} // namespace

bool HandOverService::openChecked(const Draft &d, const std::string &address,
                                  nlohmann::json (*payloadOf)(const Draft &))
{
    if (!StoreCheck::check(d).ok) {
        store_.flash("確かめてから", false);
        return false;
    }
    std::string json;
    try {
        json = Json::write(payloadOf(d));
    } catch (const Json::NotWritable &) {
        return false;
    }
    store_.platform.opener->open(QString::fromStdString(address + Base64::urlSafe(json)));
    return true;
}

void HandOverService::sendToOrbels(const Draft &d)
{
    if (openChecked(d, "orbels://compose?d=", HandOver::orbelsPayload))
        store_.flash("Orbels", true);
}

void HandOverService::sendZunt(const Draft &d)
{
    if (!openChecked(d, "zuntrak://ext?d=", HandOver::zuntPayload))
        return;
    store_.setBusy(true);
    store_.setStatus("Zuntrak");
    waitZunt(d.name);
}

void HandOverService::waitZunt(const std::string &name)
{
    // The first look comes from the event loop, after the hand-over's own report.
    later_(std::chrono::milliseconds(0), [this, name, interval = store_.platform.zuntLookInterval] {
        lookForZunt(store_, later_, name, interval, zuntMaxLooks);
    });
}
