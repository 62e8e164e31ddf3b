// A one-line field for a text of the draft. It sets no length limit: Qt's
// fields keep 32,767 characters by default, which would cut a longer stored
// text as it is shown and write it back cut at the next edit.
//
// A field given its text as `stored` (in place of `text`) shows line breaks
// and other control characters as spaces, as the draft list does, and keeps
// them: `storedEdited` gives the stored text after each edit, with every
// character the edit did not reach as it was.
import QtQuick
import QtQuick.Controls
import Orbel.Components

TextField {
    id: field

    property string stored: ""
    //! What the field showed for `stored`.
    property string storedShown: ""

    signal storedEdited(string value)

    function showStored() {
        const shown = ShownLines.inField(field.stored);
        field.storedShown = shown;
        if (field.text !== shown) {
            // A paste of a line break: the field shows it anew, the cursor stays.
            const at = field.cursorPosition;
            field.text = shown;
            field.cursorPosition = Math.min(at, shown.length);
        }
    }

    maximumLength: 2147483647
    onStoredChanged: showStored()
    Component.onCompleted: if (stored !== "") showStored()
    onTextEdited: if (text !== storedShown) storedEdited(ShownLines.edited(stored, storedShown, text))
}
