#include "store/scriptservice.h"

#include "store/localmodelserver.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <utility>

ScriptService::ScriptService(QObject &owner) : owner_(owner) {}

ScriptService::~ScriptService() = default;

LanguageModel &ScriptService::languageModel() const
{
    if (!languageModel_)
        languageModel_ = LocalModelServer::fromEnvironment();
    return *languageModel_;
}

bool ScriptService::modelAvailable() const
{
    return languageModel().available();
}

void ScriptService::setLanguageModel(std::unique_ptr<LanguageModel> model)
{
    languageModel_ = std::move(model);
}

LanguageModel::Cancel ScriptService::draftScript(const Draft &draft, const std::string &wish, ScriptDrafted done)
{
    // Made here and only touched on the main thread: a call from elsewhere
    // starts the request there, so the request may not exist yet when the
    // caller cancels.
    struct Drafting {
        bool cancelled = false;
        LanguageModel::Cancel cancel;
    };
    auto drafting = std::make_shared<Drafting>();
    // This service lives as long as its owner.
    QPointer<QObject> owner(&owner_);
    auto ask = [this, owner, drafting, draft, wish, done] {
        if (!owner || drafting->cancelled)
            return;
        drafting->cancel = languageModel().respond(
            ScriptDrafting::instructions(draft), wish, [owner, done](const LanguageModel::Answer &answer) {
                if (!owner)
                    return;
                done(answer.ok ? ScriptDrafting::scriptOf(answer.text)
                               : ScriptDrafting::Drafted{std::nullopt, answer.error});
            });
    };
    if (QThread::currentThread() == owner_.thread())
        ask();
    else
        QMetaObject::invokeMethod(&owner_, ask, Qt::QueuedConnection);
    return [drafting] {
        drafting->cancelled = true;
        if (LanguageModel::Cancel cancel = std::exchange(drafting->cancel, {}))
            cancel();
    };
}
