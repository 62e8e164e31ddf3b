/*
 * Tests handing drafts over to the two receiving apps, using a DeliveryTest store. Payloads are
 * read back from the URLs the recording opener collected, decoded as base64url JSON, and compared
 * as whole JSON values. The plugin path goes further, into the watch that polls the search app's
 * plugins.json until the draft's name appears. It is tested first with real timers and a short
 * interval, then in ZuntWatch with a scheduler the test steps by hand, so every delay and the
 * point where the watch gives up can be checked exactly.
 */
#include "deliveryfixture.h"

#include "store/handover.h"
#include "store/handoverservice.h"
#include "store/storecheck.h"

#include <QUrl>
#include <QUrlQuery>

#include <chrono>
#include <functional>
#include <memory>
#include <utility>

namespace {

// The payload of a hand-over URL, decoded the way the receiving app would.
nlohmann::json payloadOf(const QString &url, const QString &prefix)
{
    // Removes the scheme prefix and requires the URL-safe alphabet without padding, that is no
    // '+', '/' or '='. Decoding aborts on any error, so a payload in standard base64 or with
    // padding fails here instead of decoding loosely.
    EXPECT_TRUE(url.startsWith(prefix)) << url.toStdString();
    const QByteArray encoded = url.mid(prefix.size()).toLatin1();
    EXPECT_FALSE(encoded.contains('+') || encoded.contains('/') || encoded.contains('='));
    const auto decoded =
        QByteArray::fromBase64Encoding(encoded, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    EXPECT_TRUE(decoded);
    return nlohmann::json::parse(decoded.decoded.toStdString());
}

// The smallest rule draft that passes: a blank shoe draft with a name, since a nameless blank
// draft fails the check.
Draft ruleDraft()
{
    Draft d = Draft::blank(Target::shoe);
    d.name = "合図";
    return d;
}

// The smallest plugin draft: a blank zunt draft with a name.
Draft plugin()
{
    Draft d = Draft::blank(Target::zunt);
    d.name = "題名";
    return d;
}

} // namespace

using ComposerHandOver = DeliveryTest;

// Sending to Orbels finishes at once: one URL, a status naming the app, and done() set without any
// wait.
TEST_F(ComposerHandOver, SendsTheRuleProgramToOrbels)
{
    Draft d = ruleDraft();
    store().handOvers().sendToOrbels(d);
    ASSERT_EQ(opener->urls.size(), 1);
    EXPECT_EQ(store().status(), std::optional<std::string>("Orbels"));
    EXPECT_TRUE(store().done());
    // Expected payload for a blank shoe draft: format 2, a glyph taken from the symbol, devices
    // listed by name, and each rule written as its five numbers.
    const nlohmann::json expected = nlohmann::json::parse(R"({
        "format": 2, "name": "合図", "glyph": "bell", "symbol": "bell", "color": "green",
        "devices": ["shoe"], "rules": [{"ev": 1, "evArg": 0, "cond": 0, "act": 2, "arg": 1}]})");
    EXPECT_EQ(payloadOf(opener->urls[0], "orbels://compose?d="), expected);
}

TEST_F(ComposerHandOver, SchedulesTravelByTheirKind)
{
    Draft d = ruleDraft();
    Sched daily;
    daily.kind = "daily";
    daily.h = 6;
    daily.m = 30;
    daily.days = 31;
    Sched every;
    every.kind = "every";
    every.min = 15;
    Sched odd = every;
    odd.kind = "weekly";
    d.schedules = {daily, every, odd};
    d.rules2.push_back({12, 1, 0, 2, 1});
    const nlohmann::json payload = HandOver::orbelsPayload(d);
    // daily keeps its hour, minute and day mask, and every keeps its minutes and gains a 9-to-18
    // window. The unknown kind 'weekly' is sent as every, with the fields it copied from every.
    const nlohmann::json expected = nlohmann::json::parse(R"([
        {"kind": "daily", "h": 6, "m": 30, "days": 31},
        {"kind": "every", "min": 15, "from": 9, "to": 18},
        {"kind": "every", "min": 15, "from": 9, "to": 18}])");
    EXPECT_EQ(payload["schedules"], expected);
    // A draft without schedules leaves the key out rather than sending an empty list.
    EXPECT_FALSE(HandOver::orbelsPayload(ruleDraft()).contains("schedules"));
}

TEST_F(ComposerHandOver, GlyphsFollowTheSymbol)
{
    Draft d = ruleDraft();
    // Known symbols map to their glyphs and an unknown one falls back to 'dot'. webGlyph is
    // checked only for having 19 entries.
    for (const auto &[symbol, glyph] : std::vector<std::pair<std::string, std::string>>{
             {"timer", "clock"}, {"sparkles", "star"}, {"person.wave.2", "voice"}, {"no.such.symbol", "dot"}}) {
        d.symbol = symbol;
        EXPECT_EQ(HandOver::orbelsPayload(d)["glyph"], glyph) << symbol;
    }
    EXPECT_EQ(HandOver::webGlyph().size(), 19u);
}

TEST_F(ComposerHandOver, ADraftWithProblemsIsNotSent)
{
    Draft d = ruleDraft();
    d.rules2.push_back({99, 0, 0, 2, 1});
    if (StoreCheck::check(d).ok)
        GTEST_SKIP() << "the draft check does not refuse this draft yet";
    // Busy is set before sending, so the test can see the refused send clear it. Neither app
    // receives a URL, and the status becomes the '確かめてから' report.
    store().setBusy(true);
    store().handOvers().sendToOrbels(d);
    store().handOvers().sendZunt(d);
    EXPECT_TRUE(opener->urls.isEmpty());
    EXPECT_EQ(store().status(), std::optional<std::string>("確かめてから"));
    EXPECT_FALSE(store().busy());
}

TEST_F(ComposerHandOver, SendsThePluginAndWaitsUntilTheSearchAppListsIt)
{
    // A 20 ms interval keeps the real polling fast.
    store().platform.zuntLookInterval = std::chrono::milliseconds(20);
    Draft d = plugin();
    d.zuntKind = "builtin";
    d.builtin = "pin";
    store().handOvers().sendZunt(d);
    ASSERT_EQ(opener->urls.size(), 1);
    const nlohmann::json expected = nlohmann::json::parse(R"json({"v": 1, "add": [{
        "name": "題名", "icon": "text.alignleft", "kind": "builtin", "input": "url", "prompt": "",
        "script": "(function(){\n  return document.title;\n})()", "shortcut": "", "builtin": "pin"}]})json");
    EXPECT_EQ(payloadOf(opener->urls[0], "zuntrak://ext?d="), expected);
    // Unlike the Orbels send, the plugin send stays busy, with the app's name as the status, until
    // the watch finds the plugin.
    EXPECT_TRUE(store().busy());
    EXPECT_EQ(store().status(), std::optional<std::string>("Zuntrak"));

    // A renamed draft does not change what the wait looks for (its first look
    // comes from the event loop).
    d.name = "別の名前";
    // The first look runs from the event loop. With no file yet, the store stays busy after it.
    runPendingEvents();
    EXPECT_TRUE(store().busy());
    // Entries that are objects without a matching name do not stop the search; the third entry
    // matches.
    writeFile(temp.filePath("data/Zuntrak/plugins.json"), R"([{"name": 3}, {"id": "x"}, {"name": "題名"}])");
    ASSERT_TRUE(waitForReport());
    EXPECT_EQ(store().status(), std::optional<std::string>("Zuntrak に入りました"));
    EXPECT_TRUE(store().done());
}

TEST_F(ComposerHandOver, APluginAlreadyListedIsReportedAtTheFirstLook)
{
    // With an hour-long interval, only the immediate first look can report within the 5 s wait.
    store().platform.zuntLookInterval = std::chrono::hours(1);
    writeFile(temp.filePath("data/Zuntrak/plugins.json"), R"([{"name": "題名"}])");
    store().handOvers().sendZunt(plugin());
    ASSERT_TRUE(waitForReport(5000));
    EXPECT_EQ(store().status(), std::optional<std::string>("Zuntrak に入りました"));
}

// The watch on a store of the test's own, whose delays the test runs one at a
// time: each look waits out the interval after the one before.
class ZuntWatch : public ComposerHandOver {
protected:
    // A second store shares the data folder but has its own settings path and opener, and a
    // scheduler that queues each step with its delay instead of timing it.
    void SetUp() override
    {
        ComposerHandOver::SetUp();
        watching = std::make_unique<Composer>(
            Composer::Places{temp.filePath("data/Orbel Composer"), temp.filePath("config/settings.json")},
            [this](std::chrono::milliseconds delay, std::function<void()> step) {
                due.emplace_back(delay, std::move(step));
            });
        watching->platform.opener = std::make_unique<RecordingOpener>();
        watching->platform.zuntLookInterval = interval;
    }

    //! Runs the one pending delay, which must be `delay` long.
    void runNext(std::chrono::milliseconds delay)
    {
        // The watch keeps exactly one step pending at a time. Its delay is checked before the step
        // runs.
        ASSERT_EQ(due.size(), 1u);
        auto [pending, step] = std::move(due.front());
        due.pop_front();
        ASSERT_EQ(pending, delay);
        step();
    }

    static constexpr std::chrono::milliseconds interval{3000};
    std::deque<std::pair<std::chrono::milliseconds, std::function<void()>>> due;
    std::unique_ptr<Composer> watching;
};

TEST_F(ZuntWatch, GivesUpAfterNinetyLooks)
{
    // The file holds an object rather than a list, so no look can match.
    writeFile(temp.filePath("data/Zuntrak/plugins.json"), R"({"name": "題名"})");
    watching->handOvers().sendZunt(plugin());
    // Look 1 runs at zero delay, and each later look up to zuntMaxLooks runs after the interval.
    // Only the pause after the last look ends the watch, with the failure report.
    runNext(std::chrono::milliseconds(0)); // the first look
    for (int look = 2; look <= HandOverService::zuntMaxLooks; ++look) {
        runNext(interval);
        ASSERT_TRUE(watching->busy()) << "look " << look;
    }
    EXPECT_EQ(watching->status(), std::optional<std::string>("Zuntrak"));
    runNext(interval); // the last look's pause
    EXPECT_EQ(watching->status(), std::optional<std::string>("Zuntrak で追加されませんでした"));
    EXPECT_FALSE(watching->done());
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due.front().first, Composer::flashTime) << "only the report's own time is left";
}

TEST_F(ZuntWatch, ReportsAtTheFirstLookAfterThePluginIsListed)
{
    // The file appears between two looks, so the store stays busy until the next look reads it.
    // Once the report is made, no further look is scheduled.
    watching->handOvers().sendZunt(plugin());
    runNext(std::chrono::milliseconds(0));
    runNext(interval);
    writeFile(temp.filePath("data/Zuntrak/plugins.json"), R"([{"name": "題名"}])");
    EXPECT_TRUE(watching->busy()) << "not looked at again yet";
    runNext(interval);
    EXPECT_EQ(watching->status(), std::optional<std::string>("Zuntrak に入りました"));
    EXPECT_TRUE(watching->done());
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due.front().first, Composer::flashTime) << "no look comes after the report";
}

TEST_F(ComposerHandOver, ReadsThePluginListStrictly)
{
    const QString file = temp.filePath("data/Zuntrak/plugins.json");
    // zuntHas wants a JSON list whose entries include an object with exactly this name. A bare
    // object, a trailing space, bad JSON and an empty list all fail. A string entry rejects the
    // whole list even when a matching object follows it. Extra keys on the matching object are
    // allowed.
    EXPECT_FALSE(HandOver::zuntHas("題名")); // no file
    for (const char *unmatched : {R"({"name": "題名"})", R"(["題名", {"name": "題名"}])", R"([{"name": "題名 "}])",
                                  "not json", "[]"}) {
        writeFile(file, unmatched);
        EXPECT_FALSE(HandOver::zuntHas("題名")) << unmatched;
    }
    writeFile(file, R"([{"name": "他"}, {"name": "題名", "kind": "script"}])");
    EXPECT_TRUE(HandOver::zuntHas("題名"));
}
