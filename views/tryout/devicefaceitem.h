#pragma once
// The drawn device of the try-out panel as a Qt Quick item; the QML view
// around it animates the sideways jitter while the device vibrates.

#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class DeviceFaceItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString device READ device WRITE setDevice NOTIFY changed)
    Q_PROPERTY(QVariantList rgb READ rgb WRITE setRgb NOTIFY changed)
    Q_PROPERTY(int face READ face WRITE setFace NOTIFY changed)
    Q_PROPERTY(double dx READ dx WRITE setDx NOTIFY changed)

public:
    explicit DeviceFaceItem(QQuickItem *parent = nullptr);

    QString device() const { return device_; }
    void setDevice(const QString &device);
    QVariantList rgb() const { return rgb_; }
    void setRgb(const QVariantList &rgb);
    int face() const { return face_; }
    void setFace(int face);
    double dx() const { return dx_; }
    void setDx(double dx);

    void paint(QPainter *painter) override;

    //! The sideways offset at `seconds` for the amplitude `vib` (0..255).
    Q_INVOKABLE static double jitter(int vib, double seconds);

signals:
    void changed();

private:
    QString device_ = QStringLiteral("ring");
    QVariantList rgb_;
    std::vector<std::uint32_t> colours_;
    int face_ = 0;
    double dx_ = 0;
};
