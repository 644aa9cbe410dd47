#pragma once
// Statements of the settlement detail ("Detalhe do Acerto"): its lists, the rancher and
// property reads, the producer-invoice link and the reads and writes of the settlement
// calculation. Every value is bound.

#include <QString>

namespace trelm::invoicing::item_acerto_sql {

QString LotesAbatidos();        // :ID_ACERTO
// The head received from a property (the column or bind `propriedade`) into the pens of batch L.
QString CabecasRecebidas(const char* propriedade);
QString ContaLotes();           // :ID_PROPRIEDADE_RURAL, :ID_ORDEM_COMPRA_GADO
QString LoteAberto();           // the same, the single open batch's id
QString ContaLotesAbatidos();   // :ID_ACERTO
// Those with `programa` are also run by other windows, each under its own tag.
QString TipoEntidade(int programa = 3331); // :CODIGO_TIPO_POPRIETARIO
QString Entidade(int programa = 3331);     // :CODIGO_ENTIDADE
QString ContaEntidade(int programa = 3331); // :id_ordem_compra_gado, :id_tipo_entidade
QString ContaPropriedade();     // :id_entidade, :id_ordem_compra_gado
QString Estado();               // :ID_PROPRIEDADE_RURAL
QString Empresa();              // :codigo_empresa
QString NotaFiscalProdutor();   // :ID_ACERTO
QString VinculaNotaFiscalProdutor();       // one invoice: :ID_ACERTO, :ID_NOTA_FISCAL_PRODUTOR
QString VinculaNotasFiscaisPropriedade();  // all free ones: :ID_ACERTO, :ID_PROPRIEDADE_RURAL, :ID_ORDEM_COMPRA_GADO
QString GeraFinanceiro();       // :CODIGO_EMPRESA, :SEQUENCIAL_CATEGORIA_ENTRADA
QString Adiantamentos(int programa = 3331); // :ID_ORDEM_COMPRA_GADO
QString TempAdiantamentoDeduz(); // :id_ordem_compra_gado
QString NotaEntradaTfsa();      // :sequencial_nota_entrada
QString PesquisaPecuarista();   // pick list; :ID_TIPO_ENTIDADE, :ID_ORDEM_COMPRA_GADO
QString PesquisaPropriedade();  // pick list; :ID_ENTIDADE, :ID_ORDEM_COMPRA_GADO
QString PesquisaLote();         // pick list; :ID_ORDEM_COMPRA_GADO, :ID_PROPRIEDADE_RURAL
QString AliquotaFunrural();     // the rancher's incidence, entity type and rate; :CODIGO_ENTIDADE
QString ValorDevolucaoAcerto(); // :ID_ACERTO

// --- the calculation -------------------------------------------------------------------------
QString EncerradoAcerto();      // :ID_ACERTO
QString NotaEntradaGravada(int programa = 3331);   // :ID_ACERTO
QString DadosOrdem(int programa = 3331); // :ID_ORDEM_COMPRA_GADO, :CODIGO_EMPRESA; tagged with the program
QString FunruralLivre();        // :ID_ORDEM_COMPRA_GADO; the order's Funrural exemption, read on its own
QString ValorFundepecGravado(); // :ID_ACERTO; the settlement's own FUNDEPEC value
QString LinhasPreco();          // :ID_ACERTO, :ID_LOTE_ABATE, :ID_ORDEM_COMPRA_GADO
QString DevolucoesAcerto();     // :ID_ACERTO
QString IcmsNotasProdutor();    // :ID_ACERTO
QString Bonus();                // :ID_LOTE_ABATE
QString SituacaoLote();         // :ID_LOTE_ABATE
QString PrimeiraLinhaPreco();   // :ID_LOTE_ABATE
QString AtualizaIntegral();     // :INTEGRAL, :ID_LOTE_ABATE
QString InsereAcertoLote();     // :ID_ACERTO_LOTE, :ID_ACERTO, :ID_LOTE_ABATE
QString ExcluiAcertoLote();     // :ID_ACERTO, :ID_LOTE_ABATE
QString ExcluiOcorrencias();    // :ID_ACERTO
QString ZeraRetencoes();        // :ID_ACERTO
QString AtualizaCategoria();    // :SEQUENCIAL_CATEGORIA_ENTRADA, :ID_ACERTO
QString IncentivoPrecoce();     // :CODIGO_EMPRESA, :ID_ACERTO, :ID_LOTE_ABATE (0: the settlement's batches)
QString GeraItemPrecoce();      // :CODIGO_EMPRESA, :ID_ACERTO, :SEQUENCIAL_NOTA_ENTRADA, :ID_LOTE_ABATE
QString IncentivoLote();        // :ID_LOTE_ABATE
QString LiberaIncentivoLote();  // :ID_LOTE_ABATE
// One retention procedure of the settlement package ("CALCULAR_FUNDEPEC"...): :ID_ACERTO, :CODIGO_EMPRESA.
QString Retencao(const QString& procedimento);
// TFSA of the settlement's incoming invoice, each block committing its work: :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_EMPRESA.
QString CalculaTfsa();
QString DesfazTfsa();
QString ValorFunruralDestacado(); // :ID_ACERTO
QString ValorFundeinfra();        // :ID_ACERTO, :CODIGO_EMPRESA

// --- settlement invoices, producer invoices and the window's guards ---------------------------
QString AcertoNotaFiscal();          // :ID_ACERTO
QString ContaNotasRelacionadas();    // :ID_ACERTO; the list's rows other than the settlement's own invoice
QString InsereAcertoNotaFiscal();    // the row's columns by name
QString AtualizaAcertoNotaFiscal();  // the same, by :OLD_ID_ACERTO_NOTA_FISCAL
QString ExcluiAcertoNotaFiscal();    // :OLD_ID_ACERTO_NOTA_FISCAL
QString TetoNotasAcerto();           // :ID_ACERTO, :ID_ACERTO_NOTA_FISCAL
QString ContaNotaTerceiro();         // :ID_ACERTO
QString EmitenteChave();             // :ID_PROPRIEDADE_RURAL, :CODIGO_ENTIDADE
QString SituacaoChave();             // :pn_cod_empresa, :pv_tipo_consulta, :pv_chave
QString CategoriaComplemento();      // :SEQUENCIAL_CATEGORIA_ENTRADA
QString GeraAcertoNotaFiscal();      // :p_id_acerto, :p_id_acerto_nota_fiscal
QString RateioFunruralTributacao();  // :p_id_acerto
QString OutrasNotasVivas();          // kinds other than "J" with a live document; :ID_ACERTO
QString ContaTitulosPagar();         // :SEQUENCIAL_NOTA_ENTRADA
QString TitulosPagarNota();          // :SEQUENCIAL_NOTA_ENTRADA
QString TitulosBaixadosNota();       // :SEQUENCIAL_NOTA_ENTRADA
QString ExcluiFormaPagamentoTitulo(); // :SEQUENCIAL_TITULO_PAGAR
QString ExcluiTitulosNota();         // :SEQUENCIAL_NOTA_ENTRADA
QString PesquisaNotaProdutor();      // pick list; :ID_ORDEM_COMPRA_GADO, :ID_PROPRIEDADE_RURAL, :ID_ENTIDADE
QString IdEntidade();                // :CODIGO_ENTIDADE
QString DesvinculaNotaProdutor();    // :ID_NOTA_FISCAL_PRODUTOR
QString FormasPagamentoOrdem();      // kinds PR and VI; :ID_ORDEM_COMPRA_GADO
QString ContaDevolucoes();           // :ID_ACERTO
QString AdiantamentoPessoaJuridica(); // :SEQUENCIAL_NOTA_ENTRADA (0: all), :ID_ACERTO
QString VerificaAdiantamento();
QString InsereLogAdiantamento();       // :ID_LOG_ADIANTAMENTO, :ID_ACERTO, :JUSTIFICATIVA      // :ID_ORDEM_COMPRA_GADO, :codigo_empresa, :codigo_fornecedor, :DATA_ENTRADA_NOTA

// --- payment lines, advances and occurrences of the selected invoice ---------------------------
QString FormaPagamento();            // :ID_ACERTO_NOTA_FISCAL
QString AdiantamentosNotaEntrada();  // :sequencial_nota_entrada
QString OcorrenciaAcerto();          // :ID_Acerto, :ID_ACERTO_NOTA_FISCAL (0: all of the settlement)

} // namespace trelm::invoicing::item_acerto_sql
