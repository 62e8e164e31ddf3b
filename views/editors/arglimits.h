#pragma once
// `ArgLimits` in QML: the ranges the argument editors' steppers offer and
// the e-paper choices that step through the faces, as the rules that apply
// the steps hold them.

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class ArgLimits : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int vibCountLow READ vibCountLow CONSTANT)
    Q_PROPERTY(int vibCountHigh READ vibCountHigh CONSTANT)
    Q_PROPERTY(int soundLow READ soundLow CONSTANT)
    Q_PROPERTY(int soundHigh READ soundHigh CONSTANT)
    Q_PROPERTY(int nfcLow READ nfcLow CONSTANT)
    Q_PROPERTY(int nfcHigh READ nfcHigh CONSTANT)
    //! ({text, value}): "次" the next face, "前" the previous one.
    Q_PROPERTY(QVariantList faceSteps READ faceSteps CONSTANT)

public:
    using QObject::QObject;

    static int vibCountLow();
    static int vibCountHigh();
    static int soundLow();
    static int soundHigh();
    static int nfcLow();
    static int nfcHigh();
    static QVariantList faceSteps();
};
