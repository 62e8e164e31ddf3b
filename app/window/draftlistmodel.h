#pragma once
// The rows of the draft list: the drafts of the current target, newest
// `updated` first (ties in list order), one row per draft that keeps its
// identity. An edit of one draft updates its row, and moves it when its time
// changed; drafts added or deleted insert or remove exactly their rows, so
// the rows around them can move there; only a change of target, or of the
// rows' order, resets the list. A name is shown on one line (its line
// breaks and other control characters as spaces); the installed mark of an
// extension follows each install and uninstall, which report on the status line.

#include "model/draft.h"

#include <QAbstractListModel>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <vector>

class Composer;

class DraftListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    //! The row of the selected draft, or -1 when it has none here.
    Q_PROPERTY(int selectedRow READ selectedRow NOTIFY selectedRowChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole, SymbolRole, ColorRole, BetaRole, DateRole, InstalledRole };

    explicit DraftListModel(QObject *parent = nullptr);
    explicit DraftListModel(Composer &store, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(rows_.size()); }
    int selectedRow() const { return selectedRow_; }

    //! The ids in row order.
    std::vector<QUuid> ids() const;

    Q_INVOKABLE void select(const QString &id);
    Q_INVOKABLE void duplicate(const QString &id);
    //! Deletes by id; nothing when the draft is already gone.
    Q_INVOKABLE void remove(const QString &id);

    //! The abbreviated date and short time, in the Japanese form of the
    //! window's texts: "2026年1月5日 9:41" (local time, no seconds).
    static QString dateText(Moment updated);

signals:
    void countChanged();
    void selectedRowChanged();

private:
    struct Row {
        QUuid id;
        Moment updated;
        std::size_t position; //!< index in the store's list (the tie-breaker)
    };

    //! The rows the store holds now, in list order.
    std::vector<Row> wanted() const;
    void reset();
    //! Removes and inserts rows to reach wanted(), or resets when the rows
    //! that stay would change their order.
    void refresh();
    void oneChanged(const QUuid &id);
    const Draft *draftAt(int row) const;
    bool before(const Row &a, const Row &b) const;
    void findSelectedRow();
    void installedMayHaveChanged();

    Composer &store_;
    std::vector<Row> rows_;
    int oneDraftChanges_ = 0;
    int selectedRow_ = -1;
};
