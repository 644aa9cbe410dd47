#pragma once
// How the receivables list's query is narrowed before each opening: which optional sections are
// on (own titles only, company, one title by key, situation, one of 22 search fields, the due-date
// period), the operator the search field compares with, the value bound to it, and the sort.
// Works on the statement's lines and parameters, without a widget.

#include "platform/db/Params.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace trelm::receivables {

enum class CaixaPesquisa { Maiusculas, Minusculas, Identico };

struct CampoPesquisaTitulo {
    const char* item;      // the caption in the field list
    const char* parametro; // the bound parameter
    db::FieldType tipo;
    bool zeroSeInvalido;   // a text that is not a number binds 0
    // A number column searched as text: "Contendo", "Iniciado" and "Finalizado" read it as text
    // (TO_CHAR of it in the statement), the other operators compare it and the typed number as
    // numbers, so that "<" and ">" order 9 before 10.
    const char* colunaNumerica = nullptr;
};
// Items 0 to 21 of the field list; the item number is the section number.
const std::vector<CampoPesquisaTitulo>& CamposPesquisaTitulo();
constexpr int kCampoBoletoGerado = 20;
constexpr int kCampoPeriodo = 21;
// The operators offered for a field.
QStringList OperadoresPesquisaTitulo(int campo);
// "sim" (any case) gives "Sim", "não" or "nao" gives "Não"; anything else stays.
QString NormalizaSimNao(const QString& texto);

struct PesquisaTituloReceber {
    QDate hoje;                    // the database's day
    QString usuario;               // the session user, trimmed
    bool restringeUsuario = false; // the user sees only the titles he created
    QString aberto = QStringLiteral("S");
    QString liquidado = QStringLiteral("N");
    QString vencido = QStringLiteral("N");
    double chave = 0; // one title; -1 none; 0 the situation applies
    double empresa = 0;
    int campo = 0;
    QString operador;
    QString texto;
    CaixaPesquisa caixa = CaixaPesquisa::Maiusculas;
    QDate dataInicial, dataFinal; // the period of item 21
    QString ordenacao;            // the grid's sort list; empty: none
};

// The grid's sort list ("FIELD ASC" or "FIELD DESC " per column, joined by commas) after a click
// on a column's title: a plain click makes the column the only sort, turned over when it was
// sorted; with Shift the column is added last, or turned over where it stands.
QString OrdenacaoAposClique(const QString& atual, const QString& campo, bool acrescenta);

// The sections the situation flags switch on.
QStringList SecoesSituacao(const QString& aberto, const QString& liquidado, const QString& vencido);

// Switches the sections of the statement (as SqlTituloReceber gives it), sets the operator and
// the sort, and returns the values to bind. A search text that is not a number or a date of its
// field raises the conversion error.
db::Params PreparaTituloReceber(QStringList& linhas, const PesquisaTituloReceber& p);

} // namespace trelm::receivables
