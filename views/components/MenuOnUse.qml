// A menu made from `component` on its first use, not with its owner: a menu
// made with each row of a list costs the list's start, and most are never
// opened.
//
//     MenuOnUse { id: menu; owner: row; component: Menu { … } }
//     onClicked: menu.made().popup()
import QtQuick
import QtQuick.Controls

QtObject {
    id: slot

    //! The item the menu belongs to, and goes with.
    required property Item owner
    property Component component: null
    //! The menu once it is made, else null.
    property Menu menu: null

    //! The menu, made now if it was not yet.
    function made(): Menu {
        if (!slot.menu && slot.component)
            slot.menu = slot.component.createObject(slot.owner, { parent: slot.owner }) as Menu;
        return slot.menu;
    }
}
