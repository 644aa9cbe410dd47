// The e-document manager of the demo: the tests' fake manager on a loopback port, answering until
// it is stopped (SIGTERM or SIGINT). Usage: trelm_fake_edoc_manager [--port N] (default 18980).

#include "tests/support/fakes/FakeEdocManager.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

int main(int argc, char** argv)
{
    int porta = 18980;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--port") == 0)
            porta = std::atoi(argv[i + 1]);

    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGTERM);
    sigaddset(&sinais, SIGINT);
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr); // the server's threads inherit the mask

    try {
        trelm::test::FakeEdocManager manager(porta);
        // A certificate valid for a year from today.
        std::time_t agora = std::time(nullptr) + 365 * 24 * 3600;
        char data[32];
        std::strftime(data, sizeof data, "%d/%m/%Y %H:%M:%S", std::localtime(&agora));
        manager.certificado(data);
        std::printf("fake e-document manager on 127.0.0.1:%d\n", manager.port());
        std::fflush(stdout);
        int sinal = 0;
        sigwait(&sinais, &sinal);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fake e-document manager: %s (port %d)\n", e.what(), porta);
        return 1;
    }
    return 0;
}
