#include "app/window/windowlook.h"

#include "views/components/look.h"

#include <QGuiApplication>
#include <QMetaEnum>
#include <QPalette>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>
#include <utility>

namespace WindowLook {
namespace {

// A palette in QML is an object with one colour property per role (named as
// the role, in lower camel case) for the active colours, and one such object
// per colour group; the type is not public, so it is reached through its
// properties.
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

// Gives the palette of `owner` (a window or a popup) every colour of `palette`.
void paint(QObject &owner, const QPalette &palette)
{
    auto *quick = owner.property("palette").value<QObject *>();
    if (!quick)
        return;
    setGroup(*quick, palette, QPalette::Active);
    for (const auto &[name, group] : {std::pair{"inactive", QPalette::Inactive}, {"disabled", QPalette::Disabled}})
        if (auto *colours = quick->property(name).value<QObject *>())
            setGroup(*colours, palette, group);
}

// The item every popup of the window shows on while it is open, among the
// children of the window's content item (a window has one once something on
// it has asked for it).
QQuickItem *overlayIn(const QQuickItem &content)
{
    for (QQuickItem *child : content.childItems())
        if (child->inherits("QQuickOverlay"))
            return child;
    return nullptr;
}

// Qt 6.4 gives a popup the window's palette only when the popup is made
// inside the window: one made in a delegate before its row is placed (a
// row's menu, an editor's) keeps the style's own, light palette for good.
// So the popups open on the overlay get the look themselves.
void paintOpenPopups(QQuickItem &overlay, const QPalette &palette)
{
    for (QQuickItem *shown : overlay.childItems())
        if (shown->inherits("QQuickPopupItem") && shown->parent())
            paint(*shown->parent(), palette); // the popup the item shows
}

} // namespace

void dress(QQuickWindow &window, const QPalette &palette)
{
    paint(window, palette);
    if (QQuickItem *overlay = window.contentItem() ? overlayIn(*window.contentItem()) : nullptr)
        paintOpenPopups(*overlay, palette);
    QGuiApplication::setPalette(palette);
}

void follow(QQuickWindow &window, Look &look)
{
    dress(window, look.roles().controls);
    QObject::connect(&look, &Look::changed, &window, [&window, &look] { dress(window, look.roles().controls); });
    // A popup opening joins the overlay's children. The overlay may come
    // later, with the window's content: it is looked for until it is there.
    auto paintPopupsOf = [&look](QQuickItem *overlay) {
        QObject::connect(overlay, &QQuickItem::childrenChanged, &look,
                         [overlay, &look] { paintOpenPopups(*overlay, look.roles().controls); });
    };
    QQuickItem *content = window.contentItem();
    if (QQuickItem *overlay = overlayIn(*content)) {
        paintPopupsOf(overlay);
        return;
    }
    // A child is looked at once it is made (it joins the content item while
    // it is still being made); the looking ends once the overlay is found,
    // or with the content item.
    auto *looking = new QObject(content);
    auto found = std::make_shared<bool>(false);
    auto lookAgain = [content, looking, found, paintPopupsOf] {
        QQuickItem *overlay = *found ? nullptr : overlayIn(*content);
        if (!overlay)
            return;
        *found = true;
        QObject::disconnect(content, nullptr, looking, nullptr);
        paintPopupsOf(overlay);
    };
    QObject::connect(content, &QQuickItem::childrenChanged, looking,
                     [looking, lookAgain] { QMetaObject::invokeMethod(looking, lookAgain, Qt::QueuedConnection); });
}

} // namespace WindowLook
