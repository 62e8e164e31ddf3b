/*
 * Keeps a list model of Row entries that mirrors wanted(), the current target's drafts sorted
 * newest first. Composer signals drive it: draftChanged goes to oneChanged, which updates or moves
 * a single row. draftsChanged goes to refresh, which removes and inserts exactly the rows that
 * changed. targetChanged goes to reset. A Row holds only the id, the time and the index in the
 * store's list, and data() fetches the draft itself through draftAt. The selected row is tracked
 * by id after every change.
 */
#include "app/window/draftlistmodel.h"

#include "store/bundleservice.h"
#include "store/composer.h"
#include "views/components/colortext.h"
#include "views/components/shownline.h"
#include "views/components/storeaccess.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>

DraftListModel::DraftListModel(QObject *parent) : DraftListModel(StoreAccess::composer(), parent) {}

DraftListModel::DraftListModel(Composer &store, QObject *parent) : QAbstractListModel(parent), store_(store)
{
    connect(&store_, &Composer::draftChanged, this, &DraftListModel::oneChanged);
    // Each draftChanged adds one to oneDraftChanges_, and that count cancels the same number of
    // later draftsChanged signals, so an edit that oneChanged has already handled is not diffed
    // again.
    connect(&store_, &Composer::draftsChanged, this, [this] {
        if (oneDraftChanges_ > 0) {
            --oneDraftChanges_;
            return;
        }
        refresh();
    });
    connect(&store_, &Composer::targetChanged, this, &DraftListModel::reset);
    connect(&store_, &Composer::selectedIDChanged, this, &DraftListModel::findSelectedRow);
    // A status change can follow an install or uninstall, so the installed marks are asked for
    // again.
    connect(&store_, &Composer::statusChanged, this, &DraftListModel::installedMayHaveChanged);
    reset();
}

void DraftListModel::findSelectedRow()
{
    int row = -1;
    if (const std::optional<QUuid> &id = store_.selectedID()) {
        // Stays -1 when nothing is selected or when the selected draft belongs to another target.
        const auto at = std::find_if(rows_.begin(), rows_.end(), [&](const Row &r) { return r.id == *id; });
        if (at != rows_.end())
            row = static_cast<int>(at - rows_.begin());
    }
    if (row == selectedRow_)
        return;
    selectedRow_ = row;
    emit selectedRowChanged();
}

void DraftListModel::installedMayHaveChanged()
{
    // Only script-extension rows carry an installed mark; only that role is announced, across
    // every row.
    if (store_.target().isScriptExtension() && !rows_.empty())
        emit dataChanged(index(0), index(count() - 1), {InstalledRole});
}

bool DraftListModel::before(const Row &a, const Row &b) const
{
    // Example: two drafts with equal times at store positions 3 and 1 sort with position 1 first.
    return a.updated != b.updated ? a.updated > b.updated : a.position < b.position;
}

std::vector<DraftListModel::Row> DraftListModel::wanted() const
{
    std::vector<Row> rows;
    const auto &drafts = store_.drafts();
    for (std::size_t i = 0; i < drafts.size(); ++i)
        if (drafts[i].target == store_.target())
            rows.push_back({drafts[i].id, drafts[i].updated, i});
    std::stable_sort(rows.begin(), rows.end(), [this](const Row &a, const Row &b) { return before(a, b); });
    return rows;
}

void DraftListModel::reset()
{
    beginResetModel();
    rows_ = wanted();
    endResetModel();
    // Emitted on every reset, even when the number of rows is the same.
    emit countChanged();
    findSelectedRow();
}

namespace {

template <typename Rows>
QSet<QUuid> idsOf(const Rows &rows)
{
    QSet<QUuid> ids;
    ids.reserve(static_cast<qsizetype>(rows.size()));
    for (const auto &r : rows)
        ids.insert(r.id);
    return ids;
}

//! The ids of `rows` that `among` holds, in the order of `rows`.
template <typename Rows>
std::vector<QUuid> kept(const Rows &rows, const QSet<QUuid> &among)
{
    std::vector<QUuid> ids;
    for (const auto &r : rows)
        if (among.contains(r.id))
            ids.push_back(r.id);
    return ids;
}

} // namespace

void DraftListModel::refresh()
{
    std::vector<Row> next = wanted();
    const QSet<QUuid> had = idsOf(rows_), has = idsOf(next);
    // Example: rows A B C and next B A D give surviving orders A B and B A, so the list resets.
    // With next A C D, both orders are A C and the rows are diffed.
    if (kept(rows_, has) != kept(next, had)) {
        reset();
        return;
    }
    const int counted = count();

    // The rows that went, from the end so that the earlier indexes hold.
    for (int last = count() - 1; last >= 0; --last) {
        if (has.contains(rows_[static_cast<std::size_t>(last)].id))
            continue;
        int first = last;
        while (first > 0 && !has.contains(rows_[static_cast<std::size_t>(first - 1)].id))
            --first;
        beginRemoveRows({}, first, last);
        rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
        endRemoveRows();
        // Setting last to first lets the loop continue just above the removed run.
        last = first;
    }
    // The rows that came, from the top: the rows above each are in place.
    for (int first = 0; first < static_cast<int>(next.size()); ++first) {
        if (had.contains(next[static_cast<std::size_t>(first)].id))
            continue;
        int last = first;
        while (last + 1 < static_cast<int>(next.size()) && !had.contains(next[static_cast<std::size_t>(last + 1)].id))
            ++last;
        beginInsertRows({}, first, last);
        rows_.insert(rows_.begin() + first, next.begin() + first, next.begin() + last + 1);
        endInsertRows();
        first = last;
    }
    // Positions in the store's list shift, and a draft that stays may have
    // changed in place.
    rows_ = std::move(next);
    if (!rows_.empty())
        emit dataChanged(index(0), index(count() - 1));
    if (count() != counted)
        emit countChanged();
    findSelectedRow();
}

void DraftListModel::oneChanged(const QUuid &id)
{
    // Counted before the lookup, so even a draft of another target cancels the draftsChanged that
    // comes after it.
    ++oneDraftChanges_;
    const auto at = std::find_if(rows_.begin(), rows_.end(), [&](const Row &r) { return r.id == id; });
    if (at == rows_.end())
        return;
    const Draft *draft = draftAt(static_cast<int>(at - rows_.begin()));
    if (!draft)
        return;
    int from = static_cast<int>(at - rows_.begin());
    // Only a new updated time can move the row; otherwise it is repainted in place.
    if (draft->updated != at->updated) {
        Row moved = *at;
        moved.updated = draft->updated;
        std::vector<Row> others(rows_);
        others.erase(others.begin() + from);
        // The other rows are still sorted by before(), so lower_bound finds the new place. The row
        // keeps its old store position as the tie-breaker.
        const auto place = std::lower_bound(others.begin(), others.end(), moved,
                                            [this](const Row &a, const Row &b) { return before(a, b); });
        const int to = static_cast<int>(place - others.begin());
        if (to != from) {
            // Qt's destination is counted in the list before the move. Moving A in A B C D to
            // to=2, between C and D, gives destination 3, which is to+1.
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
    findSelectedRow();
}

const Draft *DraftListModel::draftAt(int row) const
{
    if (row < 0 || row >= count())
        return nullptr;
    const Row &r = rows_[static_cast<std::size_t>(row)];
    const auto &drafts = store_.drafts();
    // The stored position is checked by id, since the store's list may have shifted. On a mismatch
    // the draft is looked up by id, and that lookup may also return null.
    if (r.position < drafts.size() && drafts[r.position].id == r.id)
        return &drafts[r.position];
    return store_.find(r.id);
}

// A flat list: no index has children.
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
        return ShownLine::of(QString::fromStdString(d->name));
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
        return d->target.isScriptExtension() && store_.bundle().isInstalled(*d);
    default:
        return {};
    }
}

QHash<int, QByteArray> DraftListModel::roleNames() const
{
    // The names QML delegates use; ColorRole is exposed as "tint".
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
    if (const Draft *found = store_.find(QUuid(id)))
        store_.duplicate(Draft(*found));
}

void DraftListModel::remove(const QString &id)
{
    const QUuid uuid(id);
    // An id the store no longer has does nothing.
    if (store_.find(uuid))
        store_.deleteDraft(uuid);
}

QString DraftListModel::dateText(Moment updated)
{
    // Seconds become milliseconds for QDateTime. The pattern leaves month, day and hour unpadded
    // and pads only the minutes: 9:05, never 09:05.
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(unixSeconds(updated) * 1000.0));
    return time.toString(QStringLiteral("yyyy年M月d日 H:mm"));
}
