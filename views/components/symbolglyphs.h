#pragma once
// Symbol names (the items' stored names and the ones the window draws) are
// drawn with the Material Icons font: one table maps each name to the
// ligature name of its glyph there. A name the table does not know draws the
// fallback glyph; the stored name itself is never changed.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <string_view>

class QQmlEngine;
class QJSEngine;

namespace SymbolGlyphs {

//! The font family the glyphs come from.
inline constexpr std::string_view fontFamily = "Material Icons";
//! The glyph drawn for a name the table does not know.
inline constexpr std::string_view fallback = "help_outline";

//! The glyph (a ligature name of the icon font) of a symbol name.
std::string_view glyph(std::string_view symbol);
//! Whether the table has the name.
bool has(std::string_view symbol);

} // namespace SymbolGlyphs

//! `Symbols` in QML: Symbols.glyph(name) for a Text in Symbols.family.
class SymbolTable : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Symbols)
    QML_SINGLETON
    Q_PROPERTY(QString family READ family CONSTANT)

public:
    using QObject::QObject;
    QString family() const;
    Q_INVOKABLE QString glyph(const QString &symbol) const;
};
