#pragma once
// The device trace as a list model: it follows an engine's kept lines by
// appending new rows and dropping the oldest, so a list view redraws only the
// rows that changed while the device runs fast.

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <cstdint>

class QmCore;

class TraceModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role { LineRole = Qt::UserRole + 1, SkipRole };

    explicit TraceModel(QObject *parent = nullptr);

    //! Follows `core` (or nothing): its lines replace the rows.
    void follow(QmCore *core);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    //! A line the panel shows in orange: one that reports a skipped action.
    static bool isSkip(const std::string &line);

private:
    void catchUp();

    QPointer<QmCore> core_;
    QMetaObject::Connection connection_;
    int rows_ = 0;
    std::uint64_t added_ = 0;
    std::uint64_t clears_ = 0;
};
