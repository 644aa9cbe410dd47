#pragma once
// The customer expedition file: the data of a note's readings laid out as the customer's layout
// says (fixed width, ";", ",", "|", CSV with titles, or JSON), each field formatted by its kind
// and its position. The masks are applied by the database's formatting (numbers, dates, padding)
// and by an edit mask of digit positions and literals.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <stdexcept>
#include <vector>

namespace trelm::db {
class Result;
}

namespace trelm::edoc {

// One field of a layout, in its order: the data view's column, its title and its mask (or the
// text of a fixed-text field).
struct CampoLayout {
    QString campo, titulo, formato;
};

// A field that could not be written; `posicao` is 1-based.
class ErroCampoExpedicao : public std::runtime_error {
public:
    ErroCampoExpedicao(int posicao, const QString& titulo, const QString& causa)
        : std::runtime_error(causa.toStdString()), posicao(posicao), titulo(titulo)
    {
    }
    int posicao;
    QString titulo;
};

// The layout's fields in order (TRELM_VEN.V_ARQUIVO_EXPEDICAO).
std::vector<CampoLayout> CamposLayout(const QVariant& idLayout);
// The layout's file type letter; empty when there is no layout.
QString obterFormatoLayout(const QVariant& idLayout);
// The extension of a type (".txt", ".csv", ".json"); empty for a letter that builds no file.
QString ExtensaoExpedicao(const QString& tipo);

// The data statement of the fields for :ID_NOTA_FISCAL. Only columns of the data view are
// accepted (ErroCampoExpedicao for any other); titles become quoted aliases.
QStringList SqlDadosExpedicao(const std::vector<CampoLayout>& campos);

// The formatting statements.
QString formatarNumeroMascara(const QString& mascara, const QVariant& numero);
QString formatarDataMascara(const QString& valor, const QString& mascara);
QString completarTextoMascara(const QString& mascara, const QVariant& valor);
// A text put through an edit mask: "9" and "0" take the next character (a blank once the text
// runs out), any other character of the mask is written as it is and skips the same character
// in the text.
QString AplicarMascaraEdicao(const QString& mascara, const QString& valor);
// A text that reads as a date ("dd/MM/yyyy", with a time or not) written in the mask's date
// format (day, month, year, hour, minute and second letters, as "DD/MM/YYYY HH24:MI:SS" or
// "dd/mm/yyyy hh:nn:ss"); false when it does not read as a date or the mask has no date letter.
bool ReescreveData(const QString& valor, const QString& mascara, QString& resultado);

// The file's content for type `tipo` (F, P, T, I, E, J) from the data rows; lines end with CR LF,
// JSON is one line. Throws ErroCampoExpedicao naming the field that failed.
QByteArray ConteudoExpedicao(const QString& tipo, const std::vector<CampoLayout>& campos, const db::Result& dados);

} // namespace trelm::edoc
