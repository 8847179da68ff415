#pragma once

#include <mutex>

class DevServer;

namespace httplib {
struct Request;
}

// A small HTTP API for trying the app while it runs: send a notice, kick a user or revoke a
// messaging token (parameters in the query or the form body), for example:
//   curl -d '' 'http://127.0.0.1:8765/devserver/notice?user=10001&kind=pmsgreceivecomment'
//   (each notice comes of a sample account acting on the user then; kind "all" sends every kind
//   there is something to tell of), /devserver/kick?user=10001, /devserver/revoke-token?user=10001
// It acts on users, so it answers only the peers configured; the others get 403.
class TestApi {
public:
    enum class Peers { Loopback, Anyone, Nobody };

    void install(DevServer& server);
    void setPeers(Peers who);
    // Whether a request from this peer may use the API.
    bool admits(const httplib::Request& request) const;

private:
    mutable std::mutex mutex_;
    Peers peers_ = Peers::Loopback;
};
