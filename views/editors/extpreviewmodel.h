#pragma once
// The live preview of an extension: its controls drawn as the host app shows
// them, operated with values that live only here, keyed by the control's
// `key` (controls that share a key share a value; a value outlives its
// control and is picked up by a later one with the same key). The preview
// never writes into the draft; a pressed button only names its function.

#include "views/editors/controllistmodel.h"

#include <QtQml/qqmlregistration.h>
#include <QString>

#include <map>
#include <string>

class ExtPreviewModel : public ControlListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("kept by its editor")
    Q_PROPERTY(QString name READ name NOTIFY headerChanged)
    Q_PROPERTY(QString symbol READ symbol NOTIFY headerChanged)
    Q_PROPERTY(QString color READ color NOTIFY headerChanged)

public:
    enum Role {
        ControlIdRole = Qt::UserRole + 1,
        ViewRole,      //!< "button", "slider", "toggle", "choice" or "text"
        LabelRole,     //!< as shown: a button without a label shows one blank
        RunRole,
        OptionsRole,   //!< the choice's entries
        RangeLoRole,   //!< the slider's range
        RangeHiRole,
        PositionRole,  //!< the slider's knob
        OnRole,        //!< the toggle
        ChoiceRole,    //!< the selected entry, -1 for none
        TextRole,      //!< the text field's text
    };
    Q_ENUM(Role)

    explicit ExtPreviewModel(QObject *parent = nullptr);

    //! Edits the draft with `draftId` from now on; a new draft starts with no values.
    void bind(const QString &draftId);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString name() const;
    QString symbol() const;
    //! The draft's palette colour name.
    QString color() const;

    //! A slider, toggle (1 or 0) or choice (the index) sets its key's number.
    Q_INVOKABLE void setNumber(const QString &id, double number);
    //! A text field sets its key's text.
    Q_INVOKABLE void setText(const QString &id, const QString &text);
    //! A button: asks for a dry run of its function.
    Q_INVOKABLE void press(const QString &id);

signals:
    void headerChanged();
    //! A button with the function `function` was pressed.
    void run(const QString &function);

private:
    //! The number the control shows: the preview's value for its key, else its own.
    double number(const Control &c) const;
    void redrawAll();

    std::map<std::string, double> vals_;
    std::map<std::string, std::string> texts_;
    QUuid boundId_;
};
