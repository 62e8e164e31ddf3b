#pragma once
// Tells the Orbels application that its extensions folder changed.

#include <QString>

class ChangeNotice {
public:
    virtual ~ChangeNotice() = default;
    //! Posts the notice at once; false when it could not be sent.
    virtual bool post() = 0;
};

//! The notice as a D-Bus signal on the session bus. Its interface and member
//! together spell the prefix followed by ".orbels.changed"; it carries no
//! arguments.
class DBusChangeNotice : public ChangeNotice {
public:
    static QString path();      //!< "/app/orbelcomposer"
    static QString interface(); //!< the prefix + ".orbels"
    static QString member();    //!< "changed"
    bool post() override;
};
