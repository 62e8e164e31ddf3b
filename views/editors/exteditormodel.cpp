/*
 * Binds the card models to the edited draft and runs dry runs in the sandbox. A generation counter
 * ties each sandbox answer to the binding it was asked under.
 */
#include "views/editors/exteditormodel.h"

#include "store/scriptsandbox.h"

ExtEditorModel::ExtEditorModel(QObject *parent) : DraftBinding(parent)
{
    connect(this, &DraftBinding::draftIdChanged, this, &ExtEditorModel::rebound);
    connect(&preview_, &ExtPreviewModel::run, this, &ExtEditorModel::dryRun);
}

void ExtEditorModel::rebound()
{
    // Bumping the generation makes any answer still pending for the old draft fail the check in
    // dryRun's callback.
    ++generation_;
    // Cleared here because a stale answer will no longer clear it, and without this the next press
    // would be refused.
    setDryRunning(false);
    const QString id = draftId();
    controls_.bind(id);
    preview_.bind(id);
    permissions_.bind(id);
    drafter_.setDraftId(id);
    // logChanged is emitted only when there was a log or a function to clear.
    if (!log_.isEmpty() || !ran_.isEmpty()) {
        log_.clear();
        ran_.clear();
        emit logChanged();
    }
}

QString ExtEditorModel::logTitle() const
{
    return QStringLiteral("試す: ") + ran_ + QStringLiteral("()");
}

void ExtEditorModel::dryRun(const QString &function)
{
    const Draft *d = draft();
    if (!d || dryRunning_)
        return;
    setDryRunning(true);
    // The generation at the moment of asking; the callback compares it to the current one when the
    // answer arrives.
    const std::uint64_t asked = generation_;
    ScriptSandbox::submitFor(this, ScriptSandbox::tryRunJob(d->script, function.toStdString()),
                             [this, asked, function](ScriptSandbox::Lines lines) {
        // A stale answer leaves the log and the running flag to the rebind that made it stale.
        if (asked != generation_)
            return;
        ran_ = function;
        log_.clear();
        for (const std::string &line : lines)
            log_ << QString::fromStdString(line);
        setDryRunning(false);
        emit logChanged();
    });
}

void ExtEditorModel::setDryRunning(bool running)
{
    if (running == dryRunning_)
        return;
    dryRunning_ = running;
    emit dryRunningChanged();
}
