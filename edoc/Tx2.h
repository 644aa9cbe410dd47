#pragma once
// The TX2 text the e-document manager reads: one "KEY=value" line per field of a tag query row,
// between the command lines of the document ("INCLUIR" ... "SALVAR") and of its groups. Every
// TX2 builder of the module (NF-e, CT-e, MDF-e, NFS-e) writes its fields through
// adicionarCamposTX2.

#include "platform/db/Params.h"
#include "platform/db/Result.h"

#include <QString>
#include <QStringList>

namespace trelm::edoc {

// Appends the field lines of one row of a tag query: every column but the last (the join key of
// the query, which never becomes a line), in column order; a Null column gives no line, any other
// its name (as the session reports it), "=" and its text reduced to one trimmed line. The queries
// format amounts themselves; nothing is formatted here.
void adicionarCamposTX2(QStringList& tx2, const db::Result& consulta, int linha = 0);
// The receipt builders' name for the same rule over the point-of-sale session's queries.
inline void adicionarCamposTX2FD(QStringList& tx2, const db::Result& consulta, int linha = 0)
{
    adicionarCamposTX2(tx2, consulta, linha);
}

// The same for every row, each between "INCLUIRPARTE=" + grupo and "SALVARPARTE=" + grupo.
void adicionarPartesTX2(QStringList& tx2, const db::Result& consulta, const QString& grupo);

// The technical responsible's hash of a document: Base64 of the SHA-1 of the CSRT followed by
// the document's 44-digit access key. Shared by the NF-e, CT-e and MDF-e payloads.
QString hashCSRT(const QString& csrt, const QString& chaveAcesso);

// The same over the company's CSRT, an installation setting (TRELM_CSRT_EMPRESA_<company>); a
// company without it is refused with the setting's name (ErroManager).
QString hashCSRTEmpresa(int empresa, const QString& chaveAcesso);

// One PL/SQL block that writes a document's state and commits inside it. An error carries
// `erro`, a line break and the database's text (the database's text alone without `erro`).
void executaBloco(const QString& bloco, const db::Params& p, const QString& erro);

// The environment letter the technical-note dates are kept under ("P" production, "H"
// homologation) from an environment text as the window shows it: its first letter, upper-cased.
// The manager writes the environment with its code in front ("2 - Homologação"), so a code alone
// counts as that environment; an empty text is production.
QString letraAmbiente(const QString& ambiente);

// An individual issuer may only use the series 920 to 969; raises the message otherwise.
void validarSeriePessoaFisica(int serie, bool pessoaFisica);

} // namespace trelm::edoc
