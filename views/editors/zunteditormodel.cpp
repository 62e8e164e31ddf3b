/*
 * Exposes a draft's search-plugin fields to QML. Getters read the bound draft at each call and
 * fall back to -1, an empty string or the script card when no draft is bound. Setters write
 * through DraftBinding::edit. The index setters check the index against the label arrays before
 * casting it to the enum. The embedded drafter follows this model's draft id.
 */
#include "views/editors/zunteditormodel.h"

#include "model/builtins.h"
#include "views/editors/zuntchoices.h"

namespace {

// Built from data and size because a string_view need not end in a null; UTF-8 decoding keeps
// non-ASCII labels intact.
QString text(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

template <typename Labels>
QStringList labelsOf(const Labels &labels)
{
    QStringList list;
    for (std::string_view label : labels)
        list << text(label);
    return list;
}

template <typename Values>
bool inRange(const Values &values, int index)
{
    return index >= 0 && index < int(values.size());
}

} // namespace

ZuntEditorModel::ZuntEditorModel(QObject *parent) : DraftBinding(parent)
{
    // Keeps the member drafter on the same draft as this model, so its drafting state lives
    // exactly as long as the editor.
    connect(this, &DraftBinding::draftIdChanged, this, [this] { drafter_.setDraftId(draftId()); });
}

QStringList ZuntEditorModel::kindLabels() { return labelsOf(ZuntChoices::kindLabels); }
QStringList ZuntEditorModel::inputLabels() { return labelsOf(ZuntChoices::inputLabels); }
QStringList ZuntEditorModel::builtinLabels() { return labelsOf(ZuntChoices::builtinLabels); }

int ZuntEditorModel::kindIndex() const
{
    const Draft *d = draft();
    return d ? ZuntChoices::kindIndex(d->zuntKind) : -1;
}

int ZuntEditorModel::inputIndex() const
{
    const Draft *d = draft();
    return d ? ZuntChoices::inputIndex(d->zuntInput) : -1;
}

int ZuntEditorModel::builtinIndex() const
{
    const Draft *d = draft();
    return d ? ZuntChoices::builtinIndex(d->builtin) : -1;
}

QString ZuntEditorModel::card() const
{
    const Draft *d = draft();
    // With no draft bound, the script card is chosen.
    const ZuntKind card = d ? ZuntChoices::cardFor(d->zuntKind) : ZuntKind::script;
    return text(Draft::Kind::nameOf(card));
}

QString ZuntEditorModel::prompt() const
{
    const Draft *d = draft();
    return d ? QString::fromStdString(d->prompt) : QString();
}

QString ZuntEditorModel::shortcut() const
{
    const Draft *d = draft();
    return d ? QString::fromStdString(d->shortcut) : QString();
}

void ZuntEditorModel::setKind(int index)
{
    // kindLabels has four entries, so an index of -1 or 4 leaves the draft untouched.
    if (inRange(ZuntChoices::kindLabels, index))
        edit([&](Draft &d) { d.zuntKind = ZuntKind(index); });
}

void ZuntEditorModel::setInput(int index)
{
    if (inRange(ZuntChoices::inputLabels, index))
        edit([&](Draft &d) { d.zuntInput = ZuntInput(index); });
}

void ZuntEditorModel::setBuiltin(int index)
{
    // Checked against OrbelJSON::builtins, not builtinLabels; the draft stores the built-in's
    // name, not its index.
    if (inRange(OrbelJSON::builtins, index))
        edit([&](Draft &d) { d.builtin = std::string(OrbelJSON::builtins[std::size_t(index)]); });
}

void ZuntEditorModel::setPrompt(const QString &prompt)
{
    edit([&](Draft &d) { d.prompt = prompt.toStdString(); });
}

void ZuntEditorModel::setShortcut(const QString &shortcut)
{
    edit([&](Draft &d) { d.shortcut = shortcut.toStdString(); });
}
