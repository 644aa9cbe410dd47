#pragma once
// The slip printing window: the engine that turns open receivable titles into bank slips. Its
// callers create it, set its public fields, call an operation and release it; it is never shown.
// This unit holds its data components, its creation, the parameter queries, the nosso-número
// step, the fill of the slip from the current title row and the hidden direct-print button.

#include "bank_slips/LinhaBoleto.h"
#include "bank_slips/PreenchimentoBoleto.h"
#include "bank_slips/U_ValidacaoHomologacaoBoleto.h"
#include "bank_slips/gbCobranca.h"
#include "framework/forms/U_Filter.h"

#include <QString>
#include <QVariant>

class QToolButton;

namespace trelm {

namespace dataset {
class Query;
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

    int EnviaBoletoApenasSeNaoExistir() const { return FEnviaBoletoApenasSeNaoExistir; }
    void setEnviaBoletoApenasSeNaoExistir(int valor) { FEnviaBoletoApenasSeNaoExistir = valor; }

    // --- steps of a run -----------------------------------------------------------------------
    // The title query gets one of the two texts with one section on and its ending.
    void PreparaConsultaTitulos(bool avulsa, bool notas, const QString& ordem);
    // The parameter queries for the first row's company and local company (kept for the run).
    void AbreParametros();
    // The nosso número of the title (numbered when it has none).
    QString GeraNossoNumero(double sequencialTituloReceber);
    // Fills gbBoleto from the title query's current row; direct: the hidden button's variant.
    void PreencheBoleto(int opcaoValor, bool direta = false);
    // What the approval guard reads of the window for the current row.
    bank_slips::DadosHomologacao DadosHomologacao() const;
    // A problem of the run: a dialog then a silent abort, or an exception with the text in the
    // receivables screens' mode.
    [[noreturn]] void Falha(const QString& texto);

    void B_ImpressaoClick();

private:
    int FEnviaBoletoApenasSeNaoExistir = 0;
};

namespace bank_slips {
// The approval check over what the window holds for its current title.
void ValidarHomologacaoBoleto(const TF_eDocImpressaoBoleto& janela);
} // namespace bank_slips

} // namespace trelm
