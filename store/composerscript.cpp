// The script sandbox and script drafting as operations of the store.

#include "store/composer.h"

#include "store/localmodelserver.h"
#include "store/scriptdrafting.h"
#include "store/scriptsandbox.h"

#include <QMetaObject>
#include <QPointer>
#include <QThread>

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

LanguageModel &Composer::languageModel() const
{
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

void Composer::draftScript(const Draft &draft, const std::string &wish, ScriptDrafted done)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, draft, wish, done] { draftScript(draft, wish, done); }, Qt::QueuedConnection);
        return;
    }
    QPointer<Composer> self(this);
    languageModel().respond(ScriptDrafting::instructions(draft), wish,
                            [self, done](const LanguageModel::Answer &answer) {
                                if (!self)
                                    return;
                                if (!answer.ok) {
                                    self->flash(answer.error, false);
                                    done(std::nullopt);
                                    return;
                                }
                                done(ScriptDrafting::cleanAnswer(answer.text));
                            });
}
