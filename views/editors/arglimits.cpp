/*
 * Exposes the Qm argument ranges as ints for QML steppers and builds the two face-step entries,
 * each a map of text and value, with next before previous.
 */
#include "views/editors/arglimits.h"

#include "device/qmarg.h"

#include <QVariantMap>

int ArgLimits::vibCountLow() { return static_cast<int>(Qm::vibCountRange.low); }
int ArgLimits::vibCountHigh() { return static_cast<int>(Qm::vibCountRange.high); }
int ArgLimits::soundLow() { return static_cast<int>(Qm::soundRange.low); }
int ArgLimits::soundHigh() { return static_cast<int>(Qm::soundRange.high); }
int ArgLimits::nfcLow() { return static_cast<int>(Qm::nfcStateRange.low); }
int ArgLimits::nfcHigh() { return static_cast<int>(Qm::nfcStateRange.high); }

QVariantList ArgLimits::faceSteps()
{
    // A new list is built on each read; QML sees it as an array of objects.
    return {
        QVariantMap{{QStringLiteral("text"), QStringLiteral("次")}, {QStringLiteral("value"), int(Qm::faceNext)}},
        QVariantMap{{QStringLiteral("text"), QStringLiteral("前")}, {QStringLiteral("value"), int(Qm::facePrevious)}},
    };
}
