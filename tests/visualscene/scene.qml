import QtQuick
import Orbel.Visuals

// The test scene: the three models side by side, still, on white, and the
// carousel below them.
Rectangle {
    id: root

    property alias carousel: carousel
    property int chosenTarget: -1

    width: 1280
    height: 700
    color: "white"

    Row {
        Repeater {
            model: [0, 2, 1]
            delegate: TargetArt {
                required property int modelData
                objectName: "art-" + TargetInfo.raw(modelData)
                target: modelData
                size: 300
                live: false
            }
        }
        TargetArt {
            objectName: "art-tov"
            target: 5
            size: 300
        }
    }

    TargetCarousel {
        id: carousel
        y: 360
        width: parent.width
        height: 330
        focus: true
        onChosen: target => { root.chosenTarget = target; selected = target; }
    }

    // For the tests: the box of `node` in the space of `space`, from the
    // engine's own bounds (known once a frame has been drawn).
    function boxIn(node, space) {
        const b = node.bounds;
        let lo = [Infinity, Infinity, Infinity], hi = [-Infinity, -Infinity, -Infinity];
        for (let i = 0; i < 8; ++i) {
            const p = Qt.vector3d(i & 1 ? b.maximum.x : b.minimum.x, i & 2 ? b.maximum.y : b.minimum.y,
                                  i & 4 ? b.maximum.z : b.minimum.z);
            const q = node.mapPositionToNode(space, p);
            lo = [Math.min(lo[0], q.x), Math.min(lo[1], q.y), Math.min(lo[2], q.z)];
            hi = [Math.max(hi[0], q.x), Math.max(hi[1], q.y), Math.max(hi[2], q.z)];
        }
        return lo.concat(hi);
    }
}
