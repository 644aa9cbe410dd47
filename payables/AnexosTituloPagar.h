#pragma once
// Files attached to a payable (and to an incoming invoice): the tab's query and its update
// statements, the invoice's attachments together with those of its payables, storing a file's
// content and opening an attachment. Without a widget.

#include "platform/dataset/Query.h"

#include <QString>
#include <QStringList>

namespace trelm::db {
class Session;
}

namespace trelm::payables {

QStringList SqlAnexosTitulo(); // :SEQUENCIAL_TITULO_PAGAR
dataset::UpdateSql UpdateAnexosTitulo();
QStringList SqlAnexosNotaEntrada(); // :SEQUENCIAL_NOTA_ENTRADA

constexpr const char* kAnexoSemArquivo = "OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.";
constexpr const char* kAnexoSemDescricao =
    "OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique.";

// Writes the whole file as the attachment's content.
void GravaConteudoAnexo(db::Session& s, const QVariant& idAnexo, const QString& arquivo);

enum class OrigemAnexo { Titulo, NotaEntrada };
// Writes the attachment's content to a new private folder under the temporary folder, under its
// stored file name without any folder part, and opens it with the desktop's program. Returns the
// path written. Throws std::runtime_error when the attachment is gone or cannot be written.
QString AbreAnexo(db::Session& s, OrigemAnexo origem, const QVariant& idAnexo);
// The stored name as a plain file name: folder parts (either separator) dropped; "anexo" when
// nothing usable is left.
QString NomeArquivoSeguro(const QString& nome);

} // namespace trelm::payables
