#pragma once
// The postal-code service (SOAP interface ISDMCep, rpc style): its two operations the module
// calls, ConsultaCep and ConsultaEndereco, with the types CepStruct and CepStructArray, and
// the calls themselves. The server's address is the installation setting TRELM_CEP_URL.

#include "edoc/FormaWsdl.h"
#include "platform/soap/Contract.h"
#include "platform/soap/Runtime.h"

#include <QString>

#include <memory>
#include <vector>

namespace trelm::edoc {

extern const soap::ContractDescriptor tipo_CepStruct;
extern const soap::ListDescriptor tipo_CepStructArray;
extern const soap::InterfaceDescriptor ISDMCep;

class CepStruct : public soap::Contract {
public:
    CepStruct() : Contract(tipo_CepStruct) {}
    QString cod_munic() const { return text(0); }
    QString cep() const { return text(1); }
    QString endereco() const { return text(2); }
    QString uf() const { return text(3); }
    QString nome_munic() const { return text(4); }
    QString bairro() const { return text(5); }
    void Set(int i, const QString& v) { set(i, v); }
};

// Registers the interface and its types with `runtime` (once per runtime object).
void RegistraWS_CEP(soap::Runtime& runtime);

// The SOAP address: the setting TRELM_CEP_URL followed by "/WS/ConsultaCepWS.dll/soap/ISDMCep".
// Throws std::runtime_error when the setting is missing.
QString EnderecoServicoCep();
// The binding's WSDL form: "/WS/ConsultaCepWS.dll/wsdl/ISDMCep" on the same host, service
// "ISDMCepservice", port "ISDMCepPort". The lookups call the SOAP address.
FormaWsdl WsdlServicoCep();

struct ResultadoCep {
    QString cod_munic, cep, endereco, uf, nome_munic, bairro;
};

// The two calls on the process's runtime. Throw soap::SoapError (and std::runtime_error without
// the address setting).
std::vector<ResultadoCep> ConsultaCep(const QString& pHashAut, const QString& cep, const QString& pInfo,
                                      int timeoutMs = 60000);
std::vector<ResultadoCep> ConsultaEndereco(const QString& pHashAut, const QString& endereco, const QString& bairro,
                                           const QString& nome_munic, const QString& uf, int limit,
                                           const QString& pInfo, int timeoutMs = 60000);

} // namespace trelm::edoc
