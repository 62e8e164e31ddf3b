#include "views/editors/exteditormodel.h"

#include "store/composer.h"

ExtEditorModel::ExtEditorModel(QObject *parent) : QObject(parent) {}

void ExtEditorModel::bind(Composer *store, const QUuid &draftId)
{
    binding_.bind(store, draftId);
}

QString ExtEditorModel::logTitle() const
{
    return QStringLiteral("試す: ") + ran_ + QStringLiteral("()");
}

void ExtEditorModel::dryRun(const QString &function)
{
    const Draft *d = binding_.draft();
    if (!d)
        return;
    ran_ = function;
    log_.clear();
    for (const std::string &line : Composer::tryRun(*d, function.toStdString()))
        log_ << QString::fromStdString(line);
    emit logChanged();
}
