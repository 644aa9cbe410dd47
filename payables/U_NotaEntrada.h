#pragma once
// "Nota Fiscal de Entrada": the incoming invoices of one company, filtered by kind (service,
// automatic, cancelled, denied) and coloured by kind and situation; opens the invoice editor,
// cancels invoices, prints them through the configured print routine and writes the freight
// export file. It is also the container of one invoice: the editor edits the current row of its
// main query, and a caller may use it unshown (switches at 0, filter "Serviço").

#include "payables/C_NotaEntrada.h"
#include "payables/RegrasNotaEntrada.h"

#include <stdexcept>

namespace trelm {

// A configured print routine that cannot be run ("erro tratado").
class ErroCarregandoDll : public std::runtime_error {
public:
    ErroCarregandoDll() : std::runtime_error("erro tratado") {}
};

class TF_NotaEntrada : public TCF_NotaEntrada {
    Q_OBJECT
public:
    explicit TF_NotaEntrada(QWidget* parent = nullptr);

    // Read when the window is shown.
    int utiliza_nfe = 0;
    int tipo_ambiente = 0;
    int tipo_emissor = 0;
    int plano_contas_unificado = 0;
    QString tipo_nota;
    double numero_nota = 0; // the invoice being printed
    double num_nota = 0;    // the number being given
    QStringList SQL_Exportacao;
    QStringList SQL_Somas;
    // The editor's boxes the before-post hook reads; the editor keeps them current.
    payables::EditorNotaEntrada Editor;

    // The list's state for the header rules.
    payables::EstadoNotaEntrada Estado() const;
    payables::FiltroNotaEntrada Filtro() const;
    // The chosen company.
    QVariant EmpresaSelecionada() const;

    double ProximoNumeroNF();
    // Sets or clears the header's cost object; tells whether the editor's cost object may be typed.
    payables::ContaContabil verifica_conta_contabil(double empenho);
    int VerificaDestacaFunrural();

    // Searches with the chosen filter and company.
    void Pesquisa();
    // "&Novo" by the filter and the insert right.
    void DefineNovo();
    // The grid's selected rows, in selection order.
    QList<int> LinhasSelecionadas() const;

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_LocalizaClick() override;
    void B_PrintClick() override;
    // "F&rete": the freight export file of the selected invoices.
    void B_Pesquisa_PrincipalClick();
    // "&Cancela Nota".
    void SpeedButton2Click();

protected:
    void FormShow() override;
    void MainTableAfterOpen() override;
    void Ativa_Desativa_Botoes() override;
    void MainTableAfterScroll();

private:
    enum class Acao { Novo, Altera, Exclui };
    void abreEditor(Acao acao);
    void posicionaEmpresa(const QVariant& codigo);
    void abreParametros();
    bool grupoIcmsConfigurado();
    void preencheChave0(const QList<int>& linhas);
    void imprimeNota();
    void executaRotinaImpressao(double sequencial);
};

} // namespace trelm
