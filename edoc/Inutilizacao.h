#pragma once
// Voiding a range of document numbers at the tax authority through the e-document manager: the
// field checks, the reading of the manager's answer and the statements of the voided ranges
// (NF-e/NFS-e in TRELM_MAT.INUTILIZACAO_NFE, CT-e in TRELM_FIS.CTE_INUTILIZACAO). The dialogs
// are U_Inutilizacao_eDoc and U_Inutilizacao_CTe.

#include <QString>
#include <QStringList>

#include <optional>

namespace trelm::edoc {

// The range as typed.
struct FaixaInutilizacao {
    QString serie, inicial, final, motivo;
    bool cte = false;
    bool temEmitente = true; // CT-e: an issuer was chosen
};

// The first failing check, in the dialogs' order; `aviso` for the warning box, else an error.
struct FalhaInutilizacao {
    QString mensagem;
    bool aviso = false;
};
std::optional<FalhaInutilizacao> verificaFaixa(const FaixaInutilizacao& f);

// An answer is accepted only when it holds the authority's "|102|" and neither "EXCEPTION" nor a
// rejection ("REJEICAO", "Rejeição", in any case). A refused answer raises ErroManager with its
// text after the second comma.
void validaRespostaInutilizacao(const QString& resposta);

// The protocol (the first word once "|" and ";" are blanks) and the message that follows: after
// the next "," (NF-e) or the next blank (CT-e).
struct RetornoInutilizacao {
    QString protocolo;
    QString texto;
};
RetornoInutilizacao lerRetornoInutilizacao(const QString& resposta, bool cte);

// The company's manager settings with the database's two-digit year and a CNPJ: the company's
// (:CODIGO_EMPRESA) or, with :ID_ENTIDADE set, that entity's.
QStringList SqlParametrosInutilizacao();
// The voided ranges with a protocol: NF-e of :CODIGO_EMPRESA (NFS-e only of its series when :NFSE
// is 1); CT-e of the issuer :ID_ENTIDADE_EMIT. Newest first.
QStringList SqlHistoricoNFe();
QStringList SqlHistoricoCTe();
// Recording a voided range (creation date and user from the database).
QStringList SqlGravaInutilizacaoNFe();
QStringList SqlGravaInutilizacaoCTe();
// The company's own carrier that issues CT-e (ID_ENTIDADE, CODIGO_ENTIDADE). :CODIGO_EMPRESA.
QStringList SqlEmitentePadrao();
// A carrier issuing CT-e by its entity code (ID_ENTIDADE, NOME). :CODIGO_ENTIDADE.
QStringList SqlEmitente();
// The pick list of carriers issuing CT-e ("Emitente", "Razão Social").
QStringList SqlPesquisaEmitente();
// The allowed companies as "(NN) name" (CODIGO_EMPRESA, NOME).
QStringList SqlEmpresasPermitidas();

} // namespace trelm::edoc
