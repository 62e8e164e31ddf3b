// A text field over a list of texts (hosts, key names, tools, choice
// options): it shows the list joined with "、" and, on every edit, stores the
// list that splitList makes of the typed text. The typed text stays as typed
// while the field has focus (a separator just typed is not taken away); the
// list is shown joined again when the field is left or when the list changes
// from outside to one the typed text does not stand for.
import QtQuick
import Orbel.Components

TextLine {
    id: field

    //! The list as stored.
    property var list: []

    //! The list the user's text stands for, to be written into the draft.
    signal listEdited(var list)

    text: binding.text
    onTextEdited: binding.edit(text)
    onActiveFocusChanged: if (!activeFocus) binding.leave()

    ListBinding {
        id: binding
        list: field.list
        onListEdited: edited => field.listEdited(edited)
    }
}
