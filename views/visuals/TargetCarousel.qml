pragma ComponentBehavior: Bound
import QtQuick
import Orbel.Components
import Orbel.Visuals
import Qt5Compat.GraphicalEffects

// The band that chooses the current target: the selected card large in the
// middle with its live model or picture, the neighbours smaller and faded,
// a glow in the target's colour behind, chevrons, the caption and page dots.
// `selected` is the target's index in Target order; a move is reported by
// `chosen`, which the owner writes back to the store.
FocusScope {
    id: root

    property int selected: 0
    //! The targets offered, as target indexes (every target unless told otherwise).
    property alias all: carousel.all
    //! Where the selected card's turning model is drawn: an item lying just
    //! over the carousel, outside any picture the carousel is kept in, so
    //! that the model's frames leave that picture as it is (none: over the
    //! carousel's own kept band).
    property Item modelLayer: null
    readonly property alias model: carousel

    signal chosen(int target)

    //! The keyboard's focus ring lies around the middle card.
    readonly property Item focusRingTarget: cards.count > 0 ? cards.itemAt(carousel.currentIndex) : null
    readonly property real focusRingRadius: cards.count > 0 ? stage.cardSize * 0.2 : 0

    activeFocusOnTab: true
    Accessible.role: Accessible.PageTabList
    Accessible.name: carousel.title
    Accessible.description: "左右の矢印キーで切り替え"
    Keys.onLeftPressed: event => { carousel.go(-1); event.accepted = true; }
    Keys.onRightPressed: event => { carousel.go(1); event.accepted = true; }
    Component.onCompleted: carousel.shown()

    // The scenes of the cards not yet shown, so that the first turn of the
    // carousel finds them ready; made a moment after the first frame, which
    // does not wait for them.
    OnScreen { id: presence }
    Timer {
        interval: 500
        running: presence.windowDrawn
        onTriggered: ModelScenes.prepare(root)
    }

    CarouselModel {
        id: carousel
        selected: root.selected
        onChosen: target => root.chosen(target)
    }

    Column {
        id: layout

        anchors.fill: parent
        spacing: 6

        Item {
            id: stage

            readonly property real cardSize: carousel.cardSize(height)
            readonly property real step: carousel.step(cardSize)

            width: parent.width
            height: parent.height - caption.height - parent.spacing
            clip: true

            // The glow and the cards, drawn into a picture of their own and
            // kept while nothing in them moves: at rest a frame draws that
            // picture and the middle card's turning model over it, not every
            // blur, card and still model again.
            Item {
                id: band

                anchors.fill: parent
                layer.enabled: true

                Item {
                    id: glow

                    property color colour: carousel.glow

                    // Only as wide as the gradient and its blur reach: the rest
                    // of the band would be clear pixels drawn again whenever
                    // the band is.
                    anchors.centerIn: parent
                    width: Math.min(parent.width, 2 * (stage.cardSize * 1.1 + 60))
                    height: parent.height
                    layer.enabled: true
                    // The blur keeps its output (cached) while the colour
                    // stands still. A kept output need not follow a change of
                    // the layer below it (the sparkle's mask did not), so it
                    // is not kept while the colour fades; the sparkle's mask
                    // is never kept.
                    layer.effect: FastBlur { radius: 30; cached: !glowFade.running }

                    Behavior on colour {
                        ColorAnimation { id: glowFade; duration: 600; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1] }
                    }

                    RadialGradient {
                        anchors.fill: parent
                        horizontalRadius: stage.cardSize * 1.1
                        verticalRadius: stage.cardSize * 1.1
                        gradient: Gradient {
                            GradientStop { position: 10 / (stage.cardSize * 1.1); color: Qt.alpha(glow.colour, 0.55) }
                            GradientStop { position: 1; color: Qt.alpha(glow.colour, 0) }
                        }
                    }
                }

                Repeater {
                    id: cards

                    model: carousel.count

                    delegate: Item {
                        id: card

                        required property int index
                        readonly property int d: index - carousel.currentIndex
                        // The card's distance from the selected one as it slides:
                        // only a move animates, never the band's own layout (its
                        // width is known after the cards are made).
                        property real place: d
                        readonly property int target: carousel.targetAt(index)

                        objectName: "card-" + index
                        width: stage.cardSize
                        height: stage.cardSize
                        x: (stage.width - width) / 2 + carousel.cardOffset(place, stage.step)
                        y: (stage.height - height) / 2
                        z: carousel.cardZ(d)
                        scale: carousel.cardScale(d)
                        opacity: carousel.cardOpacity(d)
                        visible: opacity > 0
                        layer.enabled: carousel.cardBlur(d) > 0
                        // A faded card's content stands still: its blur is kept.
                        layer.effect: FastBlur { radius: carousel.cardBlur(card.d); cached: true }
                        Accessible.name: TargetInfo.title(target)
                        Accessible.role: Accessible.Button

                        Behavior on place { NumberAnimation { duration: carousel.moveDuration; easing: carousel.moveEasing } }
                        Behavior on scale { NumberAnimation { duration: carousel.moveDuration; easing: carousel.moveEasing } }
                        Behavior on opacity { NumberAnimation { duration: carousel.moveDuration; easing: carousel.moveEasing } }

                        // The selected card's model turns over the band (below).
                        TargetArt {
                            target: card.target
                            size: stage.cardSize
                            withModel: card.d !== 0
                        }

                        MouseArea {
                            anchors.fill: parent
                            onClicked: carousel.clickCard(card.index)
                        }
                    }
                }
            }

            // The selected card's turning model and its sparkle, over the
            // kept band, where the card is as it slides and grows: in the
            // model layer, at the stage's place and within its bounds.
            Item {
                parent: root.modelLayer ? root.modelLayer : stage
                visible: root.visible
                x: parent === stage ? 0 : layout.x + stage.x
                y: parent === stage ? 0 : layout.y + stage.y
                width: stage.width
                height: stage.height
                clip: parent !== stage

                Item {
                    id: middle

                    readonly property Item card: cards.count > 0 ? cards.itemAt(carousel.currentIndex) : null

                    x: card ? card.x : 0
                    y: card ? card.y : 0
                    width: stage.cardSize
                    height: stage.cardSize
                    scale: card ? card.scale : 1
                    opacity: card ? card.opacity : 0
                    visible: card !== null

                    TargetArt {
                        target: carousel.targetAt(carousel.currentIndex)
                        size: stage.cardSize
                        live: true
                        withPicture: false
                    }

                    Sparkle {
                        anchors.fill: parent
                        trigger: carousel.shine
                        layer.enabled: true
                        layer.effect: OpacityMask {
                            maskSource: Rectangle {
                                width: stage.cardSize
                                height: stage.cardSize
                                radius: stage.cardSize * 0.2
                            }
                        }
                    }
                }
            }

            Item {
                anchors.fill: parent
                anchors.leftMargin: 18
                anchors.rightMargin: 18

                GlassIconButton {
                    objectName: "previousChevron"
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "chevron.left"
                    label: "前へ"
                    size: 34
                    opacity: carousel.leftOpacity
                    onClicked: carousel.go(-1)
                }
                GlassIconButton {
                    objectName: "nextChevron"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "chevron.right"
                    label: "次へ"
                    size: 34
                    opacity: carousel.rightOpacity
                    onClicked: carousel.go(1)
                }
            }

            // Over the stage: a sideways swipe moves by one; clicks pass through.
            SwipeCatcher {
                objectName: "swipeCatcher"
                anchors.fill: parent
                onSwiped: forward => carousel.swipe(forward)
            }
        }

        Column {
            id: caption

            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 3
            bottomPadding: 10

            CaptionText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: carousel.title
                font.pixelSize: 24
                font.weight: Font.DemiBold
                color: Look.text
            }
            CaptionText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: carousel.subtitle
                font.pixelSize: 13
                color: Look.secondaryText
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                topPadding: 6
                spacing: 7

                Repeater {
                    model: carousel.count

                    delegate: Rectangle {
                        id: dot
                        required property int index
                        readonly property bool current: index === carousel.currentIndex

                        anchors.verticalCenter: parent.verticalCenter
                        width: current ? 8 : 6
                        height: width
                        radius: width / 2
                        color: Qt.alpha(Look.text, current ? 0.85 : 0.25)

                        MouseArea {
                            anchors.fill: parent
                            anchors.margins: -4
                            onClicked: carousel.clickDot(dot.index)
                        }
                    }
                }
            }
        }
    }
}
