#pragma once
// The statements of the e-document window and its manager client. One text per statement; every
// value goes as a bind, named in the comment.

#include <QStringList>

namespace trelm::edoc {

// The manager settings of a company with their defaults (Q_Parametros). :CODIGO_EMPRESA.
QStringList SqlParametros();
// Days from the database's date to a date written "DD/MM/YYYY HH24:MI:SS" (DIAS). :DATA.
QStringList SqlDiasAte();
// The description of a situation letter, first 100 characters (DESCRICAO). :SITUACAO.
QStringList SqlDescricaoSituacao();
// The NFe tab's note (Q_NFe). :ID_NOTA_FISCAL. The country filter is a switchable section.
QStringList SqlNFe();
// The NF-e of a purchase order through its settlements (Q_OrdemCompra). :ID_ORDEM_COMPRA_GADO.
QStringList SqlOrdemCompra();
// The outgoing notes of the loadings under key 14 of TRELM.CLAUSULA_IN (Q_Romaneio). No parameter.
QStringList SqlRomaneio();
// The DF-e view of an imported incoming invoice (Q_NotasDestinadas). :SEQUENCIAL_NOTA_ENTRADA.
QStringList SqlNotasDestinadas();
// Whether the order's ICMS payment slips block a cancellation (GUIA 1/0). :CODIGO_EMPRESA, :ID_ORDEM_COMPRA_GADO.
QStringList SqlGuiaRecolhimentoICMS();
// Whether a slaughter batch of the order lies in a closed SIGSIF apuração (FECHADA 1/0). :ID_ORDEM_COMPRA_GADO.
QStringList SqlApuracaoAbateFechada();
// The purchase order of a settlement's incoming note (ID_ORDEM_COMPRA_GADO). :SEQUENCIAL_NOTA.
QStringList SqlOrdemDaNotaAcerto();
// UTILIZA_NFE of the company's sales parameters, Null as 0. :CODIGO_EMPRESA.
QStringList SqlUtilizaNFe();
// The most recent purchase order with NF-e in its settlements, of the session company (any
// company with manager settings when none is set) (ID_ORDEM_COMPRA_GADO). No parameter.
QStringList SqlUltimaOrdemComNotas();
// The notes under key 1 of TRELM.CLAUSULA_IN (Q_NFeSelecionada). No parameter.
QStringList SqlNFeSelecionada();
// The closed CT-e under key 15 of TRELM.CLAUSULA_IN with their descriptions (Q_Cte).
QStringList SqlCTe();
// The CT-e under key 1 with their parties (Q_CTeSelecionado).
QStringList SqlCTeSelecionado();
// The employee entity of the session user (ID_ENTIDADE). No parameter.
QStringList SqlEntidadeUsuario();
// The printing preference of an employee (Q_UsuarioPreferencias). :ID_ENTIDADE.
QStringList SqlUsuarioPreferencias();
// The audit row of the window (Registra_Log_Retorno). :FORM, :ACTION, :OBSERVACAO.
QStringList SqlLogRetorno();

} // namespace trelm::edoc
