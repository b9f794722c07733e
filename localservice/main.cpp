// The loopback stand-in of the service, used by `scripts/run` and the end-to-end tests.
//
//   orvane-localservice [--port N] [--seed FILE]
//
// Serves the app's routes from in-memory state seeded from a JSON file.
// Binds to 127.0.0.1 only.

#include "LocalServer.h"
#include "StandInService.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {
LocalServer* g_server = nullptr;
void onSignal(int)
{
    if (g_server)
        g_server->server().stop();
}
} // namespace

int main(int argc, char** argv)
{
    int port = 8787;
    std::string seed = LOCALSERVICE_DEFAULT_SEED;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc)
            port = std::atoi(argv[++i]);
        else if (arg == "--seed" && i + 1 < argc)
            seed = argv[++i];
        else {
            std::cerr << "usage: orvane-localservice [--port N] [--seed FILE]\n";
            return 2;
        }
    }

    LocalServer server;
    StandInService service(seed);
    service.install(server);

    g_server = &server;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    if (!server.server().bind_to_port("127.0.0.1", port)) {
        std::cerr << "orvane-localservice: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    std::cout << "orvane-localservice listening on http://127.0.0.1:" << port << std::endl;
    server.server().listen_after_bind();
    return 0;
}
