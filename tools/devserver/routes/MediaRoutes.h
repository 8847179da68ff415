#pragma once

class DevServer;

// The sample clips and their cover pictures, made at build time, served under /media/ as
// "http://<host>/media/<file>": MP4 files (H.264 and AAC), one HLS stream and PNG covers.
class MediaRoutes {
public:
    static void install(DevServer& server);
};
