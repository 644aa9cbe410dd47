#pragma once
// "Ordem Compra Inserir Tabela Desconto": adds to the order, in bulk, the company's discount rows
// it lacks, filtered by species, weighing class, typification and quality (0: any). Each row is
// an action of its own and commits as it is added.

#include "framework/forms/U_Single_Form5.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QToolButton;

namespace trelm {

class TF_OrdemCompraDetalhe;

class TF_OrdemCompraDetalheInsereTabelaDesconto : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalheInsereTabelaDesconto(TF_OrdemCompraDetalhe& editor);

    TF_OrdemCompraDetalhe& Editor;
    QLineEdit* nedtEspecie = nullptr;
    QLineEdit* nedtClassificacao = nullptr;
    QLineEdit* nedtTipificacao = nullptr;
    QLineEdit* nedtQualidade = nullptr;
    QToolButton* btnEspecie = nullptr;
    QToolButton* btnClassificacao = nullptr;
    QToolButton* btnTipificacao = nullptr;
    QToolButton* btnQualidade = nullptr;
    QLabel* lblEspecie = nullptr;
    QLabel* lblClassificacao = nullptr;
    QLabel* lblTipificacao = nullptr;
    QLabel* lblQualidade = nullptr;
    QLabel* lblEmpresa = nullptr;
    QToolButton* btnConfirma = nullptr;
    QProgressBar* barraDeProgresso = nullptr;

    // Leaving a filter: its name, or "< Todas > " for 0 or less.
    void SaidaFiltro(QLineEdit* filtro);
    void btnClassificacaoClick();
    void btnConfirmaClick();

protected:
    void FormShow() override;

private:
    void pesquisa(QLineEdit* filtro, const QString& sql);
    int filtro(QLineEdit* e) const;
    QVariant empresa_;
};

} // namespace trelm
