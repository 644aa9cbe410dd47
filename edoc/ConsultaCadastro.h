#pragma once
// The taxpayer registry lookup through the e-document manager ("conscad"): the registration
// record, the two text searches its answer is read with, the query routine with its one-day cache
// in TRELM.CACHE_CADASTRO, and the reading of the answer's status ("111" one registration, "112"
// several). No widget: the window TF_SEFAZ shows the progress this reports.

#include <QString>

#include <functional>

namespace trelm::edoc {

enum class TTipoDocumentoConsulta { tdCNPJ, tdIE, tdCPF };
QString NomeDocumento(TTipoDocumentoConsulta tipo);

struct TXMLCadastro {
    QString XML, SituacaoRetorno, MotivoRetorno, SituacaoCadastro, Nome, Fantasia, CNPJ, IE, Endereco, Numero,
        Bairro, Cidade, CEP, UF, RegimeApuracao, CNAE;
};

bool FindString(const QString& sSubString, const QString& sString);
// The text between the first "<tag>" and the first "</tag>"; empty when either is missing.
QString GetValueTag(const QString& sTag, const QString& sXML);
// Named and numeric HTML character entities decoded.
QString DecodificaEntidadesHtml(const QString& texto);
// "12345678" -> "12345-678" (a dash before the sixth character; shorter texts unchanged).
QString FormataCEP(const QString& cep);

// The query routine: the session company's manager settings, the cache, the GET and the reading
// of the first registration block. Never throws: a failure leaves the situations empty and the
// reason in MotivoRetorno. `timeoutMs` is the read time-out.
void ConsultaCadastro(const QString& documento, const QString& uf, TXMLCadastro& cadastro, int timeoutMs = 12000);

// The lookup of a CNPJ: 0 registered and enabled, 1 registered and not enabled, -1 no usable
// answer. `progresso` receives each progress line. Fills `cadastro`.
int ConsultaCNPJ(const QString& cnpj, const QString& uf, TXMLCadastro& cadastro,
                 const std::function<void(const QString&)>& progresso = {}, int timeoutMs = 12000);

} // namespace trelm::edoc
