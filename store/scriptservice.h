#pragma once
// Script drafting for the store: a language model writes a script for a
// draft from the user's wish. The model is made from the environment on
// first use unless one is set. (Checks and dry runs need no store: see
// ScriptSandbox.)

#include "model/draft.h"
#include "store/languagemodel.h"
#include "store/scriptdrafting.h"

#include <functional>
#include <memory>
#include <string>

class QObject;

class ScriptService {
public:
    //! Drafting runs on the thread of `owner` and ends with it.
    explicit ScriptService(QObject &owner);
    ~ScriptService();

    using ScriptDrafted = std::function<void(ScriptDrafting::Drafted drafted)>;
    //! Asks the language model for a script for `draft` from `wish`; `done`
    //! gets, on the main thread, the script of the answer or why there is
    //! none (ScriptDrafting::scriptOf), for the caller to show. The returned
    //! function (to be called on the main thread) cancels the drafting:
    //! `done` is then never called.
    LanguageModel::Cancel draftScript(const Draft &draft, const std::string &wish, ScriptDrafted done);
    //! Whether a language model is set up (drafting is offered only then).
    bool modelAvailable() const;
    //! Replaces the language model, which is otherwise made from the environment.
    void setLanguageModel(std::unique_ptr<LanguageModel> model);

private:
    LanguageModel &languageModel() const;

    QObject &owner_;
    mutable std::unique_ptr<LanguageModel> languageModel_;
};
