import QtQuick
import Orbel.Components

// The window's own background: a deep, faintly lit glass.
Rectangle {
    gradient: Gradient {
        GradientStop { position: 0; color: Look.backgroundTop }
        GradientStop { position: 0.45; color: Look.backgroundMiddle }
        GradientStop { position: 1; color: Look.backgroundBottom }
    }
}
