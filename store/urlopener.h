#pragma once
// Hands a URL to whatever application the desktop registered for its scheme.
// The store talks to this interface only, so tests can record the URLs.

#include <QString>

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    //! Asks the desktop to open `url`; waits for no answer. False when the
    //! request could not even be made.
    virtual bool open(const QString &url) = 0;
};

//! Runs `xdg-open` with the URL as its one argument, never through a shell,
//! so no character of the URL can change the command.
class XdgUrlOpener : public UrlOpener {
public:
    bool open(const QString &url) override;
};
