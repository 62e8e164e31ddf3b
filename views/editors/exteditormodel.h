#pragma once
// The extension editor over the edited draft: it owns the models of its
// cards (controls, preview, permissions, the script card's drafting state)
// and keeps the log of the last dry run of a preview button and the function
// it ran. A dry run reads the draft's value in the store at that moment and
// writes nothing.

#include "views/editors/controlseditormodel.h"
#include "views/components/draftbinding.h"
#include "views/editors/extpreviewmodel.h"
#include "views/editors/permissionsmodel.h"
#include "views/editors/scriptdrafter.h"

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QStringList>

class ExtEditorModel : public DraftBinding {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ControlsEditorModel *controls READ controls CONSTANT)
    Q_PROPERTY(ExtPreviewModel *preview READ preview CONSTANT)
    Q_PROPERTY(PermissionsModel *permissions READ permissions CONSTANT)
    Q_PROPERTY(ScriptDrafter *drafter READ drafter CONSTANT)
    Q_PROPERTY(QStringList log READ log NOTIFY logChanged)
    Q_PROPERTY(QString ran READ ran NOTIFY logChanged)
    Q_PROPERTY(QString logTitle READ logTitle NOTIFY logChanged)
    //! The lines of the log as one text, a line each.
    Q_PROPERTY(QString logText READ logText NOTIFY logChanged)

public:
    explicit ExtEditorModel(QObject *parent = nullptr);

    ControlsEditorModel *controls() { return &controls_; }
    ExtPreviewModel *preview() { return &preview_; }
    PermissionsModel *permissions() { return &permissions_; }
    ScriptDrafter *drafter() { return &drafter_; }

    //! The lines of the last dry run; the log card shows only while there are some.
    QStringList log() const { return log_; }
    QString ran() const { return ran_; }
    //! "試す: " + the function + "()".
    QString logTitle() const;
    QString logText() const { return log_.join(QLatin1Char('\n')); }

    //! Runs the draft's script in the sandbox, calls `function` and shows
    //! the calls it made (synchronous: the sandbox bounds its time). The
    //! preview's buttons come here.
    Q_INVOKABLE void dryRun(const QString &function);

signals:
    void logChanged();

private:
    //! A new draft: the cards follow it, and the log starts empty.
    void rebound();

    ControlsEditorModel controls_;
    ExtPreviewModel preview_;
    PermissionsModel permissions_;
    ScriptDrafter drafter_;
    QStringList log_;
    QString ran_;
};
