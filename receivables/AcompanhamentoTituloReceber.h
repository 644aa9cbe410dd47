#pragma once
// The notes and collection comments of one receivable: their queries and update statements, and
// who may change or delete a comment. Statements and rules without a widget.

#include "platform/dataset/Query.h"

#include <QString>
#include <QStringList>

namespace trelm::db {
class Session;
}

namespace trelm::receivables {

QStringList SqlObservacaoTitulo(); // :CHAVE
dataset::UpdateSql UpdateObservacaoTitulo();
QStringList SqlComentarioTitulo(); // :CHAVE, newest first
dataset::UpdateSql UpdateComentarioTitulo();

// The text of a stored comment as the user reads it. Comments written by a rich-text memo are
// stored as RTF; those are shown as their text (paragraphs as line breaks, accents decoded,
// font and colour tables left out) instead of as markup. Any other comment is its own text.
// Comments written here are plain text.
QString TextoComentario(const QString& armazenado);
// The first characters of that text, for a grid row.
constexpr int kTamanhoComentarioGrid = 200;

// What the sales parameters of the receivable's company say about deleting comments.
struct DireitosComentario {
    bool permiteUsuarioExcluir = false; // BO_PERMITE_USUARIO_EXCLUIR: one's own comments
    bool permiteOutrosExcluir = false;  // BO_PERMITE_OUTROS_EXCLUIR: anyone's, for collection users
    bool usuarioCobranca = false;       // the user is in PARAMETROS_USUARIO_COBRANCA of the company
};
DireitosComentario LeDireitosComentario(db::Session& s, const QVariant& empresa);
bool PodeExcluirComentario(const DireitosComentario& d, bool proprio);

constexpr const char* kComentarioDeOutroUsuario =
    "Não foi possível alterar o comentário. Apenas o usuário de criação poderá altera-lo!";
QString MensagemExclusaoComentarioRecusada();

} // namespace trelm::receivables
