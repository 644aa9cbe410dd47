#pragma once
// The occurrences of a payable: the tab's query and its update statements, the occurrence
// types, the rules of adding and deleting one (rights, complement, last-in first-out of the types
// that change the payable, occurrences made by the fixed-day due-date rule or by logistics) and
// the reload of the payable from the database. Statements and rules without a widget.

#include "platform/dataset/Query.h"
#include "platform/db/Result.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace trelm::db {
class Session;
}

namespace trelm::payables {

QStringList SqlHistoricoOcorrencia(); // :SEQUENCIAL_TITULO_PAGAR
dataset::UpdateSql UpdateHistoricoOcorrencia();
QString PesquisaOcorrenciaPagar();    // the types the user may use, :WORDSEARCH

// An occurrence type as the dialog and the save read it.
struct TipoOcorrencia {
    bool existe = false;
    QString descricao;
    QString tipoComplemento;  // "D" date, "C", "V", "U"
    QString campoModificacao; // "U" number, "R" bank number, "G"
    bool temComplemento = false;
    bool permitido = true;    // PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO
    bool atualizaTitulo = false;
};
TipoOcorrencia LeTipoOcorrencia(db::Session& s, const QVariant& idOcorrencia);

QString MensagemTipoNaoPermitido(const QString& usuario, const QString& descricao);
QString MensagemExclusaoNaoPermitida(const QString& usuario);
constexpr const char* kSemPermissaoExcluirOcorrencia = "Usuário não possui permissão para excluir a Ocorrência !";
constexpr const char* kInformeComplemento = "Por Favor informe o Complemento!";

// How the complement edit follows the chosen type.
struct ComplementoOcorrencia {
    QString mascara;         // the edit mask ("" none)
    std::optional<QString> texto; // text put in the edit
    std::optional<QString> complemento; // value written to COMPLEMENTO at once
    bool habilitado = true;
    enum class Cor { Janela, Botao, Menu } cor = Cor::Janela;
};
ComplementoOcorrencia ComplementoDoTipo(const TipoOcorrencia& t, const QString& numeroTitulo, const QString& numeroBanco);

// Why the occurrence in the current row of `ocorrencias` may not be deleted, or nothing.
std::optional<QString> ImpedeExclusaoOcorrencia(db::Session& s, const dataset::Query& ocorrencias);
// The payable's current values in the database, one row by column name (none when it is gone).
db::Result LeTituloGravado(db::Session& s, const QVariant& chave);
// A statement made only of a comment: a reload "applies" the payable without writing it.
QStringList SqlNaoGrava();

} // namespace trelm::payables
