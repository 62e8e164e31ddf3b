#pragma once
// The extension editor over the edited draft: it owns the models of its
// cards (controls, preview, permissions, the script card's drafting state)
// and keeps the log of the last dry run of a preview button and the function
// it ran. A dry run reads the draft's value in the store at that moment and
// writes nothing. It runs in the sandbox while the window goes on; its log
// appears when its answer comes, and a press while one runs is refused.

#include "views/editors/controlseditormodel.h"
#include "views/components/draftbinding.h"
#include "views/editors/extpreviewmodel.h"
#include "views/editors/permissionsmodel.h"
#include "views/editors/scriptdrafter.h"

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QStringList>

#include <cstdint>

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
    Q_PROPERTY(bool dryRunning READ dryRunning NOTIFY dryRunningChanged)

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

    //! Whether a dry run is under way.
    bool dryRunning() const { return dryRunning_; }

    //! Has the sandbox run the draft's script and call `function`, and shows
    //! the calls it made when the answer comes (the sandbox bounds its time).
    //! Refused while another dry run is under way. The preview's buttons
    //! come here.
    Q_INVOKABLE void dryRun(const QString &function);

signals:
    void logChanged();
    void dryRunningChanged();

private:
    //! A new draft: the cards follow it, and the log starts empty; a dry run
    //! still under way is no longer waited for.
    void rebound();
    void setDryRunning(bool running);

    ControlsEditorModel controls_;
    ExtPreviewModel preview_;
    PermissionsModel permissions_;
    ScriptDrafter drafter_;
    QStringList log_;
    QString ran_;
    bool dryRunning_ = false;
    std::uint64_t generation_ = 0;
};
