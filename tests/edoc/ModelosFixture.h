/*
 * Seeds document templates as database rows, so that a test can put one together piece by piece:
 * modelo stores the template file, and consulta and parametro hang queries and parameters on its
 * id. The file's bytes come from odt, which zips a content.xml and reads the result back. SetUp
 * needs the session that the base class prepares, then swaps the user interface's error handler
 * for one that gathers messages in erros; TearDown gives the earlier handler back.
 */
#pragma once
// Document templates on the demo company: a document group the test user belongs to and one
// he does not, office templates built as ODT fixtures.

#include "edoc/ModelosDocumento.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/report/DocumentoOffice.h"
#include "platform/report/ProgramaOffice.h"
#include "platform/ui/ExceptionGuard.h"
#include "tests/invoicing/InvoicingFixture.h"
#include "tests/platform/OfficeGravador.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QFileInfo>
#include <QTemporaryDir>

namespace trelm::test {

// Types into an edit as a user does; leaving it writes the field.
inline void digitaCampo(QWidget& janela, QLineEdit* edit, const QString& texto)
{
    janela.activateWindow();
    QApplication::setActiveWindow(&janela);
    edit->setFocus();
    edit->setText(texto);
    // setText emits textChanged but not textEdited, so the signal a keystroke would give is sent
    // by hand.
    emit edit->textEdited(texto);
}

// The field marks are escaped angle brackets. CODIGO_EMPRESA is cut in two by a text:span, so its
// name is whole only once the text is joined across the span, and CIDADE_AUSENTE matches neither
// column of the query in contratoEmpresas.
inline const QByteArray kConteudoContrato =
    R"(<?xml version="1.0" encoding="UTF-8"?><office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
    R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:text>)"
    R"(<text:p>Empresa &lt;&lt;CODIGO_<text:span>EMPRESA</text:span>&gt;&gt;: &lt;&lt;RAZAO_SOCIAL&gt;&gt; &lt;&lt;CIDADE_AUSENTE&gt;&gt;</text:p>)"
    R"(</office:text></office:body></office:document-content>)";

class ModelosTest : public InvoicingTest {
protected:
    void SetUp() override
    {
        InvoicingTest::SetUp();
        anterior_ = ui::setErrorHandler([this](const std::exception_ptr&, const QString& m) { erros << m; });
        // Folder 1 lies in group 10 and folder 2 in group 20; the next insert puts the test user
        // in group 10 and another user in group 20.
        exec("INSERT INTO TRELM.GRUPO_DOCUMENTO_PASTA (ID_GRUPO_DOCUMENTO_PASTA, ID_GRUPO_DOCUMENTO, DESCRICAO) "
             "VALUES (1, 10, 'CONTRATOS'), (2, 20, 'DIRETORIA')");
        exec("INSERT INTO TRELM.GRUPO_DOCUMENTO_USUARIO (ID_GRUPO_DOCUMENTO, USUARIO) VALUES (10, :U), (20, 'OUTRO')",
             db::Params().set("U", UsuarioAtual()));
    }
    void TearDown() override
    {
        // The handler set in SetUp captures this, so it has to go before the fixture does.
        ui::setErrorHandler(anterior_);
        InvoicingTest::TearDown();
    }
    db::Result exec(const QString& sql, const db::Params& p = {}) { return sessao().execute(sql, p); }

    // An ODT template file with the given content.
    QByteArray odt(const QByteArray& conteudo = kConteudoContrato)
    {
        const QString f = dir_.filePath("fixture.odt");
        report::gravaZip(f, {{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", conteudo}});
        QFile arq(f);
        arq.open(QIODevice::ReadOnly);
        return arq.readAll();
    }
    // The default folder 1 is in the test user's group; pasta 2 gives a template of the group he
    // is outside.
    void modelo(double id, const QString& descricao, const QByteArray& arquivo, const QString& tipo = "D",
                int pasta = 1, const QString& nomeArquivo = "contrato.odt")
    {
        exec("INSERT INTO TRELM.MODELO_DOCUMENTO (ID_MODELO_DOCUMENTO, DESCRICAO, NOME_ARQUIVO, MODELO, TIPO, "
             "ID_GRUPO_DOCUMENTO_PASTA) VALUES (:ID, :D, :N, :M, :T, :P)",
             db::Params()
                 .set("ID", id)
                 .set("D", descricao)
                 .set("N", nomeArquivo)
                 .set("M", arquivo, db::FieldType::Blob)
                 .set("T", tipo)
                 .set("P", pasta));
    }
    void consulta(double id, double modelo, const QString& nome, const QString& sql, double master = 0, int pesquisa = 0)
    {
        exec("INSERT INTO TRELM.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, "
             "COMANDO_SQL, ID_QUERY_MASTER, PESQUISA) VALUES (:ID, :M, :N, :S, :MA, :P)",
             db::Params().set("ID", id).set("M", modelo).set("N", nome).set("S", sql).set("MA", master).set("P", pesquisa));
    }
    void parametro(double modelo, const QString& nome, const QString& tipo, int ordem, const QString& padrao = {},
                   int pesquisa = 0, const QVariant& idQuery = {}, int interno = 0)
    {
        // V and Q are bound with their types spelled out, because their defaults are a null string
        // and an empty variant.
        exec("INSERT INTO TRELM.MODELO_DOCUMENTO_PARAMETRO (ID_MODELO_DOCUMENTO, NOME, LABEL, TIPO, VALOR_DEFAULT, "
             "TAMANHO, ORDEM, PESQUISA_DESCRICAO, PARAMETRO_INTERNO, ID_MODELO_DOCUMENTO_QUERY) "
             "VALUES (:M, :N, :L, :T, :V, 120, :O, :P, :I, :Q)",
             db::Params()
                 .set("M", modelo)
                 .set("N", nome)
                 .set("L", nome.toLower())
                 .set("T", tipo)
                 .set("V", padrao, db::FieldType::String)
                 .set("O", ordem)
                 .set("P", pesquisa)
                 .set("I", interno)
                 .set("Q", idQuery, db::FieldType::Float));
    }
    // The companies up to a code, one row each (the demo has five).
    void contratoEmpresas(double id = 1)
    {
        modelo(id, "CONTRATO POR EMPRESA", odt());
        // Query ids are derived from the template's: template 1 gets query 11 and template 2 gets
        // 21, so two such templates can stand side by side.
        consulta(id * 10 + 1, id, "EMPRESAS",
                 "SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL FROM TRELM_FIS.EMPRESA E "
                 "WHERE E.CODIGO_EMPRESA <= :ATE ORDER BY E.CODIGO_EMPRESA");
        // The default of 3 is for :ATE, which limits the rows to company codes up to 3.
        parametro(id, "ATE", "Numérico", 1, "3");
    }

    ScriptedDialogs dialogos;
    QStringList erros;
    QTemporaryDir dir_;

private:
    ui::ErrorHandler anterior_;
};

} // namespace trelm::test
