import QtQuick
import QtQuick.Controls
import Orbel.Components

// The context menu of every text field of the window (one for all).
TextMenus {
    id: source

    onAsked: (x, y) => menu.popup(x, y)

    Menu {
        id: menu

        objectName: "textMenu"
        parent: source.Overlay.overlay

        MenuItem { objectName: "undoItem"; text: "元に戻す"; enabled: source.canUndo; onTriggered: source.undo() }
        MenuItem { objectName: "redoItem"; text: "やり直す"; enabled: source.canRedo; onTriggered: source.redo() }
        MenuSeparator {}
        MenuItem { objectName: "cutItem"; text: "切り取り"; enabled: source.canCut; onTriggered: source.cut() }
        MenuItem { objectName: "copyItem"; text: "コピー"; enabled: source.canCopy; onTriggered: source.copy() }
        MenuItem { objectName: "pasteItem"; text: "貼り付け"; enabled: source.canPaste; onTriggered: source.paste() }
        MenuSeparator {}
        MenuItem { objectName: "selectAllItem"; text: "すべてを選択"; enabled: source.canSelectAll; onTriggered: source.selectAll() }
    }
}
