// The loopback stand-in of the service, used by `scripts/run` and the end-to-end tests.
//
//   orvane-localservice [--port N] [--seed FILE] [--password TEXT] [--ping-seconds N]
//                       [--hire-seconds N] [--stream-seconds N] [--fail-second-chunk]
//
// Serves the app's routes from in-memory state seeded from a JSON file. The first
// seeded account signs in with the password of the seed file, or with --password.
// Binds to 127.0.0.1 only.

#include "LocalServer.h"
#include "StandInService.h"

#include <QJsonArray>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

int main(int argc, char** argv)
{
    int port = 8787;
    std::string seed = LOCALSERVICE_DEFAULT_SEED;
    StandInOptions options;
    // Generating a teammate from a brief takes a moment, as it does on the service.
    options.hireDelay = std::chrono::seconds(3);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc)
            port = std::atoi(argv[++i]);
        else if (arg == "--seed" && i + 1 < argc)
            seed = argv[++i];
        else if (arg == "--password" && i + 1 < argc)
            options.password = argv[++i];
        else if (arg == "--ping-seconds" && i + 1 < argc)
            options.pingInterval = std::chrono::seconds(std::max(1, std::atoi(argv[++i])));
        else if (arg == "--hire-seconds" && i + 1 < argc)
            options.hireDelay = std::chrono::seconds(std::max(0, std::atoi(argv[++i])));
        else if (arg == "--stream-seconds" && i + 1 < argc)
            options.streamDelay = std::chrono::seconds(std::max(0, std::atoi(argv[++i])));
        else if (arg == "--fail-second-chunk")
            options.failSecondImportChunk = true;
        else {
            std::cerr << "usage: orvane-localservice [--port N] [--seed FILE] [--password TEXT] [--ping-seconds N]"
                         " [--hire-seconds N] [--stream-seconds N] [--fail-second-chunk]\n";
            return 2;
        }
    }

    // SIGINT and SIGTERM are taken by one thread of their own (below), never by a handler
    // that would run inside whatever the server was doing. Block them before any thread starts.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    LocalServer server;
    StandInService service(seed, options);
    service.install(server);

    if (!server.server().bind_to_port("127.0.0.1", port)) {
        std::cerr << "orvane-localservice: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }

    std::atomic<bool> signalled{false};
    std::thread stopper([&] {
        int received = 0;
        sigwait(&stopSignals, &received);
        signalled = true;
        // Open chat streams end first, then the server stops accepting and joins its workers.
        service.shutdown();
        server.server().stop();
    });

    const auto accounts = service.seed().value(QLatin1String("accounts")).toArray();
    std::cout << "orvane-localservice listening on http://127.0.0.1:" << port;
    if (!accounts.isEmpty())
        std::cout << " (seeded account "
                  << accounts.first().toObject().value(QLatin1String("email")).toString().toStdString() << ")";
    std::cout << std::endl;
    server.server().listen_after_bind();

    // listen ended without a signal (it failed): wake the stopper.
    if (!signalled)
        pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return 0;
}
