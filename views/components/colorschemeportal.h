#pragma once
// The desktop's colour scheme, as the desktop portal tells it: the setting
// "color-scheme" of "org.freedesktop.appearance" (1 prefers dark, 2 prefers
// light, 0 states no preference). The reader asks once when it starts and
// then follows the portal's change signal; where no portal answers, or it
// states no preference, the look is light.

#include "views/components/lookroles.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QVariant>

class QDBusPendingCallWatcher;

class ColorSchemePortal : public QObject {
    Q_OBJECT

public:
    //! The portal's names on the session bus.
    static constexpr const char *kService = "org.freedesktop.portal.Desktop";
    static constexpr const char *kPath = "/org/freedesktop/portal/desktop";
    static constexpr const char *kInterface = "org.freedesktop.portal.Settings";
    static constexpr const char *kNamespace = "org.freedesktop.appearance";
    static constexpr const char *kKey = "color-scheme";

    //! Reads the portal on `bus` (a bus that is not connected leaves the look light).
    explicit ColorSchemePortal(QDBusConnection bus, QObject *parent = nullptr);

    //! Asks the portal for the scheme and starts following its changes.
    void start();
    ColorScheme scheme() const { return scheme_; }

    //! The scheme a value of the setting stands for: a dark preference is
    //! dark, everything else (no preference, light, another number, another
    //! type) light. The portal wraps the value in one or two variants.
    static ColorScheme fromSetting(const QVariant &value);

signals:
    void schemeChanged(ColorScheme scheme);

private slots:
    void settingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    void answered(QDBusPendingCallWatcher *call);
    void take(ColorScheme scheme);

    QDBusConnection bus_;
    ColorScheme scheme_ = ColorScheme::Light;
    // A change signal that came before the first answer wins over it.
    bool changedSinceAsked_ = false;
};
