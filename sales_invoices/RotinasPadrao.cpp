/*
 * Supplies the standard print routines: duplicates, notes on their pre-printed form, matrix slips,
 * the inspection certificate and the transit guide. RegistraRotinasPadrao files them by name, and
 * each receives a plain QObject that it casts to the window class it can work with. Apart from
 * ImprimeDuplicatas, which falls back to a stored list, a target of another class ends the routine
 * without output. Lists of notes come from the window's text or from TRELM.CLAUSULA_IN, under key
 * 0 for the invoiced notes window and key 8 for duplicates.
 */
#include "sales_invoices/RotinasPadrao.h"

#include "bank_slips/JanelasBoleto.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/format/Format.h"
#include "platform/ui/Dialogs.h"
#include "sales_invoices/ConsultasImpressaoNota.h"
#include "sales_invoices/JanelasNotaAvulsa.h"
#include "sales_invoices/JanelasNotaFaturada.h"
#include "sales_invoices/U_Nota_Faturada.h"
#include "sales_invoices/U_Nota_Faturada_Detalhe_Impressao.h"
#include "sales_invoices/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

#include <QRegularExpression>

namespace trelm::sales_invoices {

namespace {

using report::MatrixPrinter;
using report::MatrixStyle;

QString texto(const dataset::Query& q, int linha, const char* campo)
{
    const QVariant v = q.valueAt(linha, QString::fromLatin1(campo));
    return v.isNull() ? QString() : v.toString().trimmed();
}
// A null field reads as 0, which is what lets the "greater than zero" tests in boletoMatricial
// drop lines with no value.
double numero(const dataset::Query& q, int linha, const char* campo)
{
    return q.valueAt(linha, QString::fromLatin1(campo)).toDouble();
}
// A null date prints as blank instead of going through the date formatter.
QString data(const dataset::Query& q, int linha, const char* campo)
{
    const QVariant v = q.valueAt(linha, QString::fromLatin1(campo));
    return v.isNull() ? QString() : format::dateToStr(v.toDate());
}
QString dinheiro(double v) { return format::formatFloat(QStringLiteral("#,##0.00"), v); }

// The order by NUMERO matters to ImprimeNotasSaida: controlled form numbers are handed out in the
// sequence of this list.
QVariantList numerosChave(int chave)
{
    db::Params p;
    p.set(QStringLiteral("CHAVE"), chave, db::FieldType::Integer);
    const db::Result r =
        Database1().execute(QStringLiteral("SELECT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = :CHAVE ORDER BY NUMERO"), p);
    QVariantList ids;
    for (int i = 0; i < r.rowCount(); ++i)
        ids << r.value(i, 0);
    return ids;
}

// ---- the note on its pre-printed form ------------------------------------------------------

struct NotaImpressa {
    QVariant idNotaFiscal, numero, serie, empresa;
    QString categoria;
};

// A note that is not found comes back with every field null or empty; the caller notices it by the
// null idNotaFiscal.
NotaImpressa lerNota(const QVariant& id)
{
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), id, db::FieldType::Float);
    // The category's series wins, and the note's own is used when the category has none. The left
    // join keeps a note without a category, and TO_CHAR gives both series the same type.
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT N.ID_NOTA_FISCAL, N.NOTA_SAIDA, NVL(CP.SERIE, TO_CHAR(N.SERIE)) SERIE, N.CODIGO_EMPRESA, CP.DESCRICAO\n"
                       "  FROM TRELM_MAT.NOTA_SAIDA N\n"
                       "  LEFT JOIN TRELM_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                       " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"),
        p);
    if (r.rowCount() == 0)
        return {};
    return {r.value(0, 0), r.value(0, 1), r.value(0, 2), r.value(0, 3), r.value(0, 4).toString()};
}

// The note printed: its situation, series and number, its order's print date, the controlled
// form's number and its receivables' numbers, all or nothing.
void marcaImpressa(const QVariant& id, const QVariant& serie, double numero, bool controlado)
{
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), id, db::FieldType::Float);
    p.set(QStringLiteral("SERIE"), serie, db::FieldType::String);
    // The number travels as a double because the run counts in doubles; it is bound as a whole
    // number.
    p.set(QStringLiteral("NOTA_SAIDA"), qlonglong(numero), db::FieldType::Integer);
    // Both blocks share the same binds and one commit, so a failure in the receivables block
    // leaves the note's own update uncommitted too.
    db::TransactionScope transacao(Database1());
    Database1().execute(controlado ? BlocoAtualizaNotaC() : BlocoAtualizaNota(), p);
    Database1().execute(BlocoAtualizaTitulo(), p);
    transacao.commit();
}

// ---- the matrix slip -------------------------------------------------------------------------

// One slip on the bank's pre-printed form: payment place and due date, payee, document data and
// our number, value, the instructions (discount, daily interest, the bank's observation), payer.
void boletoMatricial(MatrixPrinter& rd, const dataset::Query& q, int i, const QStringList& observacao)
{
    // The first two arguments are the row and column of the pre-printed form, and the left() cuts
    // keep long texts out of the neighbouring boxes. Moving a number here moves the text off its
    // box.
    rd.print(2, 2, QStringLiteral("PAGAVEL EM QUALQUER BANCO ATE O VENCIMENTO"));
    rd.printRight(2, 80, data(q, i, "DATA_VENCIMENTO"));
    rd.print(4, 2, texto(q, i, "RAZAO_SOCIAL_EMPRESA").left(55));
    rd.printRight(4, 80, texto(q, i, "CGC_EMPRESA"));
    rd.print(6, 2, data(q, i, "DATA_EMISSAO"));
    rd.print(6, 14, texto(q, i, "NUMERO_TITULO").left(16));
    rd.print(6, 32, QStringLiteral("DM"));
    rd.print(6, 37, QStringLiteral("N"));
    rd.printRight(6, 80, texto(q, i, "NUMERO_TITULO_BANCO"));
    rd.printRight(8, 80, dinheiro(numero(q, i, "VALOR")));
    // Filled in order of precedence, since only the first seven lines are printed.
    QStringList instrucoes;
    if (numero(q, i, "VALOR_DESCONTO") > 0)
        instrucoes << QStringLiteral("DESCONTO DE R$ %1 ATE %2").arg(dinheiro(numero(q, i, "VALOR_DESCONTO")),
                                                                      data(q, i, "DATA_DESCONTO"));
    if (numero(q, i, "VALOR_MORA_DIARIA") > 0)
        instrucoes << QStringLiteral("APOS O VENCIMENTO COBRAR MORA DIARIA DE R$ %1").arg(dinheiro(numero(q, i, "VALOR_MORA_DIARIA")));
    instrucoes << observacao;
    instrucoes << QStringLiteral("NOTA FISCAL: %1").arg(texto(q, i, "NOTA_SAIDA"));
    // Rows 10 to 16 are available. Discount, interest, four observation lines and the note number
    // fill all seven; with a fifth observation line the note number is the one left out.
    for (int l = 0; l < instrucoes.size() && l < 7; ++l)
        rd.print(10 + l, 2, instrucoes.at(l).left(60));
    // The collection address replaces the ordinary one when filled in; district, postcode and city
    // come from the same fields in either case.
    const QString endereco = texto(q, i, "ENDERECO_COBRANCA").isEmpty() ? texto(q, i, "ENDERECO") : texto(q, i, "ENDERECO_COBRANCA");
    rd.print(18, 2, texto(q, i, "RAZAO_SOCIAL").left(50));
    rd.printRight(18, 80, texto(q, i, "CGC"));
    rd.print(19, 2, (endereco + QStringLiteral(" - ") + texto(q, i, "BAIRRO")).left(78));
    rd.print(20, 2, texto(q, i, "CEP"));
    rd.print(20, 14, texto(q, i, "CIDADE") + QStringLiteral(" - ") + texto(q, i, "UF"));
    rd.print(21, 2, QStringLiteral("CLIENTE/AGENTE: ") + texto(q, i, "CODIGO_CLIENTE_REPRESENTANTE"));
}

// ---- the certificate and the guide -----------------------------------------------------------

constexpr int kPrimeiraLinhaItens = 12;
// With the first item on row 12, a full form uses rows 12 to 21.
constexpr int kItensPorPagina = 10;

// The item lines of the note (quantity, nature of the volumes, description, weight), ten to a
// form, then the form's totals block on the last.
void documentoSanitario(TF_Rel_Nota_Avulsa_Certificado_Inspecao& j, void (TF_Rel_Nota_Avulsa_Certificado_Inspecao::*totais)())
{
    // Works on the window's own members, because the totals method passed in takes no arguments
    // and has to find the sums there. `totais` is the only difference between the certificate and
    // the guide.
    dataset::Query& q = *j.Q_Relatorio;
    // The sums belong to the window and outlive the call, so without this reset a second printing
    // would add to the first.
    j.Total_Quantidade = j.Total_Peso = 0;
    j.ImprimeDiversos = j.ChecouDiversos = false;
    j.Col = 0;
    j.LinIni = j.Lin = kPrimeiraLinhaItens;
    // fieldByName reads the current row, so the query goes to its first row before the consignee
    // and destination are taken from it for the whole document.
    q.first();
    j.Consignatario_Ini = q.fieldByName(QStringLiteral("CONSIGNATARIO_INI")).asString();
    j.Destino_Ini = q.fieldByName(QStringLiteral("DESTINO_INI")).asString();
    for (int i = 0; i < q.recordCount(); ++i) {
        // The column reads below pass the row index, but VerificaDiversos receives none, so the
        // query itself is moved as well.
        q.setRecNo(i);
        // 25 items break before the 11th and the 21st, giving three forms with five lines on the
        // last. The sums are not reset at a break: they cover the whole note.
        if (i > 0 && i % kItensPorPagina == 0) {
            j.RDprint1.newPage();
            j.Lin = j.LinIni;
        }
        j.VerificaDiversos();
        const double quantidade = numero(q, i, "QUANTIDADE");
        const double peso = numero(q, i, "PESO");
        const MatrixStyle comp = MatrixStyle::condensedText();
        j.RDprint1.printRight(j.Lin, j.Col + 14, format::formatFloat(QStringLiteral(",0.00"), quantidade), comp);
        j.RDprint1.print(j.Lin, j.Col + 17, texto(q, i, "NATUREZA_VOLUME").left(15), comp);
        j.RDprint1.print(j.Lin, j.Col + 34, j.RemoveChar(texto(q, i, "DESCRICAO")).left(60), comp);
        j.RDprint1.printRight(j.Lin, j.Col + 112, format::formatFloat(QStringLiteral(",0.000"), peso), comp);
        j.Total_Quantidade += quantidade;
        j.Total_Peso += peso;
        ++j.Lin;
    }
    (j.*totais)();
}

} // namespace

// Takes the numbers out of the window's comma-separated text, in the order written, and skips
// pieces that are not numbers: "101, x,,205" gives 101 and 205. If no number is left, the list
// under key 0 is used.
QVariantList NotasDaImpressao(const TF_Nota_Faturada& janela)
{
    QVariantList ids;
    for (const QString& parte : janela.clausula_in.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const double id = parte.trimmed().toDouble(&ok);
        if (ok)
            ids << id;
    }
    return ids.isEmpty() ? numerosChave(0) : ids;
}

void ImprimeDuplicatas(QObject* alvo)
{
    // "Notas Faturadas" names its notes; any other caller lists them under key 8 itself.
    auto* notas = qobject_cast<TF_Nota_Faturada*>(alvo);
    QVariantList ids = notas ? NotasDaImpressao(*notas) : numerosChave(8);
    if (ids.isEmpty()) {
        ui::information(QString::fromUtf8("Não há duplicatas a serem impressas !"));
        return;
    }
    if (notas) {
        // The slip window is handed only a parent and a company, so the notes reach it through key
        // 8. Clearing the key first keeps the notes of an earlier run out.
        LimpaClausulaIn(8);
        for (const QVariant& id : ids)
            InsereClausulaIn(8, id);
    }
    db::Params p;
    // The company is taken from the first note alone, so the list is expected to belong to one
    // company.
    p.set(QStringLiteral("ID"), ids.first(), db::FieldType::Float);
    const QVariant empresa = Database1()
                                 .execute(QStringLiteral("SELECT CODIGO_EMPRESA FROM TRELM_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :ID"), p)
                                 .value(0, 0);
    // The slip window is reached through a registered hook; with none set, the user is told that
    // the window is unavailable.
    const auto& visualiza = bank_slips::Janelas_Boleto().visualizaDuplicatas;
    if (!visualiza)
        return JanelaIndisponivel(QStringLiteral("Impressão Boleto"));
    visualiza(qobject_cast<QWidget*>(alvo), empresa);
}

void ImprimeNotasSaida(QObject* alvo)
{
    auto* janela = qobject_cast<TF_Nota_Faturada*>(alvo);
    if (!janela)
        return;
    const auto& formulario = Janelas_NotaFaturada().imprimeFormularioNota;
    if (!formulario)
        return JanelaIndisponivel(QStringLiteral("Layout Nota Fiscal"));
    // Controlled forms number the run from the typed first number; otherwise a note keeps its own.
    const bool controlado = janela->controla_formulario > 0;
    // With 500 typed as the first number, three controlled notes are recorded as 500, 501 and 502.
    double proximo = janela->numero_nota_inicial;
    for (const QVariant& id : NotasDaImpressao(*janela)) {
        const NotaImpressa nota = lerNota(id);
        // Ends the whole run, not just this note. The notes before it have been printed and
        // committed and stay marked.
        if (nota.idNotaFiscal.isNull()) {
            ui::error(QString::fromUtf8("A Nota Fiscal %1 não tem documento para imprimir no formulário!").arg(nota.numero.toString()));
            return;
        }
        // A note is marked only after its form reports 1, so one called off keeps its situation
        // and uses up no form number.
        if (formulario(janela, nota.idNotaFiscal) != 1)
            return; // called off, or a category without a layout (already said)
        marcaImpressa(id, nota.serie, controlado ? proximo : nota.numero.toDouble(), controlado);
        if (controlado)
            ++proximo;
    }
}

void ImprimeBoletosMatricial(QObject* alvo)
{
    auto* janela = qobject_cast<TF_Nota_Faturada_Detalhe_Impressao*>(alvo);
    if (!janela)
        return;
    dataset::Query& q = *janela->Q_Impressao_Boleto;
    q.open();
    // Closes the query on every way out from here on: the early return, an exception or the normal
    // end.
    struct Fecha {
        dataset::Query& q;
        ~Fecha() { q.close(); }
    } fecha{q};
    if (q.isEmpty()) {
        ui::error(QString::fromUtf8("Não há boletos a serem impressos para este banco!"));
        return;
    }
    QStringList observacao;
    // The observation is optional: without the hook, or with a null text, the slips are printed
    // without those lines.
    if (const auto& sql = bank_slips::Janelas_Boleto().textoObservacaoBanco) {
        db::Params p;
        p.set(QStringLiteral("BANCO"), janela->banco, db::FieldType::Float);
        // Bound as an explicit null because only the bank is known here, not the current account.
        p.set(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), QVariant(), db::FieldType::Float);
        const db::Result r = Database1().execute(sql(), p);
        // Runs of line breaks count as one separator and lines of blanks are dropped, so empty
        // lines do not use up the seven instruction rows.
        if (r.rowCount() > 0 && !r.isNull(0, 0))
            for (const QString& linha : r.value(0, 0).toString().split(QRegularExpression(QStringLiteral("[\r\n]+"))))
                if (!linha.trimmed().isEmpty())
                    observacao << linha.trimmed();
    }
    MatrixPrinter& rd = janela->RDprint;
    rd.open();
    for (int i = 0; i < q.recordCount(); ++i) {
        // Breaking before each slip except the first avoids an empty form at the end of the run.
        if (i > 0)
            rd.newPage();
        boletoMatricial(rd, q, i, observacao);
    }
    rd.close();
    rd.setup();
}

void ImprimeCertificadoInspecao(QObject* alvo)
{
    if (auto* j = qobject_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao*>(alvo))
        documentoSanitario(*j, &TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisCertificadoSanitario);
}

void ImprimeGuiaTransito(QObject* alvo)
{
    if (auto* j = qobject_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao*>(alvo))
        documentoSanitario(*j, &TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoModelo1);
}

// Must run before a window looks one of these names up. Calling it again only replaces the entries
// with the same routines, but it would also override a different routine registered under one of
// these names.
void RegistraRotinasPadrao()
{
    RegistraRotinaImpressao(QString::fromLatin1(kRotinaDuplicata), &ImprimeDuplicatas);
    RegistraRotinaImpressao(QString::fromLatin1(kRotinaNotaSaida), &ImprimeNotasSaida);
    RegistraRotinaImpressao(QString::fromLatin1(kRotinaBoletoMatricial), &ImprimeBoletosMatricial);
    RegistraRotinaImpressao(QString::fromLatin1(kRotinaCertificado), &ImprimeCertificadoInspecao);
    RegistraRotinaImpressao(QString::fromLatin1(kRotinaGuia), &ImprimeGuiaTransito);
}

} // namespace trelm::sales_invoices
