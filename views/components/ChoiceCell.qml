// One of a group of exclusive choices that is one Tab stop (the colour
// swatches, the symbol grid, a light rule's colours, the e-paper faces, a
// segmented picker): Tab stops at the cell that is the group's `stop`, the
// arrows move along the group (`keys`, a FocusGrid over the cells'
// Repeater), Return or Space picks the focused cell. A screen reader hears
// a radio button, checked while it is the chosen one. (ToggleCell is the
// same for a group of toggles.)
import QtQuick
import QtQuick.Templates as T
import Orbel.Components

T.RadioButton {
    id: cell

    required property int index
    //! The group's arrow keys.
    property FocusGrid keys: null
    //! Whether Tab stops here.
    property bool stop: false
    //! The chosen one.
    property bool on: false

    focusPolicy: stop ? Qt.StrongFocus : Qt.ClickFocus
    // A press picks through the editor, which sets `on` (and unsets the others).
    autoExclusive: false
    checked: on
    Accessible.checked: on
    Keys.onPressed: event => event.accepted = cell.keys ? cell.keys.move(cell.index, event.key) : false
    indicator: null
    background: null
}
