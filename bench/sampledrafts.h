/*
 * Builds `count` sample drafts that cycle through every target in turn; drafts whose target
 * carries rules get a daily schedule and one rule, and script extensions get a slider, a network
 * host and a script function.
 */
#pragma once
// The drafts the store benchmarks work on: a mix of every target, each with
// the content its editor gives it.

#include "model/draft.h"

#include <string>
#include <vector>

inline constexpr int draftCount = 10000;

inline std::vector<Draft> sampleDrafts(int count = draftCount)
{
    std::vector<Draft> drafts;
    drafts.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // `i % Target::count` wraps the index, so consecutive drafts take each target in turn.
        Draft d = Draft::blank(Target::all()[static_cast<size_t>(i % Target::count)]);
        d.name = "下書き " + std::to_string(i);
        // Stamps step 0.37 apart, so i=2 gives 787654321.74.
        d.updated = 787654321.0 + i * 0.37;
        if (d.target.carriesRules()) {
            Sched daily;
            daily.h = i % 24;
            d.schedules = {daily};
            // The last field cycles 0 to 8 with i.
            d.rules2.push_back({11, 0, 1, 3, static_cast<std::int64_t>(i % 9)});
        } else if (d.target.isScriptExtension()) {
            Control slider;
            slider.type = ControlType::slider;
            slider.key = "level";
            slider.max = 10;
            slider.value = 2.5;
            d.controls.push_back(slider);
            d.network = {"api.example.com"};
            d.script += "function level(v) {\n  " + std::string(d.api()) + ".flash(String(v));\n}\n";
        }
        drafts.push_back(std::move(d));
    }
    return drafts;
}
