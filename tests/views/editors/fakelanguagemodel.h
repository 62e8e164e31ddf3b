#pragma once
// A language-model port for editor tests: says whether it is available
// (counting how often it was asked), keeps every request and answers one
// when the test says so.

#include "store/languagemodel.h"

#include <string>
#include <utility>
#include <vector>

class FakeLanguageModel : public LanguageModel {
public:
    struct Request {
        std::string instructions;
        std::string prompt;
        Done done;
    };

    //! The fake lives in the store; the test keeps this view of its state.
    struct State {
        bool available = true;
        int availabilityAsks = 0;
        std::vector<Request> requests;

        //! Answers request `i` with `text`, or with an error when `text` is empty.
        void answer(std::size_t i, const std::string &text)
        {
            Done done = std::move(requests.at(i).done);
            done(text.empty() ? Answer{false, {}, "モデルがありません"} : Answer{true, text, {}});
        }
    };

    explicit FakeLanguageModel(State &state) : state_(state) {}

    bool available() const override
    {
        ++state_.availabilityAsks;
        return state_.available;
    }

    void respond(const std::string &instructions, const std::string &prompt, Done done) override
    {
        state_.requests.push_back({instructions, prompt, std::move(done)});
    }

private:
    State &state_;
};
