#pragma once
// A list model with one row per control of the edited draft, kept in step
// with the store: a change of one control redraws its row, an added, removed
// or swapped control inserts, removes or moves one row, so that the views of
// the other rows (and a field being typed in) stay as they are.

#include "views/components/draftbinding.h"

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>

#include <vector>

class ControlListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit ControlListModel(QObject *parent = nullptr);

    //! Follows the draft with `draftId` (its id as text) from now on.
    void bind(const QString &draftId);

    int rowCount(const QModelIndex &parent = {}) const override;
    const std::vector<Control> &controls() const { return rows_; }

protected:
    DraftBinding &binding() { return binding_; }
    const DraftBinding &binding() const { return binding_; }
    //! The row of the control with `id` (its text form), or -1.
    int rowOf(const QString &id) const;
    //! Writes `change` to the control with `id` into the draft; false when
    //! there is none.
    template <typename Change>
    bool editControl(const QString &id, Change &&change)
    {
        const QUuid uuid(id);
        return binding_.edit([&](Draft &d) {
            for (Control &c : d.controls)
                if (c.id == uuid) {
                    change(c);
                    return;
                }
        });
    }
    //! Called after the rows changed in any way (subclasses refresh derived state).
    virtual void rowsSynced() {}

private:
    void sync();

    DraftBinding binding_;
    std::vector<Control> rows_;
};
