#pragma once
// What a headless mode needs around its work: an application object for the
// store and its timers, when none exists yet, and a silent Qt message log, so
// that standard error stays empty whatever Qt would report.

#include <QtGlobal>

#include <memory>

class QCoreApplication;

class HeadlessScope {
public:
    HeadlessScope();
    ~HeadlessScope();
    HeadlessScope(const HeadlessScope &) = delete;
    HeadlessScope &operator=(const HeadlessScope &) = delete;

private:
    std::unique_ptr<QCoreApplication> m_app;
    QtMessageHandler m_previousHandler;
};
