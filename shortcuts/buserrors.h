#pragma once
// The errors the bus service answers with of its own accord, beside an
// action's failure (whose message is the action's): each D-Bus error name
// with the message its caller reads, in Japanese like every other text of
// the application, made here and nowhere else.

#include "shortcuts/busreply.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstddef>

namespace Shortcuts::BusErrors {

QString invalidArgsName(); //!< "org.freedesktop.DBus.Error.InvalidArgs"
QString noDisplayName();   //!< "app.orbelcomposer.Error.NoDisplay"

//! The type an option's value must have.
enum class OptionType { text, integer, boolean };

//! InvalidArgs: `raw` is none of the parameter's raw values `choices`.
BusAnswer notAChoice(const QString &raw, const QString &parameter, const QStringList &choices);
//! InvalidArgs: the options map holds a key the method does not take.
BusAnswer unknownOption(const QString &key, const QStringList &known);
//! InvalidArgs: an option's value is not of the type it takes.
BusAnswer wrongOptionType(const QString &key, OptionType expected);
//! InvalidArgs: a text of the call is longer in UTF-8 than `maxBytes`.
BusAnswer textTooLong(std::size_t maxBytes);

//! LimitsExceeded: the action's result is longer than a reply may be.
BusAnswer replyTooLong(qsizetype maxBytes);
//! Failed: the service ended with the call still unanswered.
BusAnswer unanswered();
//! Failed: the call came while the service was ending.
BusAnswer ending();
//! NoDisplay: Activate reached a service that can show no window.
BusAnswer noDisplay();

} // namespace Shortcuts::BusErrors
