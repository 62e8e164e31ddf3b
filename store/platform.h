#pragma once
// The desktop services that deliveries go through: opening URLs, telling the
// Orbels application about its extensions folder, the open and save panels,
// and running the publish command. The store owns one set; the window
// application installs its dialogs, tests put recorders and fakes in place.

#include "store/changenotice.h"
#include "store/commandrunner.h"
#include "store/filepanels.h"
#include "store/urlopener.h"

#include <chrono>
#include <memory>

struct Platform {
    std::unique_ptr<UrlOpener> opener = std::make_unique<XdgUrlOpener>();
    std::unique_ptr<ChangeNotice> notice = std::make_unique<DBusChangeNotice>();
    std::unique_ptr<FilePanels> panels = std::make_unique<NoFilePanels>();
    std::unique_ptr<CommandRunner> runner = std::make_unique<ProcessRunner>();
    //! Pause between two looks at the search app's plugin list.
    std::chrono::milliseconds zuntLookInterval{1000};
};
