#pragma once
// The extension editor's own state over the edited draft: the log of the
// last dry run of a preview button and the function it ran. A dry run reads
// the draft's value in the store at that moment and writes nothing.

#include "views/editors/draftbinding.h"

#include <QObject>
#include <QString>
#include <QStringList>

class ExtEditorModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList log READ log NOTIFY logChanged)
    Q_PROPERTY(QString ran READ ran NOTIFY logChanged)
    Q_PROPERTY(QString logTitle READ logTitle NOTIFY logChanged)

public:
    explicit ExtEditorModel(QObject *parent = nullptr);

    void bind(Composer *store, const QUuid &draftId);

    //! The lines of the last dry run; the log card shows only while there are some.
    QStringList log() const { return log_; }
    QString ran() const { return ran_; }
    //! "試す: " + the function + "()".
    QString logTitle() const;

    //! Runs the draft's script in the sandbox, calls `function` and shows
    //! the calls it made (synchronous: the sandbox bounds its time).
    Q_INVOKABLE void dryRun(const QString &function);

signals:
    void logChanged();

private:
    DraftBinding binding_;
    QStringList log_;
    QString ran_;
};
