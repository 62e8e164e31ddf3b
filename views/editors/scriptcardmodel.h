#pragma once
// The script card's own state over the edited draft: the script text, the
// host API help (offered for script extensions only) and the syntax problem
// of the script as the sandbox reports it, checked shortly after typing stops.

#include "views/components/draftbinding.h"
#include "views/components/gestureclock.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

class ScriptCardModel : public DraftBinding {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString script READ script WRITE setScript NOTIFY scriptChanged)
    Q_PROPERTY(bool apiButtonShown READ apiButtonShown NOTIFY draftChanged)
    Q_PROPERTY(QString apiSummary READ apiSummary NOTIFY draftChanged)
    Q_PROPERTY(bool showAPI READ showAPI NOTIFY showAPIChanged)
    Q_PROPERTY(QString syntaxProblem READ syntaxProblem NOTIFY syntaxProblemChanged)

public:
    //! How long typing must pause before the script is compiled again.
    static constexpr int syntaxDelayMs = 300;

    explicit ScriptCardModel(QObject *parent = nullptr);

    QString script() const;
    //! Replaces the whole script of the draft.
    void setScript(const QString &script);

    //! Whether the card offers the API help (targets tov, glm and snv).
    bool apiButtonShown() const;
    QString apiSummary() const;
    bool showAPI() const { return showAPI_; }
    //! The API button.
    Q_INVOKABLE void toggleAPI();

    //! The "スクリプト: " problem of the script's syntax, or empty.
    QString syntaxProblem() const { return syntaxProblem_; }
    //! Compiles the script now (the delayed check does the same).
    void checkSyntax();

signals:
    void scriptChanged();
    void showAPIChanged();
    void syntaxProblemChanged();

private:
    void draftMoved();

    QString script_;
    bool showAPI_ = false;
    QString syntaxProblem_;
    DelayedTask syntaxCheck_{GestureClock::system()}; // on the views' clock, which tests step
};
