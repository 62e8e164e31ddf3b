#pragma once
// A stand-in for the desktop portal's settings, as far as the window reads
// them: "color-scheme" of "org.freedesktop.appearance" (0 no preference,
// 1 dark, 2 light). It answers Read and ReadOne as the desktop does, and
// announces a change with SettingChanged. It knows the portal's names from
// the desktop's side, not from the reader's, so a wrong name there shows.

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusVariant>
#include <QObject>
#include <QString>

class StandInPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    static constexpr uint kNoPreference = 0, kDark = 1, kLight = 2;

    //! Serves on `bus` once published; give it a connection of its own, as
    //! another process would have.
    explicit StandInPortal(QDBusConnection bus, uint scheme = kNoPreference, QObject *parent = nullptr);
    ~StandInPortal() override;

    //! Takes the portal's name and path on the bus; false when either is taken.
    bool publish();
    //! Sets the scheme and announces it, as the desktop does when the user changes it.
    void setScheme(uint scheme);
    //! Announces a setting of any group and key (the scheme changes only for its own).
    void announce(const QString &group, const QString &key, uint value);

    uint scheme() const { return scheme_; }
    //! How often the scheme was read (Read and ReadOne).
    int reads() const { return reads_; }

public slots:
    //! The value in a variant inside a variant, as the desktop answers it.
    QDBusVariant Read(const QString &group, const QString &key);
    QDBusVariant ReadOne(const QString &group, const QString &key);

private:
    bool isScheme(const QString &group, const QString &key);

    QDBusConnection bus_;
    uint scheme_;
    int reads_ = 0;
    bool published_ = false;
};
