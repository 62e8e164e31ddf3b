#include "views/editors/exteditormodel.h"

#include "store/composer.h"

ExtEditorModel::ExtEditorModel(QObject *parent) : EditorModel(parent)
{
    connect(&preview_, &ExtPreviewModel::run, this, &ExtEditorModel::dryRun);
}

void ExtEditorModel::rebound()
{
    Composer *store = binding().store();
    const QUuid id = binding().id();
    controls_.bind(store, id);
    preview_.bind(store, id);
    permissions_.bind(store, id);
    drafter_.bind(store, id);
    if (id != boundId_) {
        boundId_ = id;
        if (!log_.isEmpty() || !ran_.isEmpty()) {
            log_.clear();
            ran_.clear();
            emit logChanged();
        }
    }
}

QString ExtEditorModel::logTitle() const
{
    return QStringLiteral("試す: ") + ran_ + QStringLiteral("()");
}

void ExtEditorModel::dryRun(const QString &function)
{
    const Draft *d = binding().draft();
    if (!d)
        return;
    ran_ = function;
    log_.clear();
    for (const std::string &line : Composer::tryRun(*d, function.toStdString()))
        log_ << QString::fromStdString(line);
    emit logChanged();
}
