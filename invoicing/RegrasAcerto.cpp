/*
 * Checks, measures and deletes settlements by running prepared statements on Database1, keeping no
 * state between calls. Lookups turn a missing row into a fallback value, while checks warn through
 * aviso and answer with a bool. Deletions look at the documents first and write afterwards:
 * ExcluiAcerto relies on TituloBaixadoAcerto, and ExcluiNotaDevolucao scans the listed documents
 * before calling its outgoing and incoming halves. ExcluiAcertoAberto makes no such check, so its
 * caller must already know that the settlement may go.
 */
#include "invoicing/RegrasAcerto.h"

#include "framework/trelm/Database1.h"
#include "invoicing/AcertoSQL.h"
#include "invoicing/EditorNotaAcertoSQL.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/format/Format.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"

#include <QDate>
#include <QDateTime>
#include <QHash>

#include <stdexcept>

namespace trelm::invoicing {

namespace {

const QString kAtencao = QStringLiteral("Atenção");

void aviso(const QString& texto)
{
    ui::messageBox(texto, kAtencao, ui::Icon::Warning);
}

db::Result consulta(const QString& sql, const db::Params& p = {})
{
    return Database1().execute(sql, p);
}

} // namespace

// The decimals come first here but second in roundHalfEven, so the arguments swap places. A tie
// goes to the even digit: with 2 decimals, 0.125 gives 0.12 and 0.375 gives 0.38.
double Redonda(int casas, double valor)
{
    return format::roundHalfEven(valor, casas);
}

// Stops at the first failed test, so the user sees one message, and a category of 0 or less costs
// no query. A null IMPRIME_NOTA_DEVOLUCAO converts to 0 and is refused like an unmarked one.
bool ValidaCategoriaEntrada(double categoria)
{
    if (categoria <= 0) {
        aviso(QStringLiteral("Atenção!\rPor Favor Informe uma Categoria de Entrada! (Detalhes do Faturamento de Entrada)"));
        return false;
    }
    const db::Result r = consulta(acerto_sql::CategoriaEntrada(),
                                  db::Params().set("SEQUENCIAL_CATEGORIA_ENTRADA", categoria, db::FieldType::Float));
    if (r.rowCount() == 0) {
        aviso(QStringLiteral("Atenção!\rPor Favor Informe uma Categoria de Entrada Válida! (Detalhes do Faturamento de Entrada)"));
        return false;
    }
    if (r.value(0, "IMPRIME_NOTA_DEVOLUCAO").toDouble() != 1) {
        aviso(QStringLiteral("Atenção!\rPor Favor Informe uma Categoria de Entrada Válida! A opção Imprime Nota deve estar Marcada. "));
        return false;
    }
    return true;
}

// Codes other than "99" pass without a look at the description. For "99" the tests do not stop at
// the first failure: each failed one shows its own warning and clears the result.
bool ValidaCodFormaPgtoSefaz(const QString& codigo, const QString& descricao)
{
    if (codigo != QLatin1String("99"))
        return true;
    bool valido = true;
    if (descricao.isEmpty()) {
        aviso(QStringLiteral("Atenção! Quando selecionado o Meio de Pagamento Sefaz igual a 99 - Outros, é necessário informar a "
                             "Descrição do Meio de Pagamento na aba NF-e! Por favor, verifique!"));
        valido = false;
    }
    if (descricao.size() < 2) {
        aviso(QStringLiteral("Atenção! A Descrição do Meio de Pagamento deverá ter no mínimo 2 posições e deverá ser diferente "
                             "de \"OUTROS\"! Por favor, verifique!"));
        valido = false;
    }
    // Upper-casing makes the comparison ignore case, so "Outros" is refused. Only the whole text
    // counts: a longer description that merely contains the word passes.
    const QString maiuscula = descricao.toUpper();
    if (maiuscula == QLatin1String("OUTROS") || maiuscula == QLatin1String("OUTRAS")) {
        aviso(QStringLiteral("Atenção! A Descrição do Meio de Pagamento deverá ser diferente de \"OUTROS\"! Por favor, verifique!"));
        valido = false;
    }
    return valido;
}

double CategoriaContabiliza(double categoria)
{
    const db::Result r = consulta(acerto_sql::CategoriaEntrada(),
                                  db::Params().set("SEQUENCIAL_CATEGORIA_ENTRADA", categoria, db::FieldType::Float));
    return r.rowCount() ? r.value(0, "CONTABILIZAR").toDouble() : 0;
}

// No row, another VISIBILIDADE and a failed query all end in the same empty string, so a caller
// cannot tell a database error from a hidden category.
QString DescricaoCategoriaEntrada(double categoria)
{
    try {
        const db::Result r = consulta(acerto_sql::CategoriaEntrada(),
                                      db::Params().set("SEQUENCIAL_CATEGORIA_ENTRADA", categoria, db::FieldType::Float));
        if (r.rowCount() == 0 || r.value(0, "VISIBILIDADE").toString() != QLatin1String("F"))
            return QString();
        return r.value(0, "DESCRICAO").toString();
    } catch (const std::exception&) {
        return QString();
    }
}

// The fallback for an unknown category does not pass ValidaCodFormaPgtoSefaz, which refuses "99"
// with an empty description. An existing category with a null code gives an empty code instead,
// and that check accepts it.
std::pair<QString, QString> BuscaFormaPgtoSefazCategoria(double categoria)
{
    const db::Result r = consulta(acerto_sql::CategoriaEntrada(),
                                  db::Params().set("SEQUENCIAL_CATEGORIA_ENTRADA", categoria, db::FieldType::Float));
    if (r.rowCount() == 0)
        return {QStringLiteral("99"), QString()};
    return {r.value(0, "FORMA_PGTO_SEFAZ").toString(), r.value(0, "DESC_MEIO_PAGAMENTO_SEFAZ").toString()};
}

std::pair<QString, QString> BuscaFormaPgtoSefazNota(const QVariant& notaEntrada)
{
    const db::Result r = consulta(acerto_sql::FormaPgtoSefazNota(),
                                  db::Params().set("SEQUENCIAL_NOTA_ENTRADA", notaEntrada, db::FieldType::Float));
    if (r.rowCount() == 0)
        return {};
    return {r.value(0, "FORMA_PGTO_SEFAZ").toString(), r.value(0, "DESC_MEIO_PAGAMENTO_SEFAZ").toString()};
}

double TotalNotasPessoaJuridica(const QVariant& idAcerto)
{
    const db::Result r = consulta(acerto_sql::TotalNotasPessoaJuridica(),
                                  db::Params().set("ID_ACERTO", idAcerto, db::FieldType::Float));
    // A null sum reads as 0, like a missing row, and the next line raises a negative sum to 0.
    const double total = r.rowCount() ? r.value(0, 0).toDouble() : 0;
    return total > 0 ? total : 0;
}

// Existence is tested first because reading TIPO needs a row. Only a capital "D" is accepted; a
// null TIPO gets the second warning.
bool ValidaEmpenhoTransferencia(double codigoEmpenho)
{
    const db::Result r = consulta(acerto_sql::Empenho(), db::Params().set("CODIGO_EMPENHO", codigoEmpenho, db::FieldType::Float));
    if (r.rowCount() == 0) {
        aviso(QStringLiteral("ATENÇÃO: O Empenho Transferência não Configurado.\rVerique o cadastro de Parâmetro Compra de Gado, "
                             "Aba Geral."));
        return false;
    }
    if (r.value(0, "TIPO").toString() != QLatin1String("D")) {
        aviso(QStringLiteral("ATENÇÃO: O Empenho Transferência não pertence a um Grupo do Tipo 'D'espesa.\rVerique o cadastro de "
                             "Parâmetro Compra de Gado, Aba Geral."));
        return false;
    }
    return true;
}

double ValorSugeridoNFComplemento(const QVariant& idAcerto)
{
    const db::Result r =
        consulta(editor_nota_sql::ValorSugeridoNFComplemento(), db::Params().set("ID_ACERTO", idAcerto, db::FieldType::Float));
    return r.rowCount() ? r.value(0, 0).toDouble() : 0;
}

// True means blocked, the reverse of the Valida functions, where true lets the action go on. One
// returned row is enough; alertar only decides whether the user is told.
bool TituloBaixadoAcerto(bool alertar, const QVariant& idAcerto)
{
    const db::Result r = consulta(acerto_sql::TitulosBaixadosAcerto(), db::Params().set("ID_ACERTO", idAcerto, db::FieldType::Float));
    if (r.rowCount() == 0)
        return false;
    if (alertar) {
        QString texto = QStringLiteral("Atenção!\r\rO Acerto não pode ser modificado. Existem títulos a pagar baixados.\r"
                                       "Chave     Data Baixa\r");
        // Columns are read by position, so the query must keep the payable's key first and the
        // write-off date second.
        for (int i = 0; i < r.rowCount(); ++i)
            texto += QString::number(r.value(i, 0).toLongLong()) + QStringLiteral("    ") +
                     format::dateToStr(r.value(i, 1).toDateTime().date()) + QLatin1Char('\r');
        aviso(texto);
    }
    return true;
}

// Returns true as soon as the comparison does not apply: situation "C", no batches, or no row of
// values. On a shortfall, alertar turns the refusal into a question, and Yes lets the caller go
// on.
bool ValidaValorTitulosPagar(bool alertar, const QVariant& idAcerto, const QString& situacao, const QVariant& empresa,
                             double categoria)
{
    if (situacao == QLatin1String("C"))
        return true;
    const db::Params chave = db::Params().set("ID_ACERTO", idAcerto, db::FieldType::Float);
    if (consulta(acerto_sql::ContaLotesAcerto(), chave).value(0, 0).toLongLong() == 0)
        return true;
    const db::Result g = consulta(acerto_sql::GeraFinanceiro(),
                                  db::Params()
                                      .set("CODIGO_EMPRESA", empresa, db::FieldType::Float)
                                      .set("SEQUENCIAL_CATEGORIA_ENTRADA", categoria, db::FieldType::Float));
    // A missing row counts as 1, so the comparison is enforced by default; a null value becomes 0
    // and waives it.
    const double geraFinanceiro = g.rowCount() ? g.value(0, 0).toDouble() : 1;
    const db::Result v = consulta(acerto_sql::ValoresTitulosPagar(), chave);
    if (v.rowCount() == 0)
        return true;
    // Each amount is rounded to cents before the addition. Against a net value of 1000.00, payment
    // lines of 900.00, returns of 60.00 and occurrences of 39.99 make 999.99 and fall short;
    // occurrences of 40.00 would pass.
    const double formas = Redonda(2, v.value(0, "FORMAS").toDouble());
    const double ocorrencias = Redonda(2, v.value(0, "OCORRENCIAS").toDouble());
    const double devolucoes = Redonda(2, v.value(0, "DEVOLUCOES").toDouble());
    const double liquido = Redonda(2, v.value(0, "VALOR_LIQUIDO").toDouble());
    if (formas + devolucoes + ocorrencias >= liquido || geraFinanceiro != 1)
        return true;
    const QString texto = QStringLiteral("O Valor dos Títulos a Pagar está menor que o Valor Total da Nota!");
    if (alertar)
        return ui::messageBox(texto + QStringLiteral("\rDeseja continuar?"), kAtencao, ui::Icon::Warning, ui::Yes | ui::No) ==
               ui::mrYes;
    aviso(texto);
    return false;
}

// The amounts are only formatted, not compared: lotesAbertos alone decides whether there is a
// message, so the caller must pass 0 when nothing is to be refused. Expenses are named only when
// they differ from 0.
QString MensagemAdiantamentoBruto(double adiantamento, double despesas, double bruto, int lotesAbertos)
{
    if (lotesAbertos <= 0)
        return QString();
    const QString f = QStringLiteral("#,###,##0.00");
    QString texto = QStringLiteral("Operação não permitida! O Valor do Adiantamento (") + format::formatFloat(f, adiantamento);
    if (despesas == 0)
        texto += QStringLiteral(") é maior que o Valor Bruto do Acerto (");
    else
        texto += QStringLiteral(") mais o Valor das Despesas (") + format::formatFloat(f, despesas) +
                 QStringLiteral(") é maior que o Valor Bruto do Acerto (");
    texto += format::formatFloat(f, bruto);
    texto += lotesAbertos == 1
                 ? QStringLiteral(")!")
                 : QStringLiteral(")! Tente deduzir o Adiantamento somente na inclusão dos próximos lotes desta Ordem de Compra! ");
    return texto;
}

// Runs the listed statements in their given order, handing each the same three parameters. A null
// key and a key of 0 both mean that there is no such invoice or complement.
void ExcluiAcertoAberto(const QVariant& idAcerto, const QVariant& notaEntrada, const QVariant& notaComplemento)
{
    db::Session& s = Database1();
    db::Params p;
    p.set("ID_ACERTO", idAcerto, db::FieldType::Float);
    p.set("NOTA_ENTRADA", notaEntrada, db::FieldType::Float);
    p.set("NOTA_COMPLEMENTO", notaComplemento, db::FieldType::Float);
    const bool semNota = notaEntrada.isNull() || notaEntrada.toDouble() == 0;
    const bool semComplemento = notaComplemento.isNull() || notaComplemento.toDouble() == 0;
    try {
        // Declared inside the try, so an uncommitted scope has already ended when the handler
        // builds its error.
        db::TransactionScope transacao(s);
        // The skip is decided on the statement's text, so both names searched for must match the
        // SQL's spelling. With invoice 10 and a null complement, the tax statement naming
        // :NOTA_COMPLEMENTO is skipped and one without that parameter runs.
        for (const QString& sql : acerto_sql::ExcluiAcertoAberto()) {
            // Without an invoice (or complement) there are no taxes of it to undo.
            if (sql.contains(QLatin1String("DESFAZ_CALCULO_IRRF_CSLL")) &&
                (sql.contains(QLatin1String(":NOTA_COMPLEMENTO")) ? semComplemento : semNota))
                continue;
            s.execute(sql, p, QStringLiteral("Q_Acerto"));
        }
        transacao.commit();
    } catch (const std::exception& e) {
        throw std::runtime_error((QStringLiteral("Erro ao excluir o acerto \r") + QString::fromUtf8(e.what())).toStdString());
    }
}

// Both loops cover the whole order before the block runs, so a closed or paid settlement found
// last still leaves the earlier ones untouched. An order with no listed settlements also runs the
// block and returns true.
bool ExcluiAcerto(const QVariant& idOrdemCompra)
{
    const db::Params ordem = db::Params().set("ID_ORDEM_COMPRA_GADO", idOrdemCompra, db::FieldType::Float);
    const db::Result acertos = consulta(acerto_sql::AcertosBloqueadosOrdem(), ordem);
    // Closed settlements and paid payables are never deleted: the whole cancellation stops.
    for (int i = 0; i < acertos.rowCount(); ++i) {
        if (acertos.value(i, "ENCERRADO").toDouble() != 0) {
            ui::information(QStringLiteral("Exclusão não permitida! Nota já impressa!"));
            return false;
        }
    }
    for (int i = 0; i < acertos.rowCount(); ++i)
        if (TituloBaixadoAcerto(true, acertos.value(i, "ID_ACERTO")))
            return false;
    // One block: a failing statement undoes the whole block before its commit.
    Database1().execute(acerto_sql::ExcluiAcertosOrdem(), ordem, QStringLiteral("ExcluiAcerto"));
    return true;
}

bool SituacaoDenegada(const QString& situacao)
{
    return situacao == QLatin1String("G") || situacao == QLatin1String("R");
}

// The situation picks the statement: "I" ends the action, "C" and "R" take the Desliga statement,
// and every other value takes the Exclui one.
void ExcluiNotaDevolucaoSaida(const QVariant& idAcerto)
{
    db::Params p = db::Params().set("ID_ACERTO", idAcerto, db::FieldType::Float);
    const db::Result r = consulta(acerto_sql::NotaSaidaDevolucao(), p);
    const QString situacao = r.rowCount() ? r.value(0, "SITUACAO").toString() : QString();
    if (situacao == QLatin1String("I")) {
        aviso(QStringLiteral("Atenção! A Nota de Devolução (Saída) está impressa, portanto não poderá ser excluída!.\r"
                             "Para prosseguir, cancele e depois exclua a Nota de Devolução (Saída) do Acerto."));
        // The abort must leave the function here: "I" is neither "C" nor "R", so going on would
        // run the Exclui statement on a printed invoice.
        platform::silentAbort();
    }
    // Without a row NOTA is bound as null and the situation is empty, so the Exclui statement
    // still runs.
    p.set("NOTA", r.rowCount() ? r.value(0, "SEQUENCIAL_NOTA_SAIDA") : QVariant(), db::FieldType::Float);
    if (situacao != QLatin1String("C") && situacao != QLatin1String("R"))
        Database1().execute(acerto_sql::ExcluiNotaDevolucaoSaida(), p, QStringLiteral("ExcluiNotaDevolucaoSaida"));
    else
        Database1().execute(acerto_sql::DesligaNotaDevolucaoSaida(), p, QStringLiteral("ExcluiNotaDevolucaoSaida"));
}

// Follows the same steps as the outgoing half, but NOTA takes its key from
// SEQUENCIAL_NOTA_ENTRADA, so the two halves' queries and statements cannot be exchanged.
void ExcluiNotaDevolucaoEntrada(const QVariant& idAcerto)
{
    db::Params p = db::Params().set("ID_ACERTO", idAcerto, db::FieldType::Float);
    const db::Result r = consulta(acerto_sql::NotaEntradaDevolucao(), p);
    const QString situacao = r.rowCount() ? r.value(0, "SITUACAO").toString() : QString();
    if (situacao == QLatin1String("I")) {
        aviso(QStringLiteral("Atenção! A Nota de Devolução (Entrada) está impressa, portanto não pode ser excluída!.\r"
                             "Para prosseguir, cancele e depois exclua a Nota de Devolução (Entrada) do Acerto."));
        platform::silentAbort();
    }
    p.set("NOTA", r.rowCount() ? r.value(0, "SEQUENCIAL_NOTA_ENTRADA") : QVariant(), db::FieldType::Float);
    if (situacao != QLatin1String("C") && situacao != QLatin1String("R"))
        Database1().execute(acerto_sql::ExcluiNotaDevolucaoEntrada(), p, QStringLiteral("ExcluiNotaDevolucaoEntrada"));
    else
        Database1().execute(acerto_sql::DesligaNotaDevolucaoEntrada(), p, QStringLiteral("ExcluiNotaDevolucaoEntrada"));
}

// Scans the complete list before either half writes, so a match on the last row still stops the
// action with nothing deleted. Only TIPO_NOTA "D" in situation "A" counts here; the halves test
// for "I" themselves.
void ExcluiNotaDevolucao(const QVariant& idAcerto)
{
    const db::Result r = consulta(acerto_sql::ExibeNF(), db::Params().set("ID_ACERTO", idAcerto, db::FieldType::Float));
    for (int i = 0; i < r.rowCount(); ++i) {
        if (r.value(i, "TIPO_NOTA").toString() == QLatin1String("D") && r.value(i, "SITUACAO").toString() == QLatin1String("A")) {
            aviso(QStringLiteral("A NF de Devolução (") + r.value(i, "NOTA").toString() +
                  QStringLiteral(") já foi impressa, portanto não pode ser excluída.\rCaso deseje excluí-la, por favor cancele-a "
                                 "primeiro"));
            platform::silentAbort();
        }
    }
    ExcluiNotaDevolucaoSaida(idAcerto);
    ExcluiNotaDevolucaoEntrada(idAcerto);
}

} // namespace trelm::invoicing
