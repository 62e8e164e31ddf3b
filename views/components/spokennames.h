#pragma once
// The Japanese names a screen reader says for the controls that show only a
// colour or a symbol (the header editor's swatches and symbol cells): the
// stored names ("pink", "sun.max") are identifiers, not words for a user.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <string_view>

namespace SpokenNames {

//! The name of a palette colour ("pink" → "ピンク"); "色" for a name the palette lacks.
std::string_view colour(std::string_view paletteName);
//! The name of a symbol the header editor offers ("sun.max" → "太陽"); "記号" for any other.
std::string_view symbol(std::string_view symbolName);

} // namespace SpokenNames

//! `SpokenNames` in QML: SpokenNames.colour(name), SpokenNames.symbol(name).
class SpokenNamesTable : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SpokenNames)
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QString colour(const QString &paletteName) const;
    Q_INVOKABLE QString symbol(const QString &symbolName) const;
};
