#include "views/editors/arglimits.h"

#include "device/qmarg.h"
#include "views/editors/argeditor.h"

#include <QVariantMap>

int ArgLimits::vibCountLow() { return static_cast<int>(ArgEditor::vibCountMin); }
int ArgLimits::vibCountHigh() { return static_cast<int>(ArgEditor::vibCountMax); }
int ArgLimits::soundLow() { return static_cast<int>(ArgEditor::soundMin); }
int ArgLimits::soundHigh() { return static_cast<int>(ArgEditor::soundMax); }
int ArgLimits::nfcLow() { return static_cast<int>(ArgEditor::nfcMin); }
int ArgLimits::nfcHigh() { return static_cast<int>(ArgEditor::nfcMax); }

QVariantList ArgLimits::faceSteps()
{
    return {
        QVariantMap{{QStringLiteral("text"), QStringLiteral("次")}, {QStringLiteral("value"), int(Qm::faceNext)}},
        QVariantMap{{QStringLiteral("text"), QStringLiteral("前")}, {QStringLiteral("value"), int(Qm::facePrevious)}},
    };
}
