#pragma once

class DevServer;

// Publishing from the app: "uploadvideo" registers a video whose cover and clip the app put
// into the object store, "uploadanswervideo" an answer to a question. The fields are checked
// (the addresses must name objects the store holds); a new video joins the catalogue with its
// own cover and clip, so the lists and "getvideoinfo" show it, and an answer marks its
// question answered. Refusals carry "errtext".
class VideoUploadCommands {
public:
    static void install(DevServer& server);
};
