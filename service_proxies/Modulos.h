#pragma once
// How a proxy module registers its service with the SOAP runtime: one description per module
// (interface, namespace, encoding, SOAP action, style, operations, XML types), read by one
// routine. The tables are generated: types in tipos/TabelasModulos.cpp, operations in
// tipos/Operacoes.cpp.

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

// Parameter information of an operation (the result element is registered as one, last). The
// info text is made at registration: "Namespace=<URI of the key>" and "ArrayItemName=<item>".
struct RegistroParametro {
    const char* nome;
    const char* ns;   // namespace key, or null
    const char* item; // item element of a list, or null
    int flags;        // soap::ParamFlag bits
};

struct RegistroOperacao {
    const char* nome;
    const char* retorno; // the result element ("ReturnName=..."), or null
    int flags;           // of the result element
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

// Generated tables, one set per module: its XML types, its interface's operations as declared,
// and the operation registrations it makes.
#define TRELM_TABELA_TIPOS(M)                                  \
    extern const RegistroTipo kTipos##M[];                     \
    extern const int kNumTipos##M;                             \
    extern const soap::OperationDescriptor kDeclaracoes##M[];  \
    extern const int kNumDeclaracoes##M;                       \
    extern const RegistroOperacao kOperacoes##M[];             \
    extern const int kNumOperacoes##M;
TRELM_TABELA_TIPOS(WSCargas)
TRELM_TABELA_TIPOS(WSNFe)
TRELM_TABELA_TIPOS(WSCTe)
TRELM_TABELA_TIPOS(WSMDFe)
TRELM_TABELA_TIPOS(InvoiceCareServices1)
TRELM_TABELA_TIPOS(WS_MDE)
TRELM_TABELA_TIPOS(U_RoterizacaoVisilogWS)
TRELM_TABELA_TIPOS(WS_PamCard)
TRELM_TABELA_TIPOS(ApisulLog)
TRELM_TABELA_TIPOS(SiviraFullWebService)
#undef TRELM_TABELA_TIPOS

} // namespace trelm::service_proxies
