/*
 * Writes the drafts listing. The file is read and decoded, and each draft becomes one "OK" line
 * with its target, escaped name, v1 rules and v2 rules; a failure gives a single "NG" line with a
 * reason and status 1. Small helpers join a list with a separator and wrap text in brackets,
 * nested for v1 rules.
 */
#include "app/cli/listings.h"

#include "device/rulesv1.h"
#include "model/draftjson.h"
#include "support/jsonread.h"
#include "support/linetext.h"
#include "support/safefile.h"

#include <array>
#include <cstdint>

namespace Listings {
namespace {

template <typename List, typename Write>
std::string joined(const List &list, const char *separator, Write write)
{
    std::string text;
    // Works on any list with size() and operator[], such as a vector or a std::array.
    for (size_t i = 0; i < list.size(); ++i) {
        if (i)
            text += separator;
        text += write(list[i]);
    }
    return text;
}

std::string bracketed(const std::string &inner)
{
    std::string text;
    text.reserve(inner.size() + 2);
    text += '[';
    text += inner;
    text += ']';
    return text;
}

std::string v1Text(const std::vector<RulesV1::Rule> &rules)
{
    // Rules {{1,2},{3}} print as "[[1, 2], [3]]".
    return bracketed(joined(rules, ", ", [](const RulesV1::Rule &rule) {
        return bracketed(joined(rule, ", ", [](std::int64_t n) { return std::to_string(n); }));
    }));
}

std::string v2Text(const std::vector<Rule2> &rules)
{
    // Each v2 rule prints as five numbers joined by bare commas, and rules are separated by
    // spaces, as in "[1,0,2,3,4] [5,0,6,7,8]".
    return joined(rules, " ", [](const Rule2 &r) {
        const std::array<std::int64_t, 5> fields{r.ev, r.evArg, r.cond, r.act, r.arg};
        return bracketed(joined(fields, ",", [](std::int64_t n) { return std::to_string(n); }));
    });
}

// Why a drafts file does not decode, for the "NG" line.
std::string decodeError(const std::string &text)
{
    const auto parsed = JsonRead::parse(text);
    if (!parsed)
        return "JSON として読めません";
    if (!parsed->is_array())
        return "下書きの配列ではありません";
    // The reason narrows step by step: no JSON, then no array, then the first draft, counted from
    // 1, that does not decode; the last line applies when every draft decodes on its own yet the
    // file still fails.
    for (size_t i = 0; i < parsed->size(); ++i)
        if (!DraftJson::decodeDraft((*parsed)[i]))
            return "下書き " + std::to_string(i + 1) + " が読めません (target がないか違います)";
    return "下書きが読めません";
}

} // namespace

std::string draftLine(const Draft &d)
{
    // When the draft holds no v2 rules, the v2 column shows its v1 rules converted.
    const std::vector<Rule2> v2 = d.rules2.empty() ? RulesV1::toV2(d.rules) : d.rules2;
    return "OK " + std::string(d.target.raw()) + " " + LineText::escaped(d.name) + " v1=" + v1Text(d.rules) + " → v2=" + v2Text(v2);
}

int drafts(const std::string &path, std::ostream &out)
{
    const auto bytes = SafeFile::read(path);
    if (!bytes) {
        out << "NG 読めません\n";
        return 1;
    }
    const auto content = DraftJson::readFile(*bytes);
    if (!content) {
        out << "NG " << decodeError(*bytes) << '\n';
        return 1;
    }
    // A file with no drafts prints nothing and still ends with status 0.
    for (const Draft &d : content->drafts)
        out << draftLine(d) << '\n';
    return 0;
}

} // namespace Listings
