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
        manager.lembraModo(true);
        // The demo's service note 3801: the city hall authorises its RPS without returning the
        // NFS-e's key, so the send asks for the key (stored in the manager's own table
        // "TspdNFSe" of the demo database) before the note is consulted and authorised.
        manager.responde("/ManagerAPIWeb/nfse/envia", "H3801|Lote recebido\r\n");
        manager.responde("/ManagerAPIWeb/nfse/consulta?Campos=nprotocolo,idintegracao,motivo,situacao,envemail,email,"
                         "dtCancelamento,dtAutorizacao,nrps,serie,nprotcanc&visao=TspdNFSe&Filtro=handle=H3801",
                         "380100000001|3801|Autorizada|AUTORIZADA|N||||3801|5|");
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
