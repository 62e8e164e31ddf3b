#include "app/window/draftlistmodel.h"

#include "store/composer.h"
#include "views/components/colortext.h"
#include "views/components/storeaccess.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>

DraftListModel::DraftListModel(QObject *parent) : DraftListModel(StoreAccess::composer(), parent) {}

DraftListModel::DraftListModel(Composer &store, QObject *parent) : QAbstractListModel(parent), store_(store)
{
    connect(&store_, &Composer::draftChanged, this, &DraftListModel::oneChanged);
    connect(&store_, &Composer::draftsChanged, this, [this] {
        if (oneDraftChanges_ > 0) {
            --oneDraftChanges_;
            return;
        }
        rebuild();
    });
    connect(&store_, &Composer::targetChanged, this, &DraftListModel::rebuild);
    rebuild();
}

bool DraftListModel::before(const Row &a, const Row &b) const
{
    return a.updated != b.updated ? a.updated > b.updated : a.position < b.position;
}

void DraftListModel::rebuild()
{
    beginResetModel();
    rows_.clear();
    const auto &drafts = store_.drafts();
    for (std::size_t i = 0; i < drafts.size(); ++i)
        if (drafts[i].target == store_.target())
            rows_.push_back({drafts[i].id, drafts[i].updated, i});
    std::stable_sort(rows_.begin(), rows_.end(), [this](const Row &a, const Row &b) { return before(a, b); });
    endResetModel();
    emit countChanged();
}

void DraftListModel::oneChanged(const QUuid &id)
{
    ++oneDraftChanges_;
    const auto at = std::find_if(rows_.begin(), rows_.end(), [&](const Row &r) { return r.id == id; });
    if (at == rows_.end())
        return;
    const Draft *draft = draftAt(static_cast<int>(at - rows_.begin()));
    if (!draft)
        return;
    int from = static_cast<int>(at - rows_.begin());
    if (draft->updated != at->updated) {
        Row moved = *at;
        moved.updated = draft->updated;
        std::vector<Row> others(rows_);
        others.erase(others.begin() + from);
        const auto place = std::lower_bound(others.begin(), others.end(), moved,
                                            [this](const Row &a, const Row &b) { return before(a, b); });
        const int to = static_cast<int>(place - others.begin());
        if (to != from) {
            beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
            others.insert(others.begin() + to, moved);
            rows_ = std::move(others);
            endMoveRows();
            from = to;
        } else {
            rows_[static_cast<std::size_t>(from)] = moved;
        }
    }
    emit dataChanged(index(from), index(from));
}

const Draft *DraftListModel::draftAt(int row) const
{
    if (row < 0 || row >= count())
        return nullptr;
    const Row &r = rows_[static_cast<std::size_t>(row)];
    const auto &drafts = store_.drafts();
    if (r.position < drafts.size() && drafts[r.position].id == r.id)
        return &drafts[r.position];
    const auto found = std::find_if(drafts.begin(), drafts.end(), [&](const Draft &d) { return d.id == r.id; });
    return found == drafts.end() ? nullptr : &*found;
}

int DraftListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

QVariant DraftListModel::data(const QModelIndex &index, int role) const
{
    const Draft *d = draftAt(index.row());
    if (!d)
        return {};
    switch (role) {
    case IdRole:
        return d->id.toString();
    case NameRole:
        return QString::fromStdString(d->name);
    case SymbolRole:
        return QString::fromStdString(d->symbol);
    case ColorRole:
        return ColorText::paletteColor(d->color);
    case BetaRole:
        return d->beta;
    case DateRole:
        return dateText(d->updated);
    case InstalledRole:
        // Only the extension targets are ever asked.
        return d->target.isScriptExtension() && store_.isInstalled(*d);
    default:
        return {};
    }
}

QHash<int, QByteArray> DraftListModel::roleNames() const
{
    return {{IdRole, "draftId"}, {NameRole, "name"}, {SymbolRole, "symbol"}, {ColorRole, "tint"},
            {BetaRole, "beta"},  {DateRole, "date"}, {InstalledRole, "installed"}};
}

std::vector<QUuid> DraftListModel::ids() const
{
    std::vector<QUuid> list;
    for (const Row &r : rows_)
        list.push_back(r.id);
    return list;
}

void DraftListModel::select(const QString &id) { store_.setSelectedID(QUuid(id)); }

void DraftListModel::duplicate(const QString &id)
{
    const auto &drafts = store_.drafts();
    const QUuid uuid(id);
    const auto found = std::find_if(drafts.begin(), drafts.end(), [&](const Draft &d) { return d.id == uuid; });
    if (found != drafts.end())
        store_.duplicate(Draft(*found));
}

void DraftListModel::remove(const QString &id)
{
    const QUuid uuid(id);
    const auto &drafts = store_.drafts();
    if (std::any_of(drafts.begin(), drafts.end(), [&](const Draft &d) { return d.id == uuid; }))
        store_.deleteDraft(uuid);
}

QString DraftListModel::dateText(Moment updated)
{
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(unixSeconds(updated) * 1000.0));
    const QLocale locale;
    return locale.toString(time.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(time.time(), QLocale::ShortFormat);
}
