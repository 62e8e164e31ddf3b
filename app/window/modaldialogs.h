#pragma once
// Whether the window application has a modal dialog open, as an import from
// the bus must wait for: a modal window (Qt's file dialogs) or an open modal
// popup of a Qt Quick window (the publish confirmation), which is no window
// of its own and so escapes QGuiApplication::modalWindow().

namespace ModalDialogs {

bool open();

} // namespace ModalDialogs
