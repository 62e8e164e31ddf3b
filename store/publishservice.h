#pragma once
// The store's publishing: a checked extension goes into the site repository,
// is stamped, and the repository's command deploys it (see Publishing). It
// ends with a report on the store's status line.

#include "model/draft.h"

class Composer;

class PublishService {
public:
    explicit PublishService(Composer &store) : store_(store) {}

    //! Copies, stamps and deploys the extension; the command runs without
    //! blocking and its result is reported when it ends.
    void publish(const Draft &draft);

private:
    Composer &store_;
};
