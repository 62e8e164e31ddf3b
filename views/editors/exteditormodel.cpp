#include "views/editors/exteditormodel.h"

#include "store/composer.h"

ExtEditorModel::ExtEditorModel(QObject *parent) : DraftBinding(parent)
{
    connect(this, &DraftBinding::draftIdChanged, this, &ExtEditorModel::rebound);
    connect(&preview_, &ExtPreviewModel::run, this, &ExtEditorModel::dryRun);
}

void ExtEditorModel::rebound()
{
    const QString id = draftId();
    controls_.bind(id);
    preview_.bind(id);
    permissions_.bind(id);
    drafter_.setDraftId(id);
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
    if (!d)
        return;
    ran_ = function;
    log_.clear();
    for (const std::string &line : Composer::tryRun(*d, function.toStdString()))
        log_ << QString::fromStdString(line);
    emit logChanged();
}
