#pragma once
// The controls editor: one row per control of the draft with the fields its
// type shows, and the editor's actions (add, move, delete, and writing each
// field). Every action is one change of the draft; fields a row does not
// show keep their values.

#include "views/editors/controllistmodel.h"

#include <QtQml/qqmlregistration.h>
#include <QStringList>

class ControlsEditorModel : public ControlListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("kept by its editor")
    Q_PROPERTY(QStringList typeNames READ typeNames CONSTANT)

public:
    enum Role {
        ControlIdRole = Qt::UserRole + 1,
        TypeIndexRole, //!< entry of the type picker, -1 for a type it does not offer
        LabelRole,
        KeyRole,
        RunRole,
        ShowsRunRole,     //!< the function field in place of the key field
        ShowsRangeRole,   //!< the min, max and first-value line
        ShowsOptionsRole, //!< the options line
        MinTextRole,
        MaxTextRole,
        ValueTextRole,
        OptionsRole, //!< the options, for a list field
    };
    Q_ENUM(Role)
    enum class Number { min, max, value };
    Q_ENUM(Number)

    explicit ControlsEditorModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    //! The shown names of the five types: the type picker and the add menu.
    static QStringList typeNames();

    //! Appends a control of the type at `typeIndex` with its defaults.
    Q_INVOKABLE void add(int typeIndex);
    //! Moves the control by one place up (-1) or down (+1); nothing at the ends.
    Q_INVOKABLE void move(const QString &id, int by);
    Q_INVOKABLE void remove(const QString &id);
    //! Writes the type alone; an index outside the picker changes nothing.
    Q_INVOKABLE void setType(const QString &id, int typeIndex);
    Q_INVOKABLE void setLabel(const QString &id, const QString &label);
    Q_INVOKABLE void setKey(const QString &id, const QString &key);
    Q_INVOKABLE void setRun(const QString &id, const QString &run);
    //! The list a list field made of the typed text.
    Q_INVOKABLE void setOptions(const QString &id, const QStringList &options);
    //! Stores the number `text` names in the user's locale; text that is no
    //! finite number leaves the field as it was. Returns the text the field
    //! shows afterwards.
    Q_INVOKABLE QString commitNumber(const QString &id, Number field, const QString &text);

private:
    QString numberText(const QString &id, Number field) const;
};
