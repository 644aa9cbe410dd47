#include "sales_invoices/Registro.h"

#include "framework/Registro.h"
#include "sales_invoices/JanelasNotaAvulsa.h"
#include "platform/dataset/Query.h"
#include "platform/ui/Dialogs.h"
#include "sales_invoices/JanelasNotaFaturada.h"
#include "sales_invoices/U_Faturamento.h"
#include "sales_invoices/U_Faturamento_Nota_Saida.h"
#include "sales_invoices/ImpressaoFretesJanelas.h"
#include "sales_invoices/JanelasFretes.h"
#include "sales_invoices/RotinasPadrao.h"
#include "sales_invoices/U_Fretes_CTRC.h"
#include "sales_invoices/U_GerarFrete.h"
#include "sales_invoices/U_Nota_Faturada_CTRC.h"
#include "sales_invoices/U_Nota_Avulsa.h"
#include "sales_invoices/U_Nota_Faturada.h"
#include "sales_invoices/U_Nota_Faturada_Detalhe_Impressao.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe.h"
#include "sales_invoices/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "edoc/JanelasEdoc.h"
#include "invoicing/JanelasAcerto.h"

namespace trelm::sales_invoices {

void Registra()
{
    // The host ERP creates the browse itself.
    RegistraEntradaMenu(QString::fromUtf8("Fiscal/Nota Fiscal de Saída Manual"),
                        [](QWidget* dono) -> QDialog* { return new TF_Nota_Avulsa(dono); });
    // The invoicing window of loadings is another module's; the host stand-in plays it here.
    RegistraEntradaMenu(QString::fromUtf8("Faturamento/Faturamento de Saída"),
                        [](QWidget* dono) -> QDialog* { return new TF_Faturamento(dono); });
    // The manual-note browse keeps the invoiced-notes window hidden for its duplicate printout.
    Janelas_NotaAvulsa().notaFaturada = [](TF_Nota_Avulsa& browse) -> QWidget* { return new TF_Nota_Faturada(&browse); };
    Janelas_NotaFaturada().faturamentoNotaSaida = &AbreFaturamentoNotaSaida;
    // The note editor, created once by each browse over its own query.
    Janelas_NotaAvulsa().notaAvulsaDetalhe = [](TF_Nota_Avulsa& browse) -> std::unique_ptr<EditorNotaAvulsa> {
        return std::make_unique<TF_Nota_Avulsa_Detalhe>(browse, &browse);
    };
    Janelas_NotaAvulsa().impressaoBoletos = ImprimeBoletosNotaAvulsa;
    // The settlement header opens a settlement's outgoing return invoice through the browse.
    invoicing::Janelas_Acerto().abreNotaSaida = &AbreNotaAvulsa;
    // The freight documents: from the host's menu, and from "Notas Faturadas" on the documents of
    // the current note's loading.
    RegistraEntradaMenu(QString::fromUtf8("Faturamento/Conhecimento de Transporte"),
                        [](QWidget* dono) -> QDialog* { return new TF_Fretes_CTRC(dono); });
    // From "Notas Faturadas": the freight generation of the selected notes, or the choice between
    // the loading's documents and new ones; the documents' form, manifests and manifest report.
    Janelas_NotaFaturada().gerarFrete = [](TF_Nota_Faturada& browse) {
        TF_GerarFrete gerar(browse, &browse);
        ui::showModal(gerar);
    };
    Janelas_NotaFaturada().opcoesFrete = [](TF_Nota_Faturada& browse) {
        TF_Nota_Faturada_CTRC opcoes(browse);
        if (ui::showModal(opcoes) == ui::mrOk)
            opcoes.Confirmado();
    };
    Janelas_Fretes().formularioFrete = &ImprimeFormularioFretes;
    Janelas_Fretes().manifestoCarga = &AbreManifestoFrete;
    Janelas_Fretes().relatorioManifesto = &ImprimeRelatorioManifestoFrete;
    // "Certificados" of the e-document manager.
    edoc::Janelas_Edoc().certificadoInspecao = &AbreCertificadoInspecao;
    // The configured print routines, as the documents button of the e-document manager names them,
    // and the module's own plain ones.
    edoc::Janelas_Edoc().rotinaImpressao = &RotinaImpressaoDe;
    RegistraRotinasPadrao();
}

} // namespace trelm::sales_invoices
