// A one-line field for a text of the draft. It sets no length limit: Qt's
// fields keep 32,767 characters by default, which would cut a longer stored
// text as it is shown and write it back cut at the next edit. Line breaks
// and other control characters in the text show as spaces and are kept.
import QtQuick
import QtQuick.Controls

TextField {
    maximumLength: 2147483647
}
