/*
 * Serves QML one look object, either the one named by use() or one made by the engine, and passes
 * colour text and palette lookups on to ColorText.
 */
#include "views/components/look.h"

#include "views/components/colortext.h"

#include <QQmlEngine>

namespace {

Look *named = nullptr;

} // namespace

Look::Look(QObject *parent) : QObject(parent) {}

void Look::use(Look *look) { named = look; }

Look *Look::create(QQmlEngine *engine, QJSEngine *)
{
    if (named) {
        // C++ ownership keeps the QML engine from deleting a look that the window still holds.
        QQmlEngine::setObjectOwnership(named, QQmlEngine::CppOwnership);
        return named;
    }
    // Parented to the engine, and with JavaScript ownership, so the engine may collect it.
    auto *own = new Look(engine);
    QQmlEngine::setObjectOwnership(own, QQmlEngine::JavaScriptOwnership);
    return own;
}

void Look::setScheme(ColorScheme scheme)
{
    if (scheme == scheme_)
        return;
    scheme_ = scheme;
    emit changed();
}

QStringList Look::paletteNames() const
{
    QStringList names;
    // The names come in the order of ColorText::palette's entries.
    for (const auto &entry : ColorText::palette)
        names.push_back(QString::fromUtf8(entry.first.data(), static_cast<qsizetype>(entry.first.size())));
    return names;
}

QColor Look::hex(const QString &text) const { return ColorText::fromHex(text.toStdString()); }

QColor Look::palette(const QString &name) const { return ColorText::paletteColor(name.toStdString()); }
