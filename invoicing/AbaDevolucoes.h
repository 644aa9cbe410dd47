#pragma once
// The "Devoluções" tab of the settlement detail: the lines of what the settlement returns to
// the rancher (animals of a species, or an amount on a legal-entity settlement) and the
// "Financeiro" lookup of how the value goes back. Saving or deleting a line is one unit: the
// line, the settlement's values and invoice and both return invoices are written together or
// not at all.

#include <QWidget>

#include <functional>

class QComboBox;
class QToolButton;

namespace trelm {

class TF_ItemFaturamentoDetalhe;
class TF_FaturamentoDetalhe;
namespace dataset {
class Query;
}
namespace ui {
class DataGrid;
class GridModel;
} // namespace ui

class TF_AbaDevolucoes : public QWidget {
    Q_OBJECT
public:
    // Columns of the grid.
    enum Coluna { ColTipo, ColEspecie, ColDescricao, ColUnidade, ColQuantidade, ColValorUnitario, ColTotal };

    // Fills `pagina` (the detail's returns tab).
    TF_AbaDevolucoes(TF_ItemFaturamentoDetalhe& detalhe, QWidget* pagina);

    QWidget* PanelFinanceiro = nullptr;
    QComboBox* cmbDevolucaoFinanceiraDefault = nullptr;
    ui::GridModel* ModeloDevolucao = nullptr;
    ui::DataGrid* DBGrid5 = nullptr;
    QToolButton* SpeedButton13 = nullptr; // "Inclui Devolução"
    QToolButton* SpeedButton14 = nullptr; // "Exclui Devolução"
    QToolButton* SpeedButton15 = nullptr; // "Altera Devolução" (hidden)
    dataset::Query* Q_Devolucao = nullptr;
    dataset::Query* Q_DevolucaoFinanceiraDefault = nullptr;

    // Opens the lines and the "Financeiro" list of the header's current settlement.
    void AtivaDevolucoes();
    void SpeedButton13Click();
    void SpeedButton14Click();
    // Leaving a column of the grid (while a line is typed).
    void DBGrid5ColExit(int coluna);
    // The species pick list (F3 or the cell's button).
    void PesquisaEspecieDevolucao();
    // Leaving the grid posts the line being typed.
    void SaiDaGrade();

signals:
    // A line was saved or deleted: the payment lines and occurrences of the detail changed.
    void devolucoesAlteradas();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    TF_FaturamentoDetalhe& cabecalho() const;
    QVariant acerto(const char* campo) const;
    QVariant linha(const char* campo) const;
    void poeLinha(const char* campo, const QVariant& valor);
    bool pessoaJuridica() const;
    bool somaDevolucao() const;
    bool editando() const;
    void focaColuna(int coluna);
    void estadoFinanceiro();
    void colunasPorTipo(bool valor);
    void retencoes(const char* desfazOuCalcula);
    void refrescaValores();
    void reabreAcerto();
    void confereNotasDevolucao(bool exclusao);
    void antesDeInserir();
    void depoisDeInserir();
    void antesDeGravar();
    void depoisDeGravar();
    void antesDeExcluir();
    void depoisDeExcluir();
    // Saving (`sinal` 1) or deleting (-1) a line: the retentions undone, the line written, the
    // settlement's values, `passos`, the retentions again; all or nothing.
    void gravaDevolucoes(double sinal, const std::function<void(dataset::Query&)>& passos);
    void postaAcerto(dataset::Query& q);

    TF_ItemFaturamentoDetalhe& detalhe_;
    int colunaAtual_ = 0;
    bool excluindoNaGravacao_ = false;
};

} // namespace trelm
