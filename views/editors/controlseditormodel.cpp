/*
 * The controls editor's rows and actions over the draft. data() reads the synced rows of
 * ControlListModel. Each action goes through binding().edit or editControl, which change a copy of
 * the draft and write it back. The rows then catch up when the binding reports the change. Numbers
 * pass through NumberField both ways, so what a field shows and what it accepts follow the same
 * format.
 */
#include "views/editors/controlseditormodel.h"

#include "views/components/listbinding.h"
#include "views/editors/controlrules.h"
#include "views/editors/numberfield.h"

namespace {

// Each enumerator returns a reference to its own field; `value` leaves the switch and shares the
// final return, so the function always returns a reference.
double &numberOf(Control &c, ControlsEditorModel::Number field)
{
    switch (field) {
    case ControlsEditorModel::Number::min:
        return c.min;
    case ControlsEditorModel::Number::max:
        return c.max;
    case ControlsEditorModel::Number::value:
        break;
    }
    return c.value;
}

double numberOf(const Control &c, ControlsEditorModel::Number field)
{
    // The const overload reuses the mutable one and only reads through the reference it gets back.
    return numberOf(const_cast<Control &>(c), field);
}

QString text(const std::string &s) { return QString::fromStdString(s); }

bool knownType(int index) { return index >= 0 && index < int(ControlRules::typeNames.size()); }

} // namespace

ControlsEditorModel::ControlsEditorModel(QObject *parent) : ControlListModel(parent) {}

QVariant ControlsEditorModel::data(const QModelIndex &index, int role) const
{
    // A row index from a view can outlive a removed row, so anything outside the current rows
    // yields an empty value.
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const Control &c = controls()[std::size_t(index.row())];
    // The shown lines are worked out again on each call from the control's type, so a change of
    // type is reflected at once.
    const ControlRules::Lines lines = ControlRules::linesFor(c.type);
    switch (role) {
    case ControlIdRole:
        return c.id.toString(QUuid::WithoutBraces);
    case TypeIndexRole:
        return ControlRules::typeIndex(c.type);
    case LabelRole:
        return text(c.label);
    case KeyRole:
        return text(c.key);
    case RunRole:
        return text(c.run);
    case ShowsRunRole:
        return lines.run;
    case ShowsRangeRole:
        return lines.range;
    case ShowsOptionsRole:
        return lines.options;
    case MinTextRole:
        return NumberField::format(c.min);
    case MaxTextRole:
        return NumberField::format(c.max);
    case ValueTextRole:
        return NumberField::format(c.value);
    case OptionsRole:
        return qtList(c.options);
    default:
        return {};
    }
}

QHash<int, QByteArray> ControlsEditorModel::roleNames() const
{
    return {{ControlIdRole, "controlId"},   {TypeIndexRole, "typeIndex"},       {LabelRole, "label"},
            {KeyRole, "key"},               {RunRole, "run"},                   {ShowsRunRole, "showsRun"},
            {ShowsRangeRole, "showsRange"}, {ShowsOptionsRole, "showsOptions"}, {MinTextRole, "minText"},
            {MaxTextRole, "maxText"},       {ValueTextRole, "valueText"},       {OptionsRole, "options"}};
}

QStringList ControlsEditorModel::typeNames()
{
    QStringList names;
    for (std::string_view name : ControlRules::typeNames)
        names << QString::fromUtf8(name.data(), qsizetype(name.size()));
    return names;
}

void ControlsEditorModel::add(int typeIndex)
{
    // knownType accepts only 0 to 4, the entries of typeNames. Any other index, such as -1 from an
    // empty picker, adds nothing.
    if (!knownType(typeIndex))
        return;
    // size() is read before push_back, so the first control added to an empty list is numbered 1.
    binding().edit([&](Draft &d) { d.controls.push_back(ControlRules::added(ControlType(typeIndex), d.controls.size())); });
}

void ControlsEditorModel::move(const QString &id, int by)
{
    // The result of ControlRules::move is not looked at; when the move is refused the copy is left
    // as it was.
    binding().edit([&](Draft &d) { ControlRules::move(d.controls, QUuid(id), by); });
}

void ControlsEditorModel::remove(const QString &id)
{
    binding().edit([&](Draft &d) { ControlRules::remove(d.controls, QUuid(id)); });
}

void ControlsEditorModel::setType(const QString &id, int typeIndex)
{
    if (!knownType(typeIndex))
        return;
    // Only the type is written. Key, run, range and options stay, so switching back to an earlier
    // type brings its fields back.
    editControl(id, [&](Control &c) { c.type = ControlType(typeIndex); });
}

void ControlsEditorModel::setLabel(const QString &id, const QString &label)
{
    editControl(id, [&](Control &c) { c.label = label.toStdString(); });
}

void ControlsEditorModel::setKey(const QString &id, const QString &key)
{
    editControl(id, [&](Control &c) { c.key = key.toStdString(); });
}

void ControlsEditorModel::setRun(const QString &id, const QString &run)
{
    editControl(id, [&](Control &c) { c.run = run.toStdString(); });
}

void ControlsEditorModel::setOptions(const QString &id, const QStringList &options)
{
    editControl(id, [&](Control &c) { c.options = stdList(options); });
}

QString ControlsEditorModel::commitNumber(const QString &id, Number field, const QString &text)
{
    // parse yields nothing for text it rejects, and then the draft is not edited at all.
    if (const std::optional<double> number = NumberField::parse(text))
        editControl(id, [&](Control &c) { numberOf(c, field) = *number; });
    // Reads back from the rows rather than echoing `text`, so rejected input returns the number
    // the row already held.
    return numberText(id, field);
}

QString ControlsEditorModel::numberText(const QString &id, Number field) const
{
    const int row = rowOf(id);
    // An id with no row gives an empty string.
    return row < 0 ? QString() : NumberField::format(numberOf(controls()[std::size_t(row)], field));
}
