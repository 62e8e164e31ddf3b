/*
 * Preview rows come from ControlListModel, while the shown values come from two maps keyed by a
 * control's key. Number edits go to vals_ and text edits to texts_. Both kinds of edit redraw
 * every row, since rows sharing a key all change. Header properties re-read the draft each time
 * the binding reports a change, and a pressed button is passed on as run().
 */
#include "views/editors/extpreviewmodel.h"

#include "views/components/shownline.h"
#include "views/editors/previewrules.h"

#include <QStringList>

namespace {

// The view of a type: its own for the five, a text field for every other.
QString viewFor(const Control::Type &type)
{
    // A known type shows its stored name as its view; any other becomes "text".
    return QString::fromStdString(type.known() ? type.raw() : std::string("text"));
}

} // namespace

ExtPreviewModel::ExtPreviewModel(QObject *parent) : ControlListModel(parent)
{
    // Every change of the draft is announced as a header change, whether or not name, symbol or
    // colour differ.
    connect(&binding(), &DraftBinding::draftChanged, this, &ExtPreviewModel::headerChanged);
}

void ExtPreviewModel::bind(const QString &draftId)
{
    // Values are dropped only when the id differs, so rebinding the same draft keeps what was set.
    if (QUuid(draftId) != boundId_) {
        vals_.clear();
        texts_.clear();
        boundId_ = QUuid(draftId);
    }
    ControlListModel::bind(draftId);
    // The rows are redrawn in full, because values kept for a key may now apply to different rows.
    redrawAll();
}

double ExtPreviewModel::number(const Control &c) const
{
    const auto it = vals_.find(c.key);
    // With no preview value for its key, a control shows its own stored value.
    return it == vals_.end() ? c.value : it->second;
}

QVariant ExtPreviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const Control &c = controls()[std::size_t(index.row())];
    switch (role) {
    case ControlIdRole:
        return c.id.toString(QUuid::WithoutBraces);
    case ViewRole:
        return viewFor(c.type);
    case LabelRole:
        // Only a button with an empty label gets the single blank; other types show an empty label
        // as it is.
        return c.type.is(ControlType::button) && c.label.empty() ? QStringLiteral(" ") : QString::fromStdString(c.label);
    case RunRole:
        return QString::fromStdString(c.run);
    case OptionsRole: {
        QStringList options;
        for (const std::string &option : c.options)
            options << QString::fromStdString(option);
        return options;
    }
    case RangeLoRole:
        return PreviewRules::sliderRange(c.min, c.max).lo;
    case RangeHiRole:
        return PreviewRules::sliderRange(c.min, c.max).hi;
    case PositionRole:
        // The knob is placed within the same range reported by RangeLo and RangeHi, using the
        // preview's number for the key.
        return PreviewRules::sliderPosition(PreviewRules::sliderRange(c.min, c.max), number(c));
    case OnRole:
        return PreviewRules::toggleOn(number(c));
    case ChoiceRole: {
        // choiceIndex gets the option count as well, and when it yields no entry the role gives
        // -1.
        const std::optional<std::size_t> chosen = PreviewRules::choiceIndex(number(c), c.options.size());
        return chosen ? int(*chosen) : -1;
    }
    case TextRole: {
        const auto it = texts_.find(c.key);
        // A key nobody has typed into shows empty text.
        return it == texts_.end() ? QString() : QString::fromStdString(it->second);
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> ExtPreviewModel::roleNames() const
{
    return {{ControlIdRole, "controlId"}, {ViewRole, "view"},         {LabelRole, "label"},
            {RunRole, "run"},             {OptionsRole, "options"},   {RangeLoRole, "rangeLo"},
            {RangeHiRole, "rangeHi"},     {PositionRole, "position"}, {OnRole, "on"},
            {ChoiceRole, "choice"},       {TextRole, "text"}};
}

QString ExtPreviewModel::name() const
{
    const Draft *d = binding().draft();
    // A missing draft gives an empty name; otherwise the name passes through ShownLine.
    return d ? ShownLine::of(QString::fromStdString(d->name)) : QString();
}

QString ExtPreviewModel::symbol() const
{
    const Draft *d = binding().draft();
    return d ? QString::fromStdString(d->symbol) : QString();
}

QString ExtPreviewModel::color() const
{
    const Draft *d = binding().draft();
    return d ? QString::fromStdString(d->color) : QString();
}

void ExtPreviewModel::setNumber(const QString &id, double number)
{
    const int row = rowOf(id);
    if (row < 0)
        return;
    // The value is stored under the key, not the row: two sliders keyed "v1" both move when either
    // is set.
    const std::string &key = controls()[std::size_t(row)].key;
    const auto it = vals_.find(key);
    // An unchanged number triggers no redraw.
    if (it != vals_.end() && it->second == number)
        return;
    vals_[key] = number;
    redrawAll();
}

void ExtPreviewModel::setText(const QString &id, const QString &text)
{
    const int row = rowOf(id);
    if (row < 0)
        return;
    const std::string value = text.toStdString();
    // operator[] makes an empty entry when the key is new, so setting empty text on a new key
    // returns at the equality check.
    std::string &slot = texts_[controls()[std::size_t(row)].key];
    if (slot == value)
        return;
    slot = value;
    redrawAll();
}

void ExtPreviewModel::press(const QString &id)
{
    const int row = rowOf(id);
    // The editor connects run() to its dryRun, and an unknown id emits nothing.
    if (row >= 0)
        emit run(QString::fromStdString(controls()[std::size_t(row)].run));
}

void ExtPreviewModel::redrawAll()
{
    // With no rows, index(rowCount() - 1) would be index(-1), so the signal is skipped.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1));
}
