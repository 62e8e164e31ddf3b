#pragma once
// A language-model port for editor tests: says whether it is available
// (counting how often it was asked), keeps every request and answers one
// when the test says so, unless it was cancelled.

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
        bool cancelled = false;
    };

    //! The fake lives in the store; the test keeps this view of its state.
    struct State {
        bool available = true;
        int availabilityAsks = 0;
        std::vector<Request> requests;

        //! Answers request `i` with `text` (a cancelled one gets no answer).
        void answer(std::size_t i, const std::string &text)
        {
            if (requests.at(i).cancelled)
                return;
            Done done = std::move(requests.at(i).done);
            done(Answer{true, text, {}});
        }
        //! Request `i` fails with the model's error `error`.
        void fail(std::size_t i, const std::string &error)
        {
            Done done = std::move(requests.at(i).done);
            done(Answer{false, {}, error});
        }
    };

    explicit FakeLanguageModel(State &state) : state_(state) {}

    bool available() const override
    {
        ++state_.availabilityAsks;
        return state_.available;
    }

    Cancel respond(const std::string &instructions, const std::string &prompt, Done done) override
    {
        state_.requests.push_back({instructions, prompt, std::move(done)});
        return [&state = state_, i = state_.requests.size() - 1] { state.requests.at(i).cancelled = true; };
    }

private:
    State &state_;
};
