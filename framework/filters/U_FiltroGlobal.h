#pragma once
// The criterion editor of the older browse windows: the user composes a condition with the
// column list and the operator buttons and chooses sort columns; OK returns a statement that
// wraps the window's base statement as a sub-select with that condition and sort.
//
// The condition is kept as pieces: the dialog's own SQL (operators, connectors, parentheses,
// columns of the query's list, each quoted) and the values the user typed, which go to the
// statement only as bound parameters. The text box shows the condition and is not typed into.

#include "platform/dataset/Query.h"
#include "platform/db/Params.h"

#include <QDialog>
#include <QStringList>

#include <vector>

class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace trelm {

class TCriterioSelecao {
public:
    struct Trecho {
        QString sql;           // the dialog's own text; empty for a value
        QVariant valor;        // a typed value
        db::FieldType tipo = db::FieldType::String;
        QString exibicao;      // how a value shows in the text box
    };
    void adicionaSql(const QString& sql) { trechos.push_back({sql, {}, db::FieldType::String, {}}); }
    void adicionaValor(const QVariant& valor, db::FieldType tipo, const QString& exibicao)
    {
        trechos.push_back({{}, valor, tipo, exibicao});
    }
    bool vazio() const;
    // The condition as shown.
    QString texto() const;
    // The condition with its values as the parameters FILTRO1, FILTRO2, ... (added to `parametros`).
    QString sql(db::Params& parametros) const;
    // A text the browse window keeps between uses and gives back (empty for no criterion).
    QString guarda() const;
    static TCriterioSelecao le(const QString& guardado);

    std::vector<Trecho> trechos;
};

// "a,\"b c\" desc" <-> {"a", "b c desc"}: the sort list as the browse window keeps it.
QStringList LeTextoVirgulas(const QString& texto);
QString TextoVirgulas(const QStringList& itens);

// Installs both filter dialogs in the browse windows' filter seams.
void RegistraDialogosFiltro();

class TF_FiltroGlobal : public QDialog {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal(QWidget* parent = nullptr);

    QString SQL_MAINTABLE;
    QString CONDICAO_EXTRA; // a condition written by the calling window's program
    dataset::Query* MTable = nullptr;
    db::Params ParametersValues;
    TCriterioSelecao Criterio;  // what the text box shows
    TCriterioSelecao StrWhere;  // the criterion when the dialog opened
    QStringList Classificacao;  // "Classificar por": field names, " desc" after the descending ones
    QString ResultCommand;
    dataset::Query Query1;

    QTabWidget* PageControl1 = nullptr;
    QListWidget* ListFieldWhere = nullptr;
    QPlainTextEdit* MemoWhere = nullptr;
    QListWidget* ListFieldOrder = nullptr;
    QListWidget* ListFieldOrderSelect = nullptr;
    QCheckBox* CheckDecrescente = nullptr;

    // The new statement; the query's current text after a cancel (or a hidden run that failed).
    QString Filtro(dataset::Query& MainTable, bool Oculto);

    // The comparison buttons: asks the value in a box titled `titulo`.
    void Expressao(const QString& titulo, const QString& operador);
    // 1 "Iniciado por", 2 "Contendo", 3 "Finalizado por".
    void ExpressaoLike(int opcao);
    void Periodo();
    void Operador(const QString& sql);
    void Limpar();
    void Restaurar();
    void Adiciona();
    void Remove();
    // Builds ResultCommand and tries it; true when it opened.
    bool B_OkClick();

    QPushButton* botao(const QString& texto) const;

private:
    void atualizaTexto();
    QString campoSelecionado() const;
    // The typed value of the column, or nothing (after the date message).
    bool valorDoCampo(const QString& campo, const QString& texto, TCriterioSelecao& destino) const;
    QList<QPushButton*> botoes_;
};

} // namespace trelm
