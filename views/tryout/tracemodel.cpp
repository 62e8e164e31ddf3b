/*
 * Mirrors the engine's kept trace lines as rows without copying them. follow() resets to the
 * engine's current line count and remembers its running totals of added lines and clears. On each
 * traceChanged, catchUp() compares those totals with the remembered ones to work out how many
 * lines arrived and how many old ones fell off the front. It then removes rows at the top and
 * inserts rows at the bottom, or resets the whole model when the numbers do not fit. data() reads
 * each line straight from the engine by row.
 */
#include "views/tryout/tracemodel.h"

#include "device/qmcore.h"

TraceModel::TraceModel(QObject *parent) : QAbstractListModel(parent) {}

void TraceModel::follow(QmCore *core)
{
    // Disconnecting first keeps the engine followed before from still calling catchUp; an empty
    // connection disconnects nothing.
    disconnect(connection_);
    beginResetModel();
    core_ = core;
    rows_ = core ? static_cast<int>(core->trace().size()) : 0;
    added_ = core ? core->traceAdded() : 0;
    clears_ = core ? core->traceClears() : 0;
    endResetModel();
    if (core)
        connection_ = connect(core, &QmCore::traceChanged, this, &TraceModel::catchUp);
}

void TraceModel::catchUp()
{
    const QmCore *core = core_.data(); // looked up once: the guard may not change in between
    if (!core)
        return;
    const auto kept = static_cast<int>(core->trace().size());
    // Unsigned difference of running counters: if 100 lines had been added before and 103 now, 3
    // lines are fresh.
    const std::uint64_t fresh = core->traceAdded() - added_;
    const bool cleared = core->traceClears() != clears_;
    added_ = core->traceAdded();
    clears_ = core->traceClears();
    // Rows still shown once the fresh lines are in: what was there minus what fell off.
    const std::int64_t stay = static_cast<std::int64_t>(kept) - static_cast<std::int64_t>(fresh);
    // A reset is used when a clear happened, when more lines arrived than are kept, or when more
    // lines are kept than the shown rows plus the fresh ones explain. Otherwise, with 50 rows, 50
    // kept and 3 fresh: stay is 47, so rows 0..2 are removed and rows 47..49 are inserted.
    if (cleared || stay < 0 || stay > rows_) {
        beginResetModel();
        rows_ = kept;
        endResetModel();
        return;
    }
    const int dropped = rows_ - static_cast<int>(stay);
    if (dropped > 0) {
        beginRemoveRows({}, 0, dropped - 1);
        rows_ -= dropped;
        endRemoveRows();
    }
    if (fresh > 0) {
        beginInsertRows({}, rows_, kept - 1);
        rows_ = kept;
        endInsertRows();
    }
}

int TraceModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : rows_; }

QVariant TraceModel::data(const QModelIndex &index, int role) const
{
    const QmCore *core = core_.data();
    // Also bounded by the engine's own list, which may already be shorter than rows_ before
    // catchUp runs.
    if (!core || index.row() < 0 || index.row() >= rows_ ||
        static_cast<std::size_t>(index.row()) >= core->trace().size())
        return {};
    const std::string &line = core->trace()[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case LineRole: return QString::fromStdString(line);
    case SkipRole: return isSkip(line);
    default: return {};
    }
}

QHash<int, QByteArray> TraceModel::roleNames() const { return {{LineRole, "line"}, {SkipRole, "skip"}}; }

// The spaces on both sides mean "SKIP" at the very start or end of a line, or inside a word, does
// not count.
bool TraceModel::isSkip(const std::string &line) { return line.find(" SKIP ") != std::string::npos; }
