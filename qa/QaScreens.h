#pragma once

// The routes the Q&A screens serve: the "vu" tab's root, the question detail (for every
// question item and for answer notices), the question lists of the notices, a star's ask box
// and the payment results handed back to the app.
class QaScreens {
public:
    static void registerRoutes();
};
