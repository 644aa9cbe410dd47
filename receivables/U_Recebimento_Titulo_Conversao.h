#pragma once
// "Detalhes Recebimento" of a conversion: the chosen titles of one client (the origins, from the
// session's scratch lines) become new receivables (the destinations) whose values add up to the
// origins' gross value. Destinations are written one by one as they are saved; "OK" ties them to
// the origins as one unit and settles the origins; "Cancela" removes the destinations again.

#include "framework/forms/U_Filter.h"
#include "receivables/ConversaoTitulo.h"

#include <memory>
#include <vector>

class QLabel;
class QTableWidget;
class QToolButton;

namespace trelm {

namespace dataset {
class Query;
}
namespace db {
class Session;
}
namespace ui {
class DataGrid;
class GridModel;
}

class TF_Recebimento_Titulo;
class TF_Recebimento_Titulo_Conversao_Detalhe;

class TF_Recebimento_Titulo_Conversao : public TFilter {
    Q_OBJECT
public:
    TF_Recebimento_Titulo_Conversao(TF_Recebimento_Titulo& liquidacao, db::Session& sessao, QWidget* parent = nullptr);
    ~TF_Recebimento_Titulo_Conversao() override;

    QLabel* LbCliente = nullptr;
    QTableWidget* DBGrid1 = nullptr; // origins
    QLabel* LbTotalOrigem = nullptr;
    QToolButton* b_excluiOrigem = nullptr;
    ui::DataGrid* DBGrid2 = nullptr; // destinations
    QLabel* LbTotalDestino = nullptr;
    QToolButton* b_adiciona = nullptr;
    QToolButton* b_modifica = nullptr;
    QToolButton* b_exclui = nullptr;
    QToolButton* b_imprime = nullptr;
    dataset::Query* Q_Destino = nullptr;
    TF_Recebimento_Titulo_Conversao_Detalhe* detalhe = nullptr;

    double valor_novo_titulo = 0;

    // Reads the origins and opens the empty destinations.
    void Prepara();
    void b_excluiOrigemClick();
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    void b_imprimeClick();
    void B_OKClick() override;
    void B_CancelaClick() override;
    void reject() override;

    double totalDestinos() const;

private:
    void mostraOrigens();
    void mostraTotalDestinos();

    TF_Recebimento_Titulo& liquidacao_;
    db::Session& sessao_;
    ui::GridModel* modelo_ = nullptr;
    std::vector<receivables::OrigemConversao> origens_;
};

} // namespace trelm
