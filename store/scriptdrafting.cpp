/*
 * Turns a draft into instructions for the language model and turns the model's answer back into a
 * script. instructions gives a fixed header line, then the host API, using the draft's own summary
 * for a script extension and the page-script summary otherwise. It then lists the functions the
 * buttons call and the value names with their types. scriptOf cuts the answer into fenced blocks,
 * picks the one script, trims it, and checks its size and, when unfenced, its syntax.
 */
#include "store/scriptdrafting.h"

#include "model/apisummary.h"
#include "store/scriptsandbox.h"

#include <QString>

#include <algorithm>
#include <string_view>
#include <vector>

namespace ScriptDrafting {

namespace {

// An empty list gives an empty string, which instructions uses to leave that line without its
// label.
std::string joined(const std::vector<std::string> &parts)
{
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i ? ", " : "") + parts[i];
    return text;
}

// Blanks and line breaks of every kind, as the user sees them.
std::string trimmed(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size())).trimmed().toStdString();
}

// A line is a fence when its first non-blank character begins three backticks; anything after
// them, such as a language name, is ignored.
bool isFence(std::string_view line)
{
    const auto start = line.find_first_not_of(" \t");
    return start != std::string_view::npos && line.substr(start, 3) == "```";
}

// The code of the answer's fenced blocks, in order.
std::vector<std::string> fencedBlocks(const std::string &answer)
{
    std::vector<std::string> blocks;
    std::optional<std::string> open;
    std::size_t at = 0;
    // The loop runs while at <= size so a last line without a line break is still read; e.g.
    // "```\nx" (5 bytes) reads "```" at 0..3, then "x" at 4..5, and at becomes 6.
    while (at <= answer.size()) {
        const std::size_t end = std::min(answer.find('\n', at), answer.size());
        const std::string_view line(answer.data() + at, end - at);
        if (isFence(line)) {
            if (open) {
                blocks.push_back(std::move(*open));
                open.reset();
            } else {
                // An opening fence starts an empty block; no fence line's own text is ever kept.
                open.emplace();
            }
        } else if (open) {
            *open += std::string(line) + "\n";
        }
        at = end + 1;
    }
    // An unclosed block still counts, running to the end of the answer.
    if (open)
        blocks.push_back(std::move(*open));
    return blocks;
}

Drafted failed(std::string why)
{
    return {std::nullopt, std::move(why)};
}

} // namespace

std::string instructions(const Draft &draft)
{
    const std::string &api = draft.target.isScriptExtension() ? draft.apiSummary() : ApiSummary::pageScript;
    std::vector<std::string> buttons;
    std::vector<std::string> values;
    for (const Control &control : draft.controls) {
        // Buttons add the function they run; any other control adds its key with its type's raw
        // name, so key k of raw type t gives "k(t)".
        if (control.type == ControlType::button)
            buttons.push_back(control.run);
        else
            values.push_back(control.key + "(" + control.type.raw() + ")");
    }
    const std::string buttonLine = joined(buttons);
    const std::string valueLine = joined(values);
    // The button and value lines keep their line breaks even when empty, so each part stays on a
    // line of its own in a fixed order.
    return "あなたは Orbels の拡張機能の main.js を書く。JavaScript だけを出力する。説明とコードフェンスは書かない。\n"
           "使える口: " + api + "\n"
           + (buttonLine.empty() ? "" : "ボタンが呼ぶ関数 (必ず全部定義する): " + buttonLine) + "\n"
           + (valueLine.empty() ? "" : "値の名前: " + valueLine);
}

Drafted scriptOf(const std::string &answer)
{
    if (trimmed(answer).empty())
        return failed("言語モデルの答えが空でした");
    const std::vector<std::string> blocks = fencedBlocks(answer);
    // Several blocks are refused rather than guessed at; with no block the whole answer is the
    // candidate.
    if (blocks.size() > 1)
        return failed("言語モデルの答えにコードが " + std::to_string(blocks.size()) + " つあり、どれか決められません");
    const std::string script = trimmed(blocks.empty() ? answer : blocks.front());
    if (script.empty())
        return failed("言語モデルの答えのコードが空でした");
    // The limit is checked in bytes after trimming, and the message rounds it down to whole KiB.
    if (script.size() > ScriptSandbox::maxScriptBytes)
        return failed("言語モデルの答えが長すぎます (" + std::to_string(ScriptSandbox::maxScriptBytes / 1024) +
                      " KiB まで)");
    // Without a fence, only a text that compiles counts as the script.
    if (blocks.empty())
        if (const auto problems = ScriptSandbox::syntax(script); !problems.empty())
            return failed("言語モデルの答えにスクリプトがありません (" + problems.front() + ")");
    // A success leaves the failure text empty.
    return {script, {}};
}

} // namespace ScriptDrafting
