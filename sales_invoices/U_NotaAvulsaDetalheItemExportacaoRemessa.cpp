/*
 * Edits one row that links an export to a remittance, directly in the query handed over by the
 * caller. The remittance key can be typed or picked, and both ways end in DBEditnotaExit, which
 * fills the other fields or refuses the key. FormShow must have recorded the row's first key by
 * then, since that check compares against it.
 */
#include "sales_invoices/U_NotaAvulsaDetalheItemExportacaoRemessa.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "sales_invoices/CamposVinculoExportacao.h"
#include "sales_invoices/ExportacaoItemNota.h"

#include <QLineEdit>
#include <QPushButton>

namespace trelm {

// The query is kept by reference and must outlive the dialog. The helper builds the edits from the
// label and field pairs and returns their pointers, which are kept here so that the methods below
// can reach them.
TF_NotaAvulsaDetalheItemExportacaoRemessa::TF_NotaAvulsaDetalheItemExportacaoRemessa(dataset::Query& vinculos, QWidget* parent)
    : TF_DetailGrid5(parent)
    , vinculos_(vinculos)
{
    setObjectName(QStringLiteral("F_NotaAvulsaDetalheItemExportacaoRemessa"));
    setWindowTitle(QString::fromUtf8("Detalhes Serviços Exportação"));
    resize(560, 220);
    const auto c = sales_invoices::CriaCamposVinculoExportacao(
        *this, Corpo, vinculos_,
        {"Chave Nota de Saída", "SEQUENCIAL_NOTA_SAIDA", "Nota de Saída", "NOTA_SAIDA", "Data Emissão", "DATA_EMISSAO", "Cliente",
         "CLIENTE"},
        [this] { btnNEClick(); }, [this] { DBEditnotaExit(); });
    DBEditnota = c.chave;
    btnNE = c.pesquisa;
    edtNumeroRe = c.numeroRe;
    edtQuantidadeExportada = c.quantidade;
    edtNotaSaida = c.documento;
    edtSerie = c.serie;
    edtDataEmissao = c.data;
    edtCliente = c.pessoa;
    FirstTabField = DBEditnota;
}

void TF_NotaAvulsaDetalheItemExportacaoRemessa::FormShow()
{
    TF_DetailGrid5::FormShow();
    vOldSequencialNotaSaida = vinculos_.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).value();
}

void TF_NotaAvulsaDetalheItemExportacaoRemessa::btnNEClick()
{
    // Focus is moved only to an edit that can take it.
    if (DBEditnota->isEnabled() && DBEditnota->isVisible())
        DBEditnota->setFocus();
    const QVariant escolhida = F_PesquisaGlobal5().Open(sales_invoices::SqlRemessasFormacaoLote(), 1, 1, 1, pgSingle);
    if (escolhida.isNull())
        return;
    // The field can be assigned only in an editable row, so a browsed one enters edit first.
    if (vinculos_.state() == dataset::State::Browse)
        vinculos_.edit();
    vinculos_.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).setValue(escolhida);
    // Setting the field from code is not leaving the edit, so the check is called by hand.
    DBEditnotaExit();
}

void TF_NotaAvulsaDetalheItemExportacaoRemessa::DBEditnotaExit()
{
    const auto define = [this](const char* campo, const QVariant& v) { vinculos_.fieldByName(QString::fromLatin1(campo)).setValue(v); };
    const QVariant chave = vinculos_.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).value();
    // Without a key, the details copied from the earlier remittance must not stay on the row.
    if (chave.isNull()) {
        for (const char* c : {"NOTA_SAIDA", "DATA_EMISSAO", "SERIE", "CLIENTE"})
            define(c, QVariant());
        return;
    }
    // A row shown with key 1500 and left at 1500 is not checked again; 1501 is. Compared as
    // doubles because the two variants may differ in type. A row that had no key when shown goes
    // to the lookup for whatever key is given.
    if (!vOldSequencialNotaSaida.isNull() && chave.toDouble() == vOldSequencialNotaSaida.toDouble())
        return;
    const auto remessa = sales_invoices::RemessaLoteDisponivel(*vinculos_.session(), chave);
    // No result means the remittance cannot be used. The warning is given and the exit aborted
    // before any detail is copied into the row.
    if (!remessa) {
        ui::warning(QString::fromUtf8(sales_invoices::kMensagemNotaExportacaoSemSaldo));
        platform::silentAbort();
    }
    define("NOTA_SAIDA", remessa->notaSaida);
    define("DATA_EMISSAO", remessa->dataEmissao);
    define("SERIE", remessa->serie);
    define("CLIENTE", remessa->cliente);
    define("QUANTIDADE_LOTE", remessa->quantidadeLote);
}

} // namespace trelm
