#pragma once
// What the simulated wearable makes the desktop do: a haptic tick when a
// vibration starts and a short named sound. The engine talks only to this
// interface, so tests can hand it a recorder and a machine without sound or
// haptics stays silent.

#include <string_view>

class Feedback {
public:
    virtual ~Feedback() = default;

    //! A vibration started: the "level change" tick of a haptic device.
    virtual void levelChange() = 0;

    //! Plays the named sound once ("Tink", "Glass", ...); an unknown name plays nothing.
    virtual void playSound(std::string_view name) = 0;

    //! The machine's own feedback: sounds through the desktop's sound-theme
    //! player when one is installed, nothing otherwise; desktops have no haptics.
    static Feedback &system();
};
