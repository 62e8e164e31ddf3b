#pragma once
// Qt's own texts in the application's language: the labels, buttons and
// column titles of Qt's file dialogs (the open and save panels) and the
// texts of Qt's controls come from Qt's Japanese translation (Debian's
// qt6-translations-l10n), whatever language the desktop speaks.

class QCoreApplication;

namespace QtTexts {

//! Installs Qt's Japanese translation into `app`, once; false when it is
//! not installed on this machine (Qt then speaks English).
bool useJapanese(QCoreApplication &app);

} // namespace QtTexts
