#pragma once
// `EditorLayout` in QML: the widths the header editor, its store preview and
// the rules editor lay themselves out by, in one place.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class EditorLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int previewWidth READ previewWidth CONSTANT)
    Q_PROPERTY(int previewNameWidth READ previewNameWidth CONSTANT)
    Q_PROPERTY(int headerSpacing READ headerSpacing CONSTANT)
    Q_PROPERTY(int symbolCell READ symbolCell CONSTANT)
    Q_PROPERTY(int symbolGap READ symbolGap CONSTANT)
    Q_PROPERTY(int tryCardWidth READ tryCardWidth CONSTANT)
    Q_PROPERTY(int asideWidth READ asideWidth CONSTANT)
    Q_PROPERTY(int narrowestHeaderWidth READ narrowestHeaderWidth CONSTANT)
    Q_PROPERTY(int narrowestRulesWidth READ narrowestRulesWidth CONSTANT)

public:
    using QObject::QObject;

    //! The store preview's card, and the longest its name line gets.
    static constexpr int previewWidth() { return 180; }
    static constexpr int previewNameWidth() { return 160; }
    //! Between the preview and the fields beside it.
    static constexpr int headerSpacing() { return 20; }
    //! A cell of the symbol grid and the space between cells.
    static constexpr int symbolCell() { return 34; }
    static constexpr int symbolGap() { return 6; }
    //! The rules editor's try-out card at the right, and the room it takes
    //! beside the header editor with the spacing before it.
    static constexpr int tryCardWidth() { return 330; }
    static constexpr int asideWidth() { return tryCardWidth() + 16; }

    //! The narrowest the rules editor's cards are laid out beside the try-out
    //! card: a rule row's widest line (a light rule's action line, 532) in
    //! its card. Narrower, the try-out card goes below them.
    static constexpr int narrowestRulesWidth() { return 584; }

    static constexpr int symbolGridWidth(int columns) { return columns * symbolCell() + (columns - 1) * symbolGap(); }
    //! The narrowest the header editor is laid out: the preview, then the
    //! symbol grid's 12 columns.
    static constexpr int narrowestHeaderWidth() { return previewWidth() + headerSpacing() + symbolGridWidth(12); }

    Q_INVOKABLE static int gridWidth(int columns) { return symbolGridWidth(columns); }
};
