#include "app/window/windowlook.h"

#include "views/components/look.h"

#include <QGuiApplication>
#include <QMetaEnum>
#include <QPalette>
#include <QQuickWindow>

#include <utility>

namespace WindowLook {
namespace {

// A window's palette in QML is an object with one colour property per role
// (named as the role, in lower camel case) for the active colours, and one
// such object per colour group; the type is not public, so it is reached
// through its properties.
void setGroup(QObject &group, const QPalette &palette, QPalette::ColorGroup from)
{
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    for (int i = 0; i < roles.keyCount(); ++i) {
        const auto role = static_cast<QPalette::ColorRole>(roles.value(i));
        if (role >= QPalette::NColorRoles || role == QPalette::NoRole)
            continue;
        QByteArray name(roles.key(i));
        name[0] = static_cast<char>(QChar::toLower(static_cast<char32_t>(name[0])));
        if (group.metaObject()->indexOfProperty(name.constData()) >= 0)
            group.setProperty(name.constData(), palette.color(from, role));
    }
}

} // namespace

void dress(QQuickWindow &window, const QPalette &palette)
{
    if (auto *quick = window.property("palette").value<QObject *>()) {
        setGroup(*quick, palette, QPalette::Active);
        for (const auto &[name, group] : {std::pair{"inactive", QPalette::Inactive}, {"disabled", QPalette::Disabled}})
            if (auto *colours = quick->property(name).value<QObject *>())
                setGroup(*colours, palette, group);
    }
    QGuiApplication::setPalette(palette);
}

void follow(QQuickWindow &window, Look &look)
{
    dress(window, look.roles().controls);
    QObject::connect(&look, &Look::changed, &window, [&window, &look] { dress(window, look.roles().controls); });
}

} // namespace WindowLook
