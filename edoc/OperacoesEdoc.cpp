/*
 * Keeps one table for the whole process, from a document kind and an operation to the function
 * that carries it out, and one shared instance of each hook set. Nothing here locks, so
 * registration and lookup belong on one thread.
 */
#include "edoc/OperacoesEdoc.h"

#include <map>
#include <utility>

namespace trelm::edoc {

namespace {

// Built on the first call, so a unit that registers from a static initialiser finds it ready.
std::map<std::pair<TipoDocumento, Operacao>, OperacaoEdoc>& operacoes()
{
    static std::map<std::pair<TipoDocumento, Operacao>, OperacaoEdoc> mapa;
    return mapa;
}

} // namespace

OperacaoEdoc RegistraOperacao(TipoDocumento tipo, Operacao operacao, OperacaoEdoc funcao)
{
    auto& mapa = operacoes();
    // Copied out before the entry is replaced or erased, so a caller can put it back later.
    OperacaoEdoc anterior = OperacaoRegistrada(tipo, operacao);
    if (funcao)
        mapa[{tipo, operacao}] = std::move(funcao);
    else
        mapa.erase({tipo, operacao});
    return anterior;
}

OperacaoEdoc OperacaoRegistrada(TipoDocumento tipo, Operacao operacao)
{
    auto& mapa = operacoes();
    auto it = mapa.find({tipo, operacao});
    // A missing pair gives an empty function, which the caller has to test, since calling it
    // throws std::bad_function_call.
    return it == mapa.end() ? OperacaoEdoc() : it->second;
}

const char* NomeOperacao(Operacao operacao)
{
    switch (operacao) {
    case Operacao::Envia: return "O envio";
    case Operacao::Resolve: return "A resolução";
    case Operacao::Cancela: return "O cancelamento";
    case Operacao::ReenviaEmail: return "O reenvio de e-mail";
    case Operacao::ExportaXml: return "A exportação de XML";
    case Operacao::AtualizaStatus: return "A atualização de status";
    }
    return "";
}

const char* NomeTipo(TipoDocumento tipo)
{
    switch (tipo) {
    case TipoDocumento::NFe: return "NFe";
    case TipoDocumento::CTe: return "CTe";
    case TipoDocumento::NFSe: return "NFSe";
    case TipoDocumento::MDFe: return "MDFe";
    }
    return "";
}

GanchosModo& Ganchos_Modo()
{
    static GanchosModo ganchos;
    return ganchos;
}

GanchosNFe& Ganchos_NFe()
{
    static GanchosNFe ganchos;
    return ganchos;
}

GanchosCTe& Ganchos_CTe()
{
    static GanchosCTe ganchos;
    return ganchos;
}

} // namespace trelm::edoc
