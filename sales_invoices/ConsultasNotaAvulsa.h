#pragma once
// The statements of the manual outgoing notes: the browse's query and its update statements, the
// numbering and check queries of its record rules, and the cancellation's. Every value is bound.

#include "platform/dataset/Query.h"

#include <QString>
#include <QStringList>

namespace trelm::sales_invoices {

// Q_Nota_Saida: the company's manual notes of a period whose situation letter is under key 0 of
// TRELM.CLAUSULA_IN (:EMPRESA, :DATA_INICIAL, :DATA_FINAL).
QStringList SqlNotaSaida();
// Upd_Nota_Saida.
dataset::UpdateSql UpdateNotaSaida();
// The companies the user may work in, "(09) NAME", ordered by name.
QString SqlEmpresa();
// The same companies ordered by the text shown, so by their code.
QString SqlEmpresaPelaDescricao();
QString SqlParametros();      // :EMPRESA
QString SqlVerificaCliente(); // :CODIGO_CLIENTE
// Q_NumeroNFe (:SEQUENCIAL_CATEGORIA_PEDIDO, :CODIGO_EMPRESA, :TIPO): one number per opening.
QString SqlNumeroNFe();
QString SqlBuscaNumeroAtual(); // :SEQUENCIAL_NOTA_SAIDA
QString SqlNFeEmpresa();       // :EMPRESA: UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, TIPO_EMISSOR
// How many other documents of the company's own series hold a number (:CODIGO_EMPRESA,
// :ESPECIE, :SERIE, :NOTA_SAIDA; :SEQUENCIAL_NOTA_SAIDA, the note itself, does not count): its
// outgoing notes and the incoming invoices of origin "D" or "F".
QString SqlNumeroUsadoSerie();
// Max-plus-one of species "NF" (:CODIGO_EMPRESA; :SERIE only when `comSerie`).
QString SqlMaximoNF(bool comSerie);
QString SqlCategoriaPermitida(); // :SEQUENCIAL_CATEGORIA_PEDIDO, :CODIGO_EMPRESA
// Cancellation.
QString SqlTransferencia(); // :sequencial_nota_saida
QStringList SqlDestino();   // Q_Destino, over the link MASTER
QString SqlTitulosCancelamento(); // :empresa, :nota
QString SqlAtualizaBens();        // block over the note's asset lines (:sequencial_nota_saida)
// What a note printout reads. Q_NotaSaida: the manual notes under key 3 of TRELM.CLAUSULA_IN with
// their operation nature, addressee (the rural property when the note names one, else the
// client's entity; a foreign addressee without state, postal code, tax number or registration),
// remarks and totals.
QString SqlImpressaoNotaSaida();
QString SqlImpressaoItens();      // Q_Itens (:SEQUENCIAL_NOTA_SAIDA), in line order
QString SqlImpressaoTributacao(); // Q_Tributacao (:SEQUENCIAL_NOTA_SAIDA): the distinct ISS lines

} // namespace trelm::sales_invoices
