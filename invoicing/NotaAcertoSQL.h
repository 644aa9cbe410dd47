#pragma once
// Statements of the settlement's incoming invoice (generation on save, its items and taxation),
// in the product's Oracle text; values always bound.

#include "platform/db/Params.h"

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>

namespace trelm::invoicing {

// Parameters that are all numbers (a null binds as 0), as the settlement's statements take them.
db::Params ParametrosNumericos(std::initializer_list<std::pair<const char*, QVariant>> valores);

} // namespace trelm::invoicing

namespace trelm::invoicing::nota_acerto_sql {

QString BloqueiaNotaSaida();
QString ParametrosVenda();
QString GeraFinanceiro();
QString DestacaFunruralPecuarista();
QString UfEmpresa();           // :CODIGO_EMPRESA
QString AliquotaIcms();        // :ID_ORDEM_COMPRA_GADO, :ID_ACERTO (0: all the order's producer invoices)
QString NumeroNFe();
QString UltimaNotaSerieAcerto();
QString InsereNotaEntrada();
QString VinculaNotaAcerto();
QString AtualizaNotaEntrada();
QString LinhasItens();
QString ItensAdicionais();
QString ItensValorUnitario();
QString InsereItemCabecas();
QString ExcluiItensNota();
QString ItensDaNota();
QString InsereItem();
QString AtualizaItem();
QString GeraTributacao();
QString DesfazIrrfCsll();
QString CalculaOutrosImpostos();
QString OcorrenciaComplementoDebito();
QString ValorOcorrencia();
QString TempAdiantamentos();
QString InsereAdiantamentoNota();
QString AtualizaTituloNota();
QString FormaPagamentoOC();
QString ExcluiFormasPagamento();
QString InsereFormaPagamento();
QString AcertoTitulos();
QString AjustaParcela();
// The ICMS the producer invoices paid at origin for the species of the invoice; `numeros` is the
// program-made list of bound parameters (":N0, :N1") of the chosen invoice numbers, or empty.
QString IcmsOrigemEspecies(const QString& numeros);
QString ListaNotasProdutor();
QString IcmsFreteOrigem();
QString GravaIcmsOrigem();
// An anonymous block running `comando` with the database's replication mode on (its follow-up
// work on the written rows skipped); the mode is off again afterwards, also after an error.
QString BlocoReplicacao(const QString& tag, const QString& comando);

} // namespace trelm::invoicing::nota_acerto_sql
