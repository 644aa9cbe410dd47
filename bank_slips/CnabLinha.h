#pragma once

#include "bank_slips/Moeda.h"
#include "bank_slips/SlipErrors.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <initializer_list>

// The line codec of the bank files: a record is a list of fields (position, width, fill), and
// one writer and one reader serve every record of every layout, so that each layout reads as
// its table of positions.
namespace trelm {
class TgbCobranca;
class TgbTitulo;
} // namespace trelm

namespace trelm::bank_slips::cnab {

using bank_slips::Moeda;

// How a field's value is fitted to its width (through bank_slips::Formatar).
enum class Ajuste {
    Z,  // "0" on the left, its last characters kept
    B,  // blanks on the left
    R,  // blanks on the right, its first characters kept
    R0, // "0" on the right
    F,  // a literal written as it stands; it must have the field's width
    N,  // a whole number: digits only, "0" on the left; a number wider than the field is refused
    V,  // an amount in cents: as N, and a negative amount is refused too
};

// What one record of a remittance is written from: the component, the slip (the first one for
// headers) and the values worked out for the record before it is written.
struct Registro {
    const TgbCobranca& cobranca;
    const TgbTitulo& titulo;
    int indice = 0;      // the slip's index in the collection
    int contagem = 0;    // the count a trailer carries
    QString banco = {};       // the module's own code
    QString ocorrencia = {};  // the occurrence or movement code
    QString especie = {};     // the species code
    QString emissao = {};     // who issues the slip (CNAB 240)
};

using Valor = QString (*)(const Registro&);

// One field of a record as it is written. Positions are 1-based and follow each other.
struct Campo {
    int inicio;
    int tamanho;
    Ajuste ajuste;
    const char16_t* literal = nullptr;
    Valor valor = nullptr;
    const char16_t* nome = nullptr; // what a refusal of an N or V field calls it

    // A constant text fitted to the field ("" gives blanks with R, zeros with Z).
    constexpr Campo(int i, int t, Ajuste a, const char16_t* texto)
        : inicio(i), tamanho(t), ajuste(a), literal(texto) {}
    constexpr Campo(int i, int t, Ajuste a, Valor v, const char16_t* n = nullptr)
        : inicio(i), tamanho(t), ajuste(a), valor(v), nome(n) {}
};

// The record written from its fields; the fields must cover 1..tamanhoRegistro in order.
// A value a bank would read as another (a number cut to the field's width, a minus sign inside
// a numeric field) raises bank_slips::SlipError naming the field and the record's slip, so that
// no file holding it is written.
QString Escrever(int tamanhoRegistro, std::initializer_list<Campo> campos, const Registro& r);

// Field values.
QString Centavos(Moeda valor);          // the amount in cents, digits only
QString DDMMAA(const QDate& data);      // "ddmmyy"; "000000" for no date
QString DDMMAAAA(const QDate& data);    // "ddmmyyyy"; "00000000" for no date
QString HHMMSS(const QDateTime& momento);

// How a field of a return file is taken.
enum class Leitura {
    Texto,    // as it stands
    Aparado,  // without leading and trailing blanks
    Inteiro,  // a whole number (blanks around it allowed)
    ValorCentavos, // a whole number of cents
    Data6,         // "ddmmyy"; a two-digit year above 69 is 19yy, any other 20yy
    Data8,         // "ddmmyyyy"
};

// A field read: its text and, by its kind, its number, amount or date. A date field of zeros
// or blanks is no date.
struct Lido {
    QString texto;
    qint64 inteiro = 0;
    Moeda moeda;
    QDate data;
};

// One line of a return file with its 1-based number in the file, for the messages.
class LinhaLida {
public:
    LinhaLida(QStringView linha, int numero) : linha_(linha), numero_(numero) {}

    int numero() const { return numero_; }
    qsizetype tamanho() const { return linha_.size(); }
    // The characters at the 1-based position (fewer past the end of the line).
    QString texto(int inicio, int tamanho) const;
    bool tem(int inicio, QStringView esperado) const;
    // A field read by its kind; a field that is not a number or a date raises
    // bank_slips::ConversionError naming the field and the line.
    Lido ler(int inicio, int tamanho, Leitura leitura, QStringView nome) const;

private:
    QStringView linha_;
    int numero_;
};

// One field of a record as it is read into its target.
template <class Alvo>
struct CampoLido {
    int inicio;
    int tamanho;
    Leitura leitura;
    const char16_t* nome;
    void (*aplicar)(Alvo&, const Lido&);
};

template <class Alvo>
void Ler(const LinhaLida& linha, std::initializer_list<CampoLido<Alvo>> campos, Alvo& alvo)
{
    for (const CampoLido<Alvo>& c : campos)
        c.aplicar(alvo, linha.ler(c.inicio, c.tamanho, c.leitura, c.nome));
}

// The date a two-digit year stands for in the return files.
int AnoDeDoisDigitos(int aa);

} // namespace trelm::bank_slips::cnab
