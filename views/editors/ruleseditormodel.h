#pragma once
// The rules editor of a wearable or Pomo draft: the device chips, the rule and
// schedule rows, and every edit of them. It keeps no draft of its own: each
// edit reads the stored draft, changes it and writes it back in one
// Composer::updateDraft, and the rows follow the draft's changes. Only a
// change of the devices, rules or schedules is read again.

#include "views/editors/rowsmodel.h"
#include "views/components/draftbinding.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class RulesEditorModel : public DraftBinding {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QVariantList chips READ chips NOTIFY contentChanged)
    Q_PROPERTY(QString rulesTitle READ rulesTitle NOTIFY contentChanged)
    Q_PROPERTY(QString schedulesTitle READ schedulesTitle NOTIFY contentChanged)
    Q_PROPERTY(bool canAddRule READ canAddRule NOTIFY contentChanged)
    Q_PROPERTY(bool canAddSchedule READ canAddSchedule NOTIFY contentChanged)
    Q_PROPERTY(QStringList requirements READ requirements NOTIFY contentChanged)
    Q_PROPERTY(RowsModel *rules READ rules CONSTANT)
    Q_PROPERTY(RowsModel *schedules READ schedules CONSTANT)

    // The fixed entries of the pickers.
    Q_PROPERTY(QVariantList conditions READ conditions CONSTANT)
    Q_PROPERTY(QVariantList lightColours READ lightColours CONSTANT)
    Q_PROPERTY(QVariantList lightPatterns READ lightPatterns CONSTANT)
    Q_PROPERTY(QVariantList lightDurations READ lightDurations CONSTANT)
    Q_PROPERTY(QVariantList vibPatterns READ vibPatterns CONSTANT)
    Q_PROPERTY(QVariantList faceNames READ faceNames CONSTANT)
    Q_PROPERTY(QVariantList timerNumbers READ timerNumbers CONSTANT)
    Q_PROPERTY(QVariantList timerStops READ timerStops CONSTANT)
    Q_PROPERTY(QVariantList quietChoices READ quietChoices CONSTANT)
    Q_PROPERTY(QVariantList notifyChoices READ notifyChoices CONSTANT)
    Q_PROPERTY(QVariantList modeChoices READ modeChoices CONSTANT)
    Q_PROPERTY(QVariantList kinds READ kinds CONSTANT)
    Q_PROPERTY(QVariantList hours READ hours CONSTANT)
    Q_PROPERTY(QVariantList windowHours READ windowHours CONSTANT)
    Q_PROPERTY(QStringList dayNames READ dayNames CONSTANT)

public:
    explicit RulesEditorModel(QObject *parent = nullptr);

    QVariantList chips() const;
    QString rulesTitle() const;
    QString schedulesTitle() const;
    bool canAddRule() const;
    bool canAddSchedule() const;
    QStringList requirements() const;
    RowsModel *rules() { return &rules_; }
    RowsModel *schedules() { return &schedules_; }

    QVariantList conditions() const;
    QVariantList lightColours() const;
    QVariantList lightPatterns() const;
    QVariantList lightDurations() const;
    QVariantList vibPatterns() const;
    QVariantList faceNames() const;
    QVariantList timerNumbers() const;
    QVariantList timerStops() const;
    QVariantList quietChoices() const;
    QVariantList notifyChoices() const;
    QVariantList modeChoices() const;
    QVariantList kinds() const;
    QVariantList hours() const;
    QVariantList windowHours() const;
    QStringList dayNames() const;

    // The editor.
    Q_INVOKABLE void toggleDevice(const QString &id);
    Q_INVOKABLE void addRule();
    Q_INVOKABLE void addDaily();
    Q_INVOKABLE void addEvery();

    // A rule row (i is the rule's index).
    Q_INVOKABLE void chooseEvent(int i, int ev);
    Q_INVOKABLE void chooseAction(int i, int act);
    Q_INVOKABLE void setCond(int i, int cond);
    Q_INVOKABLE void setEvArg(int i, int evArg);
    Q_INVOKABLE void removeRule(int i);
    // Its argument editor; each reads the byte as stored at the moment of the edit.
    Q_INVOKABLE void setLightColour(int i, int colour);
    Q_INVOKABLE void setLightPattern(int i, int pattern);
    Q_INVOKABLE void setLightDuration(int i, int duration);
    Q_INVOKABLE void setVibPattern(int i, int pattern);
    Q_INVOKABLE void stepVibCount(int i, int delta);
    Q_INVOKABLE void setTimerNumber(int i, int number);
    Q_INVOKABLE void setTimerMinutes(int i, int minutes);
    Q_INVOKABLE void stepSound(int i, int delta);
    Q_INVOKABLE void stepNfcState(int i, int delta);
    //! The whole byte: a face, next/previous, timer stop, quiet, notify, mode.
    Q_INVOKABLE void setArg(int i, int arg);

    // A schedule row (i is the schedule's index).
    Q_INVOKABLE void setKind(int i, int kindIndex);
    Q_INVOKABLE void setHour(int i, int h);
    Q_INVOKABLE void setMinute(int i, int m);
    Q_INVOKABLE void toggleDay(int i, int n);
    Q_INVOKABLE void setInterval(int i, int min);
    Q_INVOKABLE void setFrom(int i, int from);
    Q_INVOKABLE void setTo(int i, int to);
    Q_INVOKABLE void removeSchedule(int i);

signals:
    //! The draft's devices, rules or schedules changed (a new name does not count).
    void contentChanged();

private:
    void reread();
    //! Writes `edit` (which says whether it applied) through the store.
    template <typename Apply>
    void change(Apply apply)
    {
        edit([&](Draft &d) { apply(d); });
    }

    RowsModel rules_;
    RowsModel schedules_;

    //! What the editor shows of the draft, as last read.
    struct Content {
        bool present = false;
        Target target;
        std::vector<std::string> devices;
        std::vector<Rule2> rules2;
        std::vector<Sched> schedules;
        bool operator==(const Content &) const = default;
    };
    Content shown_;
};
