#pragma once
// The "rules" and "schedules" members of a configuration object, taken in one
// element at a time and kept only as what the reader needs of them: the
// records both rule forms would build, the bounded problems of the elements,
// and the few facts about the list as a whole that decide how it is read.
//
// Whether an object's rules are v2 is known only once the whole object has
// been read (its "v" may come after "rules"), so a digest works out the v1
// and the v2 reading side by side; a reading drops its records at the first
// element that rules it out, so only one of them ever grows. Elements come
// from a parsed tree or straight from a JsonCursor, each parsed to a small
// tree and dropped once added; the reader sees no difference, but for one
// thing: read from a cursor, a "schedules" list keeps only its first records
// (a draft read that way is only checked, never kept), while every schedule
// is checked as it comes (Qm::ScheduleProblems), which is all the draft check
// needs of them.

#include "device/qmproblems.h"
#include "device/rule2.h"
#include "device/rulesv1.h"
#include "device/sched.h"
#include "support/problemlist.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

class JsonCursor;

namespace OrbelJSON {

//! Whether the member is missing, there but not an array, or an array.
enum class ListPresence { Absent, NotArray, Array };

class RulesDigest {
public:
    //! What the v1 reading keeps of its rules: their problems and their v2
    //! form always, the v1 rules themselves only when asked for.
    enum class V1Rules { Dropped, Kept };

    explicit RulesDigest(V1Rules v1 = V1Rules::Dropped) : keepV1_(v1 == V1Rules::Kept) {}
    //! The digest of a parsed member (nullptr when the object lacks it).
    static RulesDigest of(const nlohmann::json *member, V1Rules v1 = V1Rules::Dropped);
    //! The digest of the value the cursor stands before, read past it.
    static RulesDigest read(JsonCursor &value, V1Rules v1 = V1Rules::Dropped);

    void add(const nlohmann::json &element);

    ListPresence presence() const { return presence_; }
    bool present() const { return presence_ != ListPresence::Absent; }
    //! Whether the list is an array whose first element is an object.
    bool startsWithObject() const { return startsWithObject_; }

    //! The v2 reading: the rules of an array of objects (those with a numeric
    //! "ev" and "act"), else none; the problems of every element of an array.
    std::vector<Rule2> takeV2Rules();
    const ProblemList &v2Problems() const { return v2Problems_; }
    //! The v1 reading, empty unless the list is an array of arrays: the rules
    //! in their v2 form, their problems, and the v1 rules when kept.
    std::vector<Rule2> takeV1AsV2();
    std::vector<RulesV1::Rule> takeV1Rules();
    const ProblemList &v1Problems() const { return v1Problems_; }

private:
    template <typename Digest> friend struct ListReading;

    void addV2(const nlohmann::json &element);
    void addV1(const nlohmann::json &element);

    ListPresence presence_ = ListPresence::Absent;
    bool keepV1_;
    std::size_t count_ = 0;
    bool startsWithObject_ = false;
    bool allObjects_ = true;
    bool allArrays_ = true;
    std::vector<Rule2> v2_;
    ProblemList v2Problems_;
    std::vector<Rule2> v1AsV2_;
    std::vector<RulesV1::Rule> v1_;
    ProblemList v1Problems_;
};

class SchedulesDigest {
public:
    //! How many records a digest read from a cursor keeps.
    static constexpr std::size_t keptFromACursor = 64;

    //! Keeping the first `kept` records, room made for `expected` of them.
    explicit SchedulesDigest(std::size_t kept = SIZE_MAX, std::size_t expected = 0) : kept_(kept)
    {
        schedules_.reserve(expected);
    }
    //! The digest of a parsed member; it keeps every record.
    static SchedulesDigest of(const nlohmann::json *member);
    //! The digest of the value the cursor stands before, read past it; it
    //! keeps the first `kept` records.
    static SchedulesDigest read(JsonCursor &value, std::size_t kept = keptFromACursor);

    void add(const nlohmann::json &element);

    ListPresence presence() const { return presence_; }
    bool present() const { return presence_ != ListPresence::Absent; }
    //! The schedules of an array of objects, else none (of a digest read from
    //! a cursor, the first ones).
    std::vector<Sched> takeSchedules();
    //! Every schedule of an array of objects, checked, else none.
    const Qm::ScheduleProblems &checked() const { return allObjects_ ? checked_ : none_; }
    //! The element problems of an array.
    const ProblemList &problems() const { return problems_; }

private:
    template <typename Digest> friend struct ListReading;

    ListPresence presence_ = ListPresence::Absent;
    std::size_t kept_;
    std::size_t count_ = 0;
    bool allObjects_ = true;
    std::vector<Sched> schedules_;
    Qm::ScheduleProblems checked_;
    Qm::ScheduleProblems none_;
    ProblemList problems_;
};

} // namespace OrbelJSON
