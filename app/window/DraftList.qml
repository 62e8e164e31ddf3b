pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orbel.Components
import Orbel.Window

// The drafts of the current target, newest first, with the small new-draft menu.
Item {
    id: root

    objectName: "draftList"

    DraftListModel { id: drafts }
    FirstFrame { id: firstFrame }
    // Outside the rows: a swiped-away row may be gone when its delete is due.
    PendingDeletes {
        id: deletes
        onDue: id => drafts.remove(id)
    }

    // Another target's rows start at the top, the newest in view; the
    // selected row is scrolled into view whenever it changes (a new,
    // duplicated or imported draft, one that moves to the top on an edit).
    // Both wait for the list to have taken in the change of rows.
    Connections {
        target: drafts
        function onModelReset() {
            reveal.fromTop = true;
            reveal.restart();
        }
        function onSelectedRowChanged() { reveal.restart() }
    }
    Timer {
        id: reveal

        property bool fromTop: false

        interval: 0
        onTriggered: {
            if (fromTop)
                list.positionViewAtBeginning();
            fromTop = false;
            if (drafts.selectedRow >= 0)
                list.positionViewAtIndex(drafts.selectedRow, ListView.Contain);
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.topMargin: 14

            Text {
                objectName: "listTitle"
                text: Store.targetTitle
                font.pixelSize: 13
                font.bold: true
                color: Look.secondaryText
            }
            Item { Layout.fillWidth: true }
            NewMenu { objectName: "smallNewMenu"; big: false }
        }

        // Rows of drafts added or deleted come and go with the list's spring,
        // and the rows around them slide into place.
        SpringListView {
            id: list

            objectName: "draftRows"
            Layout.fillWidth: true
            Layout.fillHeight: true
            leftMargin: 8
            rightMargin: 8
            bottomMargin: 90
            spacing: 4
            clip: true
            model: drafts
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded; Accessible.name: "下書きのスクロール" }

            // Tab stops at the list, Up and Down move between its rows.
            activeFocusOnTab: true
            keyNavigationEnabled: true
            Accessible.role: Accessible.List
            Accessible.name: "下書き"

            // Only the rows in view come with the content's first frame; the
            // rows the list keeps made beyond them, once it is drawn.
            Binding on cacheBuffer {
                value: 0
                when: !firstFrame.drawn
                restoreMode: Binding.RestoreValue
            }

            delegate: DraftRow {
                width: list.width - 16
                onPicked: {
                    list.currentIndex = index;
                    drafts.select(draftId);
                }
                onDuplicateAsked: drafts.duplicate(draftId)
                onDeleteAsked: drafts.remove(draftId)
                onDeleteConfirmAsked: confirmDelete.ask(draftId, name)
                onRemoveStarted: deletes.schedule(draftId)
            }
        }
    }

    // A wheel's notch moves the list by the desktop's wheel lines (three) of
    // rows, as a desktop list does: Flickable's own step is some 21 px. A
    // trackpad's points and sideways motions (a row's swipe) go on as before.
    MouseArea {
        parent: list
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        onWheel: wheel => {
            const lines = wheel.angleDelta.y / 120 * Application.styleHints.wheelScrollLines;
            if (wheel.pixelDelta.y !== 0 || wheel.angleDelta.y === 0
                    || Math.abs(wheel.angleDelta.x) > Math.abs(wheel.angleDelta.y) || list.count === 0) {
                wheel.accepted = false;
                return;
            }
            const pitch = (list.contentHeight + list.spacing) / list.count;
            list.cancelFlick();
            const top = list.originY - list.topMargin;
            const bottom = Math.max(top, list.originY + list.contentHeight + list.bottomMargin - list.height);
            list.contentY = Math.min(bottom, Math.max(top, list.contentY - lines * pitch));
        }
    }

    // Delete from the keyboard asks first.
    ModalDialog {
        id: confirmDelete

        property string draftId: ""
        property string name: ""

        function ask(id, shownName) {
            draftId = id;
            name = shownName;
            open();
        }

        objectName: "deleteDialog"
        title: "下書きを削除"
        // A set width: one that followed the message and the buttons went round in a loop.
        width: 380
        Label {
            objectName: "deleteMessage"
            width: parent.width
            wrapMode: Text.Wrap
            text: "「" + (confirmDelete.name === "" ? "名前なし" : confirmDelete.name) + "」を削除しますか？"
        }
        footer: DialogButtonBox {
            Button {
                id: deleteConfirm

                objectName: "deleteConfirm"
                text: "削除"
                onClicked: confirmDelete.accept()
            }
            Button {
                id: deleteCancel

                objectName: "deleteCancel"
                text: "キャンセル"
                onClicked: confirmDelete.reject()
            }
        }
        // Return and Escape keep the draft: deleting takes a click on 削除, or
        // Tab to it and Return.
        onOpened: deleteCancel.forceActiveFocus(Qt.TabFocusReason)
        onAccepted: drafts.remove(draftId)
        // The list keeps the keyboard: the next row, or the list itself.
        onClosed: list.forceActiveFocus(Qt.TabFocusReason)
    }
}
