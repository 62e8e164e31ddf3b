#include "views/components/announcer.h"

#include <QAccessible>

void Announcer::setItem(QQuickItem *item)
{
    if (item_ == item)
        return;
    item_ = item;
    emit itemChanged();
}

void Announcer::setText(const QString &text)
{
    if (text_ == text)
        return;
    text_ = text;
    emit textChanged();
    if (text_.isEmpty() || !item_)
        return;
    emit announced(text_);
    if (!QAccessible::isActive())
        return;
    // The item's name follows the text through its binding; these tell the
    // clients, whether or not the item was already showing.
    for (const QAccessible::Event type : {QAccessible::NameChanged, QAccessible::ObjectShow, QAccessible::Alert}) {
        QAccessibleEvent event(item_.data(), type);
        QAccessible::updateAccessibility(&event);
    }
}
