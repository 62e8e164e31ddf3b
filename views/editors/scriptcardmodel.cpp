/*
 * Keeps a copy of the draft's script for QML and writes edits back into the draft. After each
 * change of the stored script it schedules a sandbox syntax check syntaxDelayMs later. The API
 * help flag is local state that no draft change resets.
 */
#include "views/editors/scriptcardmodel.h"

#include "store/scriptsandbox.h"

ScriptCardModel::ScriptCardModel(QObject *parent) : DraftBinding(parent)
{
    connect(this, &DraftBinding::draftChanged, this, &ScriptCardModel::draftMoved);
    // Its syntax check and the preview's dry runs will need the sandbox:
    // start it now, while the user reads the editor.
    connect(this, &DraftBinding::draftIdChanged, this, [] { ScriptSandbox::warm(); });
}

QString ScriptCardModel::script() const
{
    return script_;
}

void ScriptCardModel::setScript(const QString &script)
{
    const std::string text = script.toStdString();
    edit([&](Draft &d) { d.script = text; });
}

bool ScriptCardModel::apiButtonShown() const
{
    const Draft *d = draft();
    return d && d->target.isScriptExtension();
}

QString ScriptCardModel::apiSummary() const
{
    const Draft *d = draft();
    return d ? QString::fromStdString(d->apiSummary()) : QString();
}

void ScriptCardModel::toggleAPI()
{
    showAPI_ = !showAPI_;
    emit showAPIChanged();
}

void ScriptCardModel::checkSyntax()
{
    // Cancelling the pending delayed check means a direct call is not followed by a second
    // identical run.
    syntaxCheck_.cancel();
    const Draft *d = draft();
    const std::vector<std::string> problems = d ? ScriptSandbox::syntax(d->script) : std::vector<std::string>{};
    const QString problem = problems.empty() ? QString() : QString::fromStdString(problems.front());
    // Equal problem text emits nothing, so an unchanged result causes no QML update.
    if (problem == syntaxProblem_)
        return;
    syntaxProblem_ = problem;
    emit syntaxProblemChanged();
}

void ScriptCardModel::draftMoved()
{
    const Draft *d = draft();
    const QString script = d ? QString::fromStdString(d->script) : QString();
    // A draft change that leaves the script alone neither emits scriptChanged nor schedules a
    // check.
    if (script == script_)
        return;
    script_ = script;
    emit scriptChanged();
    syntaxCheck_.start(syntaxDelayMs, [this] { checkSyntax(); });
}
