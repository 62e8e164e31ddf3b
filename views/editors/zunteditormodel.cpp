#include "views/editors/zunteditormodel.h"

#include "model/builtins.h"
#include "views/editors/zuntchoices.h"

namespace {

QString text(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

template <typename Choices>
QStringList labelsOf(const Choices &choices)
{
    QStringList labels;
    for (const auto &choice : choices)
        labels << text(choice.label);
    return labels;
}

template <typename Values>
bool inRange(const Values &values, int index)
{
    return index >= 0 && index < int(values.size());
}

} // namespace

ZuntEditorModel::ZuntEditorModel(QObject *parent) : EditorModel(parent)
{
    connect(&binding(), &DraftBinding::draftChanged, this, &ZuntEditorModel::draftChanged);
}

void ZuntEditorModel::rebound()
{
    drafter_.bind(binding().store(), binding().id());
}

QStringList ZuntEditorModel::kindLabels() { return labelsOf(ZuntChoices::kinds); }
QStringList ZuntEditorModel::inputLabels() { return labelsOf(ZuntChoices::inputs); }

QStringList ZuntEditorModel::builtinLabels()
{
    QStringList labels;
    for (std::string_view label : ZuntChoices::builtinLabels)
        labels << text(label);
    return labels;
}

int ZuntEditorModel::kindIndex() const
{
    const Draft *d = binding().draft();
    return d ? ZuntChoices::kindIndex(d->zuntKind) : -1;
}

int ZuntEditorModel::inputIndex() const
{
    const Draft *d = binding().draft();
    return d ? ZuntChoices::inputIndex(d->zuntInput) : -1;
}

int ZuntEditorModel::builtinIndex() const
{
    const Draft *d = binding().draft();
    return d && d->builtin ? ZuntChoices::builtinIndex(*d->builtin) : -1;
}

QString ZuntEditorModel::card() const
{
    const Draft *d = binding().draft();
    switch (ZuntChoices::cardFor(d ? std::string_view(d->zuntKind) : std::string_view())) {
    case ZuntChoices::Card::ai:
        return QStringLiteral("ai");
    case ZuntChoices::Card::shortcut:
        return QStringLiteral("shortcut");
    case ZuntChoices::Card::builtin:
        return QStringLiteral("builtin");
    case ZuntChoices::Card::script:
        break;
    }
    return QStringLiteral("script");
}

QString ZuntEditorModel::prompt() const
{
    const Draft *d = binding().draft();
    return d ? QString::fromStdString(d->prompt) : QString();
}

QString ZuntEditorModel::shortcut() const
{
    const Draft *d = binding().draft();
    return d ? QString::fromStdString(d->shortcut) : QString();
}

void ZuntEditorModel::setKind(int index)
{
    if (inRange(ZuntChoices::kinds, index))
        binding().edit([&](Draft &d) { d.zuntKind = std::string(ZuntChoices::kinds[std::size_t(index)].value); });
}

void ZuntEditorModel::setInput(int index)
{
    if (inRange(ZuntChoices::inputs, index))
        binding().edit([&](Draft &d) { d.zuntInput = std::string(ZuntChoices::inputs[std::size_t(index)].value); });
}

void ZuntEditorModel::setBuiltin(int index)
{
    if (inRange(OrbelJSON::builtins, index))
        binding().edit([&](Draft &d) { d.builtin = std::string(OrbelJSON::builtins[std::size_t(index)]); });
}

void ZuntEditorModel::setPrompt(const QString &prompt)
{
    binding().edit([&](Draft &d) { d.prompt = prompt.toStdString(); });
}

void ZuntEditorModel::setShortcut(const QString &shortcut)
{
    binding().edit([&](Draft &d) { d.shortcut = shortcut.toStdString(); });
}
