#pragma once
// The search-plugin editor over the edited draft: what the plugin is and
// what it is given, and the one field its kind uses (the script card stands
// for the script kind and for every kind the editor does not offer).

#include "views/components/draftbinding.h"
#include "views/editors/scriptdrafter.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>

class ZuntEditorModel : public DraftBinding {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList kindLabels READ kindLabels CONSTANT)
    Q_PROPERTY(QStringList inputLabels READ inputLabels CONSTANT)
    Q_PROPERTY(QStringList builtinLabels READ builtinLabels CONSTANT)
    Q_PROPERTY(int kindIndex READ kindIndex NOTIFY draftChanged)
    Q_PROPERTY(int inputIndex READ inputIndex NOTIFY draftChanged)
    Q_PROPERTY(int builtinIndex READ builtinIndex NOTIFY draftChanged)
    Q_PROPERTY(QString card READ card NOTIFY draftChanged)
    Q_PROPERTY(QString prompt READ prompt WRITE setPrompt NOTIFY draftChanged)
    Q_PROPERTY(QString shortcut READ shortcut WRITE setShortcut NOTIFY draftChanged)
    Q_PROPERTY(ScriptDrafter *drafter READ drafter CONSTANT)

public:
    explicit ZuntEditorModel(QObject *parent = nullptr);

    //! The script card's drafting state, kept by the editor.
    ScriptDrafter *drafter() { return &drafter_; }

    static QStringList kindLabels();
    static QStringList inputLabels();
    static QStringList builtinLabels();

    //! The picker entries that show the stored values, -1 for a value none offers.
    int kindIndex() const;
    int inputIndex() const;
    int builtinIndex() const;
    //! The card below the kind card: "script", "ai", "shortcut" or "builtin".
    QString card() const;
    QString prompt() const;
    QString shortcut() const;

    Q_INVOKABLE void setKind(int index);
    Q_INVOKABLE void setInput(int index);
    Q_INVOKABLE void setBuiltin(int index);
    void setPrompt(const QString &prompt);
    void setShortcut(const QString &shortcut);

private:
    ScriptDrafter drafter_;
};
