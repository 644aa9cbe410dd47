/*
 * Numbers and writes the installments derived from one payable, copying most columns from the
 * source row inside the database rather than through C++. GeraParcelas reads the source, splits
 * its number with DivideNumeroTitulo, opens a transaction and then, once per installment, works
 * out due date, key, value and number before it inserts the row and has CopiaCustoParcela add the
 * cost lines. The order inside a pass matters: the number is locked before duplicates are counted,
 * and the payable is inserted before its cost lines. The commit comes after the last pass, so
 * leaving early drops the whole series.
 */
#include "payables/GeracaoParcelas.h"

#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"

#include <QStringList>

namespace trelm::payables {

namespace {

// Has to match the bind name in the SELECT that reads the source payable in GeraParcelas.
const QString kChave = QStringLiteral("SEQUENCIAL_TITULO_PAGAR");

db::Result executa(db::Session& s, const char* sql, const db::Params& p = {})
{
    return s.execute(QString::fromUtf8(sql), p);
}

// First column of the first row, or an invalid QVariant when there is no row or the value is null.
// Callers convert the result without testing it, so absence becomes 0 or an invalid date; the
// search for the invoice's rest relies on this.
QVariant primeiro(const db::Result& r)
{
    return r.rowCount() == 0 || r.isNull(0, 0) ? QVariant() : r.value(0, 0);
}

// Installment i of the series and its cost lines. Inside the generation's transaction the
// block's COMMIT is left to it.
const char* const kInsereParcela =
    "BEGIN /*PRG #6124*/\n"
    "  INSERT INTO TRELM_FIN.TITULO_PAGAR\n"
    "    (SEQUENCIAL_TITULO_PAGAR, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, NUMERO_TITULO, ORIGEM,\n"
    "     CODIGO_USUARIO, USUARIO_CRIACAO, DATA_EMISSAO, CODIGO_EMPRESA_LOCAL,\n"
    "     CODIGO_EMPENHO, CODIGO_FORNECEDOR, MULTA, MORA_DIARIA, DESCONTO, TIPO_DESCONTO, DATA_DESCONTO,\n"
    "     SEQUENCIAL_ESPECIE_TITULO, ABATIMENTO, DESPESAS, CODIGO_EMPRESA, CODIGO_INDICE, NUMERO_TITULO_BANCO,\n"
    "     CODIGO_OBJETO_CUSTO, CODIGO_BANCO, DESCONTO_DIARIO, SEQUENCIAL_NOTA_ENTRADA, JUROS_MULTA, JUROS_MORA,\n"
    "     ID_CONTRATO, VALOR_JUROS, OBSERVACAO, MODALIDADE_PAGAMENTO, CAMPO_LIVRE, CODIGO_AGENCIA_FORNECEDOR,\n"
    "     DIGITO_AGENCIA_FORNECEDOR, CODIGO_BANCO_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR,\n"
    "     TIPO_DOCUMENTO, FINALIDADE_DOC, TIPO_CONTA, INSTRUCAO, CARTEIRA, FATOR_VENCIMENTO, DIGITO_CODIGO_BARRA,\n"
    "     NOSSO_NUMERO)\n"
    "  SELECT :NOVO_TITULO, :VENCIMENTO, :VENCIMENTO, :VALOR, :NUMERO_TITULO, :ORIGEM,\n"
    "         UID, USER, NVL(:DATA_EMISSAO, T.DATA_EMISSAO), NVL(:CODIGO_EMPRESA_LOCAL, T.CODIGO_EMPRESA_LOCAL),\n"
    "         T.CODIGO_EMPENHO, T.CODIGO_FORNECEDOR, T.MULTA, T.MORA_DIARIA, T.DESCONTO, T.TIPO_DESCONTO,\n"
    "         T.DATA_DESCONTO, T.SEQUENCIAL_ESPECIE_TITULO, T.ABATIMENTO, T.DESPESAS, T.CODIGO_EMPRESA,\n"
    "         T.CODIGO_INDICE, T.NUMERO_TITULO_BANCO, T.CODIGO_OBJETO_CUSTO, T.CODIGO_BANCO, T.DESCONTO_DIARIO,\n"
    "         T.SEQUENCIAL_NOTA_ENTRADA, T.JUROS_MULTA, T.JUROS_MORA, T.ID_CONTRATO, T.VALOR_JUROS, T.OBSERVACAO,\n"
    "         T.MODALIDADE_PAGAMENTO, T.CAMPO_LIVRE, T.CODIGO_AGENCIA_FORNECEDOR, T.DIGITO_AGENCIA_FORNECEDOR,\n"
    "         T.CODIGO_BANCO_FORNECEDOR, T.CONTA_CORRENTE_FORNECEDOR, T.DIGITO_CONTA_FORNECEDOR, T.TIPO_DOCUMENTO,\n"
    "         T.FINALIDADE_DOC, T.TIPO_CONTA, T.INSTRUCAO, T.CARTEIRA, T.FATOR_VENCIMENTO, T.DIGITO_CODIGO_BARRA,\n"
    "         T.NOSSO_NUMERO\n"
    "    FROM TRELM_FIN.TITULO_PAGAR T\n"
    "   WHERE T.SEQUENCIAL_TITULO_PAGAR = :TITULO_ORIGEM;\n"
    "  COMMIT;\n"
    "END;";

// Set-based: nothing when the installment has cost lines already; the last source line (by
// its row number) takes the difference between the installment's value and the lines' sum.
const char* const kCopiaCusto =
    "BEGIN /*PRG #6125*/\n"
    "  INSERT INTO TRELM_FIN.CUSTO_TITULO_PAGAR\n"
    "    (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO,\n"
    "     VALOR)\n"
    "  SELECT TRELM_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :NOVO_TITULO, C.CODIGO_OBJETO_CUSTO, C.CODIGO_EMPENHO,\n"
    "         C.ORIGEM, C.ID_HISTORICO,\n"
    "         DECODE(C.LINHA, C.LINHAS, NVL(C.VALOR, 0) + (:VALOR_PARCELA - C.SOMA), C.VALOR)\n"
    "    FROM (SELECT X.CODIGO_OBJETO_CUSTO, X.CODIGO_EMPENHO, X.ORIGEM, X.ID_HISTORICO, X.VALOR,\n"
    "                 ROW_NUMBER() OVER (ORDER BY X.ID_CUSTO_TITULO_PAGAR) LINHA,\n"
    "                 COUNT(*) OVER () LINHAS, SUM(NVL(X.VALOR, 0)) OVER () SOMA\n"
    "            FROM TRELM_FIN.CUSTO_TITULO_PAGAR X\n"
    "           WHERE X.SEQUENCIAL_TITULO_PAGAR = :TITULO_ORIGEM) C\n"
    "   WHERE NOT EXISTS (SELECT 1 FROM TRELM_FIN.CUSTO_TITULO_PAGAR N\n"
    "                      WHERE N.SEQUENCIAL_TITULO_PAGAR = :NOVO_TITULO);\n"
    "  COMMIT;\n"
    "END;";

// Shows the message first, because silentAbort does not come back. Code after a call can therefore
// take the tested condition as met, without an else.
[[noreturn]] void para(void (*mostra)(const QString&, const QString&), const QString& mensagem)
{
    mostra(mensagem, QString());
    platform::silentAbort();
}

} // namespace

// Works on 1-based positions of the first two separators. For "NF123-1/3" they are 6 and 8, so
// inicio and fim are both 7: the prefix is the 5 characters before the first separator, the part
// is character 7 and the suffix starts at character 9.
NumeroParcela DivideNumeroTitulo(const QString& numero)
{
    // Only the search uses this copy. One character replaces another, so positions found in n also
    // fit numero, and the pieces are cut from numero with their own separators intact.
    const QString n = QString(numero).replace('/', '-');
    // Positions counted from 1, 0 when absent, as the numbering query reads them.
    const int primeiro = int(n.indexOf('-')) + 1;
    // As a 0-based index, the 1-based position of the first separator is the character just after
    // it, so the search cannot find the same separator again.
    const int segundo = primeiro > 0 ? int(n.indexOf('-', primeiro)) + 1 : 0;
    const int inicio = primeiro + 1;
    const int fim = segundo - 1;
    NumeroParcela r;
    r.prefixo = inicio - 2 > 0 ? numero.left(inicio - 2) : QString();
    // With no second separator fim is -1 and the suffix stays empty. Otherwise the suffix is
    // everything after the second separator, further separators included: "A-1/3-X" gives "3-X".
    if (fim > 0)
        r.sufixo = numero.mid(fim + 1);
    // When fim lies before inicio, as it does with a single separator, the part runs to the end of
    // the number.
    r.parte = (fim < inicio ? numero.mid(inicio - 1) : numero.mid(inicio - 1, fim - inicio + 1)).trimmed();
    if (r.parte.isEmpty())
        r.parte = QStringLiteral("1");
    return r;
}

// The suffix is carried over unchanged and always joined with "/", even when the source number
// used "-" there: "NF123-1-3" with n = 2 gives "NF123-2/3".
QString NumeroDaParcela(const NumeroParcela& numero, int n)
{
    QString r = numero.prefixo + '-' + QString::number(n);
    if (!numero.sufixo.isEmpty())
        r += '/' + numero.sufixo;
    return r;
}

// A part such as "1A", or one too large for an int, fails the conversion and restarts the series
// at 1, while "7" gives 8.
int PrimeiraParcela(const NumeroParcela& numero)
{
    bool inteiro = false;
    const int parte = numero.parte.toInt(&inteiro);
    return inteiro ? parte + 1 : 1;
}

// The new payable has to be inserted before this runs. Example: source lines of 60 and 40 with an
// installment of 90 become 60 and 40 + (90 - 100) = 30, which add up to 90. A source without cost
// lines yields none.
void CopiaCustoParcela(db::Session& sessao, double valorParcela, double novoTitulo, double tituloOrigem)
{
    db::Params p;
    p.set(QStringLiteral("NOVO_TITULO"), novoTitulo, db::FieldType::Float);
    p.set(QStringLiteral("VALOR_PARCELA"), valorParcela, db::FieldType::Float);
    p.set(QStringLiteral("TITULO_ORIGEM"), tituloOrigem, db::FieldType::Float);
    executa(sessao, kCopiaCusto, p);
}

// Example: a payable NF123-1 of 300, the only one on an invoice of 1000, with quantity 3 and no
// forecast. NF123-2 and NF123-3 get 300 each; for NF123-4 the invoice already counts 300 + 600, so
// it takes the remaining 100.
ResultadoParcelas GeraParcelas(db::Session& sessao, const PedidoParcelas& pedido)
{
    ResultadoParcelas r;
    db::Params chave;
    chave.set(kChave, pedido.titulo, db::FieldType::Float);
    const db::Result origem = executa(sessao,
                                      "SELECT /*PRG #6123*/ NUMERO_TITULO, VALOR, ORIGEM, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA,\n"
                                      "       SEQUENCIAL_ESPECIE_TITULO, CODIGO_FORNECEDOR\n"
                                      "  FROM TRELM_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR",
                                      chave);
    // Leaves before the transaction opens: gerado stays false and no message is shown when the
    // source is gone or no installments are asked for.
    if (origem.rowCount() == 0 || pedido.quantidade <= 0)
        return r;
    const auto campo = [&](const char* c) { return origem.value(0, QString::fromLatin1(c)); };
    // The full value of the source, not a share of it, is the starting value of each installment.
    const double valor = campo("VALOR").toDouble();
    // "P" counts the same whether it comes from the request or from the source row: such a series
    // neither holds the invoice nor takes its rest. The condition below and the one for the last
    // installment have to stay in step.
    const QString origemParcelas = pedido.previsao ? QStringLiteral("P") : campo("ORIGEM").toString();
    const NumeroParcela numero = DivideNumeroTitulo(campo("NUMERO_TITULO").toString());
    const QVariant nota = campo("SEQUENCIAL_NOTA_ENTRADA");

    db::TransactionScope transacao(sessao);
    if (origemParcelas != QLatin1String("P") && !nota.isNull()) {
        // The invoice is held until the series is written: another generation over a payable of
        // the same invoice waits here, and then reads a rest that counts this one's installments.
        db::Params pn;
        pn.set(QStringLiteral("NOTA"), nota, db::FieldType::Float);
        executa(sessao, "SELECT SEQUENCIAL_NOTA_ENTRADA FROM TRELM_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA FOR UPDATE",
                pn);
    }
    // In the day projection this variable carries over from pass to pass, so the first installment
    // already falls dias after the start: 10 January with 30 days gives 9 February, then 11 March
    // in a common year.
    QDate vencimento = pedido.inicio;
    int n = PrimeiraParcela(numero);
    for (int i = 1; i <= pedido.quantidade; ++i) {
        switch (pedido.modo) {
        case ModoVencimento::ProjecaoDias: vencimento = vencimento.addDays(pedido.dias); break;
        // Months are counted from the start date each time, not from the previous due date. From
        // 30 January this gives 28 February and then 30 March; adding one month to 28 February
        // would give 31 March, since ADD_MONTHS maps a month's last day to a month's last day.
        case ModoVencimento::DiaFixo: {
            db::Params m;
            m.set(QStringLiteral("INICIO"), pedido.inicio.startOfDay(), db::FieldType::DateTime);
            m.set(QStringLiteral("MESES"), i, db::FieldType::Integer);
            vencimento = primeiro(executa(sessao, "SELECT ADD_MONTHS(:INICIO, :MESES) FROM DUAL", m)).toDate();
            break;
        }
        case ModoVencimento::DataFixa: vencimento = pedido.inicio; break;
        }
        // An empty function means no check. A refusal shows nothing from here, so any message has
        // to come from the check itself, which runs again for each installment.
        if (pedido.verificaRateio && !pedido.verificaRateio())
            platform::silentAbort();
        // The insert falls back to the source's values through NVL, so a forecast with no
        // collection place would quietly inherit the source's if it got past this point.
        if (pedido.previsao) {
            if (pedido.empresaLocal.isNull() || pedido.empresaLocal.toString().trimmed().isEmpty())
                para(ui::error, QStringLiteral("É necessário informar a Empresa Local!  "));
            if (!pedido.emissao.isValid())
                para(ui::error, QStringLiteral("É necessário informar data de Emissão!  "));
        }
        // Fetched separately because the payable, its cost lines and the result all need the key.
        // A sequence is not rolled back, so a stopped series leaves a gap in the keys.
        const double novo = primeiro(executa(sessao, "SELECT TRELM_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL")).toDouble();

        double valorParcela = valor;
        bool resto = false;
        // Runs on the last pass only, when the earlier installments are already inserted and the
        // sum over the invoice includes them along with the source.
        if (origemParcelas != QLatin1String("P") && i == pedido.quantidade && !nota.isNull()) {
            db::Params pn;
            pn.set(QStringLiteral("NOTA"), nota, db::FieldType::Float);
            const double falta =
                primeiro(executa(sessao,
                                 "SELECT N.VALOR_TOTAL - NVL((SELECT SUM(T.VALOR) FROM TRELM_FIN.TITULO_PAGAR T\n"
                                 "                             WHERE T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA), 0)\n"
                                 "  FROM TRELM_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA",
                                 pn))
                    .toDouble();
            // With nothing left, an overdrawn invoice or a null total, the installment keeps the
            // source's value and restoNaUltima stays false.
            if (falta > 0) {
                valorParcela = falta;
                resto = true;
            }
        }

        const QString numeroParcela = NumeroDaParcela(numero, n++);
        // One parameter set serves both the lock and the count, so that both speak of the same
        // company, kind, supplier and number.
        db::Params pd;
        pd.set(QStringLiteral("NUMERO_TITULO"), numeroParcela, db::FieldType::String);
        pd.set(QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA"), db::FieldType::Float);
        pd.set(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), campo("SEQUENCIAL_ESPECIE_TITULO"), db::FieldType::Float);
        pd.set(QStringLiteral("CODIGO_FORNECEDOR"), campo("CODIGO_FORNECEDOR"), db::FieldType::Float);
        // Held until the series commits or is undone: another generation of the same number
        // waits here and then finds this one's installment.
        executa(sessao,
                "SELECT TRELM_FIN.BLOQUEIA_NUMERO_TITULO_PAGAR(:CODIGO_EMPRESA, :SEQUENCIAL_ESPECIE_TITULO,\n"
                "       :CODIGO_FORNECEDOR, :NUMERO_TITULO) FROM DUAL",
                pd);
        if (primeiro(executa(sessao,
                             "SELECT COUNT(*) FROM TRELM_FIN.TITULO_PAGAR\n"
                             " WHERE NUMERO_TITULO = :NUMERO_TITULO AND CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                             "   AND SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO\n"
                             "   AND CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR",
                             pd))
                .toInt() > 0)
            para(ui::warning, QStringLiteral("Operação não permitida! Já existe um título a pagar com este mesmo número, "
                                             "fornecedor, espécie e empresa!"));

        db::Params pi;
        pi.set(QStringLiteral("NOVO_TITULO"), novo, db::FieldType::Float);
        pi.set(QStringLiteral("VENCIMENTO"), vencimento.startOfDay(), db::FieldType::DateTime);
        pi.set(QStringLiteral("VALOR"), valorParcela, db::FieldType::Float);
        pi.set(QStringLiteral("NUMERO_TITULO"), numeroParcela, db::FieldType::String);
        pi.set(QStringLiteral("ORIGEM"), origemParcelas, db::FieldType::String);
        // Outside a forecast, null is bound here and for the collection place, which makes NVL in
        // the insert keep the source's values.
        pi.set(QStringLiteral("DATA_EMISSAO"), pedido.previsao ? QVariant(pedido.emissao.startOfDay()) : QVariant(),
               db::FieldType::DateTime);
        pi.set(QStringLiteral("CODIGO_EMPRESA_LOCAL"), pedido.previsao ? pedido.empresaLocal : QVariant(),
               db::FieldType::Float);
        pi.set(QStringLiteral("TITULO_ORIGEM"), pedido.titulo, db::FieldType::Float);
        executa(sessao, kInsereParcela, pi);
        CopiaCustoParcela(sessao, valorParcela, novo, pedido.titulo);

        // Overwritten on each pass, so after the loop these describe the last installment.
        r.ultimaChave = novo;
        r.ultimoNumero = numeroParcela;
        r.valorUltima = valorParcela;
        r.restoNaUltima = resto;
    }
    transacao.commit();
    r.gerado = true;
    return r;
}

} // namespace trelm::payables
