/*
 * Holds the order editor's rules as free functions, so that they can run without a window. Some
 * are pure decisions over values passed in, such as page visibility, the funrural rate and the
 * yield; others first read or update the database through Database1(). The two kinds are often
 * chained: AliquotaFunruralOrdem reads the order and the rancher, then passes both to
 * CalculaAliquotaFunrural. The functions keep no state between calls, apart from the card folder
 * created on disk. The divergent-weight search and its correction share their SQL fragments, so
 * both apply one formula and one line filter.
 */
#include "purchase_orders/RegrasDetalhe.h"

#include "framework/trelm/Database1.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <stdexcept>

namespace trelm::purchase_orders {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Runs SQL given as a UTF-8 literal under this module's statement tag; the parameters may be left
// out for a statement without binds.
db::Result consulta(const char* sql, const db::Params& p = {})
{
    return Database1().execute(u(sql), p, QStringLiteral("/*PRG# 3362*/"));
}

// The bind name must match :ID_ORDEM_COMPRA_GADO in every statement that uses this helper.
db::Params ordemParam(const QVariant& ordem)
{
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordem, db::FieldType::Integer);
    return p;
}

// Round half to even at 2 decimals, on the decimal value the user sees.
double arredondaPar2(double v)
{
    // Scaling can land just beside a tie: 1.015 * 100 gives 101.49999999999999, which plain
    // rounding would take down to 101. The 1e-9 tolerance still treats it as a tie, and the odd
    // floor 101 goes up to 102, giving 1.02. With 0.125 the scaled value is 12.5 and the even
    // floor 12 stays, giving 0.12.
    const double escalado = v * 100.0;
    const double piso = std::floor(escalado);
    const double resto = escalado - piso;
    double r;
    if (std::fabs(resto - 0.5) < 1e-9)
        r = std::fmod(piso, 2.0) == 0.0 ? piso : piso + 1.0;
    else
        r = std::round(escalado);
    return r / 100.0;
}

} // namespace

AbasVisiveis CalculaAbas(const ConfiguracaoAbas& c)
{
    AbasVisiveis a;
    // The two live-weight pages exclude each other: with the display setting at 1, a per-batch
    // setting of 0 shows the order's page and 1 shows the batch page. Any other value shows
    // neither.
    a.pesoVivo = c.visualizaNegociacaoPesoVivo == 1 && c.negociacaoPesoVivoLote == 0;
    a.pesoVivoLote = c.visualizaNegociacaoPesoVivo == 1 && c.negociacaoPesoVivoLote == 1;
    a.propriedadeRecebimento = c.utilizaIntegracaoMonitoramento == 1;
    a.precosNegociados = c.informarPrecoTabelaOc == 1;
    a.tabelaDesconto = c.controleDesconto == 1;
    // A settlement window hides the advances and receiving pages but forces the slaughter batches
    // page below, whatever the user's permission.
    a.adiantamentos = !c.acerto;
    a.recebimento = !c.acerto;
    // Outside a settlement, a user without an employee row still sees the page; only a row whose
    // permission is not 1 hides it. The test for a missing value must come before the dereference.
    a.lotesAbate = c.acerto || !c.permissaoOrdemCompraGado || *c.permissaoOrdemCompraGado == 1;
    a.precoContratual = c.utilizaContratoMp == 1 || c.utilizaContratoMp == 2;
    a.contasBancarias = c.contaBancariaFavorecido == 1;
    a.apiIntegracao = c.utilizaIntegApi == 1;
    a.guiaIcms = c.informarGuiaRecolhimento == 1;
    return a;
}

bool PodeIncluirItens(const QString& situacao, int validarCotaOc, int validarEspecieNegociadaOc)
{
    if (situacao != QLatin1String("AP") && situacao != QLatin1String("RE"))
        return false;
    // Either setting is enough; with both off, even an approved or received order takes no more
    // items.
    if (validarCotaOc == 1)
        return true;
    return validarEspecieNegociadaOc == 1;
}

// Codes without a branch here, RE among them, fall through to the text supplied by the caller.
QString DescricaoSituacaoCabecalho(const QString& situacao, const QString& textoBanco)
{
    if (situacao == QLatin1String("PE"))
        return QStringLiteral("Pendente");
    if (situacao == QLatin1String("FE"))
        return QStringLiteral("Fechado");
    if (situacao == QLatin1String("CA"))
        return QStringLiteral("Cancelado");
    if (situacao == QLatin1String("AC"))
        return QStringLiteral("Calculado");
    if (situacao == QLatin1String("AP"))
        return QStringLiteral("Aprovado");
    return textoBanco;
}

// idInicial survives only when the trimmed code is empty. A code that finds no row returns a fresh
// struct, so the initial id is dropped and becomes 0.
TComissaoEspecie ComissaoEspecie(const QString& codigoAssessor, int idInicial)
{
    TComissaoEspecie r;
    r.idEspecieComissao = idInicial;
    if (codigoAssessor.trimmed().isEmpty())
        return r;
    db::Params p;
    p.set(QStringLiteral("CODIGO_ENTIDADE"), codigoAssessor.trimmed(), db::FieldType::String);
    // The entity code is compared as text, so a typed code that is not a number finds no row
    // instead of failing a conversion. UTILIZA is 1 only when the method is 'P' and the value type
    // is 'E'.
    const db::Result q = consulta(
        "SELECT TC.ID_TIPO_COMISSAO,"
        "       CASE WHEN TC.METODO_CALCULO = 'P' AND TC.TIPO_VALOR_PERCENTUAL = 'E' THEN 1 ELSE 0 END UTILIZA,"
        "       NVL(TC.ALTERAR_ALIQUOTA_NEGOCIACAO, 0) ALTERAR"
        "  FROM TRELM_PEC.TIPO_COMISSAO TC"
        "  JOIN TRELM_PEC.ASSESSOR_PECUARIO AP ON AP.ID_TIPO_COMISSAO = TC.ID_TIPO_COMISSAO"
        "  JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = AP.ID_ENTIDADE"
        " WHERE TO_CHAR(E.CODIGO_ENTIDADE) = :CODIGO_ENTIDADE",
        p);
    if (!q.rowCount())
        return TComissaoEspecie{};
    r.idEspecieComissao = q.value(0, 0).toInt();
    r.utiliza = q.value(0, 1).toInt();
    r.permite_alterar_aliquota = q.value(0, 2).toInt();
    return r;
}

double aliquotaComissaoEspecie(int idTipoComissao, int idEspecieGado)
{
    db::Params p;
    p.set(QStringLiteral("ID_TIPO_COMISSAO"), idTipoComissao, db::FieldType::Integer);
    p.set(QStringLiteral("ID_ESPECIE_GADO"), idEspecieGado, db::FieldType::Integer);
    const db::Result q = consulta("SELECT ALIQUOTA_COMISSAO FROM TRELM_PEC.TIPO_COMISSAO_ESPECIE"
                                  " WHERE ID_TIPO_COMISSAO = :ID_TIPO_COMISSAO AND ID_ESPECIE_GADO = :ID_ESPECIE_GADO",
                                  p);
    // A missing rate is an error rather than a zero commission, so callers must be ready for the
    // exception; its message carries the commission type's id.
    if (!q.rowCount())
        throw std::runtime_error(
            (u("Atenção Alíquota de Comissão não cadastrada para a Espécie! Verifique as Espécies informadas nos itens "
               "no Tipo de Comissão [") +
             QString::number(idTipoComissao) + QStringLiteral("]"))
                .toStdString());
    return q.value(0, 0).toDouble();
}

bool DigitaComissao(const QVariant& idEntidadeAssessor)
{
    // Without an assessor there is no type to look up, so the answer is no and no query runs.
    if (idEntidadeAssessor.isNull())
        return false;
    db::Params p;
    p.set(QStringLiteral("ID_ENTIDADE"), idEntidadeAssessor, db::FieldType::Integer);
    const db::Result q = consulta("SELECT TC.METODO_CALCULO FROM TRELM_PEC.ASSESSOR_PECUARIO AP"
                                  "  JOIN TRELM_PEC.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = AP.ID_TIPO_COMISSAO"
                                  " WHERE AP.ID_ENTIDADE = :ID_ENTIDADE",
                                  p);
    return q.rowCount() && q.value(0, 0).toString() == QLatin1String("F");
}

bool ReescreveComissaoItens(const QString& situacao, qlonglong idModificaOc, bool podeIncluirItens,
                            int validarEspecieNegociadaOc, const QString& assessor, const QString& assessorAnterior,
                            bool temItens)
{
    // Two cases allow the rewrite: a closed order under a modification (id above 0), or an order
    // that takes items while species validation is off. If podeIncluirItens comes from
    // PodeIncluirItens, the second case implies that quota validation is on.
    const bool modificacao = situacao == QLatin1String("FE") && idModificaOc > 0;
    if (!modificacao && !(podeIncluirItens && validarEspecieNegociadaOc == 0))
        return false;
    // Leaving the field without changing the text, or with no items to update, rewrites nothing.
    return assessor != assessorAnterior && temItens;
}

// A null id and an id without a row both return existe false, which the functions below read as
// "keep what is there". Null columns get defaults in the SQL: no highlight, incidence 'R' and rate
// 0.
PecuaristaFunrural LePecuaristaFunrural(const QVariant& idEntidade)
{
    PecuaristaFunrural r;
    if (idEntidade.isNull())
        return r;
    db::Params p;
    p.set(QStringLiteral("ID_ENTIDADE"), idEntidade, db::FieldType::Integer);
    const db::Result q = consulta("SELECT NVL(DESTACA_FUNRURAL, 0), TIPO_PESSOA, NVL(INCIDENCIA_FUNRURAL, 'R'),"
                                  "       NVL(ALIQUOTA_FUNRURAL, 0)"
                                  "  FROM TRELM_PEC.PECUARISTA WHERE ID_ENTIDADE = :ID_ENTIDADE",
                                  p);
    if (!q.rowCount())
        return r;
    r.existe = true;
    r.destacaFunrural = q.value(0, 0).toInt();
    r.tipoPessoa = q.value(0, 1).toString();
    r.incidencia = q.value(0, 2).toString();
    r.aliquota = q.value(0, 3).toDouble();
    return r;
}

// An empty optional means "leave the control alone". An unknown rancher touches nothing, and one
// without the highlight hides the box and forces the value to 0.
FlagFunrural FunruralDoPecuarista(const PecuaristaFunrural& p, bool novoOuTrocado)
{
    FlagFunrural f;
    if (!p.existe)
        return f;
    if (p.destacaFunrural != 1) {
        f.visivel = false;
        f.valor = 0;
        return f;
    }
    f.visivel = true;
    // The value is proposed only for a new order or a changed rancher, 0 for type 'F' and 1
    // otherwise. In other cases it stays empty, so the flag already on the order is not
    // overwritten.
    if (novoOuTrocado)
        f.valor = p.tipoPessoa != QLatin1String("F") ? 1 : 0;
    return f;
}

AliquotaFunrural CalculaAliquotaFunrural(const PecuaristaFunrural& p, double pessoaFisica, double pessoaJuridica,
                                         bool funruralLivre, const AliquotaFunrural& atual)
{
    if (!p.existe)
        return atual;
    // Starting from the current rate means that a rancher without the highlight, or with an
    // incidence other than 'R' or 'F', keeps it. Incidence 'R' takes the company's rate by person
    // type, and 'F' takes the rancher's own rate.
    AliquotaFunrural r = atual;
    if (p.destacaFunrural == 1 && p.incidencia == QLatin1String("R")) {
        r.aliquota = p.tipoPessoa != QLatin1String("F") ? pessoaJuridica : pessoaFisica;
        r.rotulo = QString::number(r.aliquota);
    } else if (p.destacaFunrural == 1 && p.incidencia == QLatin1String("F")) {
        r.aliquota = p.aliquota;
        r.rotulo = QString::number(r.aliquota);
    }
    // The exemption comes last because it must override whichever rate was chosen above: a rate of
    // 1.5 labelled "1.5" becomes 0 with an empty label.
    if (funruralLivre) {
        r.aliquota = 0;
        r.rotulo.clear();
    }
    return r;
}

double AliquotaFunruralOrdem(const QVariant& ordem)
{
    const db::Result q = consulta("SELECT C.ID_ENTIDADE_PROPRIETARIO, NVL(C.FUNRURAL_LIVRE, 0), NVL(P.IMPRIME_INSS, 0),"
                                  "       NVL(P.FUNRURAL_PESSOA_FISICA, 0), NVL(P.FUNRURAL_PESSOA_JURIDICA, 0)"
                                  "  FROM TRELM_PEC.ORDEM_COMPRA_GADO C"
                                  "  JOIN TRELM_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA"
                                  " WHERE C.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO",
                                  ordemParam(ordem));
    // Column 2 is IMPRIME_INSS. Unless it is 1, the rate is 0 and the rancher is not read.
    if (!q.rowCount() || q.value(0, 2).toInt() != 1)
        return 0;
    const PecuaristaFunrural pecuarista = LePecuaristaFunrural(q.value(0, 0));
    // The current rate passed in is a default one, so every case that keeps the current rate
    // yields 0 here.
    return CalculaAliquotaFunrural(pecuarista, q.value(0, 3).toDouble(), q.value(0, 4).toDouble(),
                                   q.value(0, 1).toInt() != 0, AliquotaFunrural{})
        .aliquota;
}

// Null inputs are bound as 0, and an origin weight of 0 gives a real yield of 0 instead of a
// division by zero. For example, origin 1000, scale 980, negotiated yield 52 and two carcasses
// totalling 510 give a real yield of 51, a travel loss of (1000 - 980) / 2 = 10 per carcass and a
// remainder of (520 - 510) / 2 = 5.
std::optional<TotaisPesoVivo> TotaisNegociacaoPesoVivo(const QVariant& ordem, const QVariant& pesoOrigem,
                                                       const QVariant& rendimentoNegociado,
                                                       const QVariant& pesoLiquidoBalancao)
{
    db::Params p = ordemParam(ordem);
    p.set(QStringLiteral("PESO_ORIGEM"), pesoOrigem.isNull() ? QVariant(0.0) : pesoOrigem, db::FieldType::Float);
    p.set(QStringLiteral("RENDIMENTO_NEGOCIADO"), rendimentoNegociado.isNull() ? QVariant(0.0) : rendimentoNegociado,
          db::FieldType::Float);
    p.set(QStringLiteral("PESO_LIQUIDO_BALANCAO"), pesoLiquidoBalancao.isNull() ? QVariant(0.0) : pesoLiquidoBalancao,
          db::FieldType::Float);
    // An aggregate without GROUP BY returns one row even over no weighings. The HAVING clause
    // removes that row, so the caller gets nullopt rather than a row of empty results.
    const db::Result q = consulta(
        "SELECT CASE WHEN :PESO_ORIGEM = 0 THEN 0 ELSE SUM(CP.PESO1 + NVL(CP.PESO2, 0)) / :PESO_ORIGEM * 100 END"
        "         RENDIMENTO_REAL,"
        "       ROUND((:PESO_ORIGEM - :PESO_LIQUIDO_BALANCAO) / COUNT(*), 2) QUEBRA_PESO_VIAGEM_CB,"
        "       ROUND((:PESO_ORIGEM * ROUND(:RENDIMENTO_NEGOCIADO / 100, 2) - SUM(CP.PESO1 + NVL(CP.PESO2, 0)))"
        "             / COUNT(*), 2) QUEBRA_SOBRA_CB"
        "  FROM TRELM_PEC.CARCACA_PESAGEM CP"
        "  JOIN TRELM_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = CP.ID_LOTE_ABATE"
        " WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"
        " HAVING COUNT(*) > 0",
        p);
    if (!q.rowCount())
        return std::nullopt;
    TotaisPesoVivo t;
    t.rendimentoReal = q.value(0, 0);
    t.quebraPesoViagemCb = q.value(0, 1);
    t.quebraSobraCb = q.value(0, 2);
    // Returned as it was given: a null scale weight stays null here although the query counted it
    // as 0.
    t.pesoLiquidoBalancao = pesoLiquidoBalancao;
    return t;
}

// The result can be negative when the discounts exceed a positive farm weight, so a caller that
// divides by it must check the sign.
double PesoFazendaLiquido(double pesoFazenda, double descontoQuilos)
{
    return pesoFazenda > 0 ? pesoFazenda - descontoQuilos : 0;
}

double RendimentoRealLote(double pesoFazenda, double descontoQuilos, double pesoAbate)
{
    const double liquido = PesoFazendaLiquido(pesoFazenda, descontoQuilos);
    // The net weight is tested as well as the farm weight because discounts can bring it to 0 or
    // below. With farm weight 500, discount 20 and slaughter weight 250, the yield is 250 / 480 *
    // 100 = 52.083..., returned as 52.08.
    if (pesoFazenda <= 0 || pesoAbate <= 0 || liquido <= 0)
        return 0;
    return arredondaPar2(pesoAbate / liquido * 100.0);
}

namespace {
// The net weight a line of a live-weight order is saved with: its weight less the percentage
// discounted, times its yield, less the kilograms discounted. Only such lines with a yield follow
// that rule; the others (carcass lines, weighed) are left alone.
const char* const kPesoLiquidoCalculado =
    "(P.PESO - P.PESO * NVL(P.DESCONTO, 0) / 100) * P.PERCENTUAL_APROVEITAMENTO / 100 - NVL(P.DESCONTO_PESO, 0)";
// Meant to follow an AND, and requires the price line to be aliased P in the enclosing statement.
// A null PESO_MORTO counts as 0, so such an order is treated as live-weight.
const char* const kLinhaComRegra =
    " P.PESO IS NOT NULL AND P.PERCENTUAL_APROVEITAMENTO IS NOT NULL"
    " AND EXISTS (SELECT 1 FROM TRELM_PEC.LOTE_ABATE L2"
    "              JOIN TRELM_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L2.ID_ORDEM_COMPRA_GADO"
    "             WHERE L2.ID_LOTE_ABATE = P.ID_LOTE_ABATE AND NVL(O.PESO_MORTO, 0) = 0)";
} // namespace

// For a weight of 500, 2 percent discounted, a yield of 50 and 5 kilograms off, the expected net
// is (500 - 10) * 50 / 100 - 5 = 240. A stored 240.004 passes and 240.01 is reported; a null net
// weight is compared as 0. SEQUENCIA is selected because DISTINCT requires the ordering columns in
// the list, but only the batch id is returned.
QVariantList LotesComPesoDivergente(const QVariant& ordem)
{
    // A difference that the two decimals of a weight round away is not a divergence.
    const QString sql = u("SELECT /*PRG# 3362*/ DISTINCT L.ID_LOTE_ABATE, L.SEQUENCIA"
                          "  FROM TRELM_PEC.LOTE_ABATE_PRECO P"
                          "  JOIN TRELM_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = P.ID_LOTE_ABATE"
                          " WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND") +
                        u(kLinhaComRegra) + u(" AND ABS(NVL(P.PESO_LIQUIDO, 0) - (") + u(kPesoLiquidoCalculado) +
                        u(")) > 0.005 ORDER BY L.SEQUENCIA, L.ID_LOTE_ABATE");
    const db::Result q = Database1().execute(sql, ordemParam(ordem), QStringLiteral("Q_PesoDivergente"));
    QVariantList lotes;
    for (int i = 0; i < q.rowCount(); ++i)
        lotes << q.value(i, 0);
    return lotes;
}

// Every line of a listed batch that meets the rule is rewritten, not just the diverging ones, and
// its settlement quantity is reset to QUANTIDADE. One statement runs per batch and no transaction
// is started here, so treating several batches as one unit is up to the caller. An empty list does
// nothing.
void CorrigePesosDivergentes(const QVariantList& lotes)
{
    const QString sql = u("UPDATE /*PRG# 3362*/ TRELM_PEC.LOTE_ABATE_PRECO P SET PESO_LIQUIDO = ") + u(kPesoLiquidoCalculado) +
                        u(", QUANTIDADE_ACERTO = P.QUANTIDADE WHERE P.ID_LOTE_ABATE = :ID_LOTE_ABATE AND") +
                        u(kLinhaComRegra);
    for (const QVariant& lote : lotes) {
        db::Params p;
        p.set(QStringLiteral("ID_LOTE_ABATE"), lote, db::FieldType::Integer);
        Database1().execute(sql, p, QStringLiteral("Q_AtualizaPesoDivergente"));
    }
}

QString PastaCartaoAssinatura()
{
    // The folder name includes the USER variable so that users sharing a temporary directory get
    // separate folders; an unset or empty variable falls back to "usuario".
    const QString pasta = QDir(QDir::tempPath()).filePath(QStringLiteral("TOLVEMAR/cartoes-%1").arg(
        QString::fromLocal8Bit(qgetenv("USER")).isEmpty() ? QStringLiteral("usuario")
                                                          : QString::fromLocal8Bit(qgetenv("USER"))));
    QDir().mkpath(pasta);
    // Owner-only permissions are applied on each call, not just on creation, so a folder that
    // already existed is covered too.
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return pasta;
}

bool TipoCartaoPermitido(const QString& nome)
{
    static const QStringList tipos = {"pdf", "png", "jpg", "jpeg", "bmp", "gif", "tif", "tiff", "webp"};
    // Only the last extension counts, in any letter case: "card.PDF" is accepted, while
    // "card.pdf.exe" and a name without an extension are refused. The file's content is not looked
    // at.
    return tipos.contains(QFileInfo(nome).suffix().toLower());
}

QString ArquivoCartaoAssinatura(const QString& pasta, const QString& nomeGuardado)
{
    QString nome = nomeGuardado;
    // Stored names may carry a Windows path, so backslashes become slashes before the last section
    // is taken: "C:\cards\card.png" becomes "card.png".
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    nome = nome.section(QLatin1Char('/'), -1).trimmed();
    // A path ending in a separator leaves an empty name, and the dot names would point at the
    // folder itself or its parent, so all of these return an empty string.
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return {};
    return QDir(pasta).filePath(nome);
}

QString LegendaVinculo(const QVariant& idOrdemRecebimentoNoBanco)
{
    // An empty string counts as no link, just like null, so both offer to create one.
    return idOrdemRecebimentoNoBanco.isNull() || idOrdemRecebimentoNoBanco.toString().isEmpty() ? u(kVincularRecebimento)
                                                                                               : u(kDesfazerVinculo);
}

QVariant OrdemRecebimentoNoBanco(const QVariant& ordem)
{
    const db::Result q = consulta("SELECT ID_ORDEM_RECEBIMENTO FROM TRELM_PEC.ORDEM_COMPRA_GADO"
                                  " WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO",
                                  ordemParam(ordem));
    // An order that is not found gives a null value, which LegendaVinculo shows as unlinked.
    return q.rowCount() ? q.value(0, 0) : QVariant();
}

bool OrdemLiberadaFaturamento(const QVariant& ordem)
{
    const db::Result q = consulta("SELECT COUNT(*) FROM TRELM_PEC.LOTE_ABATE"
                                  " WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND DATA_LIBERACAO_FAT IS NOT NULL",
                                  ordemParam(ordem));
    // One batch with a release date is enough, even if the order's other batches are still
    // unreleased.
    return q.rowCount() && q.value(0, 0).toLongLong() > 0;
}

} // namespace trelm::purchase_orders
