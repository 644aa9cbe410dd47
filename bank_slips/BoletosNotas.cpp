/*
 * Prints the slips of a selection of outgoing notes in one run. A single statement lists the
 * receivables, and the loop over them generates each number, checks it against the account's range
 * and prints the slip by one of two ways: the COM component driven through the slip printing
 * window, or the fill that writes on a shared slip. The settings of the run are gathered once in a
 * context, whose company, assignor and number fields are replaced for each receivable before
 * printing. FontesBanco supplies the fill with its database lookups during this.
 */
#include "bank_slips/BoletosNotas.h"

#include "bank_slips/ConsultasBoleto.h"
#include "bank_slips/NossoNumero.h"
#include "bank_slips/PreenchimentoBoleto.h"
#include "bank_slips/U_EdocImpressaoBoleto.h"
#include "bank_slips/U_MensagemNossoNumero.h"
#include "bank_slips/gbCobranca.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/TextoSQL.h"
#include "framework/trelm/U_TRELM.h"
#include "framework/trelm/Verificacoes.h"
#include "platform/dataset/Query.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/ui/Dialogs.h"

#include <QStringList>

#include <memory>
#include <stdexcept>

namespace trelm::bank_slips {

namespace {

// Runs a statement that has one numeric parameter and returns the row it opens on. The parameter
// name must match the one written in the statement.
LinhaBoleto linhaDe(const QString& sql, const QString& parametro, const QVariant& valor)
{
    dataset::Query q(&Database1());
    q.setSql(sql);
    q.setParam(parametro, valor, db::FieldType::Float);
    q.open();
    return LinhaBoleto::daConsulta(q);
}

} // namespace

// Both account keys are bound as they come; choosing between the account and the correspondent's
// account is left to the statement.
LinhaBoleto FontesBanco::agencia(const QVariant& conta, const QVariant& correspondente)
{
    dataset::Query q(&Database1());
    q.setSql(SqlAgenciaBoleto());
    q.setParam(QStringLiteral("SEQ_CONTA_CORRENTE"), conta, db::FieldType::Float);
    q.setParam(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"), correspondente, db::FieldType::Float);
    q.open();
    return LinhaBoleto::daConsulta(q);
}

LinhaBoleto FontesBanco::observacaoBanco(const QString& banco, const QVariant& conta)
{
    dataset::Query q(&Database1());
    q.setSql(SqlObservacaoBancoNotas());
    // The bank code arrives as text and is compared as a number, so "001" is looked up as 1. A
    // text that is not a number becomes 0.
    q.setParam(QStringLiteral("BANCO"), banco.toDouble(), db::FieldType::Float);
    q.setParam(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), conta, db::FieldType::Float);
    q.open();
    return LinhaBoleto::daConsulta(q);
}

namespace {

// Takes the first column of the first row, so when a receivable has several notes or orders the
// statement's own order decides which is given. No row gives an empty text.
QString primeiroDoTitulo(const QString& sql, double titulo)
{
    const db::Result r =
        Database1().execute(sql, db::Params().set(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), titulo, db::FieldType::Float));
    return r.rowCount() ? LinhaBoleto::textoDe(r.value(0, 0)) : QString();
}

// The column name is passed as a piece of SQL text and not as a bound value, so callers must give
// a literal of the program, as codigoCliente and codigoAgente do.
QString campoTitulo(const char* campo, double titulo)
{
    return LinhaBoleto::textoDe(BuscaCampo("TRELM_FIN.TITULO_RECEBER", TrechoSQL::doPrograma(QString::fromLatin1(campo)),
                                           "SEQUENCIAL_TITULO_RECEBER", "", titulo));
}

} // namespace

QString FontesBanco::numeroNota(double titulo) { return primeiroDoTitulo(SqlNotaTitulo(), titulo); }
QString FontesBanco::numeroPedido(double titulo) { return primeiroDoTitulo(SqlPedidoTitulo(), titulo); }
QString FontesBanco::codigoCliente(double titulo) { return campoTitulo("CODIGO_CLIENTE", titulo); }
QString FontesBanco::codigoAgente(double titulo) { return campoTitulo("CODIGO_REPRESENTANTE", titulo); }

// The selected notes and the bank are filtered inside the ranking. If a receivable belongs to
// notes 10 and 12 and both are selected, the row of 10 gets ORDEM_NOTA 1 and that of 12 is
// dropped; if only 12 is selected, its row ranks first and is printed. A bank of 0 lets all banks
// through. The final arg call applies to the last literal alone, so percent signs in the inner
// statement are left untouched.
QString SqlBoletosNotas(int quantidade, bool notaAvulsa)
{
    // Three notes give ":NOTA_0, :NOTA_1, :NOTA_2"; the values are bound by the caller under the
    // same names. A quantity of 0 would leave an empty IN list, which is not valid SQL in Oracle.
    QStringList marcadores;
    for (int i = 0; i < quantidade; ++i)
        marcadores << QStringLiteral(":NOTA_%1").arg(i);
    // One slip per receivable: an order's receivable reaches every note of the order, and is
    // printed with the first of them that is selected.
    return QStringLiteral("SELECT * FROM (SELECT X.*, ROW_NUMBER() OVER (PARTITION BY X.SEQUENCIAL_TITULO_RECEBER "
                          "ORDER BY X.NOTA_SAIDA, X.SEQUENCIAL_NOTA_SAIDA) ORDEM_NOTA FROM (") +
           AlternaTrechosSQL(SqlBoletoNotas(notaAvulsa), {QStringLiteral("CRITERIO-00"), QStringLiteral("CRITERIO-01")}, false) +
           QStringLiteral(" WHERE T.SEQUENCIAL_NOTA_SAIDA IN (%1) AND (T.CODIGO_BANCO = :BANCO OR :BANCO = 0)) X) T"
                          " WHERE T.ORDEM_NOTA = 1 ORDER BY T.NOTA_SAIDA, T.NUMERO_TITULO, T.SEQUENCIAL_TITULO_RECEBER")
               .arg(marcadores.join(QStringLiteral(", ")));
}

// The checks come first and stop the run before a number is generated. Once the loop has begun, an
// exception leaves the slips already printed as they are and ends the run at that receivable.
bool ImprimeBoletosNotas(QWidget* dono, const QVariantList& notas, double banco, const QDateTime& dataBase, bool notaAvulsa)
{
    if (notas.isEmpty())
        return false;
    dataset::Query q(&Database1());
    q.setSql(SqlBoletosNotas(int(notas.size()), notaAvulsa));
    for (int i = 0; i < notas.size(); ++i)
        q.setParam(QStringLiteral("NOTA_%1").arg(i), notas.at(i), db::FieldType::Float);
    q.setParam(QStringLiteral("BANCO"), banco, db::FieldType::Float);
    q.setParam(QStringLiteral("DATA_BASE"), dataBase, db::FieldType::DateTime);
    // This is the same value option that ctx.opcaoValor receives below; the statement and the fill
    // must agree on it.
    q.setParam(QStringLiteral("OPCAO_VALOR"), 0, db::FieldType::Float);
    q.open();
    if (q.isEmpty()) {
        ui::error(QString::fromUtf8("Não há boletos a serem impressos para este banco!"));
        return false;
    }
    if (q.fieldByName(QStringLiteral("CONTA_CORRENTE_DEFAULT")).isNull()) {
        ui::error(QString::fromUtf8("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!"));
        return false;
    }
    // The financial parameters are read once, for the company of the row the query opened on. An
    // empty result is kept as no value, so the fill can tell missing parameters from a row of
    // empty fields.
    const std::optional<LinhaBoleto> financeiro = [&]() -> std::optional<LinhaBoleto> {
        dataset::Query f(&Database1());
        f.setSql(SqlParametrosFinanceiro());
        f.setParam(QStringLiteral("CODIGO_EMPRESA"), q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value(), db::FieldType::Float);
        f.open();
        if (f.isEmpty())
            return std::nullopt;
        return LinhaBoleto::daConsulta(f);
    }();
    // The guard runs after the refusals and before the first GeraNossoNumero, so a run it stops
    // has generated no numbers.
    if (!PodeImprimirBoletosNota(q.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).asFloat()))
        return true;

    // The fields set here hold for the whole run. Parametros, dadosCedente and numeroBoletoTitulo
    // are added inside the loop and must be current before a fill is built.
    ContextoPreenchimento ctx;
    ctx.metodoFaturamento = BuscaConfig(TrechoSQL::doPrograma(QStringLiteral("calculo_faturamento"))).toString();
    ctx.calculoMora = BuscaConfig(TrechoSQL::doPrograma(QStringLiteral("calculo_mora"))).toString();
    ctx.opcaoValor = 0;
    ctx.impressaoDireta = true;
    ctx.notasSaida = true;
    ctx.parametrosFinanceiro = financeiro;
    FontesBanco fontes;
    // One slip for the whole run: what a rule does not set stays as the previous slip left it.
    TgbTitulo boleto(dono);
    // The window is created at the first receivable that needs the COM component and then reused,
    // so a run without such receivables does not build it.
    std::unique_ptr<TF_eDocImpressaoBoleto> componente;
    for (q.first(); !q.eof(); q.next()) {
        const LinhaBoleto linha = LinhaBoleto::daConsulta(q);
        const double codigoBanco = linha.numero(QStringLiteral("CODIGO_BANCO"));
        const QVariant correspondente = linha.valor(QStringLiteral("BANCO_CORRESPONDENTE"));
        // The sales parameters follow the company of each receivable, since one run may contain
        // several.
        ctx.parametros = linhaDe(SqlParametrosVendas(), QStringLiteral("CODIGO_EMPRESA"), linha.valor(QStringLiteral("CODIGO_EMPRESA")));
        // Under METODO_E the local companies 1 and 2 take their assignor data from 3 and 4; any
        // other value, or any other method, is used unchanged.
        double local = linha.numero(QStringLiteral("EMPRESA_LOCAL"));
        if (ctx.metodoFaturamento == QLatin1String("METODO_E") && (local == 1 || local == 2))
            local += 2;
        ctx.dadosCedente = linhaDe(SqlDadosCedente(), QStringLiteral("CODIGO_EMPRESA"), local);
        ctx.numeroBoletoTitulo = GeraNossoNumero(Database1(), linha.numero(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")));
        const bool temCorrespondente = !correspondente.isNull();
        // Bank and account must come from the same side. With a correspondent bank, the range
        // checked is that of the correspondent and its account; taking one from each side would
        // test the number against a range of another account.
        VerificaFaixaNossoNumero(temCorrespondente ? correspondente : QVariant(codigoBanco),
                                 temCorrespondente ? linha.valor(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"))
                                                   : linha.valor(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")));
        if (linha.numero(QStringLiteral("UTILIZA_COBREBEMX")) == 1) {
            // The COM slip component prints this receivable, described as the slip printing
            // window describes its own rows.
            if (!componente) {
                componente = std::make_unique<TF_eDocImpressaoBoleto>(dono);
                componente->NotasSaida = true;
                componente->Q_Observacao_Banco->setSql(SqlObservacaoBancoNotas());
                componente->Metodo_Faturamento = ctx.metodoFaturamento;
                componente->Calculo_Mora = ctx.calculoMora;
                // The fine method is read here because the component's document description uses
                // it; the context of the fill is not given it in this run.
                componente->Calculo_Multa = BuscaConfig(TrechoSQL::doPrograma(QStringLiteral("calculo_multa"))).toString();
                componente->Q_Impressao_Boleto_Laser->close();
                // The window's query receives the run's statement and its bound values before it
                // is opened, so it lists the receivables of the same notes and bank.
                componente->Q_Impressao_Boleto_Laser->setSql(q.sqlText());
                componente->Q_Impressao_Boleto_Laser->params() = q.params();
                componente->Q_Impressao_Boleto_Laser->open();
            }
            // The component's copy was read after earlier numbers were generated, which may have
            // brought receivables of one note and document number back in another order: find
            // this receivable of this note in it.
            if (!componente->Q_Impressao_Boleto_Laser->locate(
                    QStringLiteral("SEQUENCIAL_TITULO_RECEBER;SEQUENCIAL_NOTA_SAIDA"),
                    QVariantList{linha.valor(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")), linha.valor(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))}))
                throw std::runtime_error("o título do boleto não foi encontrado na consulta do componente");
            // These two parameter sets are reopened for each receivable because the window
            // describes the account and discount from their current rows, and the company can
            // change from one receivable to the next.
            for (dataset::Query* p : {componente->Q_ParametrosFinanceiro, componente->Q_Parametros}) {
                p->close();
                p->setParam(QStringLiteral("CODIGO_EMPRESA"), linha.valor(QStringLiteral("CODIGO_EMPRESA")), db::FieldType::Float);
                p->open();
            }
            componente->Codigo_Banco = codigoBanco;
            componente->sequencial_conta = (temCorrespondente ? linha.valor(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"))
                                                              : linha.valor(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")))
                                               .toDouble();
            componente->Banco_Correspondente = correspondente;
            // The number is assigned afresh for each receivable, since the printing step may
            // remove its first character for bank 104.
            componente->NumeroBoletoTitulo = ctx.numeroBoletoTitulo;
            // By now the window must have its row located, its parameters open and its bank,
            // account and number set, for printing reads all of them from the window.
            componente->ImprimirBoletoCobreBemX();
            continue;
        }
        // The fill is built anew for each receivable, after the context has received that
        // receivable's company, assignor and number.
        PreenchimentoBoleto fill(ctx, fontes);
        fill.Preenche(linha, boleto);
        boleto.Imprimir();
    }
    return true;
}

} // namespace trelm::bank_slips
