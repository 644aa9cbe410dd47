#pragma once
// "Detalhes Recebimento" of one destination of a conversion: a new receivable of the converted
// client, with its codes and their pick lists, dates, amounts and note. Saving writes it at once;
// its expense item must be a revenue or non-operating one (and a valid account under the unified
// chart of accounts).

#include "framework/forms/U_DetailGrid2.h"

#include <QString>

#include <vector>

class QDateEdit;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace trelm {

class TF_Recebimento_Titulo_Conversao_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    // `destinos`: the conversion window's destinations.
    TF_Recebimento_Titulo_Conversao_Detalhe(dataset::Query& destinos, QWidget* parent = nullptr);

    // A code field with its pick list and the description it fills.
    struct Codigo {
        QLineEdit* edit = nullptr;
        QToolButton* botao = nullptr;
        QLabel* descricao = nullptr;
    };
    QLineEdit* DBEdit_Numero = nullptr;
    QLabel* DBText_Chave = nullptr;
    QLabel* DBText_Cliente = nullptr;
    Codigo Local, Empresa, Especie, Agente, EspecieCobranca, Empenho, Banco, Moeda;
    QDateEdit* DBDateEdit_Emissao = nullptr;
    QDateEdit* DBDateEdit_VencimentoOriginal = nullptr;
    QDateEdit* DBDateEdit_Vencimento = nullptr;
    QDateEdit* DBDateEdit_Desconto = nullptr;
    QLineEdit* DBEdit_Valor = nullptr;
    QLineEdit* DBEdit_Multa = nullptr;
    QLineEdit* DBEdit_Mora = nullptr;
    QLineEdit* DBEdit_Desconto = nullptr;
    QLineEdit* DBEdit_Despesas = nullptr;
    QLineEdit* DBEdit_TituloBanco = nullptr;
    QPlainTextEdit* DBMemo_Observacao = nullptr;
    int plano_contas_unificado = 0;

    void VencimentoOriginalExit();
    void DescontoExit();

protected:
    void FormShow() override;

private:
    // Builds a code field bound to `campo`: F3 and its button open the pick list (`resultado` is
    // the column of the code), leaving it fills `campoDescricao` through `sqlDescricao` (:CODIGO).
    Codigo codigo(const char* nome, const char* campo, const char* campoDescricao, const QString& sqlPesquisa, int resultado,
                  const QString& sqlDescricao);
    void antesDeGravar(dataset::Query& q);

    dataset::Query& destinos_;
};

} // namespace trelm
