#pragma once
// The statements of closing and releasing a settlement and of its document for the integration
// API: one text per statement, in the product's Oracle SQL, every value bound.

#include <QString>

namespace trelm::invoicing::encerramento_sql {

// --- the settlement document (TAcertoPecuarista) --------------------------------------------
// The settlement with its order, owner and company (:id_acerto).
QString DadosAcerto();
// Every payment form of the settlement (:id_acerto).
QString FormaPagamentoAcerto();
// The electronic documents of the settlement from its seven sources, the order's producer
// invoices left out (:id_acerto).
QString DocumentoAcerto();
// The items of an electronic document (:id_nota_fiscal).
QString ItemDocumentoAcerto();

// --- closing and release ------------------------------------------------------------------
QString EncerraAcerto();        // :ID_ACERTO; only an open one
QString LiberaAcerto();         // :ID_ACERTO; one block, the settlement and its invoice
QString CalculaTFSA();          // :NOTA, :EMPRESA; block that commits
QString DescontoTFSA();         // :NOTA
QString ValidaAcerto();         // :ORDEM; block
QString DataAbateFechada();     // :ID_ACERTO
QString NotasAutorizadas();     // :ID_ACERTO
QString AcertosPessoaJuridica();    // :ORDEM
QString CaixaDisponivel();      // :ID_ACERTO, :EMPRESA
QString ValidacaoAdiantamentos(); // :ORDEM, :EMPRESA
QString ContaDevolucoes();      // :ID_ACERTO
QString NotasFiscaisAcerto();   // :ID_ACERTO; ID_NOTA_FISCAL of the settlement-invoice rows' invoices

} // namespace trelm::invoicing::encerramento_sql
