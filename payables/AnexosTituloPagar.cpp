/*
 * Lists, stores and opens the files attached to payables and entry invoices. The SQL functions
 * supply the text for data sets that show and edit the descriptive columns, while the file content
 * goes its own way: GravaConteudoAnexo writes it to a payable's row, and AbreAnexo copies it from
 * either table to a temporary file and opens that. The content step therefore comes after the row
 * has been inserted. Failures to read, write or find an attachment are thrown as runtime_error
 * with a message in Portuguese.
 */
#include "payables/AnexosTituloPagar.h"

#include "framework/trelm/Sistema.h"
#include "platform/db/Session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <stdexcept>

namespace trelm::payables {

// The ARQUIVO column is left out, so browsing the list doesn't fetch the content of every file.
QStringList SqlAnexosTitulo()
{
    return QStringList{QStringLiteral("SELECT ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO"),
                       QStringLiteral("  FROM TRELM_FIN.TITULO_PAGAR_ANEXOS"),
                       QStringLiteral(" WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"),
                       QStringLiteral(" ORDER BY ID_TITULO_PAGAR_ANEXOS")};
}

// The OLD_ parameter carries the key as it was before the edit, so an update or delete finds its
// row even if the key itself was changed. None of the statements touches ARQUIVO, so editing a
// description leaves the stored content alone.
dataset::UpdateSql UpdateAnexosTitulo()
{
    dataset::UpdateSql u;
    u.insertSql << QStringLiteral(
        "INSERT INTO TRELM_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO) "
        "VALUES (:ID_TITULO_PAGAR_ANEXOS, :SEQUENCIAL_TITULO_PAGAR, :DESCRICAO, :NOME_ARQUIVO)");
    u.modifySql << QStringLiteral(
        "UPDATE TRELM_FIN.TITULO_PAGAR_ANEXOS SET ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS, "
        "SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, DESCRICAO = :DESCRICAO, NOME_ARQUIVO = :NOME_ARQUIVO "
        "WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS");
    u.deleteSql << QStringLiteral("DELETE FROM TRELM_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS");
    return u;
}

// Joins four sources with UNION ALL: the invoice's own attachments, then those of its payables
// reached by three routes. TIPO tells the table a row came from, "N" or "T", and ID_ANEXO is the
// key within that table, so the two must be used together.
QStringList SqlAnexosNotaEntrada()
{
    // Shared head of the three payable branches, each of which appends its own WHERE. Its columns
    // must match the first SELECT in number, order and type, hence the casts on the null and on
    // the parameter.
    const QString anexo = QStringLiteral(
        "SELECT 'T' TIPO, 'Título - ' || T.NUMERO_TITULO ORIGEM, A.DESCRICAO, A.NOME_ARQUIVO, CAST(NULL AS NUMERIC) ID_NOTA_ENTRADA_ANEXOS,\n"
        "       CAST(:SEQUENCIAL_NOTA_ENTRADA AS NUMERIC) SEQUENCIAL_NOTA_ENTRADA, A.ID_TITULO_PAGAR_ANEXOS ID_ANEXO\n"
        "  FROM TRELM_FIN.TITULO_PAGAR_ANEXOS A\n"
        "  JOIN TRELM_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR\n");
    // The direct link counts only when the invoice has no due-date rows and the payable belongs to
    // no settlement payment. Those payables are left to the later branches, because UNION ALL
    // would list them twice. The IN subqueries keep a payable single even when several rows lead
    // to it. The final ORDER BY applies to the whole union and puts "N" rows before "T" rows.
    return (QStringLiteral(
                "SELECT 'N' TIPO, 'Nota Entrada' ORIGEM, N.DESCRICAO, N.NOME_ARQUIVO, N.ID_NOTA_ENTRADA_ANEXOS,\n"
                "       N.SEQUENCIAL_NOTA_ENTRADA, N.ID_NOTA_ENTRADA_ANEXOS ID_ANEXO\n"
                "  FROM TRELM_MAT.NOTA_ENTRADA_ANEXOS N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                "UNION ALL\n")
            + anexo
            + QStringLiteral(
                " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                "   AND NOT EXISTS (SELECT 1 FROM TRELM_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)\n"
                "   AND NOT EXISTS (SELECT 1 FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO F WHERE F.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
                "UNION ALL\n")
            + anexo
            + QStringLiteral(
                " WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT V.SEQUENCIAL_TITULO_PAGAR FROM TRELM_MAT.VENCIMENTOS_NOTA V\n"
                "                                      WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)\n"
                "UNION ALL\n")
            + anexo
            + QStringLiteral(
                " WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT F.SEQUENCIAL_TITULO_PAGAR\n"
                "                                       FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO F\n"
                "                                       JOIN TRELM_PEC.ACERTO_NOTA_FISCAL NF ON NF.ID_ACERTO = F.ID_ACERTO\n"
                "                                      WHERE NF.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)\n"
                " ORDER BY 1, 2"))
        .split(QLatin1Char('\n'));
}

// This is an UPDATE, so the attachment row must already exist. The file is opened first, and if
// that fails the database isn't touched.
void GravaConteudoAnexo(db::Session& s, const QVariant& idAnexo, const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(arquivo, f.errorString()).toStdString());
    // The whole file is held in memory while it is sent.
    const QByteArray conteudo = f.readAll();
    s.execute(QStringLiteral("UPDATE TRELM_FIN.TITULO_PAGAR_ANEXOS\n   SET ARQUIVO = :ARQUIVO\nWHERE ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS"),
              db::Params()
                  .set(QStringLiteral("ARQUIVO"), conteudo, db::FieldType::Blob)
                  .set(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"), idAnexo, db::FieldType::Float));
}

// Keeps only the last part of a stored name: "..\docs\nota.pdf" becomes "../docs/nota.pdf" and
// then "nota.pdf". A name ending in a separator, such as "docs/", leaves nothing and becomes
// "anexo".
QString NomeArquivoSeguro(const QString& nome)
{
    QString base = nome;
    // Done before the cut, because on systems other than Windows a backslash is an ordinary
    // character in a file name.
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    base = base.section(QLatin1Char('/'), -1).trimmed();
    // "." and ".." name folders, so they can't be used for the file either.
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        return QStringLiteral("anexo");
    return base;
}

// The id alone is not enough, since the two tables have separate keys; origem must be the one the
// id was read with.
QString AbreAnexo(db::Session& s, OrigemAnexo origem, const QVariant& idAnexo)
{
    const db::Result r = s.execute(
        origem == OrigemAnexo::NotaEntrada
            ? QStringLiteral("SELECT NOME_ARQUIVO, ARQUIVO FROM TRELM_MAT.NOTA_ENTRADA_ANEXOS WHERE ID_NOTA_ENTRADA_ANEXOS = :ID_ANEXO")
            : QStringLiteral("SELECT NOME_ARQUIVO, ARQUIVO FROM TRELM_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :ID_ANEXO"),
        db::Params().set(QStringLiteral("ID_ANEXO"), idAnexo, db::FieldType::Float));
    // The row may have been deleted after the list was loaded.
    if (r.rowCount() == 0)
        throw std::runtime_error("O anexo não existe mais.");
    // A folder of its own for every opening (owner only): a stored name never reaches another
    // folder, and two attachments of the same name never overwrite each other. It stays for the
    // program that opens the file.
    QTemporaryDir pasta(QDir::tempPath() + QStringLiteral("/trelm-anexo-XXXXXX"));
    if (!pasta.isValid())
        throw std::runtime_error(QStringLiteral("Não foi possível criar a pasta temporária: %1").arg(pasta.errorString()).toStdString());
    // Otherwise the destructor would delete the folder on return, while the other program may
    // still be loading the file.
    pasta.setAutoRemove(false);
    const QString caminho = pasta.filePath(NomeArquivoSeguro(r.value(0, 0).toString()));
    QFile f(caminho);
    // NewOnly makes the open fail if the file already exists, instead of replacing it.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw std::runtime_error(QStringLiteral("Não foi possível gravar %1: %2").arg(caminho, f.errorString()).toStdString());
    // Set before the content is written, so the data is never in the file under wider permissions.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray conteudo = r.value(0, 1).toByteArray();
    // Catches both an error, reported as -1, and a partial write.
    if (f.write(conteudo) != conteudo.size())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar %1: %2").arg(caminho, f.errorString()).toStdString());
    // Flushes the buffered data; the program started next must find the complete file.
    f.close();
    AbreArquivo(caminho);
    return caminho;
}

} // namespace trelm::payables
