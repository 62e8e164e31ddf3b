/*
 * Holds one fixed summary text for each of three script objects and picks one by name, with "tov"
 * as the fallback. Draft::apiSummary passes the draft's own api() through that choice. The
 * returned references point at namespace-scope constants, so they stay valid for the whole run.
 */
#include "model/apisummary.h"

#include "model/draft.h"

namespace ApiSummary {

namespace {

// Each summary lists the calls of one object, separated by " / " and broken into lines with "\n".
const std::string tov =
    "tov.apply(操作, 引数) / tov.ml(種類 cutout|depth|bokeh|upscale|reframe|bgm|voice|clean|captions|haptics, id, 量) / tov.project() / tov.selected() /\n"
    "tov.value(key) / tov.text(key) / tov.flash(文字) / tov.secret(名前) / tov.fetch(url, 設定, 返事) /\n"
    "tov.voices() / tov.say(文字, {voice, rate, pitch}, 終わり) / tov.stopSpeaking() / tov.ask(system, prompt, 返事(答え, エラー)) / tov.resetChat()";

const std::string glm =
    "glm.apply(操作, 引数) / glm.ops() / glm.project() / glm.selected() / glm.layer(id) / glm.value(key) / glm.text(key) / glm.choice(key) /\n"
    "glm.flash(文字) / glm.log(文字) / glm.secret(名前) / glm.fetch(url, 設定, 返事) / glm.fonts() / glm.addText(…) / glm.setText(…) /\n"
    "glm.addImage(…) / glm.addPage(…) / glm.exportPNG(…) / glm.run(道具, 引数, 行ごと) / glm.cancel()";

const std::string snv =
    "snv.bands() / snv.gains() / snv.master() / snv.setGains(10個のdB [, bundleID]) / snv.setGain(帯, dB) / snv.eq([on]) / snv.spatial([on]) /\n"
    "snv.loudness([on]) / snv.haptics([on]) / snv.apps() / snv.selected() / snv.output() / snv.value(key) / snv.text(key) / snv.choice(key) /\n"
    "snv.store(key, 文字) / snv.load(key) / snv.flash(文字) / snv.haptic(0〜1) / snv.on(\"app\"|\"output\", fn) / snv.after(秒, fn) / snv.log(文字)";

} // namespace

// This text is never chosen by forApi; callers use it by name.
const std::string pageScript = "ページの中で動く JavaScript。最後の式の値 (文字列) が表示される。外部への送信はしない。";

// Any other name, the empty one included, yields the tov summary.
const std::string &forApi(std::string_view api)
{
    if (api == "glm")
        return glm;
    if (api == "snv")
        return snv;
    return tov;
}

} // namespace ApiSummary

const std::string &Draft::apiSummary() const
{
    return ApiSummary::forApi(api());
}
