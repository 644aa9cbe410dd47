#pragma once
// How a proxy module registers its service with the SOAP runtime: one description per module
// (interface, namespace, encoding, SOAP action, style, operations, XML types), read by one
// routine. The type tables are generated (tipos/TabelasModulos.cpp); the operation tables live
// in each module's source.

#include "platform/soap/Runtime.h"

namespace trelm::service_proxies {

enum class EspecieTipo { Contrato, ElementoGlobal, Lista, Enumeracao, TextoNomeado };

// One XML type as a module registers it: its descriptor and the class (or type) name the module
// gives it. The XML name is the descriptor's; it goes as the external name when it differs.
struct RegistroTipo {
    EspecieTipo especie;
    const void* tipo;
    const char* nomeClasse;
};

// Parameter information of an operation (the result element is registered as one, last).
struct RegistroParametro {
    const char* nome;
    const char* info; // "Namespace=...;ArrayItemName=..."
    int flags;        // soap::ParamFlag bits
};

struct RegistroOperacao {
    const char* nome;
    const char* info; // "ReturnName=..."
    int flags;
    const RegistroParametro* parametros;
    int numParametros;
};

struct DescricaoModulo {
    const char* modulo;
    const soap::InterfaceDescriptor* interface;
    const char* namespaceInterface; // namespace key
    const char* encoding;           // empty: the runtime's default
    // The SOAP action template; with acaoNoNamespace, it follows the default service namespace.
    const char* acao;
    bool acaoNoNamespace;
    bool estiloDocumento; // registers document style; otherwise no invoke options (rpc)
    const RegistroOperacao* operacoes;
    int numOperacoes;
    const RegistroTipo* tipos;
    int numTipos;
};

// Makes the module's registrations, in order: interface, SOAP action, invoke options, each
// operation with its parameters, then the types (each contract followed at once by the item
// element names of its list properties).
void registraModulo(soap::Runtime& runtime, const DescricaoModulo& modulo);

// The run-once guard around registraModulo: the module's counter is decremented and the
// registrations made only when it was 0; a finalization adds 1 back and unregisters nothing.
void inicializaModulo(int& contador, soap::Runtime& runtime, const DescricaoModulo& modulo);
inline void finalizaModulo(int& contador) { ++contador; }

// Generated type tables, one per module.
#define TRELM_TABELA_TIPOS(M)              \
    extern const RegistroTipo kTipos##M[]; \
    extern const int kNumTipos##M;
TRELM_TABELA_TIPOS(WSCargas)
TRELM_TABELA_TIPOS(WSNFe)
TRELM_TABELA_TIPOS(WSCTe)
TRELM_TABELA_TIPOS(WSMDFe)
TRELM_TABELA_TIPOS(InvoiceCareServices1)
TRELM_TABELA_TIPOS(WS_MDE)
TRELM_TABELA_TIPOS(U_RoterizacaoVisilogWS)
TRELM_TABELA_TIPOS(WS_PamCard)
#undef TRELM_TABELA_TIPOS

} // namespace trelm::service_proxies
