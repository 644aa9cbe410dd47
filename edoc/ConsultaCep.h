#pragma once
// The postal-code service's pieces that need no SOAP: the answer record, the login value, the
// session's identification sent with each call, and the keeping of the module's town and
// postal-code tables in step with an answer.

#include <QList>
#include <QString>

namespace trelm::edoc {

struct TDadosCEP {
    double IDCidade = 0;
    QString CodigoMunicipio, CEP, Endereco, UF, Municipio, Bairro;
};

// MD5 of the text as 32 upper-case hexadecimal digits.
QString gerarHashMD5(const QString& texto);
// The database name in upper case followed by the digits of the session company's CNPJ; empty
// when the company is not found.
QString identificacaoBancoEmpresa();
// "SR:<server> CL:<client> DB:<database> U:<workstation user> UC:<session user>".
QString InformacoesSessao();
// The service's login value: the MD5 of the first fixed piece, identificacaoBancoEmpresa, the
// product code and the last fixed piece. The three pieces are the service's shared secret and
// come from the installation settings TRELM_CEP_LOGIN_INICIO, TRELM_CEP_PRODUTO and
// TRELM_CEP_LOGIN_FIM; throws std::runtime_error when one is missing.
QString LoginServicoCep();

// The town of the answer (found by UF and exact name, or created from TRELM_FIN.SQ_CIDADE) into
// `dados.IDCidade`, and the code inserted when TRELM_FIN.CEP does not have it yet; an existing
// code is never changed.
void SincronizaCidadeCep(TDadosCEP& dados);

// The lookup of one code written "NNNNN-NNN": 0 known (fills `dados` and the tables), -1 the
// service returned nothing, 9 the call or the tables failed. Never throws.
int ConsultaCEP(const QString& pCEP, TDadosCEP& dados, int timeoutMs = 60000);

// One row of the address search, the code with its dash.
struct LinhaPesquisaCep {
    QString Cep, Endereco, Bairro, Municipio, Uf;
};
// The address search; errors reach the caller.
QList<LinhaPesquisaCep> PesquisaEnderecoCep(const QString& endereco, const QString& bairro, const QString& municipio,
                                           const QString& uf, int limite, int timeoutMs = 60000);

} // namespace trelm::edoc
