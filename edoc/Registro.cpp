#include "edoc/Registro.h"

#include "edoc/Averbacao.h"
#include "edoc/ConsultasEdoc.h"
#include "edoc/CancelamentoEdoc.h"
#include "edoc/FormularioPreImpresso.h"
#include "edoc/JanelasEdoc.h"
#include "edoc/OperacoesEdoc.h"
#include "edoc/U_SEFAZ.h"
#include "edoc/U_Inutilizacao_CTe.h"
#include "edoc/U_eDocCancelamento.h"
#include "edoc/U_eDocContingenciaEPEC.h"
#include "edoc/U_NFe.h"
#include "edoc/U_eDocDialogos.h"
#include "edoc/U_eDoc.h"
#include "edoc/WS_CEP.h"
#include "edoc/U_ImprimeDocumento.h"
#include "edoc/U_LayoutNotaFiscal.h"
#include "edoc/U_eDocImpressaoDocumentos.h"
#include "framework/Registro.h"
#include "framework/trelm/Database1.h"
#include "platform/ui/Abort.h"
#include "framework/trelm/U_TRELM.h"
#include "invoicing/JanelasAcerto.h"
#include "payables/JanelasNotaEntrada.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/Dialogs.h"
#include "sales_invoices/JanelasNotaAvulsa.h"
#include "sales_invoices/JanelasNotaFaturada.h"

#include <QGroupBox>

namespace trelm::edoc {

namespace {

// "Cancela" on the NF-e kinds: the selection checked, the question, the cancellation window and
// each note cancelled; an error reopens the lists and goes to the log in red.
void cancelaNotas(TF_eDoc& j)
{
    dataset::Query* selecionadas = j.tipoAbaAtiva() == TipoDocumento::NFSe ? j.selecionarNFSe() : j.selecionarNFe();
    j.verificaSelecaoCancelamento(selecionadas);
    if (!ui::confirm(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?")))
        return;
    j.limparLog();
    Dados_Cancelamento() = DadosCancelamento();
    j.habilitarBotoes(false, false);
    try {
        j.gerenciaCancelamento(selecionadas);
        if (j.utilizaSistemaMonitoramento)
            j.cancelarViagemMonitoramento();
        if (j.abaMostrando(j.TabSheetNFe) && Dados_Cancelamento().confirmado)
            j.gbCancelamento->setVisible(true);
    } catch (const std::exception& e) {
        j.reabrirSelecionandoNFe(selecionadas);
        j.exibirLog(QString::fromStdString(e.what()), Qt::red);
    }
}

void cancelaCTe(TF_eDoc& j)
{
    try {
        j.gerenciaCancelamentoCTe();
        // The endorsement follows the CT-e as they are now (the cancelled ones are cancelled).
        if (const auto& averbar = Ganchos_CTe().averbar)
            averbar(j, j.selecionarCTe());
    } catch (const platform::Abort&) {
        throw;  // a refused selection or an unconfirmed question: its warning was the answer
    } catch (const std::exception& e) {
        j.exibirLog(QString::fromStdString(e.what()), Qt::red);
    }
}

// The follow-ups of the NF-e send and resolve, in their order.
void registraSeguimentos()
{
    GanchosNFe& g = Ganchos_NFe();
    g.antesDoEnvio = [](TF_eDoc& j, dataset::Query*) {
        j.supplierPayPreAutorizacao();
        j.consultarPagamentoCartao();
    };
    g.depoisDoEnvio = [](TF_eDoc& j, dataset::Query*) {
        j.supplierPayFaturamento();
        j.supplierPayBoletos();
        j.capturarTransacaoCartao();
    };
    g.boletos = [](TF_eDoc& j, dataset::Query* selecionadas) { j.gerarBoletosEnvio(selecionadas); };
    g.valePallet = [](TF_eDoc& j, dataset::Query* selecionadas) {
        if (selecionadas && selecionadas->isActive() && !selecionadas->isEmpty())
            j.visualizaValePallet(selecionadas->fieldByName(QStringLiteral("ID_NOTA_FISCAL")).value());
    };
    g.monitoramento = [](TF_eDoc& j, dataset::Query*) {
        if (j.utilizaSistemaMonitoramento)
            j.enviarXMLViagemMonitoramento();
        if (j.utilizaIntegracaoSafeTrace)
            j.enviarXMLSafeTrace();
        j.integrarMonitoramentoViagem();
    };
    g.depoisDoResolve = [](TF_eDoc& j, dataset::Query* selecionadas) {
        j.supplierPayFaturamento();
        j.supplierPayBoletos();
        j.capturarTransacaoCartao();
        for (int i = 0; i < selecionadas->recordCount(); ++i)
            j.supplierPayCancelamento(selecionadas->valueAt(i, QStringLiteral("ID_NOTA_FISCAL")).toDouble());
    };
    g.emailBoletos = [](TF_eDoc& j, dataset::Query* selecionadas) { j.gerarBoletosNFe(selecionadas, 1); };
    Ganchos_CTe().averbar = [](TF_eDoc& j, dataset::Query* selecionadas) { j.averbarCTes(selecionadas); };
}

// The manifests' operations, the trip and manifest hooks of the loading tab, and the host
// stand-in's menu entries for trips and manifests.
void registraMDFeViagem()
{
    RegistraOperacao(TipoDocumento::MDFe, Operacao::Envia, [](TF_eDoc& j) { j.enviarMDFeFacade(); });
    RegistraOperacao(TipoDocumento::MDFe, Operacao::Resolve, [](TF_eDoc& j) { j.resolverMDFeFacade(); });
    RegistraOperacao(TipoDocumento::MDFe, Operacao::AtualizaStatus, [](TF_eDoc& j) { j.consultarStatusMDFe(); });
    RegistraOperacao(TipoDocumento::MDFe, Operacao::ExportaXml, [](TF_eDoc& j) { j.exportarXmlMDFeFacade(); });
    RegistraOperacao(TipoDocumento::MDFe, Operacao::ReenviaEmail, [](TF_eDoc& j) { j.reenviarEmailMDFeFacade(); });
    RegistraOperacao(TipoDocumento::MDFe, Operacao::Cancela, [](TF_eDoc& j) {
        dataset::Query* selecionadas = j.selecionarMDFe();
        j.verificaSelecaoCancelamentoMDFe(selecionadas);
        if (!ui::confirm(QStringLiteral("Deseja realmente Cancelar esta(s) MDFe(s)?")))
            return;
        try {
            j.gerenciaCancelamentoMDFe(selecionadas);
        } catch (const std::exception& e) {
            j.reabrirSelecionandoMDFe(selecionadas);
            j.exibirLog(QString::fromStdString(e.what()), Qt::red);
        }
    });
    Ganchos_Modo().verificarViagemMDFe = [](TF_eDoc& j, int romaneio, int viagem) { j.habilitaEdocViagem(romaneio, viagem); };
    Ganchos_Modo().habilitaEdocNfeCte = [](TF_eDoc& j, int romaneio) { j.habilitaEdocNfeCteViagem(romaneio); };

    // The trip and manifest lists that hand their documents to the manager live outside this
    // module; the host stand-in's menu opens the manager on the demo's trips and manifests.
    RegistraEntradaMenu(QStringLiteral("Documentos Eletrônicos/Gerenciador de Documentos (Viagem)"),
                        [](QWidget* dono) -> QDialog* {
                            const db::Result r = Database1().execute(
                                QStringLiteral("SELECT ID_CTE_VIAGEM FROM TRELM_FIS.CTE_VIAGEM ORDER BY ID_CTE_VIAGEM"));
                            LimpaClausulaIn(14);
                            for (int i = 0; i < r.rowCount(); ++i)
                                InsereClausulaIn(14, r.value(i, 0));
                            auto* janela = new TF_eDoc(dono);
                            janela->abreViagem(false);
                            return janela;
                        });
    // The manual-note browse hands its service notes to the manager; the host stand-in's menu
    // opens it on the demo's service notes.
    RegistraEntradaMenu(QStringLiteral("Documentos Eletrônicos/Gerenciador de Documentos (NFSe)"),
                        [](QWidget* dono) -> QDialog* {
                            const db::Result r = Database1().execute(QStringLiteral(
                                "SELECT ID_NOTA_FISCAL FROM TRELM_NFE.NOTA_FISCAL WHERE UPPER(ESPECIE) = 'NFSE'"
                                " ORDER BY ID_NOTA_FISCAL"));
                            LimpaClausulaIn(10);
                            for (int i = 0; i < r.rowCount(); ++i)
                                InsereClausulaIn(10, r.value(i, 0));
                            auto* janela = new TF_eDoc(dono);
                            janela->abreNFSe(10, false);
                            return janela;
                        });
    RegistraEntradaMenu(QStringLiteral("Documentos Eletrônicos/Gerenciador de Documentos (MDFe)"),
                        [](QWidget* dono) -> QDialog* {
                            const db::Result r = Database1().execute(
                                QStringLiteral("SELECT ID_MDFE FROM TRELM_FIS.MDFE ORDER BY NUMERO_MDFE"));
                            LimpaClausulaIn(16);
                            for (int i = 0; i < r.rowCount(); ++i)
                                InsereClausulaIn(16, r.value(i, 0));
                            auto* janela = new TF_eDoc(dono);
                            janela->abreMDFe(false);
                            return janela;
                        });
}

// The manager on the most recent loading with notes (among those `filtro` keeps), for the host
// stand-in's menu: a loading that exists, as the manager lists only those. The list reopens
// over key 14 while the window lives.
QDialog* gerenciadorUltimoRomaneio(QWidget* dono, const TrechoSQL& filtro)
{
    const db::Result r = Database1().execute(QStringLiteral("SELECT MAX(NS.SEQUENCIAL_ROMANEIO) FROM TRELM_MAT.NOTA_SAIDA NS"
                                                            "  JOIN TRELM_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL"
                                                            "  JOIN TRELM_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO")
                                             + filtro.texto());
    LimpaClausulaIn(14);
    if (r.rowCount() && !r.value(0, 0).isNull())
        InsereClausulaIn(14, r.value(0, 0));
    auto* janela = new TF_eDoc(dono);
    janela->abreRomaneio();
    QObject::connect(janela, &QObject::destroyed, [] {
        try {
            LimpaClausulaIn(14);
        } catch (...) {
        }
    });
    return janela;
}

} // namespace

void Registra()
{
    RegistraOperacao(TipoDocumento::NFe, Operacao::Cancela, cancelaNotas);
    RegistraOperacao(TipoDocumento::NFSe, Operacao::Cancela, cancelaNotas);
    RegistraOperacao(TipoDocumento::CTe, Operacao::Cancela, cancelaCTe);
    Janelas_Edoc().cancelamento = [](QWidget* dono) -> QDialog* {
        auto* janela = qobject_cast<TF_eDoc*>(dono);
        return janela ? new TF_eDocCancelamento(*janela, dono) : nullptr;
    };
    Janelas_Edoc().inutilizacao = [](QWidget* dono, int tipoDocumento) -> QDialog* {
        auto* janela = new TF_Inutilizacao_eDoc(dono);
        janela->setarTipoInutilizacao(tipoDocumento);
        return janela;
    };
    Janelas_Edoc().inutilizacaoCTe = [](QWidget* dono) -> QDialog* { return new TF_Inutilizacao_CTe(dono); };
    Janelas_Edoc().contingenciaEPEC = [](QWidget* dono) -> QDialog* {
        auto* janela = qobject_cast<TF_eDoc*>(dono);
        return janela ? new TF_eDocContingenciaEPEC(*janela, dono) : nullptr;
    };
    RegistraOperacao(TipoDocumento::NFe, Operacao::Envia, [](TF_eDoc& j) { j.enviarNFeFacade(); });
    RegistraOperacao(TipoDocumento::CTe, Operacao::Envia, [](TF_eDoc& j) { j.enviarCTeFacade(); });
    RegistraOperacao(TipoDocumento::CTe, Operacao::Resolve, [](TF_eDoc& j) { j.resolverCTeFacade(); });
    RegistraOperacao(TipoDocumento::CTe, Operacao::AtualizaStatus, [](TF_eDoc& j) { j.consultarStatusCTe(); });
    RegistraOperacao(TipoDocumento::CTe, Operacao::ExportaXml, [](TF_eDoc& j) { j.exportarXmlCTeFacade(); });
    RegistraOperacao(TipoDocumento::CTe, Operacao::ReenviaEmail, [](TF_eDoc& j) { j.reenviarEmailCTeFacade(); });
    Ganchos_Modo().alterarModoCTe = [](TF_eDoc& j) { j.alterarModoCTe(j.getFormaEmissaoCTe().descricao); };
    Ganchos_Modo().retornaModoCTe = [](TF_eDoc& j) { return j.retornaModoCTe(); };
    registraSeguimentos();
    // The postal-code and endorsement services are known to the SOAP runtime from start-up.
    RegistraObjetoCompartilhado({QStringLiteral("edoc_soap"), [] {
                                     RegistraWS_CEP(soap::Runtime::global());
                                     RegistraATMWebSvr(soap::Runtime::global());
                                 },
                                 [] {}});
    registraMDFeViagem();
    RegistraOperacao(TipoDocumento::NFe, Operacao::ExportaXml, [](TF_eDoc& j) { j.exportarXmlNFeFacade(); });
    RegistraOperacao(TipoDocumento::NFSe, Operacao::ExportaXml, [](TF_eDoc& j) { j.exportarXmlNFeFacade(); });
    RegistraOperacao(TipoDocumento::NFe, Operacao::ReenviaEmail, [](TF_eDoc& j) { j.reenviarEmailNFeFacade(); });
    RegistraOperacao(TipoDocumento::NFe, Operacao::AtualizaStatus, [](TF_eDoc& j) { j.consultarStatusServicoNFe(); });
    RegistraOperacao(TipoDocumento::NFe, Operacao::Resolve, [](TF_eDoc& j) {
        dataset::Query* selecionadas = j.selecionarNFe();
        QVariantList ids;
        for (int i = 0; i < selecionadas->recordCount(); ++i)
            ids << selecionadas->valueAt(i, QStringLiteral("ID_NOTA_FISCAL"));
        j.resolverNFeFacade(ids);
    });
    // The incoming invoice list writes the text file of a cattle purchase's invoice.
    payables::Janelas_NotaEntrada().gerarNFe = [](QWidget* dono, double sequencialNotaEntrada) {
        TF_NFe janela(dono);
        janela.show();
        janela.gerarNFe({sequencialNotaEntrada}, 1, QStringLiteral("FE"), -1, 1);
    };
    // The invoiced notes of a loading write the text file of the notes they print.
    sales_invoices::Janelas_NotaFaturada().gerarNFe = [](QWidget* dono, const std::vector<double>& ids, double nfini) {
        TF_NFe janela(dono);
        janela.show();
        janela.gerarNFe(ids, int(ids.size()), QStringLiteral("F"), nfini, 1);
    };
    // And print the notes of companies that print on paper on their categories' layouts.
    sales_invoices::Janelas_NotaFaturada().imprimeFormularioNota = [](QWidget*, const QVariant& idNotaFiscal) {
        switch (ImprimeFormularioNota(idNotaFiscal, QString())) {
        case FormularioNota::Impresso:
            return 1;
        case FormularioNota::Cancelado:
            return 0;
        case FormularioNota::SemLayout:
            break;
        }
        return -1;
    };
    Janelas_Edoc().setaChaveNFSe = [](QWidget* dono) -> QDialog* { return new TF_eDocSetaChaveNFSe(dono); };
    Janelas_Edoc().impressaoDocumentos = [](QWidget* dono) -> QDialog* { return new TF_eDocImpressaoDocumentos(dono); };
    Janelas_Edoc().impressaoComprovantes = [](QWidget* dono) -> QDialog* {
        return new TF_eDoc_Impressao_Comprovantes(dono);
    };
    Janelas_Edoc().validaNumeroNota = [](QWidget* dono) -> QDialog* { return new TF_eDocValidaNumeroNota(dono); };

    // From the menu the manager opens on the company's most
    // recent purchase order with electronic documents.
    RegistraEntradaMenu(QStringLiteral("Documentos Eletrônicos/Layout Nota Fiscal"),
                        [](QWidget* dono) -> QDialog* { return new TF_LayoutNotaFiscal(dono); });
    RegistraEntradaMenu(QStringLiteral("Documentos Eletrônicos/Impressão de Documentos"), CriaImprimeDocumento);
    RegistraEntradaMenu(QStringLiteral("Documentos Eletrônicos/Gerenciador de Documentos"),
                        [](QWidget* dono) -> QDialog* {
                            const db::Result r = Database1().execute(SqlUltimaOrdemComNotas().join('\n'));
                            auto* janela = new TF_eDoc(dono);
                            janela->preparaOrdemCompra(r.rowCount() ? r.value(0, 0) : QVariant());
                            return janela;
                        });

    // The loading grid that hands its loadings to the manager lives outside this module; the
    // host stand-in's menu opens the manager on the most recent loading with notes.
    RegistraEntradaMenu(QStringLiteral("Documentos Eletrônicos/Gerenciador de Documentos (Romaneio)"),
                        [](QWidget* dono) { return gerenciadorUltimoRomaneio(dono, ""); });
    // Companies that transmit no NF-e print their invoices on pre-printed paper from the same
    // window: the menu opens it on the most recent loading of such a company.
    RegistraEntradaMenu(QStringLiteral("Documentos Eletrônicos/Gerenciador de Documentos (Formulário)"),
                        [](QWidget* dono) {
                            return gerenciadorUltimoRomaneio(
                                dono, " WHERE NOT EXISTS (SELECT 1 FROM TRELM_VEN.PARAMETROS P"
                                      " WHERE P.CODIGO_EMPRESA = NS.CODIGO_EMPRESA AND P.UTILIZA_NFE = 1)");
                        });

    // The freight-bill lists that hand their CT-e to the manager live outside this module; the
    // host stand-in's menu opens the manager on the demo company's closed CT-e.
    RegistraEntradaMenu(QStringLiteral("Documentos Eletrônicos/Gerenciador de Documentos (CTe)"),
                        [](QWidget* dono) -> QDialog* {
                            const db::Result r = Database1().execute(QStringLiteral(
                                "SELECT ID_CTE FROM TRELM_FIS.CTE WHERE FECHADO = 1 ORDER BY NUMERO_DOCUMENTO"));
                            LimpaClausulaIn(15);
                            for (int i = 0; i < r.rowCount(); ++i)
                                InsereClausulaIn(15, r.value(i, 0));
                            auto* janela = new TF_eDoc(dono);
                            janela->abreCTe(false);
                            return janela;
                        });

    // The settlement header and the order checks ask the registry before they accept a rancher
    // that is a legal person; the window is never shown for it.
    invoicing::Janelas_Acerto().consultaCNPJ = [](const QString& cnpj, const QString& uf, const QVariant& empresa) {
        TF_SEFAZ janela;
        return janela.ConsultaCNPJ(empresa.toDouble(), cnpj, uf);
    };
    // The settlement header hands the order on to the manager once its settlements are closed.
    invoicing::Janelas_Acerto().gerenciarOrdemCompra = [](QWidget* dono, const QVariant& ordemCompra) {
        TF_eDoc janela(dono);
        janela.gerenciarOrdemCompra(ordemCompra);
    };

    // The manual-note browse hands one NF-e to the manager.
    sales_invoices::Janelas_NotaAvulsa().gerenciarNFe = [](QWidget* dono, const QVariant& idNotaFiscal) {
        TF_eDoc janela(dono);
        janela.gerenciarNFe(idNotaFiscal);
    };
    // ... and its service notes, under a key of the selection table.
    sales_invoices::Janelas_NotaAvulsa().gerenciarNFSe = [](QWidget* dono, int chave) {
        TF_eDoc janela(dono);
        janela.gerenciarNFSe(chave);
    };
    RegistraOperacao(TipoDocumento::NFSe, Operacao::Envia, [](TF_eDoc& j) { j.enviarNFSeFacade(); });
    RegistraOperacao(TipoDocumento::NFSe, Operacao::Resolve, [](TF_eDoc& j) { j.resolverNFSeFacade(); });
    RegistraOperacao(TipoDocumento::NFSe, Operacao::AtualizaStatus, [](TF_eDoc& j) { j.consultarStatusNFSe(); });
    RegistraOperacao(TipoDocumento::NFSe, Operacao::ReenviaEmail, [](TF_eDoc& j) { j.gerenciaReenvioemailsNFSe(); });
}

} // namespace trelm::edoc
