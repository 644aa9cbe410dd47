#pragma once
// The stock location a product line leaves from (a location of the note's company holding stock
// of the line's material) and the fixed assets linked to a line, one per unit.

#include <QString>
#include <QVariant>

#include <optional>

namespace trelm::db {
class Session;
}

namespace trelm::sales_invoices {

extern const char* const kMensagemSemMaterial;          // "É Necessário Informar o Produtos!"
extern const char* const kMensagemAlmoxarifadoNaoLocalizado;
extern const char* const kMensagemBensAlemDaQuantidade;

// The pick list of locations, bound with :CODIGO_EMPRESA and :CODIGO_MATERIAL.
QString SqlAlmoxarifadosComEstoque();
// The location's name when it belongs to the company and holds the material; none otherwise.
std::optional<QString> NomeAlmoxarifadoComEstoque(db::Session& sessao, const QVariant& codigoAlmoxarifado,
                                                  const QVariant& codigoEmpresa, const QVariant& codigoMaterial);

// A line takes one asset per unit: another one fits while fewer than its quantity are linked.
bool CabeOutroBem(int bensVinculados, double quantidade);
// The pick list of assets neither written off nor linked to the line, bound with
// :SEQUENCIAL_ITEM_NOTA_SERVICO; the asset's id is the third column.
QString SqlBensDisponiveis();
// Links and unlinks at once, outside the line's own save.
void VinculaBem(db::Session& sessao, const QVariant& sequencialItemNotaServico, const QVariant& idBem);
void DesvinculaBem(db::Session& sessao, const QVariant& idItemNotaServicoBem);

} // namespace trelm::sales_invoices
