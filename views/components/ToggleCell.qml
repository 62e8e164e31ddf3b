// One of a group of toggles that is one Tab stop (the device chips, a daily
// schedule's weekdays), as ChoiceCell is for exclusive choices: the arrows
// move along the group, Return or Space switches the focused toggle. A
// screen reader hears a check box, checked while it is on.
import QtQuick
import QtQuick.Templates as T
import Orbel.Components

T.CheckBox {
    id: cell

    required property int index
    //! The group's arrow keys.
    property FocusGrid keys: null
    //! Whether Tab stops here.
    property bool stop: false
    //! Whether it is on.
    property bool on: false

    focusPolicy: stop ? Qt.StrongFocus : Qt.ClickFocus
    // A press switches it through the editor, which sets `on`: the press
    // itself leaves the state as it is.
    nextCheckState: () => cell.checkState
    checked: on
    Accessible.checked: on
    Keys.onPressed: event => event.accepted = cell.keys ? cell.keys.move(cell.index, event.key) : false
    indicator: null
    background: null
}
