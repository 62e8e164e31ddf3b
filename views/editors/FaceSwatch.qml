// The drawn preview of one e-paper face; it fills the frame it is given.
import QtQuick
import Orbel.Editors

FaceSwatchItem {
    id: swatch

    primary: palette.windowText
}
