// The script sandbox and script drafting as operations of the store.

#include "store/composer.h"

#include "store/localmodelserver.h"
#include "store/scriptdrafting.h"
#include "store/scriptsandbox.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThread>

#include <utility>

void Composer::warmScripts() { ScriptSandbox::warm(); }

std::vector<std::string> Composer::jsSyntax(const std::string &script)
{
    return ScriptSandbox::syntax(script);
}

std::vector<std::string> Composer::jsErrors(const std::string &script, const std::vector<std::string> &runs)
{
    return ScriptSandbox::errors(script, runs);
}

std::vector<std::string> Composer::tryRun(const Draft &draft, const std::string &function)
{
    return ScriptSandbox::tryRun(draft.script, function);
}

void Composer::tryRunLater(const Draft &draft, const std::string &function, QObject *receiver, TriedRun done)
{
    // QPointer becomes null when the receiver is destroyed, so a result that arrives after that is
    // dropped.
    QPointer<QObject> guard(receiver);
    // The sandbox's callback may run on another thread; a queued call on the application object
    // moves the lines to the main thread before done runs.
    ScriptSandbox::submit(ScriptSandbox::tryRunJob(draft.script, function),
                          [guard, done = std::move(done)](ScriptSandbox::Lines lines) {
                              // The application object lives on the main thread; the
                              // guard is looked at there, where the receiver lives.
                              QMetaObject::invokeMethod(
                                  QCoreApplication::instance(),
                                  [guard, done, lines = std::move(lines)]() mutable {
                                      if (guard)
                                          done(std::move(lines));
                                  },
                                  Qt::QueuedConnection);
                          });
}

LanguageModel &Composer::languageModel() const
{
    // Created on the first use from any const caller; setLanguageModel replaces it.
    if (!languageModel_)
        languageModel_ = LocalModelServer::fromEnvironment();
    return *languageModel_;
}

bool Composer::modelAvailable() const
{
    return languageModel().available();
}

void Composer::setLanguageModel(std::unique_ptr<LanguageModel> model)
{
    languageModel_ = std::move(model);
}

LanguageModel::Cancel Composer::draftScript(const Draft &draft, const std::string &wish, ScriptDrafted done)
{
    // Made here and only touched on the main thread: a call from elsewhere
    // starts the request there, so the request may not exist yet when the
    // caller cancels.
    struct Drafting {
        bool cancelled = false;
        LanguageModel::Cancel cancel;
    };
    // Shared by the ask closure and the returned cancel function, so a cancel that comes before
    // the queued ask runs stops it from starting the request.
    auto drafting = std::make_shared<Drafting>();
    QPointer<Composer> self(this);
    auto ask = [self, drafting, draft, wish, done] {
        if (!self || drafting->cancelled)
            return;
        drafting->cancel = self->languageModel().respond(
            ScriptDrafting::instructions(draft), wish, [self, done](const LanguageModel::Answer &answer) {
                // An answer that arrives after the store is destroyed is dropped without calling
                // done.
                if (!self)
                    return;
                done(answer.ok ? ScriptDrafting::scriptOf(answer.text)
                               : ScriptDrafting::Drafted{std::nullopt, answer.error});
            });
    };
    // On the store's own thread the request starts before this returns, so the cancel function
    // already holds the model's cancel.
    if (QThread::currentThread() == thread())
        ask();
    else
        QMetaObject::invokeMethod(this, ask, Qt::QueuedConnection);
    return [drafting] {
        drafting->cancelled = true;
        // The exchange empties the stored cancel, so a second call of the returned function
        // cancels nothing again.
        if (LanguageModel::Cancel cancel = std::exchange(drafting->cancel, {}))
            cancel();
    };
}
