/*
 * Reads and writes the header fields of the bound draft for QML. Each getter returns an empty or
 * false value while no draft is bound. Each setter passes a lambda to the DraftBinding's edit,
 * which applies it to the draft. The stop getters turn the current symbol and colour into indexes
 * of the offered lists and fall back to 0.
 */
#include "views/editors/headereditormodel.h"

#include "model/symbols.h"
#include "views/components/colortext.h"
#include "views/components/shownline.h"

#include <algorithm>
#include <string>

HeaderEditorModel::HeaderEditorModel(QObject *parent) : DraftBinding(parent) {}

namespace {
QString text(const std::string &value) { return QString::fromStdString(value); }
} // namespace

QString HeaderEditorModel::name() const { return draft() ? text(draft()->name) : QString(); }

QString HeaderEditorModel::shownName() const { return ShownLine::of(name()); }

void HeaderEditorModel::setName(const QString &name)
{
    edit([&](Draft &d) { d.name = name.toStdString(); });
}

QString HeaderEditorModel::symbol() const { return draft() ? text(draft()->symbol) : QString(); }

void HeaderEditorModel::setSymbol(const QString &symbol)
{
    edit([&](Draft &d) { d.symbol = symbol.toStdString(); });
}

QString HeaderEditorModel::color() const { return draft() ? text(draft()->color) : QString(); }

void HeaderEditorModel::setColor(const QString &color)
{
    edit([&](Draft &d) { d.color = color.toStdString(); });
}

QColor HeaderEditorModel::tint() const { return ColorText::paletteColor(draft() ? draft()->color : std::string()); }

bool HeaderEditorModel::beta() const { return draft() && draft()->beta; }

void HeaderEditorModel::setBeta(bool beta)
{
    edit([&](Draft &d) { d.beta = beta; });
}

QString HeaderEditorModel::targetTitle() const
{
    // The title is decoded as UTF-8 with its explicit size, so it needs no terminating zero.
    return draft() ? QString::fromUtf8(draft()->target.title().data(), static_cast<qsizetype>(draft()->target.title().size()))
                   : QString();
}

QStringList HeaderEditorModel::symbols() const
{
    QStringList list;
    // The list is rebuilt on each call, so symbolStop copies the whole list each time it is read.
    for (const std::string &name : Symbols::offered())
        list.push_back(text(name));
    return list;
}

namespace {

// The position of `entry` in `list`, or 0 when it is not there.
int stopAt(const QStringList &list, const QString &entry) { return std::max<int>(0, list.indexOf(entry)); }

} // namespace

int HeaderEditorModel::symbolStop() const { return stopAt(symbols(), symbol()); }

int HeaderEditorModel::colorStop() const
{
    const std::string chosen = color().toStdString();
    const auto &palette = ColorText::palette;
    // Palette entries are matched on their first member against the stored name; an unknown or
    // empty name gives 0, the first swatch.
    const auto it = std::find_if(palette.begin(), palette.end(), [&](const auto &entry) { return entry.first == chosen; });
    return it == palette.end() ? 0 : static_cast<int>(it - palette.begin());
}
