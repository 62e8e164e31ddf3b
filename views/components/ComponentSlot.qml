// Holds one item made from `component` (none while it is null), made afresh
// whenever the component changes: what a Loader does, for files that bind
// their components to their context (pragma
// ComponentBehavior: Bound, which lets qmllint check what the components
// use). Qt 6.4's Loader refuses such components; a Repeater makes them.
//
//     ComponentSlot { component: daily ? dailyControls : intervalControls }
import QtQuick

Item {
    id: slot

    property Component component: null
    //! The item made from the component, or null.
    property Item item: null
    //! The item takes the slot's size (set by its layout or anchors); else
    //! the slot takes the item's own size.
    property bool sized: true

    // The old item goes before the new one is made (a Repeater given a new
    // delegate while it holds an item would make the new one twice).
    function show() {
        shown.model = 0;
        shown.delegate = component;
        shown.model = component ? 1 : 0;
    }

    implicitWidth: !item ? 0 : sized ? item.implicitWidth : item.width
    implicitHeight: !item ? 0 : sized ? item.implicitHeight : item.height
    onComponentChanged: show()

    Binding { target: slot.item; property: "width"; value: slot.width; when: slot.sized && slot.item !== null }
    Binding { target: slot.item; property: "height"; value: slot.height; when: slot.sized && slot.item !== null }

    Repeater {
        id: shown
        onItemAdded: (index, made) => slot.item = made
        onItemRemoved: (index, gone) => { if (slot.item === gone) slot.item = null }
    }
}
