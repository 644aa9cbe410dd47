#pragma once
// Pick list over a caller's SELECT that can let the user tick several rows and filter on an
// active/inactive flag column; the chosen values come back as texts.

#include "framework/picklists/PesquisaBase.h"

#include <optional>

class QCheckBox;

namespace trelm {

// One use's parameters; the dialog puts the defaults back after every use.
struct TParametrosPesquisa {
    QString Sql;
    QVariant ResultField = 1;     // counted over the caller's columns, SEL not counted
    QVariant DefaultField = 2;
    QVariant DefaultOperator = 3;
    QString nomeCampoAtivo;       // 1 active, 0 inactive; empty: none
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false; // the SELECT then starts with a 0/1 column SEL
};

class TF_PesquisaGlobal5Report : public TPesquisaBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);

    TParametrosPesquisa parametrosPesquisa;
    QWidget* PanelAtivo = nullptr;
    QCheckBox* cbAtivos = nullptr;
    QCheckBox* cbInativos = nullptr;
    QWidget* PanelSelecao = nullptr;
    QToolButton* b_SelecionarTodos = nullptr;
    QToolButton* b_DesmarcarTodos = nullptr;
    QToolButton* b_InverterSelecao = nullptr;

    // The value of the chosen row, or of every ticked row; nothing when cancelled.
    std::optional<QStringList> Open();
    void ResetaParametros() { parametrosPesquisa = TParametrosPesquisa(); }

    // 1: tick every row; 0: clear every row; -1: invert.
    void MarcaTodos(int modo);

protected:
    void showEvent(QShowEvent* event) override;
    bool preparaPesquisa() override;
    QStringList linhasExtras() const override;
    void aposPesquisa() override;

private:
    QStringList comando() const;
    QStringList resultado();
    QString campoAtivo_;
};

} // namespace trelm
