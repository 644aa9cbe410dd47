#pragma once
// Where the goods of an export line come from: the incoming invoices bought for export (an
// indirect export) and the remittances that formed the exporter's batch, each link with its
// export registration (R.E.) and the quantity it exports. The line cannot be left until its
// links add up to its quantity (its weight when it is sold by the kilogram).

#include <QString>
#include <QVariant>

#include <optional>

namespace trelm::db {
class Session;
}

namespace trelm::sales_invoices {

extern const char* const kMensagemVinculoSemRe;
extern const char* const kMensagemVinculoSemQuantidade;
extern const char* const kMensagemVinculoAlemDoLote;
extern const char* const kMensagemNotaExportacaoSemSaldo;

// What the "Exportação" tab shows: the tab itself, its page control, and which of its pages.
struct AbaExportacao {
    bool aba = false;
    bool paginas = false;
    bool indireta = false;
    bool lote = false;
};
// By the company's setting (any value other than 0 or null keeps the tab away) and the note's
// order category (only "EXP" shows it; its two flags choose the pages).
AbaExportacao DecideAbaExportacao(const QVariant& utilizaExportacao, const QVariant& subOperacao, const QVariant& vendaIndireta,
                                  const QVariant& vendaLote);
// The same, read from TRELM.CONFIG_TRELM and the category.
AbaExportacao LeAbaExportacao(db::Session& sessao, const QVariant& sequencialCategoriaPedido);

// The checks of a link before it is written; `quantidadeLote` only for a batch link.
enum class CampoVinculo { NumeroRe, Quantidade, Lote };
struct RecusaVinculo {
    CampoVinculo campo;
    QString mensagem;
};
std::optional<RecusaVinculo> RecusaVinculoExportacao(const QVariant& numeroRe, const QVariant& quantidadeExportada,
                                                    const std::optional<QVariant>& quantidadeLote);

// The message refusing a line whose links do not add up to its quantity (its weight in "KG");
// none when they match. The links' sum is rounded to three decimals first.
std::optional<QString> DivergenciaQuantidadeExportada(db::Session& sessao, const QVariant& sequencialItemNotaServico,
                                                      const QVariant& unidade, const QVariant& quantidade, const QVariant& peso);

// The material of a product (null when the product is unknown).
QVariant MaterialDoProduto(db::Session& sessao, const QVariant& codigoProduto);

// The links of a line, bound with :sequencial_item_nota_servico; the columns the links write. A
// link to an incoming invoice that was never given stays listed, so that it can be seen and
// deleted rather than count unseen.
QString SqlVinculosNotaEntrada();
QString SqlVinculosRemessaLote();
QStringList CamposVinculoNotaEntrada();
QStringList CamposVinculoRemessaLote();

// Pick list of incoming invoices bought for export with a balance of the line's material, bound
// with :CODIGO_PRODUTO and :SEQUENCIAL_ITEM_NOTA_SERVICO; the key is the first column.
QString SqlNotasEntradaExportacao();
// An incoming invoice with an item not yet wholly exported.
struct NotaEntradaExportacao {
    QVariant notaEntrada, dataEntrada, serie, fornecedor;
};
std::optional<NotaEntradaExportacao> NotaEntradaComSaldo(db::Session& sessao, const QVariant& sequencialNotaEntrada);

// Pick list of authorised batch remittances that no link refers to, with their free quantity per
// unit of measure; the key is the first column.
QString SqlRemessasFormacaoLote();
struct RemessaFormacaoLote {
    QVariant notaSaida, dataEmissao, serie, cliente, quantidadeLote;
};
std::optional<RemessaFormacaoLote> RemessaLoteDisponivel(db::Session& sessao, const QVariant& sequencialNotaSaida);

} // namespace trelm::sales_invoices
