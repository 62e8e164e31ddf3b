#pragma once
// A text the window shows on one line (a draft's name in the store preview,
// the draft list and the live preview): each line break (a carriage return
// and line feed together count as one) and every other control character
// shows as one space. The stored text keeps them all.

#include <QString>

namespace ShownLine {

QString of(const QString &text);

} // namespace ShownLine
