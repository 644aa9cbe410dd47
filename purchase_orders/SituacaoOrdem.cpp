/*
 * Decides which actions a cattle purchase order offers in each state and checks the conditions for
 * changing that state. The button functions work purely on their arguments, a two-letter situation
 * code plus rights, while the query functions read such facts from the database on each call and
 * cache nothing. Failed checks are reported in different ways: some functions return a message or
 * false and leave the stopping to the caller, but ValidaFormaPagamento shows the message itself
 * and ends in platform::silentAbort.
 */
#include "purchase_orders/SituacaoOrdem.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"

#include <QDate>
#include <QLocale>

namespace trelm::purchase_orders {

namespace {

// Decodes as UTF-8, which the accented captions and messages need.
QString u(const char* s) { return QString::fromUtf8(s); }

const QString kFecha = QStringLiteral("Fecha Ordem Compra");
const QString kCancela = u("Cancela Aprovação");
const QString kCalcula = QStringLiteral("Calcula Ordem Compra");
const QString kAprova = QStringLiteral("Aprova Ordem Compra");

// An empty habilitado means that the order's state alone does not settle whether the button is
// enabled.
EstadoBotao botao(std::optional<bool> habilitado, Figura figura, const QString& dica)
{
    return EstadoBotao{habilitado, figura, dica};
}

// The parameter name must match the :ID_ORDEM_COMPRA_GADO placeholder of the queries. Callers with
// more placeholders add theirs to the returned set.
db::Params porOrdem(const QVariant& ordem)
{
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordem, db::FieldType::Integer);
    return p;
}

// Looks at nothing but whether a row came back, so the queries select a constant 1.
bool existe(const QString& sql, const db::Params& p, const char* origem)
{
    return Database1().execute(sql, p, QString::fromLatin1(origem)).rowCount() > 0;
}

// Brazilian notation with two decimals, for messages: 1234.5 becomes 1.234,50.
QString moeda(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

} // namespace

// The settlement is open only in state "AC", with the parameter at 1, complete price lines and a
// first settlement found. Any one of these missing gives false.
bool HabilitaAcertoOrdem(int geraFaturamentoOrdemCompra, bool linhasPrecoCompletas,
                         const std::optional<PrimeiroAcertoComNota>& primeiro, const QString& situacao)
{
    if (geraFaturamentoOrdemCompra != 1 || !linhasPrecoCompletas || !primeiro || situacao != QLatin1String("AC"))
        return false;
    // A first settlement without an entry note passes at once; one that has a note must also be
    // closed. So comNota true with encerrado false gives false.
    return !primeiro->comNota || primeiro->encerrado;
}

// The four buttons are filled by position as close, cancel, calculate and approve, so the order
// inside each braces list matters. The button whose action led to the current state usually turns
// into its undo, with the Retorna figure and another hint. The approver's right counts in "FE", to
// approve, and in "AP", to undo the approval.
std::optional<BotoesLista> BotoesEstadoLista(const QString& situacao, bool aprovador)
{
    // Used for the calculate button in "RE" and "AC", where the state leaves the enabling
    // undecided.
    const std::optional<bool> nada;
    if (situacao == QLatin1String("PE"))
        return BotoesLista{botao(true, Figura::Fechar, kFecha), botao(true, Figura::Cancelar, kCancela),
                           botao(false, Figura::Calcular, kCalcula), botao(false, Figura::Aprovar, kAprova)};
    if (situacao == QLatin1String("FE"))
        return BotoesLista{botao(true, Figura::Retorna, u("Desfazer fechamento")), botao(false, Figura::Cancelar, kCancela),
                           botao(false, Figura::Calcular, kCalcula), botao(aprovador, Figura::Aprovar, kAprova)};
    if (situacao == QLatin1String("CA"))
        return BotoesLista{botao(false, Figura::Fechar, kFecha), botao(true, Figura::Retorna, u("Desfazer cancelamento")),
                           botao(false, Figura::Calcular, kCalcula), botao(false, Figura::Aprovar, kAprova)};
    if (situacao == QLatin1String("AP"))
        return BotoesLista{botao(false, Figura::Fechar, kFecha), botao(false, Figura::Cancelar, kCancela),
                           botao(false, Figura::Calcular, kCalcula),
                           botao(aprovador, Figura::Retorna, u("Desfazer aprovação"))};
    if (situacao == QLatin1String("RE"))
        return BotoesLista{botao(false, Figura::Fechar, kFecha), botao(false, Figura::Cancelar, kCancela),
                           botao(nada, Figura::Calcular, kCalcula), botao(false, Figura::Aprovar, kAprova)};
    if (situacao == QLatin1String("AC"))
        return BotoesLista{botao(false, Figura::Fechar, kFecha), botao(false, Figura::Cancelar, kCancela),
                           botao(nada, Figura::Retorna, u("Desfazer calculo de acerto")),
                           botao(false, Figura::Aprovar, kAprova)};
    // An unknown code gives no buttons at all, so the caller has to handle the empty result.
    return std::nullopt;
}

// Starts from a base with close, cancel, approve and modify disabled and the discount table
// allowed; each state then changes only what differs. "AC" returns that base untouched.
std::optional<BotoesEditor> BotoesEstadoEditor(const QString& situacao, const QVariant& idModificaOc,
                                               const DireitosEditor& d)
{
    BotoesEditor b;
    b.fechar = botao(false, Figura::Fechar, kFecha);
    b.cancelar = botao(false, Figura::Cancelar, kCancela);
    b.aprovar = botao(false, Figura::Aprovar, kAprova);
    b.modificar = false;
    b.tabelaDesconto = true;
    if (situacao == QLatin1String("PE")) {
        b.fechar.habilitado = true;
        b.cancelar.habilitado = true;
        // Emptied, not set to true: an order in "PE" leaves the modify button undecided here.
        b.modificar.reset();
        b.mercadoFuturo = true;
        b.negociacao = Negociacao::Liberada;
        return b;
    }
    if (situacao == QLatin1String("FE")) {
        // A null or blank id means that no modification is linked. Any other value must be a
        // positive number: "15" is accepted, while "0" or text that does not convert, which reads
        // as 0, gives an empty result.
        const bool semModificacao = idModificaOc.isNull() || idModificaOc.toString().trimmed().isEmpty();
        if (!semModificacao && idModificaOc.toLongLong() <= 0)
            return std::nullopt;
        // With a modification linked, the button keeps the undo hint but is disabled and shows the
        // ordinary close figure, so the order cannot be reopened from here; negotiation then
        // switches to Modificacao.
        b.fechar = semModificacao ? botao(true, Figura::Retorna, u("Desfazer fechamento"))
                                  : botao(false, Figura::Fechar, u("Desfazer fechamento"));
        b.cancelar.habilitado = d.cancelar;
        b.aprovar.habilitado = d.aprovador;
        b.tabelaDesconto = d.alteraTabelaDesconto;
        if (!semModificacao)
            b.negociacao = Negociacao::Modificacao;
        return b;
    }
    if (situacao == QLatin1String("CA")) {
        // Undoing a cancellation is enabled without looking at d.cancelar, which counts in "FE"
        // and "AP".
        b.cancelar = botao(true, Figura::Retorna, u("Desfazer cancelamento"));
        return b;
    }
    if (situacao == QLatin1String("AC"))
        return b;
    if (situacao == QLatin1String("AP")) {
        b.cancelar.habilitado = d.cancelar;
        b.aprovar = botao(d.aprovador, Figura::Retorna, u("Desfazer aprovação"));
        b.modificar = true;
        b.tabelaDesconto = d.alteraTabelaDesconto;
        return b;
    }
    if (situacao == QLatin1String("RE")) {
        b.modificar = true;
        b.tabelaDesconto = d.alteraTabelaDesconto;
        b.negociacao = Negociacao::Recebida;
        return b;
    }
    return std::nullopt;
}

// Rejects a single combination, 1, 2 and 0: the pair that makes AprovaAutomaticamente true,
// together with aprovacaoOrdemCompra at 0.
bool ParametrizacaoAprovacaoCoerente(int aprovacaoPrecoAcimaWf, int validarCotaOc, int aprovacaoOrdemCompra)
{
    return !(aprovacaoPrecoAcimaWf == 1 && validarCotaOc == 2 && aprovacaoOrdemCompra == 0);
}

// Takes its two arguments in the opposite order to ParametrizacaoAprovacaoCoerente. Both are int,
// so the compiler will not notice a swap.
bool AprovaAutomaticamente(int validarCotaOc, int aprovacaoPrecoAcimaWf)
{
    return validarCotaOc == 2 && aprovacaoPrecoAcimaWf == 1;
}

// Returns the message to show, or an empty string when the percentages are right. The count is
// tested first so that an order without payment terms gets its own message and not the one about
// the sum.
QString ValidaPercentuaisFormaPagamento(int quantidade, double soma)
{
    if (quantidade == 0)
        return u("É necessário cadastrar as Formas de Pagamento! ");
    // Percentages are typed with two decimals: compare in hundredths.
    const long long centesimos = qRound64(soma * 100);
    // 33.33 + 33.33 + 33.34 gives 10000 and passes even if the binary sum is a hair off 100; three
    // times 33.33 gives 9999 and is refused.
    if (centesimos < 10000)
        return u("A soma dos Percentuais das Formas de Pagamento não atingiu 100%! ");
    if (centesimos > 10000)
        return u("A soma dos Percentuais das Formas de Pagamento ultrapassou 100%! ");
    return {};
}

// A blank situation and an order that is not found both come back as "PE", so the result cannot be
// used to tell whether the order exists.
QString SituacaoOrdemCompra(const QVariant& ordem)
{
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT SITUACAO FROM TRELM_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
        porOrdem(ordem), QStringLiteral("situacao_ordem_compra"));
    const QString s = r.rowCount() ? r.value(0, 0).toString().trimmed() : QString();
    return s.isEmpty() ? QStringLiteral("PE") : s;
}

// The key comes from the sequence inside the statement, so each call adds a new history row, even
// for the same order and type.
void InsereLogAprovacao(const QString& tipo, const QVariant& ordem)
{
    db::Params p = porOrdem(ordem);
    p.set(QStringLiteral("TIPO"), tipo, db::FieldType::String);
    Database1().execute(QStringLiteral("INSERT INTO TRELM_PEC.HISTORICO_APROVACAO_COMPRA"
                                       " (ID_HISTORICO_APROVACAO_COMPRA, ID_ORDEM_COMPRA_GADO, TIPO)"
                                       " VALUES (TRELM_PEC.SQ_HISTORICO_APROVACAO_COMPRA.NEXTVAL,"
                                       " :ID_ORDEM_COMPRA_GADO, :TIPO)"),
                        p, QStringLiteral("InsereLog"));
}

// Returns normally when closing may go on; otherwise it shows a message and aborts. The code after
// each silentAbort relies on that call not returning. The percentages are read from the database,
// so unsaved changes to the payment terms are not seen.
void ValidaFormaPagamento(const QVariant& ordem, const QVariant& empresa, int ativaAlcadaCompra)
{
    const db::Result soma = Database1().execute(
        QStringLiteral("SELECT NVL(SUM(PORCENTAGEM), 0) FROM TRELM_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA"
                       " WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
        porOrdem(ordem), QStringLiteral("validaFormaPagamento"));
    const double percentual = soma.rowCount() ? soma.value(0, 0).toDouble() : 0;
    // Rounded to hundredths, as in ValidaPercentuaisFormaPagamento, so a sum just under 100
    // through binary rounding still passes. An order without payment terms sums to 0 and stops
    // here.
    if (qRound64(percentual * 100) < 10000) {
        ui::error(u("Somente é permitido fazer o fechamento da ordem de compra caso o percentual de pagamento seja "
                    "igual a 100%! \rPercentual informado na Ordem de Compra: ") +
                  QLocale(QLocale::Portuguese, QLocale::Brazil).toString(percentual) + u("%!"));
        platform::silentAbort();
    }
    if (ativaAlcadaCompra != 1)
        return;
    db::Params p = porOrdem(ordem);
    p.set(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Integer);
    // STATUS compares each instalment with the CAIXA_DISPONIVEL stored on its own row, while
    // CAIXA_DIA, from the daily table, is there for the message. Missing cash counts as 0, so any
    // positive instalment exceeds it; equal amounts are OK. The inner SELECT must find at most one
    // row per company and date, or the statement fails. The loop reads columns by position, so
    // keep their order.
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT F.DATA, NVL(F.VALOR_PARCELA, 0) VALOR_PARCELA,"
                       "  NVL((SELECT A.CAIXA_DISPONIVEL FROM TRELM_PEC.ALCADA_COMPRA_DIARIA A"
                       "        WHERE A.CODIGO_EMPRESA = :CODIGO_EMPRESA AND A.DATA = F.DATA), 0) CAIXA_DIA,"
                       "  CASE WHEN ROUND(NVL(F.VALOR_PARCELA, 0), 2) <= ROUND(NVL(F.CAIXA_DISPONIVEL, 0), 2) THEN 'OK' ELSE 'Excedido' END STATUS"
                       "  FROM TRELM_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA F"
                       " WHERE F.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"
                       " ORDER BY F.DATA, F.ID_FORMA_PAGAMEN_ORDEM_COMPRA"),
        p, QStringLiteral("validaFormaPagamento"));
    // Rows come in date order and the first excess aborts, so the user hears of the earliest one
    // alone.
    for (int i = 0; i < r.rowCount(); ++i) {
        if (r.value(i, 3).toString() != QLatin1String("Excedido"))
            continue;
        ui::warning(u("Não foi possível fechar a Ordem de Compra, porque o \"Valor da Parcela\" com vencimento ") +
                    r.value(i, 0).toDate().toString(QStringLiteral("dd/MM/yyyy")) +
                    u(" excedeu o \"Caixa Disponível\" para esta data na empresa ") + empresa.toString() + u("!\r") +
                    u("Valor Parcela: ") + moeda(r.value(i, 1).toDouble()) + u(", Caixa Disponível: ") +
                    moeda(r.value(i, 2).toDouble()));
        platform::silentAbort();
    }
}

// Returns true when no transport planning of the order has been finished. Otherwise it warns and
// returns false without aborting, so the caller must stop the reopening itself.
bool ValidaPlanejamentos(const QVariant& ordem)
{
    if (!existe(QStringLiteral("SELECT 1 FROM TRELM_PEC.TRANSPORTE_ANIMAL WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"
                               " AND DATA_ENCERRAMENTO IS NOT NULL"),
                porOrdem(ordem), "ValidaPlanejamentos"))
        return true;
    ui::warning(u("ATENÇÃO: Não será possível reabrir esta ordem de compra, pois há planejamento de transporte "
                  "finalizado para a mesma.\rPara realizar essa operação será necessário desfazer a finalização "
                  "do(s) planejamento(s) de transporte desta ordem de compra!"));
    return false;
}

// Either half of the union is enough: an item in situation 'AM', or a negotiated price above the
// table price plus margin. With a table price of 300 and a margin of 5, 305 needs no justification
// and 305.01 does; a null margin counts as 0. A null price makes the comparison unknown, so that
// row does not count.
bool PrecisaJustificativaPreco(const QVariant& ordem)
{
    return existe(QStringLiteral("SELECT 1 FROM TRELM_PEC.ITEM_ORDEM_COMPRA_GADO I"
                                 " WHERE I.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND I.SITUACAO = 'AM'"
                                 " UNION ALL "
                                 "SELECT 1 FROM TRELM_PEC.PRECO_ORIGINACAO_ITEM_OC OC"
                                 "  JOIN TRELM_PEC.PRECO_ORIGINACAO_ITEM I ON I.ID_PRECO_ORIGINACAO_ITEM = OC.ID_PRECO_ORIGINACAO_ITEM"
                                 " WHERE OC.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"
                                 "   AND OC.VALOR_NEGOCIADO > OC.VALOR_TABELA + NVL(I.VALOR_MARGEM_NEGOCIACAO, 0)"),
                  porOrdem(ordem), "JustificativaPreco");
}

// The right is held per company, so the same user can be an approver in one and not in another.
bool EhAprovador(const QVariant& empresa)
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Integer);
    p.set(QStringLiteral("USUARIO"), UsuarioAtual(), db::FieldType::String);
    return existe(QStringLiteral("SELECT 1 FROM TRELM_PEC.PERMISSAO_APROVACAO WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"
                                 " AND USUARIO = :USUARIO"),
                  p, "Q_Permissao");
}

bool TemRecebimento(const QVariant& ordem)
{
    return existe(QStringLiteral("SELECT 1 FROM TRELM_PEC.RECEBIMENTO_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
                  porOrdem(ordem), "Recebimento");
}

// The query for the producer's note runs only when no receipt was found.
bool TemRecebimentoOuNotaProdutor(const QVariant& ordem)
{
    return TemRecebimento(ordem) ||
           existe(QStringLiteral("SELECT 1 FROM TRELM_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
                  porOrdem(ordem), "NotaProdutor");
}

// A null CANCELADO counts as not cancelled.
bool TemAcertoNaoCancelado(const QVariant& ordem)
{
    return existe(QStringLiteral("SELECT 1 FROM TRELM_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"
                                 " AND NVL(CANCELADO, 0) = 0"),
                  porOrdem(ordem), "Acerto");
}

// One price line with all five fields filled is enough; incomplete lines beside it do not turn the
// result to false.
bool TemLinhasPrecoCompletas(const QVariant& ordem)
{
    return existe(QStringLiteral("SELECT 1 FROM TRELM_PEC.LOTE_ABATE_PRECO P"
                                 "  JOIN TRELM_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = P.ID_LOTE_ABATE"
                                 " WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND P.VALOR_UNITARIO IS NOT NULL"
                                 "   AND P.ID_ESPECIE_GADO_NOTA IS NOT NULL AND P.ESPECIE_PAUTA IS NOT NULL"
                                 "   AND P.DESCONTO IS NOT NULL AND P.PESO_LIQUIDO IS NOT NULL"),
                  porOrdem(ordem), "LinhasPrecoCompletas");
}

// Groups the settlements joined to a note by closed or not and keeps the group whose highest entry
// note is lowest. If the open group reaches 120 and the closed one 95, the closed one wins and
// HabilitaAcertoOrdem may pass. Oracle sorts nulls last, so a group without a number comes first
// only when no group has one; comNota is then false.
std::optional<PrimeiroAcertoComNota> PrimeiroAcertoComNotaOrdem(const QVariant& ordem)
{
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT NVL(A.ENCERRADO, 0) ENCERRADO, MAX(A.SEQUENCIAL_NOTA_ENTRADA) SEQUENCIAL_NOTA_ENTRADA"
                       "  FROM TRELM_PEC.ACERTO A"
                       "  JOIN TRELM_PEC.ACERTO_NOTA_FISCAL N ON N.ID_ACERTO = A.ID_ACERTO"
                       " WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"
                       " GROUP BY NVL(A.ENCERRADO, 0)"
                       " ORDER BY MAX(A.SEQUENCIAL_NOTA_ENTRADA)"),
        porOrdem(ordem), QStringLiteral("AcertosComNota"));
    if (r.rowCount() == 0)
        return std::nullopt;
    return PrimeiroAcertoComNota{!r.value(0, 1).isNull(), r.value(0, 0).toInt() == 1};
}

// A column name cannot be bound as a parameter, so it is joined into the statement as a TrechoSQL
// and must name a column of FUNCIONARIO. User names are compared without regard to case or outer
// blanks. A null column is not equal to 1 and so gives no right.
bool DireitoFuncionario(const TrechoSQL& coluna)
{
    db::Params p;
    p.set(QStringLiteral("USUARIO"), UsuarioAtual(), db::FieldType::String);
    return existe(QStringLiteral("SELECT 1 FROM TRELM_RH.FUNCIONARIO WHERE UPPER(TRIM(USERNAME)) = UPPER(TRIM(:USUARIO)) AND ") +
                      coluna.texto() + QStringLiteral(" = 1"),
                  p, "Funcionario");
}

} // namespace trelm::purchase_orders
