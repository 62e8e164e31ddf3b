#include "views/editors/headereditormodel.h"

HeaderEditorModel::HeaderEditorModel(QObject *parent) : DraftBinding(parent) {}

QString HeaderEditorModel::name() const
{
    const Draft *d = draft();
    return d ? QString::fromStdString(d->name) : QString();
}

void HeaderEditorModel::setName(const QString &name)
{
    edit([&](Draft &d) { d.name = name.toStdString(); });
}
