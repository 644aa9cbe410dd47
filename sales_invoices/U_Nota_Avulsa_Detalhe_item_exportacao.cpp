/*
 * Edits one link between a line of a manual note and an incoming invoice, on a query passed in by
 * reference, which therefore has to outlive the dialog. The invoice key is typed or picked in a
 * search, and both ways end in DBEditnotaExit, which looks the invoice up and copies its number,
 * date, series and supplier into the link. An invoice the lookup does not return is refused with a
 * warning.
 */
#include "sales_invoices/U_Nota_Avulsa_Detalhe_item_exportacao.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "platform/db/Params.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "sales_invoices/CamposVinculoExportacao.h"
#include "sales_invoices/ExportacaoItemNota.h"

#include <QLineEdit>
#include <QPushButton>

namespace trelm {

TF_Nota_Avulsa_Detalhe_item_exportacao::TF_Nota_Avulsa_Detalhe_item_exportacao(dataset::Query& vinculos,
                                                                               std::function<QVariant()> codigoProduto,
                                                                               std::function<QVariant()> item, QWidget* parent)
    : TF_DetailGrid5(parent)
    , vinculos_(vinculos)
    , codigoProduto_(std::move(codigoProduto))
    , item_(std::move(item))
{
    setObjectName(QStringLiteral("F_Nota_Avulsa_Detalhe_item_exportacao"));
    setWindowTitle(QString::fromUtf8("Detalhes Serviços Exportação"));
    resize(560, 220);
    const auto c = sales_invoices::CriaCamposVinculoExportacao(
        *this, Corpo, vinculos_,
        {"Chave Nota de Entrada", "SEQUENCIAL_NOTA_ENTRADA", "Nota de Entrada", "NOTA_ENTRADA", "Data de Entrada", "DATA_ENTRADA",
         "Fornecedor", "FORNECEDOR"},
        [this] { btnNEClick(); }, [this] { DBEditnotaExit(); });
    DBEditnota = c.chave;
    btnNE = c.pesquisa;
    edtNumeroRe = c.numeroRe;
    edtQuantidadeExportada = c.quantidade;
    edtNotaEntrada = c.documento;
    edtSerie = c.serie;
    edtDataEntrada = c.data;
    edtFornecedor = c.pessoa;
    FirstTabField = DBEditnota;
}

void TF_Nota_Avulsa_Detalhe_item_exportacao::btnNEClick()
{
    if (DBEditnota->isEnabled() && DBEditnota->isVisible())
        DBEditnota->setFocus();
    // Product and line key are asked for here, not at construction, so the search uses the values
    // the line has now.
    db::Params p;
    p.set(QStringLiteral("CODIGO_PRODUTO"), codigoProduto_().toString(), db::FieldType::String);
    p.set(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"), item_().toDouble(), db::FieldType::Float);
    const QVariant escolhida = F_PesquisaGlobal5().Open(sales_invoices::SqlNotasEntradaExportacao(), 1, 1, 1, pgSingle, QString(), p);
    if (escolhida.isNull())
        return;
    // The record must be in an edit state before the key is written; one already being inserted or
    // edited keeps its state.
    if (vinculos_.state() == dataset::State::Browse)
        vinculos_.edit();
    vinculos_.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).setValue(escolhida);
    // Setting the field in code does not leave the edit box, so the exit step is called by hand.
    DBEditnotaExit();
}

void TF_Nota_Avulsa_Detalhe_item_exportacao::DBEditnotaExit()
{
    const QVariant chave = vinculos_.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).value();
    if (chave.isNull())
        return;
    // An empty result aborts before the four copies below, which therefore keep their former
    // values.
    const auto nota = sales_invoices::NotaEntradaComSaldo(*vinculos_.session(), chave);
    if (!nota) {
        ui::warning(QString::fromUtf8(sales_invoices::kMensagemNotaExportacaoSemSaldo));
        platform::silentAbort();
    }
    const auto define = [this](const char* campo, const QVariant& v) { vinculos_.fieldByName(QString::fromLatin1(campo)).setValue(v); };
    define("NOTA_ENTRADA", nota->notaEntrada);
    define("DATA_ENTRADA", nota->dataEntrada);
    define("SERIE", nota->serie);
    define("FORNECEDOR", nota->fornecedor);
}

} // namespace trelm
