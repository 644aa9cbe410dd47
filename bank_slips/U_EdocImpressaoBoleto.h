#pragma once
// The slip printing window: the engine that turns open receivable titles into bank slips. Its
// callers create it, set its public fields, call an operation and release it; it is never shown.
// This unit holds its data components, its creation, the parameter queries, the nosso-número
// step, the fill of the slip from the current title row and the hidden direct-print button;
// GeracaoBoleto.cpp the run (GerarBoleto) and the storing of slips, BoletosGravados.cpp the
// stored slips and the merged print, NotificacaoBoleto.cpp the e-mail, BoletoCobreBemX.cpp the
// COM slip component and RelatorioDuplicata.cpp the duplicate report.
//
// Every message of the window goes through Falha/Mensagem: in dialog mode a dialog (then a
// silent abort unless the message lets the run go on); in the receivables screens' mode
// (ImpressaoBoletoPelaTelaTituloReceber) an exception carrying the text, and no dialog.

#include "bank_slips/LinhaBoleto.h"
#include "bank_slips/PreenchimentoBoleto.h"
#include "bank_slips/U_ValidacaoHomologacaoBoleto.h"
#include "bank_slips/gbCobranca.h"
#include "framework/forms/U_Filter.h"

#include "platform/report/BandReport.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QToolButton;

namespace trelm {

namespace dataset {
class Query;
}
namespace com {
class Object;
}
namespace report {
class QueryData;
}

enum TOperacaoBoleto { opEnviar, opReenviar, opVisualizar };

class TF_eDocImpressaoBoleto : public TFilter {
    Q_OBJECT
public:
    explicit TF_eDocImpressaoBoleto(QWidget* parent = nullptr);
    ~TF_eDocImpressaoBoleto() override;

    // --- data components --------------------------------------------------------------------
    dataset::Query* Q_Impressao_Boleto_Laser = nullptr;
    dataset::Query* Q_Impressao_Boleto_Avulsa_Laser = nullptr;
    dataset::Query* Q_Parametros = nullptr;
    dataset::Query* Q_ParametrosFinanceiro = nullptr;
    dataset::Query* Q_DadosCedente = nullptr;
    dataset::Query* Q_AgenciaBoleto = nullptr;
    dataset::Query* Q_Observacao_Banco = nullptr;
    dataset::Query* qryDadosEmail = nullptr;
    dataset::Query* qryEntidade = nullptr;
    dataset::Query* Q_Duplicata = nullptr;
    report::BandReport ppRpDuplicata;
    TgbTitulo* gbBoleto = nullptr;
    QToolButton* B_Sair = nullptr;
    QToolButton* B_Impressao = nullptr; // hidden

    // --- state --------------------------------------------------------------------------------
    QString sql_boleto_laser;
    QString sql_boleto_avulso;
    QString Metodo_Faturamento;
    QString Calculo_Mora;
    QString Calculo_Multa;
    QString NumeroBoletoTitulo;
    double Codigo_Banco = 0;
    QVariant Banco_Correspondente;
    QVariant conta_correspondente;
    double banco_NN = 0;
    double sequencial_conta = 0;
    // Set by the slip printing of outgoing notes: the document number as it stands, the discount
    // whatever the observation holds, the observation of the receivable's account
    // (`sequencial_conta`) with the note placeholders only, and the texts on the document.
    bool NotasSaida = false;
    int ObservacaoValorAbatimento = 0;
    int ObservacaoDiasProtesto = 0;
    int Imprimir = 1;
    int Faturamento = 0;
    double ID_SERASA_PEFIN_ITEM = 0;
    double Empresa = 0;
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    bool VDivergenciaHomologacao = false;
    QString V_DadosAgenciaBoleto;
    QString V_PostoAgencia;
    QString V_ObservacaoBoleto;
    // What the fill of the current title left: the typed line, the payment place and the eight
    // stored instruction lines.
    QString LinhaDigitavel;
    QString LocalPagamento;
    QStringList LinhasInstrucao;
    // The COM slip component of the current title and its image folder.
    std::unique_ptr<com::Object> CobreBemX;
    QVariant CaminhoExe;
    // Whether the PDF merge library can be used (replaceable for tests).
    std::function<bool()> BibliotecaPDFDisponivel;

    int EnviaBoletoApenasSeNaoExistir() const { return FEnviaBoletoApenasSeNaoExistir; }
    void setEnviaBoletoApenasSeNaoExistir(int valor) { FEnviaBoletoApenasSeNaoExistir = valor; }

    // --- steps of a run -----------------------------------------------------------------------
    // The title query gets one of the two texts with one section on and its ending.
    void PreparaConsultaTitulos(bool avulsa, bool notas, const QString& ordem);
    // The parameter queries for the first row's company and local company (kept for the run).
    void AbreParametros();
    // The nosso número of the title (numbered when it has none).
    QString GeraNossoNumero(double sequencialTituloReceber);
    // Opens the title query on its first row; refuses an empty run.
    void AbreTitulos(const QDateTime& dataBase, int opcaoValor);
    // When `conferir`, refuses a first row without bank or account; then the merge library step
    // and the parameter queries.
    void ConfereTitulos(bool conferir);
    // The title of the current row gets its number and the range check; a title of an account
    // that uses the COM component is handed to it (true: the title is done).
    bool NumeraTitulo(const bank_slips::LinhaBoleto& linha);
    // Fills gbBoleto from the title query's current row; direct: the hidden button's variant.
    void PreencheBoleto(int opcaoValor, bool direta = false);
    // What the approval guard reads of the window for the current row.
    bank_slips::DadosHomologacao DadosHomologacao() const;
    // A problem of the run: a dialog then a silent abort, or an exception with the text in the
    // receivables screens' mode. `textoDialogo`, when given, is the dialog's wording.
    [[noreturn]] void Falha(const QString& texto, const QString& textoDialogo = QString());
    enum class Gravidade { Erro, Aviso, Informacao };
    // A message after which the run goes on: raised in the receivables screens' mode, shown
    // with the icon of its gravity otherwise.
    void Mensagem(const QString& texto, Gravidade gravidade);

    void B_ImpressaoClick();

    // --- the run (GeracaoBoleto.cpp) --------------------------------------------------------
    bool GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar, bool SomenteLinhaDigitavel);
    bool GerarBoleto(const QString& Origem, const QString& Operacao, int OpcaoValor, const QDateTime& DataBase,
                     const QString& Justificativa, bool regerar, bool Enviar, bool SomenteLinhaDigitavel);
    void GravarBoletoGerado(const QString& Caminho, const QString& Origem, const QStringList& Mensagem,
                            const QString& LocalPagamento, const QStringList& Instrucoes, const QString& LinhaDigitavel,
                            const QString& Justificativa, double Valor, double SequencialTitulo);
    // Any stored slip of the title.
    static bool ExisteBoletoGerado(double SequencialTitulo);

    // --- stored slips (BoletosGravados.cpp) ---------------------------------------------------
    QString carregarBoleto(double SequencialTitulo);
    bool ImprimeBoletoGerado(double SequencialTitulo, bool Visualizar);
    bool ImprimeBoletosGerados(const QStringList& Boletos);
    // The name of a stored slip without one: "Tit" + title + the digits of the local clock.
    static QString NomeBoletoSemNome(double SequencialTitulo, const QDateTime& agora);
    // The user's document mode is "V" (view instead of print).
    static bool UsuarioVisualizaDocumentos();

    // --- e-mail (NotificacaoBoleto.cpp) -------------------------------------------------------
    bool GerarNotificacaoEnvioBoleto(double SequencialTitulo, const QString& Caminho, bool Enviar);
    bool GerarNotificacaoEnvioBoleto(double SequencialTitulo, bool Enviar)
    {
        return GerarNotificacaoEnvioBoleto(SequencialTitulo, QString(), Enviar);
    }

    // --- COM slip component (BoletoCobreBemX.cpp) ---------------------------------------------
    void ImprimirBoletoCobreBemX();
    void ConfigurarContaCobreBemX();
    void PreencherDocumentoCobreBemX();
    // The account's agency row and the observation text for the component (placeholders
    // replaced); `comAbatimento` tells whether the text carried the abatement value.
    bank_slips::LinhaBoleto AgenciaCobreBemX(const bank_slips::LinhaBoleto& linha);
    QString InstrucoesCaixaCobreBemX(const bank_slips::LinhaBoleto& linha, bool& comAbatimento);

    // --- duplicate report (RelatorioDuplicata.cpp) --------------------------------------------
    // Previews the duplicates of the notes under key 8 when there are any.
    void VisualizaDuplicata();

private:
    void montaDuplicata();

    int FEnviaBoletoApenasSeNaoExistir = 0;
    std::unique_ptr<report::QueryData> dadosDuplicata_;
};

namespace bank_slips {
// The missing-address warning was already written to the e-document manager's log (cleared
// whenever a slip printing window is created).
extern bool AvisoNotificacaoExibido;
// The program identifier of the COM slip component.
inline constexpr const char* kProgIdCobreBemX = "CobreBemX.ContaCorrente";
} // namespace bank_slips

namespace bank_slips {
// The approval check over what the window holds for its current title.
void ValidarHomologacaoBoleto(const TF_eDocImpressaoBoleto& janela);
} // namespace bank_slips

} // namespace trelm
