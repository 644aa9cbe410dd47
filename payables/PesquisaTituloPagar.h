#pragma once
// How the payables list's main query is narrowed before each opening: which optional sections
// are on (who may see what, the situation flags, the company, the electronic-payment return, one
// payable by key, one search field), which operator the search field compares with, and the
// value bound to it. Works on the statement's lines and parameters, without a widget.

#include "platform/db/Params.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace trelm::payables {

enum class CaixaPesquisa { Maiusculas, Minusculas, Identico };

// The search field list: item text, section, parameter and the value's kind.
struct CampoPesquisaTitulo {
    const char* item;
    const char* parametro;
    db::FieldType tipo;
};
// Positions 0 to 13 of the field list.
const std::vector<CampoPesquisaTitulo>& CamposPesquisaTitulo();
// The operators offered for a field position: numbers, keys and dates compare only.
QStringList OperadoresPesquisaTitulo(int campo);

struct PesquisaTituloPagar {
    QDate hoje;                     // the database's day
    QString usuario;                // the session user, trimmed
    bool restringeUsuario = false;  // the user sees only the payables he created
    QString aberto = QStringLiteral("S");
    QString liquidado = QStringLiteral("N");
    QString vencido = QStringLiteral("N");
    double chave = 0;               // one payable; 0 = none
    double empresa = 0;             // 0 = all
    int retornoPagfor = 0;
    // The search field (position in CamposPesquisaTitulo), operator and typed text.
    int campo = 0;
    QString operador;
    QString texto;
    CaixaPesquisa caixa = CaixaPesquisa::Maiusculas;
};

// Every comparison "=" of the lines holding the section becomes the chosen operator ("LIKE" for
// "Contendo", "Iniciado" and "Finalizado").
void AplicaOperadorPesquisa(QStringList& linhas, const QString& secao, const QString& operador);

// Switches the sections of the statement (as SqlListaTituloPagar gives it) and returns the values to
// bind. A search text that is not a number or date of its field raises the conversion error.
db::Params PreparaTituloPagar(QStringList& linhas, const PesquisaTituloPagar& p);

// The sections the situation flags switch on (none when a key is given).
QStringList SecoesSituacao(const QString& aberto, const QString& liquidado, const QString& vencido);

} // namespace trelm::payables
