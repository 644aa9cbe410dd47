#pragma once
// "Gerenciador e-Doc": the electronic fiscal documents of one business object (a cattle purchase
// order, one note...) followed through the outside e-document manager. Each kind of document has
// a tab; the user ticks documents in the tab's grid and the operation buttons act on the ticked
// documents of the tab that is showing, through the operations each kind registers
// (edoc/OperacoesEdoc.h). The window owns the manager client (edoc/ManagerEdoc.h).

#include "edoc/C_eDoc.h"
#include "edoc/Averbacao.h"
#include "edoc/CTeTX2.h"
#include "edoc/GeradorTx2NFe.h"
#include "edoc/MDFeTX2.h"
#include "edoc/ManagerEdoc.h"
#include "edoc/ModosEmissao.h"
#include "edoc/TimerEdoc.h"
#include "edoc/OperacoesEdoc.h"
#include "edoc/PontoVenda.h"

#include <QColor>
#include <QDateTime>
#include <QVariant>

#include <functional>
#include <memory>

class QTextEdit;

namespace trelm {

namespace db {
class Result;
class Session;
}
namespace bank_slips {
class GerenciadorEdoc;
}
namespace report {
struct ModeloRelatorio;
}

class TF_eDoc : public TC_eDoc {
    Q_OBJECT
public:
    explicit TF_eDoc(QWidget* parent = nullptr);
    ~TF_eDoc() override;

    // ---- Entries ----
    // The NF-e of a purchase order ("Ordem de Compra" only); shown modally. Without notes it says
    // there is nothing to manage.
    void gerenciarOrdemCompra(const QVariant& idOrdemCompra);
    // The same steps without showing the window; false when the order has no notes.
    bool preparaOrdemCompra(const QVariant& idOrdemCompra);
    // One note on the "NFe" tab (the DF-e view of an imported incoming invoice when
    // vIdentificador asks for it); shown modally. The note as it was when the window opened.
    edoc::TNFe gerenciarNFe(const QVariant& idNotaFiscal);
    // The outgoing notes of the loadings under key 14 of TRELM.CLAUSULA_IN; nothing is shown
    // without notes. Key 14 is cleared and the lists closed at the end, also on error.
    void gerenciarRomaneio();
    // The same steps without showing the window or letting key 14 go; false without notes.
    bool abreRomaneio();
    // The order's ICMS payment slips block cancellations when the company asks for them.
    bool validarGuiaRecolhimentoICMS(const QVariant& idOrdemCompra, const QVariant& codigoEmpresa);
    // A slaughter batch of the order lies in a closed SIGSIF apuração.
    bool apuracaoSigSifFechada(const QVariant& idOrdemCompra);
    bool apuracaoAbateFechada(const QVariant& idOrdemCompra) { return apuracaoSigSifFechada(idOrdemCompra); }
    void Q_NFeAfterOpen(dataset::Query* q);

    // ---- Connection to the manager ----
    edoc::ManagerEdoc& Manager() { return *manager_; }
    QString ServerURL() const { return manager_->ServerURL(); }
    QString delimitador() const { return manager_->delimitador(); }
    // Reads the settings of the active query's company; a failure is shown and the previous
    // connection kept.
    void setarParametrosEDoc(const QVariant& cnpj);
    void VerificaVencimentoCertificado(const QString& tipo);
    bool verificarCertificadoVencido(const QString& resposta);
    void carregarMotivosContingencia();
    // How the answer readers see this window (delimiter, kind of the showing tab, descriptions).
    edoc::LeituraRetorno leituraRetorno() const;
    void validaException(const QString& resposta) const;
    // The consult of one NF-e by its key, read into the answer record.
    edoc::TRetornoManager consultarNFe(const QString& chave, double idDocumento);
    // The consult of the showing tab's kind (the NF-e consult on the NF-e tabs; the CT-e and
    // MDF-e consults are set where their tabs are wired, in the constructor).
    std::function<edoc::TRetornoManager(const QString& chave, double idDocumento)> consultarDocumentoCTe;
    std::function<edoc::TRetornoManager(const QString& chave, double idDocumento)> consultarDocumentoMDFe;
    edoc::TRetornoManager consultarDocumento(const QString& chave, double idDocumento);
    // A send, resolve or consult answer turned into the record the kind's flow applies.
    edoc::TRetornoManager tratarRetornoManager(double idDocumento, const QString& chave, bool consultarNovamente,
                                               const QString& descricaoForma, const QString& resposta);
    // The result's line in the progress log.
    void exibirResultadoRetorno(const edoc::TRetornoManager& retorno, const QString& rotulo);
    // A mode answer's message, in black.
    void validarModo(const QString& resposta);
    // Reads a status answer into the status labels and the mode combo; the manager's mode word.
    QString validarStatus(const QString& resposta);
    static bool validaExceptionSemRetornarExcecao(const QString& resposta);

    // ---- Tabs, queries and selection ----
    bool abaNaLinha(QWidget* aba) const;
    bool abaMostrando(QWidget* aba) const;
    bool tabCTeAtiva() const;
    edoc::TipoDocumento tipoAbaAtiva() const;
    dataset::Query* getQueryAtiva() const;
    // The list query of the tab that is showing (none on the record views).
    dataset::Query* queryDaAba() const;
    dataset::Query* selecionarNFe();
    void selecionarNotasOrdemCompra();
    void selecionarNotasRomaneio();
    dataset::Query* selecionarNFSe();
    void selecionarCTeAvulso();
    void selecionarCTeViagem();
    void reabrirSelecionandoNFe(dataset::Query* selecionadas);
    ui::DataGrid* gridAtiva(ui::DataGrid* padrao) const;

    // ---- Panels and log ----
    void habilitarBotoes(bool habilitar, bool manterAuxiliares);
    void exibirLog(const QString& texto, const QColor& cor);
    void limparLog();
    void exibirFalhaComunicacao(bool mostrar, const QString& texto);

    // ---- TX2 ----
    // Fills the record's TX2 and access key from its note, with the window's printer choice and
    // environment; the steps go to the log. Raises the user's message when the note is refused.
    void gerarTX2NFe(edoc::TNFe& nfe);

    // ---- Shared routines ----
    // One audit row on its own: never commits or undoes the caller's open work; errors ignored.
    void Registra_Log_Retorno(const QString& form, const QString& action, const QString& observacao);
    // The point-of-sale session the caller provides; the server date routines run on it.
    db::Session* ConexaoPDV = nullptr;
    QDateTime fDataServidor();
    QDateTime ServerDate();
    static QString GetNomeDiretorioTemp();

    // ---- Operations ----
    void enviarFacade();
    void resolverFacade();
    void cancelarFacade();
    void reenviarEmailFacade();
    void exportarXmlFacade();
    void atualizarStatusFacade();
    void inutilizarFacade();

    void btnEnviaClick();
    void btnResolveClick();
    void btnCancelaClick();
    void btnInutilizaClick();
    void btnReenviaClick();
    void btnExportaClick();
    void btnAtualizaStatusClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    // "Certificados": the inspection certificate of each selected note, once the selection holds
    // only notes authorised or issued in contingency.
    void BtnCertificadosClick();
    bool verificaSelecaoAutorizada(dataset::Query* selecionadas);
    // ---- Invoices on pre-printed paper, the "Extras" cancellation and the papers that go with
    // an invoice run (FormularioPreImpresso.cpp, DocumentosNotas.cpp) ----
    // "Imprime" of the "Extras" panel: the selected typed notes on the form of their category's
    // layout, each marked printed (A) and committed once it went to the printer.
    void btnImprimeNotaClick();
    void imprimirFormularioNota(dataset::Query* selecionadas);
    bool validarSelecaoImpressaoFormulario(dataset::Query* selecionadas);
    void AtribuiPropriedadesImpressora();
    void CriaNovoReport();
    void criarFontesDadosNota(const QVariant& idNotaFiscal);
    void destruirFontesDadosNota();
    void setarSituacaoNotaImpressa(const QVariant& idNotaFiscal);
    // "Integral" (0) and "Formulário" (1): the selected printed notes cancelled.
    void cancelarImpressao(int pImprime);
    // What the cancellation window offers to print again; set by cancelarImpressao for its run.
    int imprimeCancelamento = 0;
    void btnTermoCompromissoClick();
    void btnComprovanteClick();
    // True when no receivable of the invoices under key 9 is open.
    bool titulosReceberBaixados();
    // The notes' side of "Documentos": duplicates, slips and the papers of the run.
    void documentosNotas();
    // The duplicate data the documents button chose, for the configured duplicate routine.
    QString sql_impressao_duplicata;
    // The pre-printed form's template and data of the note being printed.
    std::shared_ptr<report::ModeloRelatorio> CurrentReport;
    dataset::Query* Q_NotaFiscal = nullptr;
    dataset::Query* Q_ItemNota = nullptr;
    dataset::Query* ppQ_Reports = nullptr;
    void PageControl1Change();

    // ---- Cancellation (CancelamentoEdoc.cpp) ----
    // The cancellation window's data, kept for the routines below.
    void dadosCancelamento(const QString& justificativa, const QString& motivo, int reimprime,
                           int idRecepcaoProduto, int sequencialPedidoDestino, bool cancelamentoNota);
    // The selected notes of the showing tab checked for a cancellation; refuses with a message
    // and a silent abort.
    void verificaSelecaoCancelamento(dataset::Query* selecionadas);
    // The note's order has an item in a devolution occurrence.
    bool VerificaBO(double idNota);
    // A company that does not transmit NF-e: the authorised note cancelled in the database alone,
    // in one transaction.
    void cancelarNotaSemNFe(double idNota);
    // "1" when the selection to cancel holds an outgoing note, else "0".
    QString vTipoDocumentoCancelamento = QStringLiteral("0");
    // The cancellation window shown, then each selected note cancelled; the lists reopened.
    void gerenciaCancelamento(dataset::Query* selecionadas);
    // The selected CT-e checked for a cancellation (all authorised, none in SCAN); refuses with a
    // message and a silent abort.
    void verificaSelecaoCancelamentoCTe(dataset::Query* selecionadas);
    void gerenciaCancelamentoCTe();
    // The cancellation window shown on cleared data (the reprint choice kept); true when the user
    // confirmed it.
    bool mostraJanelaCancelamento();
    // One NF-e (or NFS-e, on the NFS-e tab): A -> P committed, then the database cancellation and
    // the manager's request in one transaction committed only when the manager says cancelled.
    void cancelarNFe(const QString& chave, double idNota);
    edoc::TRetornoManager cancelarNFeManager(const QString& chave, double idNota);
    void cancelarCTe(double idCte);
    edoc::TRetornoManager validaRetornoCancelamento(const QString& retorno, double idNota, const QString& chave);
    void setarSituacaoNFeCancelada(double idNota, const QString& chave, const QString& protocolo,
                                   const QString& dataCancelamento);
    void setarSituacaoNFeProcessamento(double idNota);
    void registrarCancelamentoNFe(double idNota, const QVariant& dataCancelamento);
    QString obterXmlCancelamentoNFe(const QString& chave);
    // The credit service told of a cancelled note when its order went through it; a failure sets
    // the note to P and leaves as the translated error (SeguimentosNFe.cpp).
    void supplierPayCancelamento(double idNota);
    void setarSituacaoCTeProcessamento(double idCte);
    void registrarCancelamentoCTe(double idCte, const QVariant& dataCancelamento);
    QString validaRetornoCancelamentoCTe(const QString& retorno, double idCte);
    void setarSituacaoCTeCancelado(const QString& chave, const QString& tipo, double idCte);
    QString obterXmlCancelamentoCTe(const QString& chave);
    edoc::TRetornoManager consultarCTe(const QString& chave, double idCte);
    bool possuiTituloBaixadoCTe(double idCte);
    int documentoEmitidoForaSistema(double idCte);
    // True when an MDF-e neither typed nor cancelled carries the document; its situation text in
    // `descricao`.
    bool possuiMDFeAtivo(double idCte, double idNota, QString* descricao = nullptr);
    bool tabNFSeAtiva() const;

    // ---- NF-e through the manager (EnvioNFe.cpp) ----
    // The rules of a send ("E") or resolve ("R") of the selected notes (key 1); each failing rule
    // shows its warning.
    bool validarSelecaoEnvioNFe(const QString& operacao);
    void enviarNFeFacade();
    // The selected notes as one batch; the last answer applied in `retorno`.
    void enviarLoteNFe(dataset::Query* selecionadas, edoc::TRetornoManager& retorno);
    // One note alone, whatever the manager's mode ("ignorarmodo=true"): the EPEC re-send.
    void enviarNFe(const QString& idNota, const QString& chave, edoc::TRetornoManager& retorno);
    void atualizarSituacaoNFe(const edoc::TRetornoManager& retorno, bool reenviarEpec);
    void setarSituacaoNFeDigitacao(double idNota);
    void setarSituacaoNFeAutorizada(const edoc::TRetornoManager& retorno);
    void setarSituacaoNFeDenegada(double idNota);
    void gravarXmlNFe(const edoc::TRetornoManager& retorno);
    // Brings the given notes to the manager's situation (only in Normal mode and when the
    // selection, key 1, is all in processing): a note with a key is resolved, one without goes
    // back to typing. `aCadaNota` runs before each note. The lists are reopened.
    void resolverNFeFacade(const QVariantList& notas, const std::function<void()>& aCadaNota = {});
    void resolverNFe(double idNota, const QString& chave, edoc::TRetornoManager& retorno);
    void descartarNFe(const QString& chave);
    void verificaSelecaoExportaXml(dataset::Query* selecionadas);
    void exportarXmlNFeFacade();
    void gerenciaExportacao(dataset::Query* selecionadas, const QString& pasta);
    void exportarXmlNFe(const QString& chave, const QString& pasta, double idNota);
    void verificaSelecaoReenviarEmail(dataset::Query* selecionadas);
    void reenviarEmailNFeFacade();
    void gerenciaReenvioemails(dataset::Query* selecionadas);
    void reenviarEmailNFe(const QString& chave, const QString& nome, const QString& numero, const QVariant& idEntidade);
    // The recipient's billing e-mails (","-joined), the note's number and the carrier's.
    QStringList emailsDestinatario(double idNota);

    // ---- NFS-e through the manager (EnvioNFSe.cpp) ----
    // The service notes under `chave` of TRELM.CLAUSULA_IN on the "NFSe" tab alone; shown
    // modally. Without notes it says there is nothing to manage.
    void gerenciarNFSe(int chave);
    // The same steps, shown only when `mostrar`; false without notes.
    bool abreNFSe(int chave, bool mostrar);
    void carregarModosNFSe();
    // The RPS text of one note (generic city layout, or Birigui's), stored on the note.
    void gerarNFSe(edoc::TNFe& nfe);
    void adicionarImpressoraTX2NFSe(edoc::TNFe& nfe);
    void adicionarEmailsTX2NFSe(edoc::TNFe& nfe);
    void enviarNFSeFacade();
    // One batch of the selected notes; each answer line applied, a failing one logged in red.
    void enviarNFSe(dataset::Query* selecionadas);
    void obterDadosNotaFiscal(dataset::Query* selecionadas);
    void resolverNFSeFacade();
    // Each note consulted by its integration id, then by its RPS; one found nowhere goes back to D.
    void resolverNFSe(dataset::Query* selecionadas);
    QString consultarNFSePorHandle(const QString& handle);
    QString consultarNFSePorIntegracao(const QString& idIntegracao);
    QString consultarNFSePorRps(const QString& cnpj, const QString& numero, const QString& serie);
    // The consult of an RPS the manager already holds, by the number and series in the line.
    QString consultarNFSeExistente(const QString& linha);
    QString obterHandleNFSe(double idNota);
    static bool nfseLocalizada(const QString& resposta);
    edoc::TRetornoManager validarRetornoConsultaNFSe(const QString& linha);
    void atualizarSituacaoNFSe(const edoc::TRetornoManager& retorno);
    void descartarNFSe(double idNota);
    // The fixed status display: no request is made.
    void consultarStatusNFSe();
    void verificaSelecaoReenviarEmailNFSe(dataset::Query* selecionadas);
    void gerenciaReenvioemailsNFSe();
    void gerenciaEnvioemailsNFSe(dataset::Query* selecionadas);
    void reenviarEmailNFSe(double idNota, const QString& nome, const QString& numero, const QVariant& idEntidade);

    // ---- CT-e through the manager (EnvioCTe.cpp) ----
    // The closed CT-e under key 15 of TRELM.CLAUSULA_IN on the "CTe" tab alone; shown modally.
    // Without CT-e it says there is nothing to manage.
    void gerenciarCTe();
    // The same steps, shown only when `mostrar`; false without CT-e.
    bool abreCTe(bool mostrar);
    // The ticked CT-e of the showing tab (key 1) with their parties.
    dataset::Query* selecionarCTe();
    // Q_CTeSelecionado reopened over key 1 as it stands.
    dataset::Query* reabreCTeSelecionado();
    dataset::Query* Q_CTeSelecionado = nullptr;
    // The active list reopened with the selection ticked again; an error goes to the log.
    void reabrirSelecionandoCTe(dataset::Query* selecionadas);
    edoc::TFormaEmissao getFormaEmissaoCTe() const;
    // The rules of a send ("E") or resolve ("R"); every failing rule shows its warning.
    bool validarSelecaoEnvioCTe(const QString& operacao);
    void enviarCTeFacade();
    // Layout "4.00": one request per CT-e in the grid's order; otherwise one batch. The last
    // answer applied.
    edoc::TRetornoManager enviarCTe(dataset::Query* selecionadas);
    // Mode written, P, TX2 built and stored.
    void prepararCTe(edoc::TCTe& cte);
    void setarFormaEmissaoCTe(edoc::TCTe& cte);
    void atualizarSituacaoCTe(const edoc::TRetornoManager& retorno, bool resolvendo);
    void exibirResultadoCTe(const edoc::TRetornoManager& retorno);
    // The authorised XML stored without a commit of its own; two blanks when the manager had none.
    void gravarXmlCTe(const edoc::TRetornoManager& retorno);
    void setarSituacaoCTeDigitacao(double idCte);
    void setarSituacaoCTeAutorizado(const edoc::TRetornoManager& retorno);
    void setarSituacaoCTeDenegado(double idCte);
    void resolverCTeFacade();
    edoc::TRetornoManager resolverCTe(double idCte, const QString& chave);
    bool verificarParalisacaoSefaz(const QString& resposta);
    // A CT-e the manager no longer has is not an error.
    void descartarCTe(const QString& chave);
    void consultarStatusCTe();
    void exibirStatusCTe(const QString& resposta);
    void alterarModoCTe(const QString& descricao);
    QString retornaModoCTe();
    void exportarXmlCTeFacade();
    void reenviarEmailCTeFacade();
    void verificaSelecaoExportaXMLCTe(dataset::Query* selecionadas);
    void exportarXmlCTe(const QString& chave, const QString& pasta);
    void verificaSelecaoReenviarEmailCTe(dataset::Query* selecionadas);
    void gerenciaReenvioEmailsCte(dataset::Query* selecionadas);
    void reenviarEmailCTe(const QString& chave, const QString& nome, const QString& numero, const QVariant& idEntidade);

    // ---- MDF-e through the manager (EnvioMDFe.cpp) ----
    // The finished manifests under key 16 of TRELM.CLAUSULA_IN on the "MDFe" tab alone; shown
    // modally. Without manifests it says there is nothing to manage.
    void gerenciarMDFe();
    // The same steps, shown only when `mostrar`; false without manifests.
    bool abreMDFe(bool mostrar);
    bool tabMDFeAtiva() const;
    void Q_MDFeAfterOpen();
    // The ticked manifests (key 1), in the grid's order.
    dataset::Query* selecionarMDFe();
    dataset::Query* Q_MDFeSelecionado = nullptr;
    void marcarTodosMDFe(int valor);
    void inverterSelecaoMDFe();
    // The manifests of the active list ticked again (any open transaction rolled back).
    void reabrirSelecionandoMDFe(dataset::Query* selecionadas);
    edoc::TFormaEmissao obterModoMDFe() const;
    // The in-force date of a technical note's version for the manifest's company, model and
    // environment, and whether it is in force (after 01/01/2021 and not after today).
    QDate dataVigenciaNotaTecnica(const QString& nota, double versao, double idMdfe);
    bool notaTecnicaVigente(const QString& nota, double versao, double idMdfe);
    bool notaTecnica2021001Vigente(double idMdfe);
    // The rules of a send ("E") or resolve ("R"); every failing rule shows its warning.
    bool validarSelecaoMDFe(const QString& operacao);
    void enviarMDFeFacade();
    // One batch: each manifest's mode, P and TX2 under one batch number; the answer's keys
    // consulted and applied one by one (a failing line is logged and the next one read).
    void enviarLoteMDFe(dataset::Query* selecionadas);
    void gerarTX2MDFe(edoc::TMDFe& mdfe, qint64 lote);
    void setarFormaEmissaoMDFe(edoc::TMDFe& mdfe);
    void atualizarSituacaoMDFe(const edoc::TRetornoManager& retorno, bool resolvendo);
    void gravarXmlMDFe(const edoc::TRetornoManager& retorno);
    void exibirResultadoMDFe(const edoc::TRetornoManager& retorno);
    void setarSituacaoMDFeProcessamento(double idMdfe);
    void setarSituacaoMDFeDigitacao(double idMdfe);
    void setarSituacaoMDFeAutorizado(const edoc::TRetornoManager& retorno);
    void setarSituacaoMDFeEncerrado(const edoc::TRetornoManager& retorno);
    void setarSituacaoMDFeDenegado(double idMdfe);
    void setarSituacaoMDFeCancelado(const edoc::TRetornoManager& retorno);
    QString obterXmlCancelamentoMDFe(const QString& chave);
    edoc::TRetornoManager consultarMDFe(const QString& chave, double idMdfe);
    void resolverMDFeFacade();
    void resolverMDFe(double idMdfe, const QString& chave);
    void descartarMDFe(const QString& chave);
    void verificaSelecaoCancelamentoMDFe(dataset::Query* selecionadas);
    // The cancellation window, then each manifest: A -> P committed, the request in a transaction
    // committed only on status "135".
    void gerenciaCancelamentoMDFe(dataset::Query* selecionadas);
    void cancelarMDFe(double idMdfe);
    void validaRetornoCancelamentoMDFe(const QString& resposta, double idMdfe);
    void encerrarFacade();
    void gerenciaEncerramentoMDFe(dataset::Query* selecionadas);
    void encerrarMDFe(double idMdfe);
    void consultarStatusMDFe();
    void validarStatusMDFe(const QString& resposta);
    void verificaSelecaoReenviarEmailMDFe(dataset::Query* selecionadas);
    void reenviarEmailMDFeFacade();
    void gerenciaReenvioEmailsMDFe(dataset::Query* selecionadas);
    void reenviarEmailMDFe(const QString& chave, double idMdfe, const QString& numero);
    void verificaSelecaoExportaXMLMDFe(dataset::Query* selecionadas);
    void exportarXmlMDFeFacade();
    void exportarXmlMDFe(const QString& chave, const QString& pasta);
    void verificaSelecaoObservacoesMDFe(dataset::Query* selecionadas);
    void btnObservacaoMDFeClick();
    // "Inserir Condutor" (kept hidden): a driver chosen from the pick list added to each selected
    // authorised manifest at the manager, then recorded.
    void btnInserirCondutorClick();
    QVariant escolherCondutor();
    void inserirCondutorMDFe(dataset::Query* selecionadas, const QVariant& codigo);
    void gravarCondutorMDFe(double idMdfe, const db::Result& condutor);

    // ---- Trips (ViagemEdoc.cpp) ----
    // The closed CT-e of the trips under key 14 on the "Viagem" tab, with their manifests; shown
    // modally. Without CT-e it says there is nothing to manage.
    void gerenciarViagem();
    bool abreViagem(bool mostrar);
    // The manifests of a loading (or its master) or trip into the MDFe tab, put in the row when any.
    void habilitaEdocViagem(int romaneio, int viagem);
    // The CT-e of a loading's trip into the "Viagem" tab, put in the row when any.
    void habilitaEdocNfeCteViagem(int romaneio);
    void Q_ViagemAfterOpen();
    void Q_ViagemAfterScroll();
    // The buttons by the last selected CT-e's kind ("CTe", a paper "CT", other or none).
    void habilitaBotoesPorMarcaCTe();
    void cxGridDBTViagemSelPropertiesEditValueChanged();
    void cxGridDBTCTeAvulsoSelPropertiesEditValueChanged();
    void verificaSelecaoObservacoesCTe(dataset::Query* selecionadas);
    void btnObservacoesViagemClick();
    void btnDesfazerFaturamentoCTeClick();
    void desfazerFaturamentoCTe(double viagem, double idCte);
    // The incoming invoices of the vouchers the printing left in the two voucher lists.
    void geraNotaEntradaCartaFrete();
    dataset::Query* Q_CartaFrete = nullptr;
    dataset::Query* Q_CartaFreteImpressa = nullptr;

    // ---- Freight vouchers and fuel orders (CartaFreteJanela.cpp) ----
    // The vouchers of the selected CT-e: first printings are recorded and printed, vouchers
    // printed before go to the reprint. `imprimir`: the default printer, else the preview.
    void imprimeCartaFrete(bool imprimir);
    void registrarEmissaoCartaFrete(const QVariant& sequencialCartaFrete);
    // A listed user is asked, and may print a draft ("Sem Valor") or a recorded valid copy;
    // anyone else gets the draft without a question.
    void reimprimirCartaFrete(bool imprimir);
    void imprimirCartaFreteReimpressa(bool imprimir);
    // The fuel orders of the selected CT-e's trips, two to a sheet.
    void previewAbastecimentoViagem(bool imprimir);
    dataset::Query* Q_CTE_Viagem_Abastecimento = nullptr;
    // Whether the reprint shows the "Sem Valor" watermark; kept for the window's life.
    bool cartaFreteSemValor = false;

    // ---- Delivery receipts and the pallet receipt (RecibosEntregaJanela.cpp) ----
    // The delivery receipts of the selected notes, `linhas` item lines each, on the screen or
    // on the printer chosen in the print dialog.
    void imprimeComprovante(int linhas, bool visualiza);
    // The pallet receipt of the note, previewed when its order has pallet lots.
    void visualizaValePallet(const QVariant& idNotaFiscal);
    // The stubs of the selected notes (key 1) to be signed, by loading; nothing without rows.
    void imprimeRelacaoCanhotos(bool visualiza);
    // The stubs still missing for the customers of the loadings under key 14.
    void visualizaCanhotosPendentes();
    // The return voucher of the note, when it is a return with credit not yet used.
    void visualizaVoucher(const QVariant& idNotaFiscal);
    int v_sequencial_viagem_selecionada = 0;

    // ---- Observations of the selected notes ----
    // Refuses (message and silent abort) an empty selection, and one with notes neither typed
    // nor cancelled.
    void verificaSelecaoObservacoes(dataset::Query* selecionadas);
    // The observations window on the first selected note's text, for every selected note.
    void observacoes();

    // ---- Emission modes (eDoc_Modos.cpp) ----
    // The window's NF-e mode (the mode combo's item) with the chosen contingency reason.
    edoc::TFormaEmissao getFormaEmissao() const;
    QString getMotivoContingencia() const;
    void carregarModosNFe();
    void carregarModosCTe();
    void carregarModosMDFe();
    bool permiteContingenciaFSDA(const QVariant& codigoEmpresa);
    // The user chose a mode (from the list or with the keys): the FS-DA permission, the question,
    // and the change at the manager; a choice not carried out puts back the manager's mode.
    void comboModoCloseUp();
    void alterarModoFacade();
    void alterarModoNFe(const QString& descricao);
    void alterarModoMDFe(const QString& palavra);
    // The manager's current mode into the combo; a manager that does not answer leaves the window
    // out of control with the failure panel.
    void carregarModoAtual();
    void consultarStatusServicoNFe();
    // False when the watch is on without an interval (after the warning).
    bool HabilitarControleContingenciaEPEC(bool habilitar);
    void TrataIndicadoresContingencia(const edoc::TFormaEmissao& modo);
    void btnContingenciaClick();
    // Writes the mode and the window's contingency reason to the note, committed.
    void setarFormaEmissaoNFe(double idNota, int codigo);
    void aplicarFormaEmissaoNFe(edoc::TNFe& nfe);
    edoc::TimerEdoc* TimerAtualizaStatus = nullptr;
    edoc::TimerEdoc* TimerStandBy = nullptr;
    // The combo item of the mode last read from or set at the manager.
    int itemModoManager = 0;
    bool vContingenciaCTe = false;

    // ---- Loading tab (eDoc_Romaneio.cpp) ----
    void Q_RomaneioAfterOpen();
    void Q_RomaneioAfterScroll();
    void verificarViagemRomaneio(int romaneio);
    void habilitaEdoc_Nfe_Cte(int romaneio);
    void verificarViagemMDFe(int romaneio, int viagem);
    // The billing date a caller chose, checked against the loading's notes in Normal mode;
    // refuses with an error box and a silent abort.
    void validarDataFaturamento();
    void VerificaDataFaturamento(const QDate& dataFaturamento, const QDate& dataMovimento, const QVariant& empresa);
    // "Desfazer Faturamento": each ticked row undone in its own transaction.
    void btnDesfazerClick();
    void verificaSelecaoFaturamento(dataset::Query* selecionadas);
    void restaurarIcmsStRetido(double sequencialNotaSaida);
    void excluirIcmsStRetido(double sequencialNotaSaida);
    // The loading's stock reclassification sent to the webhook (when it has one and the resource
    // is on); a failure raises "Erro ao comunicar com o WebHooks".
    void enviarReclassificacaoWebhook(const QString& romaneio, const QString& operacao);
    bool possuiReclassificacao(double romaneio);
    dataset::Query* Q_VerificaFat_NFe_CTe = nullptr;

    // ---- Point-of-sale caller: parameters, status and modes (NFCeModos.cpp) ----
    // Prepares the window for a terminal (`sequencialPDV` 0: any of the company's) or, with tcBDE,
    // for the company's NF-e settings: base address, cookie, delimiter and the caller's origin.
    // A missing setting raises its message and keeps the previous connection.
    void setarParametrosEDocNFCe(int empresa, edoc::TTipoConexao tipoConexao, double sequencialPDV,
                                 edoc::TOrigemEnvio_Log origem);
    edoc::TStatusNFCe ConsultarStatusNFCe(QTextEdit* mmFita);
    edoc::TStatusNFCe ConsultarStatusNFe(QTextEdit* mmFita);
    QString ConsultarStatusNFeParametros();
    static edoc::TStatusNFCe ValidarStatusNFCe(const QString& retorno) { return edoc::lerStatusNFCe(retorno); }
    static edoc::TStatusNFCe ValidarStatusNFeParametros(const QString& retorno) { return edoc::lerStatusNFe(retorno); }
    QString ConsultaFormaEmissaoNFCE();
    QString ConsultaFormaEmissaoNFE();
    bool verificarManagerAtivoNFCe();
    // Mode changes report a failure in an error box and never raise.
    void SetarModoManagerNFCe(const QString& modo);
    void AlterarModoNFeParametros(const QString& modo);
    // Every active terminal of the company: its emission type, contingency date (cleared when
    // `dataContingencia` is not after 30/12/1899) and reason; committed.
    void AtualizarTipoEmissaoPDVs(const QString& tipoEmissao, edoc::TTipoConexao tipoConexao, double codigoEmpresa,
                                  const QString& motivoContingencia, const QDateTime& dataContingencia);
    // One log row per active on-line terminal of the company; committed.
    void InserirLogTipoEmissao(double sequencialPDV, double tipoEmissao, double idUsuario, double codigoEmpresa,
                               const QString& motivo, const QString& usuario, const QString& contingenciaForma,
                               edoc::TTipoConexao tipoConexao);
    void CarregarMotivosContingenciaNFCe(QComboBox* combo);
    // One line of a receipt's log: the control (optional) and, by the caller's origin, the receipt.
    void RegistrarLogNFCe(const QString& ocorrencia, QTextEdit* mmFita, double idCupom);
    dataset::Query* Q_Parametros_NFCe_DBE = nullptr;

    // ---- Point-of-sale caller: receipts at the manager (NFCeOperacoes.cpp) ----
    // Set by a failed resolve to whether the manager was in stand-by.
    bool exceptionStandBy = false;
    edoc::TRetornoManager ConsultarNFCe(double idCupom, const QString& chave, QTextEdit* mmFita,
                                        edoc::TTipoEnvioNFCe tipo);
    // Resolves a receipt the manager still processes; any error sets the receipt to "D" (and
    // discards it unless the manager is in contingency, stand-by or does not know it).
    QString ResolverNFCe(double idCupom, const QString& chave, QTextEdit* mmFita, edoc::TTipoEnvioNFCe tipo);
    void DescartarNFCe(double idCupom, const QString& chave, QTextEdit* mmFita, edoc::TTipoEnvioNFCe tipo);
    // Cancels an authorised receipt in one transaction kept only when the manager confirms it.
    void CancelarNFCe(double idCupom, const QString& chave, const QString& justificativa, QTextEdit* mmFita,
                      const QString& usuario, edoc::TTipoEnvioNFCe tipo);
    edoc::TRetornoManager InutilizarNFCe(const QString& serie, const QString& notaIni, const QString& notaFin,
                                         const QString& motivo, bool mostrarExcecao, edoc::TTipoEnvioNFCe tipo);
    void EnviarEmailNFCe(double idCupom, const QString& emails, const QString& chave, QTextEdit* mmFita,
                         edoc::TTipoEnvioNFCe tipo);
    void GravarXMLRetornoSefaz(const QString& xml, const QString& retorno, double idCupom);
    void TratarRejeicaoManagerNFCe(const QString& retorno, double idCupom);
    edoc::TRetornoManager tratarRetornoConsultaNFCe(const QString& linha, double idCupom);
    edoc::TRetornoManager consultarCupomManager(const QString& chave, edoc::TTipoEnvioNFCe tipo, double idCupom);
    void atualizarSituacaoNFCe(const edoc::TRetornoManager& retorno, QTextEdit* mmFita, edoc::TTipoEnvioNFCe tipo);
    void setarSituacaoNFCeAutorizada(const edoc::TRetornoManager& retorno);
    void setarSituacaoNFCeDenegada(double idCupom);
    void setarSituacaoNFCeProcessamento(double idCupom);
    void setarSituacaoNFCeDigitacao(double idCupom);
    void setarSituacaoNFCeNaoTransmitida(double idCupom);
    // Without a commit of its own: the cancellation's transaction decides.
    void setarSituacaoNFCeCancelada(double idCupom, const QString& dataCancelamento, const QString& motivo,
                                    const QString& usuario);
    void gravarProtocoloCancelamentoNFCe(double idCupom, const QString& protocolo);
    QString obterDescricaoSituacaoNFCe(const QString& situacao);
    bool existeFechamentoCaixa(double idCupom);
    QString obterModeloDocumentoCupom(double idCupom);
    double obterEmpresaCupom(double idCupom);
    double obterCategoriaPedidoCupom(double idCupom);
    QString obterCNPJIntermediadorCategoria(double categoria);
    QString obterIdentificacaoPerfilCategoria(double categoria);
    // The intermediary's CNPJ of an outgoing note's order category (empty when none).
    QString obterCNPJIntermediadorNFe(double idNota);
    double GerarNFCeNumeroLote(edoc::TTipoEnvioNFCe tipo);
    // ---- Point-of-sale caller: the receipt's TX2 (NFCeTX2.cpp) ----
    // Fills `nfce.NFCe` with the body of receipt `nfce.id_NFCe` sent as `nfce.TipoEnvio`, with the
    // terminal's layout versions (Q_Parametros_NFCe_DBE) and the window's environment. A query
    // error raises; a payment code not valid yet logs its red line and ends in the silent abort.
    void gerarTX2NFCe(edoc::TNFCe& nfce, QTextEdit* mmFita);
    void gerarTX2ItensNFCe(QStringList& tx2, QTextEdit* mmFita, double idCupom);
    void gerarTX2PagamentosNFCe(QStringList& tx2, double idCupom);
    void adicionarEmailTX2NFCe(QStringList& tx2, QTextEdit* mmFita, edoc::TTipoEnvioNFCe tipo, double idCupom);
    // Through the point-of-sale session: the date from which a technical note's version is in
    // force (null when it has none).
    QDate dataVigenciaNotaTecnicaFD(const QString& nota, double versao, double empresa, const QString& modelo,
                                    const QString& ambiente);
    // ---- Point-of-sale caller: CF-e through the SAT (NFCeSAT.cpp) ----
    // Send errors are logged and handed back in `descricaoRetorno`; the receipt stays "P".
    edoc::TRetornoManager EnviarCFeSAT(double idCupom, QTextEdit* mmFita, const edoc::TFormaEmissao& forma,
                                       edoc::TTipoEnvioNFCe tipo);
    // True when the SAT has the receipt authorised or cancelled, or authorises it when sent again.
    bool ReenviarCFe(double idCupom, QTextEdit* mmFita, const edoc::TFormaEmissao& forma, const QString& usuario,
                     edoc::TTipoEnvioNFCe tipo);
    void CancelarCFe(double idCupom, const QString& chave, const QString& justificativa, QTextEdit* mmFita,
                     const QString& usuario, edoc::TTipoEnvioNFCe tipo);
    // ---- Point-of-sale caller: sending a receipt (EnvioNFCe.cpp) ----
    // Sends a receipt in typing as an NFC-e or as an NF-e; true when it counts as issued
    // (authorised or denied, or not refused by an exception in a contingency mode).
    bool EnviarNFCe(double idCupom, QTextEdit* mmFita, const edoc::TFormaEmissao& forma, edoc::TTipoEnvioNFCe tipo);
    // Brings a pending receipt in step with the manager: its situation there, a resolve, or a
    // new send when the manager does not know it.
    bool ReenviarNFCe(double idCupom, QTextEdit* mmFita, const edoc::TFormaEmissao& forma, const QString& usuario,
                      edoc::TTipoEnvioNFCe tipo, int docPendente);
    // The refusals of a send ("E") or resolve ("R") of a receipt in `situacao`, as warnings.
    bool validarSituacaoEnvioNFCe(const QString& situacao, const QString& acao, const edoc::TFormaEmissao& forma);
    edoc::TRetornoManager enviarNFCeManager(QTextEdit* mmFita, const edoc::TFormaEmissao& forma, double idCupom);
    edoc::TRetornoManager enviarNFeCupomManager(QTextEdit* mmFita, const edoc::TFormaEmissao& forma, double idCupom);
    // The consult after a send read into `retorno`, with a registration in contingency applied;
    // `retorno` keeps what was read when it raises.
    void tratarRetornoEnvioNFCe(const QString& resposta, edoc::TRetornoManager& retorno, const QString& descricaoForma,
                                edoc::TTipoEnvioNFCe tipo, double idCupom);
    void gravarTX2Cupom(double idCupom, const QStringList& tx2);
    void atualizarDataEmissaoCupom(double idCupom);
    // ---- Point-of-sale caller: printing a receipt and its XML (ImpressaoNFCe.cpp) ----
    // By kind and the terminal's print form; "I" first print, "R" reprint. The manager's answer
    // when it prints itself, else empty. Errors are raised with their own text.
    QString ImprimirNFe_NFCeManagerEdoc(double idCupom, const QString& chave, edoc::TTipoEnvioNFCe tipo,
                                        const QString& tipoImpressao);
    void ImprimirNFCe(const QString& chave, QTextEdit* mmFita);
    void PreviewNFCe(const QString& chave, QTextEdit* mmFita);
    // The authorised XML saved to the temporary folder and offered to open.
    void RecuperarXMLNFCe(const QString& chave, QTextEdit* mmFita, double idCupom, edoc::TTipoEnvioNFCe tipo);
    // A field of the terminal's parameters (empty before they are read).
    QString parametroNFCe(const QString& campo) const;
    // ---- Printing and previews (ImpressaoEdocJanela.cpp) ----
    // "Imprime" and "Preview": the received document of the DF-e list, else the selection of the
    // tab showing; documents the manager renders go to it, the others to the conference reports
    // or the end-of-run refusal.
    void imprimeFacade();
    void previewFacade();
    void previewNFe();
    void previewNFSe();
    void previewCTe();
    void previewMDFe();
    // The action in vTipo ("Exportar", "Visualizar", "Imprimir") on the current received document.
    void tratarDocumentoDFe(dataset::Query* notasDestinadas);
    // Tells the manager whether the DANFE prints the taxable unit of the selected notes (key 1).
    void setarImpressaoUnidadeTributada();
    // The print run over the notes selected on the NF-e tabs.
    void imprimirNotas(dataset::Query* selecionadas);
    // "Documentos": slips registered at the service ("PM", "PA"); otherwise on the CT-e side the
    // documents dialog over the selected CT-e (key 16) and the incoming invoices of its vouchers.
    void btnDocumentosClick();
    // The "Extras" print controls; `habilitarCasoException` keeps its documents and receipt on.
    void habilitaControlesImpressao(bool habilitar, bool habilitarCasoException);
    // The watermark captions of the DANFE conference report (kept for the window's life).
    QStringList legendasDanfeConferencia;
    // The moment that names a run's joined PDF; tests fix it.
    std::function<QDateTime()> momentoImpressao;

    // ---- Printing preference ----
    void carregarPreferenciasUsuario();
    void CheckUtilizaImpressaoEdocClick();
    void carregarImpressoras();
    void ComboBoxImpressorasCloseUp();
    QString getImpressoraEdoc() const;
    void gravarPreferenciasUsuario();

    // ---- State read and written by the operations ----
    bool FSemControle = false;
    bool vPermiteContigenciaFSDA = false;
    bool V_ValidaSigSifApuracaoFechamentoAbate = false;
    bool V_ExistGuiaRecolhimento = false;
    int vParametroDataFaturamento = 0;
    int vCodigoEmpresa = 0;
    QString vDataFaturamento;
    QString vIdentificador;
    QString vTipo;
    int v_sequencial_romaneio_selecionado = 0;
    int v_sequencial_romaneio_viagem = 0;
    int v_id_viagem_romaneio = 0;
    int V_QtdeReentradaSelecionado = 0;
    bool utilizaSistemaMonitoramento = false;
    bool utilizaIntegracaoSafeTrace = false;
    QString FSQLPlugBoleto;

    // ---- Follow-ups of an authorised, cancelled or resolved NF-e (SeguimentosNFe.cpp,
    // BoletosEdoc.cpp) and the expedition file (ArquivoExpedicao.cpp), on the selected notes ----
    void supplierPayPreAutorizacao();
    void supplierPayFaturamento();
    void supplierPayBoletos();
    void consultarPagamentoCartao();
    void capturarTransacaoCartao();
    void enviarXMLViagemMonitoramento();
    void cancelarViagemMonitoramento();
    void integrarMonitoramentoViagem();
    void enviarXMLSafeTrace();
    void BtnMonitoramentoClick();
    void EnviarEmailTransportadora(dataset::Query* selecionadas);
    void enviarArquivoExpedicao(dataset::Query* selecionadas);
    // Slips of the selected notes: by the slip window ("SM") or the bank-slip service ("PM", "PA").
    void gerarBoletosEnvio(dataset::Query* selecionadas);
    void gerarBoletosNFe(dataset::Query* selecionadas, int operacao);
    bool verificarHomologacaoBoletos();
    QString obterTipoRemessa();
    void registrarBoletosServico();
    void imprimirBoletosServico();
    void gerarNossoNumero(double sequencialTituloReceber);
    // The pause after registering slips at the service (150 ms); tests put their own.
    std::function<void(int ms)> espera;
    // The cargo-insurance endorsement of the selected CT-e (AverbacaoEdoc.cpp).
    void btnAverbarSeguroClick();
    void averbarCTes(dataset::Query* selecionadas);
    dataset::Query* selecionarCTeAverbacaoPendente();
    void processarAverbacao(dataset::Query* lista);
    void gravarRetornoAverbacao(const edoc::TXMLAverbacao& retorno, bool cancelamento, double idCte);
    int FcontrolaExibicaoMSGExpedicao = 0;
    bool vExisteAutoTexto = false;

protected:
    // The opening steps every entry shares: only `aba` in the tab row and showing, its query
    // opened, the manager settings (`cnpj` for the cookie), the certificate of `tipoCertificado`,
    // the contingency reasons, `antesDeMostrar`, and the modal show when `mostrar`. False (and
    // nothing shown) when the query has no rows.
    bool abreEntrada(QWidget* aba, dataset::Query* query, const QVariant& cnpj, const QString& tipoCertificado,
                     const std::function<void()>& antesDeMostrar, bool mostrar);

    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The company's monitoring and traceability switches.
    void parametrosEmpresa();
    int utilizaNFeEmpresa();
    // The company of the first non-empty document list (the session's company without one).
    QVariant empresaDaQueryAtiva();
    // Transmitting companies get the manager's panel (window `altura` high); the others the
    // printing panel.
    void verificaTransmissao(int altura);
    void executaOperacao(edoc::Operacao operacao);
    // After "Envia" and "Reenvia Email" on a loading: the carrier e-mail and the expedition file.
    void avisaRomaneio();
    // One note put into a batch (the current row of the selection): its mode, P, the carrier
    // rule, its number, series and key read again, and its TX2.
    void montaNotaNoLote(edoc::TNFe& nfe, int formaEmissao, dataset::Query* selecionadas);
    // Wiring of the units beside this one (modes, loading tab), called once at creation.
    void ligaModos();
    void ligaImpressao();
    // The print or preview of the DF-e list's current received document when it is the one
    // offered (imported, opened from the incoming-invoice program); false otherwise.
    bool documentoRecebido(const QString& acao);
    // The manager's answer to the PDF-address request of a document.
    QString enderecoPdfManager(edoc::TipoDocumento tipo, const QString& chave, const QString& numero,
                               const QString& serie);
    // Downloads the PDF that answer names into the temporary folder under `nome` (+ ".pdf") and
    // returns its path; `validar` raises an exception answer after the download.
    QString baixaPdfManager(const QString& resposta, const QString& nome, bool validar);
    // The conference report of `chave` (5 or 25) when the key holds documents.
    void relatorioConferencia(const QString& relatorio, int chave, bool visualizar);
    void encerraRodada(const QStringList& arquivos, const QString& prefixo, bool imprimir);
    void ligaRomaneio();
    void ligaMDFeViagem();
    // The company of the active query (the session's when none) and its manager settings row.
    QVariant empresaAtiva() const;
    void pintaModos();
    void marcaTodos(int modo); // 1 tick, 0 untick, -1 invert
    void editaPreferencia();
    void ordenaPorTitulo(dataset::Query* query, const QString& campo);
    void DBTextChaveAcessoClick(const QPoint& onde);

    // Both sends of a receipt; they differ by kind only in paths, labels and error handling.
    edoc::TRetornoManager enviarCupomManager(QTextEdit* mmFita, const edoc::TFormaEmissao& forma,
                                             edoc::TTipoEnvioNFCe tipo, double idCupom);
    // The PDF of a receipt's document fetched from the manager into the temporary folder.
    QString baixaPdfNFCe(const QString& chave, const edoc::CamposForm& opcoes, edoc::TTipoEnvioNFCe tipo);
    // The session of the terminal's statements: the point-of-sale one, or the module's for tcBDE.
    db::Session& sessaoPDV(edoc::TTipoConexao tipo);
    edoc::TTipoConexao FtipoConexao = edoc::TTipoConexao::tcDBE;
    edoc::TOrigemEnvio_Log fOrigemEnvioNota = edoc::TOrigemEnvio_Log::oePDV;
    std::unique_ptr<edoc::ManagerEdoc> manager_;
    // What the slip printing window sees of this window while it exists.
    std::unique_ptr<bank_slips::GerenciadorEdoc> paraBoletos_;
    bank_slips::GerenciadorEdoc* gerenciadorAnterior_ = nullptr;
    QVariant idEntidadePreferencia_;
    int linhasLog_ = 0;
    bool tratandoMarca_ = false;
};

} // namespace trelm
