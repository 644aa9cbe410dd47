#pragma once
// "Impressão Boleto": the slip of one receivable title (or, in a batch of the receivables list,
// of each title with the first title's choices). It asks for the base date, a justification and
// the value the slip carries, then takes the road of the title's account: the bank-slip service
// ("PM", "PA") or the slip printing window. Envia e-mails the slip. See JanelasReceber.h for
// what it reads of the receivables windows.

#include "framework/reports/U_Print_Form5.h"

#include <QDateTime>

#include <memory>

class QButtonGroup;
class QDateEdit;
class QPlainTextEdit;

namespace trelm {

class TF_eDocImpressaoBoleto;
namespace dataset {
class Query;
}

class TF_Titulo_Receber_Novo_Detalhe_Boleto : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto(QWidget* parent = nullptr);
    ~TF_Titulo_Receber_Novo_Detalhe_Boleto() override;

    QDateEdit* edtDataBase = nullptr;
    QPlainTextEdit* mmJustificativa = nullptr;
    QButtonGroup* rdgValorDocumento = nullptr;

    dataset::Query* qryParametrosFinanceiro = nullptr;
    dataset::Query* Q_Obs_Banco = nullptr;
    dataset::Query* Q_SolicitaPlugBoleto = nullptr;
    dataset::Query* Q_ParametrosPlugBoleto = nullptr;
    TF_eDocImpressaoBoleto* F_eDocImpressaoBoleto = nullptr;

    double SequencialTitulo = 0;
    bool NovoBoletoGerado = false;
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    QString FSQLPlugBoleto;

    void setSequencialTitulo(double vSequencialTitulo);
    bool getNovoBoletoGerado() const { return NovoBoletoGerado; }
    void habilitaOpcaoValorDocumento(bool habilitar);
    void HabilitaDesabilitaComponentes(bool habilitar);

    void FormShow() override;
    void B_VisualizaClick() { imprime(true); }
    void B_ImprimeClick() { imprime(false); }
    void B_EnviaClick();
    void rdgValorDocumentoClick();

    int ValorDocumento() const;
    QDate DataBase() const;

private:
    void imprime(bool visualizar);
    void gera(bool visualizar);
    void registraNoServico(bool visualizar);
    void encerraLote();
    void habilitaData(bool habilitar);
};

} // namespace trelm
