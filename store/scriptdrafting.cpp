#include "store/scriptdrafting.h"

#include "model/apisummary.h"

#include <QString>

namespace ScriptDrafting {

namespace {

std::string joined(const std::vector<std::string> &parts)
{
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i ? ", " : "") + parts[i];
    return text;
}

void removeAll(std::string &text, const std::string &fence)
{
    for (size_t at = text.find(fence); at != std::string::npos; at = text.find(fence, at))
        text.erase(at, fence.size());
}

} // namespace

std::string instructions(const Draft &draft)
{
    const std::string &api = draft.target.isScriptExtension() ? draft.apiSummary() : ApiSummary::pageScript;
    std::vector<std::string> buttons;
    std::vector<std::string> values;
    for (const Control &control : draft.controls) {
        if (control.type == ControlType::button)
            buttons.push_back(control.run);
        else
            values.push_back(control.key + "(" + control.type.raw() + ")");
    }
    const std::string buttonLine = joined(buttons);
    const std::string valueLine = joined(values);
    return "あなたは Orbels の拡張機能の main.js を書く。JavaScript だけを出力する。説明とコードフェンスは書かない。\n"
           "使える口: " + api + "\n"
           + (buttonLine.empty() ? "" : "ボタンが呼ぶ関数 (必ず全部定義する): " + buttonLine) + "\n"
           + (valueLine.empty() ? "" : "値の名前: " + valueLine);
}

std::string cleanAnswer(const std::string &answer)
{
    std::string text = answer;
    for (const char *fence : {"```javascript", "```js", "```"})
        removeAll(text, fence);
    // Blanks and line breaks of every kind, as the user sees them.
    return QString::fromUtf8(text.data(), qsizetype(text.size())).trimmed().toStdString();
}

} // namespace ScriptDrafting
