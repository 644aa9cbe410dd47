#pragma once
// What the payables windows and the payment-method window give each other. The payable detail
// (F_Titulo_Pagar_Detalhe) creates the payment-method window with itself and the payables browse
// (F_Titulo_Pagar), opens it on its modality query for new, changed and deleted rows, and before
// each post of a modality row lets it write its barcode fields into the row.

#include "platform/dataset/Query.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace trelm {

class TF_DetailGrid2;

// The payable detail as the payment-method window reads it.
class DetalheTituloPagar {
public:
    virtual ~DetalheTituloPagar() = default;
    // The payable's modality rows (cached updates), opened with SqlTituloModalidade and written by
    // AtualizacaoTituloModalidade.
    virtual dataset::Query& Q_Titulo_Modalidade() = 0;
    // The payable's incoming invoice is closed: the window opens read-only.
    virtual bool v_nota_entrada_fechado() const = 0;
};

// The payables browse: its current row is the payable open in the detail.
class NavegacaoTituloPagar {
public:
    virtual ~NavegacaoTituloPagar() = default;
    // 1 while the browse serves the supplier-return wizard (the window's return mode), else 0.
    virtual int utiliza_devolucao() const = 0;
    // Columns read: CODIGO_FORNECEDOR, CODIGO_FAVORECIDO, RAZAO_SOCIAL_FORNECEDOR,
    // TIPO_PESSOA_FORNECEDOR, CGC_FORNECEDOR, CGC_FAVORECIDO, RAZAO_FAVORECIDO,
    // CODIGO_BANCO_FAVORECIDO_CCE, AGENCIA_FAVORECIDO_CCE, DIGITO_AGENCIA_CCE, CONTA_FAVORECIDO_CCE,
    // DIGITO_CONTA_FAVORECIDO_CCE, CODIGO_EMPRESA_LOCAL, DATA_EMISSAO, OBSERVACAO_PAGFOR, FINALIDADE_DOC.
    virtual dataset::Query& Q_TituloPagar() = 0;
};

namespace payment_methods {

// The columns of TRELM_FIN.TITULO_PAGAR_MODALIDADE in the order the update statements write them.
const QStringList& ColunasModalidade();
// The modality query of a payable (parameter :SEQUENCIAL_TITULO_PAGAR) with its computed columns,
// and its update statements keyed by ID_TITULO_PAGAR_MODALIDADE.
QStringList SqlTituloModalidade();
dataset::UpdateSql AtualizacaoTituloModalidade();

// Creates the payment-method window of a payable detail, owned by `dono`; the detail calls its
// NovoRegistro, AlteraRegistro and ExcluiRegistro with Q_Titulo_Modalidade.
TF_DetailGrid2* CriaJanelaModalidade(DetalheTituloPagar& detalhe, NavegacaoTituloPagar& titulos, QWidget* dono);
// Writes the barcode-field grid into the row: every field (true) or the current one.
void SetaValorCampoBoleto(TF_DetailGrid2& janela, bool todos);
// The payment layout of the paying bank the window last read ("CNAB 240" for Bradesco CNAB 240).
QString LeiautePagfor(const TF_DetailGrid2& janela);

} // namespace payment_methods
} // namespace trelm
