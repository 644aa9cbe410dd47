/*
 * Writes the entry invoice of a cattle settlement when the settlement is saved, or updates the one
 * it already has. The entry function runs a short-lived object that first loads the order,
 * property and parameter data, then creates or alters the invoice with its items and taxation. A
 * tail follows with the advances, payment lines, title adjustment and origin ICMS. The steps
 * communicate through the header form: its invoice key, situation, pending-calculation flag and
 * batch number are read and changed along the way, so their order matters. The totals, numbering
 * choice and cent apportionment are plain functions that work only on their arguments.
 */
#include "invoicing/GeracaoNotaAcerto.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "invoicing/AcertoSQL.h"
#include "invoicing/RegrasAcerto.h"
#include "invoicing/ItemAcertoSQL.h"
#include "invoicing/ItensNotaAcerto.h"
#include "invoicing/NotaAcertoSQL.h"
#include "invoicing/U_FaturamentoDetalhe.h"
#include "invoicing/U_ItemFaturamentoDetalhe.h"
#include "payables/NumeracaoNota.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"

#include <QDateEdit>
#include <QCheckBox>
#include <QDateTime>

#include <set>
#include <utility>
#include <stdexcept>

namespace trelm::invoicing {

namespace sql = nota_acerto_sql;

// --- rules ---------------------------------------------------------------------------------

TotaisNota CalculaTotaisNota(const EntradaTotaisNota& e)
{
    // With gross 10000, Funrural 150, advances deducted and no bonus or expenses, mode 1 gives
    // total 10000, discounts 150 and products 10150, so products less discounts equal the total.
    // Mode 2 gives total 10150, discounts 0 and products 10150.
    TotaisNota t;
    const double icms = e.icmsOrigem + e.icmsOrigemFrete;
    t.despesasAcessorias = e.despesasAcessorias ? icms : 0;
    t.valorTotal = e.valorBruto;
    // One positive bonus brings in both: 100 and -30 add 70, while 0 and -30 add nothing.
    if (e.bonusFidelidade > 0 || e.bonusQualidade > 0)
        t.valorTotal += e.bonusFidelidade + e.bonusQualidade;
    if (e.modoFunrural == 2)
        t.valorTotal += e.valorFunrural;
    t.descontos = e.deduzAdiantamento && e.modoFunrural == 1 ? e.valorFunrural : 0;
    if (!e.deduzAdiantamento) {
        t.totalProdutos = e.valorLiquido;
        if (e.alteracao && e.despesasAcessorias)
            t.totalProdutos -= icms;
    } else {
        // The ICMS shown as accessory expenses is taken off the products here, so that products
        // plus expenses do not count it twice.
        t.totalProdutos = e.valorBruto + (e.modoFunrural == 1 || e.modoFunrural == 2 ? e.valorFunrural : 0);
        if (e.despesasAcessorias)
            t.totalProdutos -= icms;
    }
    // Only an update takes the complement debit off, and from both figures alike, so the
    // difference between total and products stays the same. A new invoice ignores the value even
    // though the caller fills it in.
    if (e.alteracao) {
        t.valorTotal -= e.debitoComplemento;
        t.totalProdutos -= e.debitoComplemento;
    }
    return t;
}

// The rules are tried in order and the first match wins. The flag in the result tells novaNota to
// use the invoice's own sequence value as its number; when it is false, ProximoNumeroNF supplies
// the number. Series and species come from the same rule, so they match the numbering chosen.
EscolhaNumero EscolheNumeracao(const ConfiguracaoNumeracao& c)
{
    const bool nfeForaDeProducao = c.utilizaNfe == 0 || (c.utilizaNfe == 1 && c.tipoAmbiente == 2);
    // METODO_C keeps the settlement series in both outcomes: series "3" takes the sequence value,
    // while another series continues its own count through ProximoNumeroNF.
    if (c.calculoFaturamento == QLatin1String("METODO_C") && nfeForaDeProducao)
        return {c.serieAcerto == QLatin1String("3"), c.serieAcerto, QStringLiteral("NF")};
    // Controlled numbering or production NF-e is not enough: without a category that posts to the
    // books, the choice falls through to the sequence value and the settlement series.
    if ((c.controlaNumeracao == 1 || (c.utilizaNfe == 1 && c.tipoAmbiente == 1)) && c.categoriaContabiliza)
        return {false, c.serieMateriaPrima, c.especieMateriaPrima};
    return {true, c.serieAcerto, QStringLiteral("NF")};
}

// Called only when EscolheNumeracao did not choose the sequence value. It decides again, from the
// same configuration, which of three sources gives the number: the last one of the settlement
// series, the NF-e numbering, or the series controlled by payables.
double ProximoNumeroNF(db::Session& sessao, const QVariant& empresa, const ConfiguracaoNumeracao& c)
{
    const QString etiqueta = QString::fromLatin1(kEtiquetaNumeracaoAcerto);
    // With METODO_C and utilizaNfe 0 both halves are false and the settlement series is used. With
    // another method, controlaNumeracao 1 and NF-e in environment 2, the first half alone selects
    // the raw-material series.
    const bool seriePropria = (c.calculoFaturamento != QLatin1String("METODO_C") && c.controlaNumeracao != 0) ||
                              (c.utilizaNfe != 0 && !(c.utilizaNfe == 1 && c.tipoAmbiente == 2));
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Integer);
    if (!seriePropria) {
        // The lock is requested before the number is read; in the reverse order two simultaneous
        // saves could read the same number. The other branch keeps the same order for its series.
        payables::BloqueiaNumeracao(sessao, empresa, c.serieAcerto, etiqueta);
        p.set(QStringLiteral("SERIE"), c.serieAcerto, db::FieldType::String);
        const db::Result r = sessao.execute(sql::UltimaNotaSerieAcerto(), p);
        // The value is used as the statement returns it, with nothing added here. No row or a null
        // starts the series at 1.
        return r.rowCount() == 0 || r.isNull(0, 0) ? 1 : r.value(0, 0).toDouble();
    }
    payables::BloqueiaNumeracao(sessao, empresa, c.serieMateriaPrima, etiqueta);
    if (c.utilizaNfe == 1 && c.tipoAmbiente == 1) {
        const db::Result r = sessao.execute(sql::NumeroNFe(), p);
        bool ok = false;
        const double numero = r.rowCount() ? r.value(0, 0).toString().trimmed().toDouble(&ok) : 0;
        if (!ok)
            throw std::runtime_error("A numeração de NF-e não devolveu um número.");
        return numero;
    }
    return payables::ProximoNumeroSeriePropria(
        sessao, {.empresa = empresa, .especie = c.especieMateriaPrima, .serie = c.serieMateriaPrima, .etiqueta = etiqueta});
}

// --- the step ------------------------------------------------------------------------------

namespace {

// Binds its pairs as numbers. Texts, dates and values that need an explicit type are added
// afterwards with p.set.
db::Params numeros(std::initializer_list<std::pair<const char*, QVariant>> valores) { return ParametrosNumericos(valores); }

// Raises the step's message followed by the database's text.
template <typename F>
void passo(const char* prefixo, F&& f)
{
    // Whatever std::exception type comes in leaves as a runtime_error, so code further up can tell
    // the failures apart only by their text. Statements run outside this wrapper keep their
    // original exception.
    try {
        f();
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(prefixo) + "\r" + e.what());
    }
}

// Serves a single save. executa fills the fields before the other methods read them, so those
// methods are not meant to be called on their own. The forms, query and session are held by
// reference and must outlive the object.
class Geracao {
public:
    // Members are initialised in the order they are declared, and q_ is taken from h_, so h_ must
    // stay declared before it. The header and its settlement query are dereferenced here and must
    // exist.
    explicit Geracao(TF_ItemFaturamentoDetalhe& d)
        : d_(d)
        , h_(*d.Cabecalho())
        , q_(*h_.Q_Acerto)
        , s_(Database1())
    {
    }

    void executa();

private:
    // A column the query does not have gives a null value rather than an error, and valor then
    // turns it into 0. A misspelt name therefore shows up only as a missing amount.
    QVariant campo(const char* nome) const
    {
        dataset::Field* f = q_.findField(QString::fromLatin1(nome));
        return f ? f->value() : QVariant();
    }
    double valor(const char* nome) const { return campo(nome).toDouble(); }
    // A closed or empty parameter query and an unknown column all read as 0, so callers cannot
    // tell a parameter that was never set from one set to 0.
    double parametro(const char* nome) const
    {
        dataset::Query* p = h_.Q_Parametros;
        if (!p->isActive() || p->isEmpty())
            return 0;
        dataset::Field* f = p->findField(QString::fromLatin1(nome));
        return f ? f->asFloat() : 0;
    }
    QString textoParametro(const char* nome) const
    {
        dataset::Query* p = h_.Q_Parametros;
        if (!p->isActive() || p->isEmpty())
            return QString();
        dataset::Field* f = p->findField(QString::fromLatin1(nome));
        return f ? f->asString() : QString();
    }
    int modoFunrural();
    TotaisNota totais(bool alteracao);
    ConsultaItensNota consulta() const;
    std::vector<ItemNota> Q_CalculaItensNota(double aliquota); // the rows of the item statement: one per species
    void insereItensPorValorUnitario();
    void geraTributacao();
    void novaNota();
    void alteraNota();
    void insereItem(const ItemNota& item);
    void cauda();
    void adiantamentos(bool geraFinanceiro);
    void formasPagamento(bool geraFinanceiro, double ocorrencias);
    void icmsOrigem();
    double aliquotaIcms();

    TF_ItemFaturamentoDetalhe& d_;
    TF_FaturamentoDetalhe& h_;
    dataset::Query& q_;
    db::Session& s_;
    QVariant empresa_;
    // Read once at the start of executa, then used by the totals of an altered invoice and by the
    // item calculation.
    double debito_ = 0;
    double notaGravada_ = 0; // the invoice the stored settlement points to
    QString unidade_;
    // Both stay empty when the property's state query finds no row.
    QString uf_, regiao_;
    bool despesasOrdem_ = false, funruralLivre_ = false, porArroba_ = false;
    bool agrupaValorUnitario_ = false;
};

// A company parameter of 1 or more decides for everyone; only below that is the producer's own
// setting looked up. Parameter 0 with a producer row of 2 gives 2, and with no row the result is
// 0. The lookup runs again on each call.
int Geracao::modoFunrural()
{
    const int parametro = int(this->parametro("DESTACA_FUNRURAL_NOTA"));
    if (parametro >= 1)
        return parametro;
    const db::Result r = s_.execute(sql::DestacaFunruralPecuarista(), numeros({{"CODIGO_ENTIDADE", campo("CODIGO_ENTIDADE")}}));
    return r.rowCount() ? r.value(0, 0).toInt() : parametro;
}

TotaisNota Geracao::totais(bool alteracao)
{
    EntradaTotaisNota e;
    e.valorBruto = valor("VALOR_BRUTO");
    e.valorLiquido = valor("VALOR_LIQUIDO");
    e.valorFunrural = valor("VALOR_FUNRURAL");
    e.bonusFidelidade = valor("VALOR_BONUS_FIDELIDADE");
    e.bonusQualidade = valor("VALOR_BONUS_QUALIDADE");
    e.icmsOrigem = valor("ICMS_ORIGEM");
    e.icmsOrigemFrete = valor("ICMS_ORIGEM_FRETE");
    e.modoFunrural = modoFunrural();
    e.deduzAdiantamento = BuscaConfig("DEDUZ_ADIANTAMENTO_NOTA_GADO").toString() == QLatin1String("1");
    // The ICMS goes to the header as accessory expenses only when the order asks for it and the
    // parameter does not spread it over the items; otherwise it would appear in both places.
    e.despesasAcessorias = despesasOrdem_ && parametro("RATEAR_ICMS_ITENS") == 0;
    e.alteracao = alteracao;
    e.debitoComplemento = debito_;
    return CalculaTotaisNota(e);
}

// Both item routes start from these criteria. The batch number comes from the header, which is set
// to 0 once the items are written, so this has to run before that reset.
ConsultaItensNota Geracao::consulta() const
{
    ConsultaItensNota c;
    c.acerto = campo("ID_ACERTO");
    c.lote = h_.NumeroLote;
    c.ordem = h_.OrdemCompra();
    c.empresa = empresa_;
    c.unidade = unidade_;
    c.porArroba = porArroba_;
    c.somaDevolucao = parametro("SOMA_DEVOLUCAO_NOTA_ENTRADA") == 1;
    return c;
}

// The rate is the caller's choice: a new invoice passes the header's freshly calculated value, an
// update passes the rate held in the settlement row. With no situation row the batch counts as not
// whole.
std::vector<ItemNota> Geracao::Q_CalculaItensNota(double aliquota)
{
    EntradaItensNota e;
    const db::Result situacao = s_.execute(item_acerto_sql::SituacaoLote(), numeros({{"ID_LOTE_ABATE", h_.NumeroLote}}));
    e.loteIntegral = situacao.rowCount() && situacao.value(0, 1).toDouble() == 1;
    CarregaLinhasItens(s_, consulta(), e);
    e.aliquotaFunrural = aliquota;
    e.destacaFunrural = modoFunrural();
    e.despesa = valor("VALOR_DESPESAS");
    e.adiantamentoIcms = valor("ICMS_ORIGEM") + valor("ICMS_ORIGEM_FRETE");
    e.despesasOrdem = despesasOrdem_;
    e.funruralLivre = funruralLivre_;
    e.estadoSP = uf_ == QLatin1String("SP");
    e.regiaoDE = regiao_ == QLatin1String("DE");
    e.rateiaIcms = parametro("RATEAR_ICMS_ITENS") == 1;
    e.debitoComplemento = debito_;
    return CalculaItensNota(e);
}

// Unlike insereItem, this does not run the taxation after each row; the callers run it once when
// all rows are in. The heads are stored as well, through a statement of their own.
void Geracao::insereItensPorValorUnitario()
{
    for (const ItemNota& item : ItensPorValorUnitario(s_, consulta())) {
        passo("Erro ao gerar o Item da Nota de Entrada: ", [&] {
            db::Params p = numeros({{"SEQUENCIAL_NOTA_ENTRADA", h_.nota_entrada}, {"ID_ESPECIE_GADO", item.especie},
                                    {"QUANTIDADE", item.quantidade}, {"VALOR_UNITARIO", item.valorUnitario},
                                    {"VALOR_TOTAL", item.subtotal}, {"QUANTIDADE_CABECAS", item.cabecas}});
            p.set(QStringLiteral("CODIGO_UNIDADE_MEDIDA"), item.unidade, db::FieldType::String);
            s_.execute(sql::InsereItemCabecas(), p);
        });
    }
}

// Works on the invoice key in the header, so that key must be set first. Failures come out
// unprefixed, and callers that want a step message wrap the call themselves.
void Geracao::geraTributacao()
{
    s_.execute(sql::GeraTributacao(), numeros({{"SEQUENCIAL_NOTA_ENTRADA", h_.nota_entrada}, {"CODIGO_EMPRESA", empresa_}}));
}

void Geracao::insereItem(const ItemNota& item)
{
    passo("Erro ao gerar o Item da Nota de Entrada: ", [&] {
        db::Params p = numeros({{"SEQUENCIAL_NOTA_ENTRADA", h_.nota_entrada}, {"ID_ESPECIE_GADO", item.especie},
                                {"QUANTIDADE", item.quantidade}, {"VALOR_UNITARIO", item.valorUnitario}, {"VALOR_TOTAL", item.subtotal}});
        p.set(QStringLiteral("CODIGO_UNIDADE_MEDIDA"), item.unidade, db::FieldType::String);
        s_.execute(sql::InsereItem(), p);
    });
    // The taxation after each item reports the database's message as it stands.
    geraTributacao();
}

void Geracao::executa()
{
    empresa_ = h_.EmpresaOrdem();
    // The tail only ever works on the invoice of the settlement being saved.
    h_.nota_entrada = 0;
    // 1. A save before the producer invoices only stores the row.
    if (h_.situacao_acerto == QLatin1String("NFP"))
        return;
    // 2. The complement debit as stored before this save.
    debito_ = s_.execute(sql::OcorrenciaComplementoDebito(), numeros({{"ID_ACERTO", campo("ID_ACERTO")}})).value(0, 0).toDouble();
    // 4. An occurrence still being typed belongs to this save: the payment lines and the
    // payables below read the occurrences from the database.
    const bool ocorrenciaGravada = d_.GravaOcorrenciaEmEdicao();
    h_.id_acerto = valor("ID_ACERTO");
    // An invoice issued outside the system: nothing to write.
    if (h_.CB_NFTerceiros->isChecked()) {
        if (ocorrenciaGravada)
            d_.ConfirmaOcorrencias();
        return;
    }
    // The company's invoice unit: by weight "KG", anything else by heads.
    unidade_ = textoParametro("UNIDADE_MEDIDA_NOTA_ENTRADA").toUpper() == QLatin1String("KG") ? QStringLiteral("KG")
                                                                                               : QStringLiteral("CB");
    // The query is closed and reopened so that it runs with the property of this settlement, not
    // with the one it was last opened for.
    d_.Q_Estado->close();
    d_.Q_Estado->setParam(QStringLiteral("ID_PROPRIEDADE_RURAL"), campo("ID_PROPRIEDADE_RURAL"), db::FieldType::Float);
    d_.Q_Estado->open();
    if (!d_.Q_Estado->isEmpty()) {
        uf_ = d_.Q_Estado->fieldByName(QStringLiteral("UF")).asString();
        regiao_ = d_.Q_Estado->fieldByName(QStringLiteral("CODIGO_REGIAO_UF")).asString();
    }
    const db::Result ordem = s_.execute(item_acerto_sql::DadosOrdem(3321),
                                        numeros({{"ID_ORDEM_COMPRA_GADO", h_.OrdemCompra()}, {"CODIGO_EMPRESA", empresa_}}));
    // The order's columns are read by position (0, 3 and 4), so a change to the statement's select
    // list has to be matched here. Without a row all three flags are false.
    funruralLivre_ = ordem.rowCount() && ordem.value(0, 0).toDouble() == 1;
    despesasOrdem_ = ordem.rowCount() && ordem.value(0, 4).toDouble() == 1;
    porArroba_ = ordem.rowCount() && ordem.value(0, 3).toString() == QLatin1String("@");
    agrupaValorUnitario_ = parametro("AGRUPAR_ITENS_VALOR_UNITARIO") != 0;

    // A settlement whose earlier save already wrote its invoice has that invoice updated: a
    // second one would leave the first in the books without its settlement.
    const db::Result gravada = s_.execute(item_acerto_sql::NotaEntradaGravada(3321), numeros({{"ID_ACERTO", campo("ID_ACERTO")}}));
    notaGravada_ = gravada.rowCount() ? gravada.value(0, 0).toDouble() : 0;
    // So has one whose invoice contents a calculation changed, whatever field took the cursor
    // last: a batch added after the ICMS statement was entered would otherwise leave the invoice
    // behind the settlement and its payables.
    if (notaGravada_ > 0 && (h_.situacao_acerto == QLatin1String("N") || h_.gerando_acerto))
        h_.situacao_acerto = QStringLiteral("A");
    // Any other situation writes no invoice and goes straight to the tail, where the key is still
    // 0 and the steps that need an invoice are skipped.
    if (h_.situacao_acerto == QLatin1String("N"))
        novaNota();
    else if (h_.situacao_acerto == QLatin1String("A"))
        alteraNota();
    cauda();
    // Cleared only after the tail, because alteraNota and cauda both test it. If a step throws,
    // the flag stays set and the next attempt does the work again. The occurrence is likewise
    // confirmed only once everything has succeeded.
    h_.gerando_acerto = false;
    if (ocorrenciaGravada)
        d_.ConfirmaOcorrencias();
}

void Geracao::novaNota()
{
    // An entry category or SEFAZ payment means that does not hold (their checks say why): the
    // settlement is saved without its invoice and the next save generates it.
    if (!h_.ValidaCategoriaEntrada() || !h_.ValidaCodFormaPgtoSefaz(h_.CodigoSefaz(), h_.DescricaoSefaz()))
        return;
    // Outgoing-invoice numbering that locks the table waits for this save, and the other way round.
    s_.execute(sql::BloqueiaNotaSaida());

    ConfiguracaoNumeracao c;
    c.calculoFaturamento = BuscaConfig("CALCULO_FATURAMENTO").toString();
    c.utilizaNfe = h_.utiliza_nfe;
    c.tipoAmbiente = h_.tipo_ambiente;
    c.serieAcerto = textoParametro("SERIE");
    const db::Result venda = s_.execute(sql::ParametrosVenda(), numeros({{"CODIGO_EMPRESA", empresa_}}));
    if (venda.rowCount()) {
        c.serieMateriaPrima = venda.value(0, 0).toString();
        c.especieMateriaPrima = venda.value(0, 1).toString();
        c.controlaNumeracao = venda.value(0, 2).toInt();
    }
    c.categoriaContabiliza = h_.CategoriaContabiliza() == 1;
    const EscolhaNumero escolha = EscolheNumeracao(c);

    // This value is always the invoice's key, and its printed number too unless the rule says
    // otherwise. Key 5012 gives number 5012 with the sequence rule, or for instance 77 when the
    // series has its own count.
    const double sequencial = ProximoSequencial("TRELM_MAT.SQ_NOTA_ENTRADA");
    double numero = sequencial;
    if (!escolha.proprioSequencial)
        passo("Erro ao gerar a Nota de Entrada (Acerto): ", [&] { numero = ProximoNumeroNF(s_, empresa_, c); });

    const TotaisNota t = totais(false);
    passo("Problemas ao Incluir a Nota de Entrada (Acerto): ", [&] {
        db::Params p = numeros({{"SEQUENCIAL_NOTA_ENTRADA", sequencial}, {"CODIGO_FORNECEDOR", campo("CODIGO_FORNECEDOR")},
                                {"CODIGO_EMPRESA", empresa_}, {"DESPESAS_ACESSORIAS", t.despesasAcessorias},
                                {"VALOR_TOTAL", t.valorTotal}, {"DESCONTOS", t.descontos}, {"TOTAL_PRODUTOS", t.totalProdutos},
                                {"VALOR_ICMS", campo("ICMS_ORIGEM")}, {"SEQUENCIAL_CATEGORIA_ENTRADA", h_.Categoria()},
                                {"ID_PROPRIEDADE_RURAL", campo("ID_PROPRIEDADE_RURAL")}});
        p.set(QStringLiteral("ALIQUOTA_ICMS"), aliquotaIcms(), db::FieldType::Float);
        p.set(QStringLiteral("CODIGO_INDICE"), h_.CampoOrdem(QStringLiteral("CODIGO_INDICE")), db::FieldType::Float);
        // The cast to integer matters: QString::number on a double keeps six significant digits by
        // default, so 1234567 would become "1.23457e+06".
        p.set(QStringLiteral("NOTA_ENTRADA"), QString::number(qlonglong(numero)), db::FieldType::String);
        p.set(QStringLiteral("SERIE"), escolha.serie, db::FieldType::String);
        p.set(QStringLiteral("ESPECIE"), escolha.especie, db::FieldType::String);
        p.set(QStringLiteral("DATA_EMISSAO"), QDateTime(h_.E_DataEmissao->date(), QTime(0, 0)), db::FieldType::DateTime);
        p.set(QStringLiteral("DATA_ENTRADA"), QDateTime(h_.E_DataEntrada->date(), QTime(0, 0)), db::FieldType::DateTime);
        p.set(QStringLiteral("TIPO_FRETE"), h_.CampoOrdem(QStringLiteral("TIPO_FRETE")).toString(), db::FieldType::String);
        p.set(QStringLiteral("FORMA_PGTO_SEFAZ"), h_.CodigoSefaz(), db::FieldType::String);
        p.set(QStringLiteral("DESC_MEIO_PAGAMENTO_SEFAZ"), h_.DescricaoSefaz(), db::FieldType::String);
        const QString calculo = c.calculoFaturamento;
        // For the other calculation methods the state is stored as null, not as an empty text.
        const bool comUf = calculo == QLatin1String("METODO_C") || calculo == QLatin1String("METODO_F");
        p.set(QStringLiteral("UF"), comUf ? QVariant(uf_) : QVariant(), db::FieldType::String);
        s_.execute(sql::InsereNotaEntrada(), p);
    });
    // Set only after the insert succeeded. The items, the taxation and the tail all find the
    // invoice through this header value.
    h_.nota_entrada = sequencial;
    // A later save finds the invoice through this link and updates it; without the link, a
    // settlement in situation "N" would be given a second one.
    passo("Erro ao vincular a Nota com o Acerto: ", [&] {
        s_.execute(sql::VinculaNotaAcerto(), numeros({{"SEQUENCIAL_NOTA_ENTRADA", sequencial}, {"ID_ACERTO", campo("ID_ACERTO")}}));
    });
    if (agrupaValorUnitario_)
        insereItensPorValorUnitario();
    else
        for (const ItemNota& item : Q_CalculaItensNota(h_.ValorCalculado))
            insereItem(item);
    // Reset only now, since the item calculation has just read the batch from the header.
    h_.NumeroLote = 0;
    // When items are grouped by unit value this is their only taxation run; on the other route it
    // follows the runs made after each item.
    passo("Erro ao gerar a Tributação Nota de Entrada: ", [&] { geraTributacao(); });
    s_.execute(sql::CalculaOutrosImpostos(), numeros({{"SEQUENCIAL_NOTA_ENTRADA", sequencial}}));
}

double Geracao::aliquotaIcms()
{
    // The rate of the calculation's totals: over the order's producer invoices in the company's
    // state; from another state over those linked to the settlement when the ICMS counts only
    // them for a natural person.
    const QString ufEmpresa = s_.execute(sql::UfEmpresa(), numeros({{"CODIGO_EMPRESA", empresa_}})).value(0, 0).toString();
    // Passing 0 as the settlement means no restriction to linked producer invoices. A property
    // whose state was not found has an empty uf_, which counts as another state.
    const bool vinculadas = uf_ != ufEmpresa && parametro("GERA_ICMS_NFP") == 1 && valor("ACERTO_PESSOA_JURIDICA") != 1;
    return s_.execute(sql::AliquotaIcms(), numeros({{"ID_ORDEM_COMPRA_GADO", h_.OrdemCompra()},
                                                    {"ID_ACERTO", vinculadas ? campo("ID_ACERTO") : QVariant(0)}}))
        .value(0, 0)
        .toDouble();
}

void Geracao::alteraNota()
{
    h_.nota_entrada = valor("SEQUENCIAL_NOTA_ENTRADA");
    // The row in memory may not carry the key yet, so the link read from the database stands in
    // for it.
    if (h_.nota_entrada <= 0)
        h_.nota_entrada = notaGravada_;
    // Without a pending calculation the invoice is left untouched, but its key stays in the header
    // so that the tail can still refresh the origin ICMS.
    if (!h_.gerando_acerto || h_.nota_entrada <= 0)
        return;
    const TotaisNota t = totais(true);
    passo("Erro ao atualizar Nota Entrada: ", [&] {
        s_.execute(sql::AtualizaNotaEntrada(),
                   numeros({{"CODIGO_FORNECEDOR", campo("CODIGO_FORNECEDOR")}, {"DESPESAS_ACESSORIAS", t.despesasAcessorias},
                            {"DESCONTOS", t.descontos}, {"VALOR_ICMS", campo("ICMS_ORIGEM")}, {"VALOR_TOTAL", t.valorTotal},
                            {"TOTAL_PRODUTOS", t.totalProdutos}, {"SEQUENCIAL_NOTA_ENTRADA", h_.nota_entrada}}));
    });
    s_.execute(sql::DesfazIrrfCsll(), numeros({{"SEQUENCIAL_NOTA_ENTRADA", h_.nota_entrada}}));
    if (agrupaValorUnitario_) {
        // Grouped items are replaced as a whole instead of being matched one by one, so the old
        // rows must go before the new ones are inserted.
        s_.execute(sql::ExcluiItensNota(), numeros({{"SEQUENCIAL_NOTA_ENTRADA", h_.nota_entrada}}));
        insereItensPorValorUnitario();
    } else {
        const db::Result existentes = s_.execute(sql::ItensDaNota(), numeros({{"SEQUENCIAL_NOTA_ENTRADA", h_.nota_entrada}}));
        // An item is its species' row of that unit (the heads at 0 may share a species).
        std::set<std::pair<qint64, QString>> naNota;
        for (int i = 0; i < existentes.rowCount(); ++i)
            naNota.insert({existentes.value(i, 0).toLongLong(), existentes.value(i, 2).toString()});
        for (const ItemNota& item : Q_CalculaItensNota(valor("ALIQUOTA_FUNRURAL"))) {
            // A stored row without a unit matches its species in whatever unit was calculated.
            // With (3, "KG") stored, an item of species 3 in "CB" is inserted; with species 3 and
            // no unit stored, the same item is an update.
            if (naNota.count({item.especie, item.unidade}) || naNota.count({item.especie, QString()})) {
                // Items of the early-slaughter incentive keep their values. The update's error
                // reports the database's message as it stands.
                db::Params p = numeros({{"QUANTIDADE", item.quantidade}, {"VALOR_UNITARIO", item.valorUnitario},
                                        {"VALOR_TOTAL", item.subtotal}, {"SEQUENCIAL_NOTA_ENTRADA", h_.nota_entrada},
                                        {"ID_ESPECIE_GADO", item.especie}});
                p.set(QStringLiteral("CODIGO_UNIDADE_MEDIDA"), item.unidade, db::FieldType::String);
                s_.execute(sql::AtualizaItem(), p);
            } else {
                insereItem(item);
            }
        }
    }
    h_.NumeroLote = 0;
    // Updated items are not taxed in the loop, so this run brings their taxes in line with the new
    // values.
    passo("Erro ao gerar a Tributação Faturamento da Nota Entrada: ", [&] { geraTributacao(); });
}

void Geracao::cauda()
{
    const bool geraFinanceiro =
        s_.execute(sql::GeraFinanceiro(), numeros({{"CODIGO_EMPRESA", empresa_}, {"SEQUENCIAL_CATEGORIA_ENTRADA", h_.Categoria()}}))
            .value(0, 0)
            .toDouble() == 1;
    // Read after executa stored the occurrence being edited, so that one is included.
    const double ocorrencias = s_.execute(sql::ValorOcorrencia(), numeros({{"ID_ACERTO", campo("ID_ACERTO")}})).value(0, 0).toDouble();
    if (h_.gerando_acerto && h_.nota_entrada > 0) {
        adiantamentos(geraFinanceiro);
        formasPagamento(geraFinanceiro, ocorrencias);
    }
    // The installments add up to the settlement's value: what is missing goes on the lowest title.
    if (geraFinanceiro) {
        const db::Result grupos = s_.execute(sql::AcertoTitulos(), numeros({{"ID_ACERTO", campo("ID_ACERTO")}}));
        for (int i = 0; i < grupos.rowCount(); ++i) {
            // The titles are expected to add up to the net value plus the occurrences. Net
            // 10000.00, occurrences 50.00 and titles of 10049.99 give 0.01 to add. Rounding keeps
            // binary residue from passing for a difference.
            const double diferenca = Redonda(2, valor("VALOR_LIQUIDO") - grupos.value(i, 1).toDouble() + ocorrencias);
            if (diferenca != 0)
                s_.execute(sql::AjustaParcela(), numeros({{"DIFERENCA", diferenca}, {"ID_ACERTO", campo("ID_ACERTO")},
                                                          {"SEQUENCIAL_TITULO_PAGAR", grupos.value(i, 0)}}));
        }
    }
    // Runs after the payment lines and the adjustment, so the screen shows the rows as they now
    // stand in the database.
    d_.ReabreFormasPagamento();
    if (h_.nota_entrada > 0)
        icmsOrigem();
}

void Geracao::icmsOrigem()
{
    db::Params p = numeros({{"ID_ORDEM_COMPRA_GADO", h_.OrdemCompra()}, {"ID_PROPRIEDADE_RURAL", campo("ID_PROPRIEDADE_RURAL")},
                            {"GERA_ICMS_NFP", parametro("GERA_ICMS_NFP")}, {"ID_ACERTO", campo("ID_ACERTO")},
                            {"SEQUENCIAL_NOTA_ENTRADA", h_.nota_entrada}});
    // The settlement's own list of producer invoice numbers (the header shows the linked
    // producer invoice's number under that name), one bound parameter each.
    const QString lista =
        s_.execute(sql::ListaNotasProdutor(), numeros({{"ID_ACERTO", campo("ID_ACERTO")}})).value(0, 0).toString();
    QStringList marcadores;
    // The list "101, x, 205" binds N0 = 101 and N1 = 205 and yields ":N0, :N1". Names are numbered
    // by the markers already made, so a skipped entry leaves no gap.
    for (const QString& numero : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qlonglong n = numero.trimmed().toLongLong(&ok);
        if (!ok)
            continue;
        const QString nome = QStringLiteral("N%1").arg(marcadores.size());
        p.set(nome, n, db::FieldType::Float);
        marcadores << QLatin1Char(':') + nome;
    }
    // A filled list that names no number lets no producer invoice count.
    if (marcadores.isEmpty() && !lista.trimmed().isEmpty())
        marcadores << QStringLiteral("NULL");
    double total = s_.execute(sql::IcmsOrigemEspecies(marcadores.join(QStringLiteral(", "))), p).value(0, 0).toDouble();
    total += s_.execute(sql::IcmsFreteOrigem(), numeros({{"ID_ORDEM_COMPRA_GADO", h_.OrdemCompra()},
                                                         {"ID_PROPRIEDADE_RURAL", campo("ID_PROPRIEDADE_RURAL")},
                                                         {"ID_ACERTO", campo("ID_ACERTO")}}))
                 .value(0, 0)
                 .toDouble();
    // Species and freight ICMS are stored as one sum that replaces the previous value, so
    // repeating the save does not accumulate it.
    s_.execute(sql::GravaIcmsOrigem(), numeros({{"ICMS_REC_ORIGEM", total}, {"SEQUENCIAL_NOTA_ENTRADA", h_.nota_entrada}}));
}

void Geracao::adiantamentos(bool geraFinanceiro)
{
    const db::Result linhas = s_.execute(sql::TempAdiantamentos(), numeros({{"ID_ORDEM_COMPRA_GADO", h_.OrdemCompra()}}));
    if (geraFinanceiro) {
        for (int i = 0; i < linhas.rowCount(); ++i) {
            const bool titulo = linhas.value(i, 3).toInt() == 1;
            const QVariant adiantamento = linhas.value(i, 4);
            const QVariant tituloAdiantamento = linhas.value(i, 5);
            // An advance with a payable links that payable, not the advance's own key.
            const QVariant tituloPagar = titulo ? adiantamento : tituloAdiantamento;
            db::Params p = numeros({{"SEQUENCIAL_NOTA_ENTRADA", h_.nota_entrada}, {"VALOR", linhas.value(i, 1)}});
            // A missing commitment stays null only for a title row; for a plain advance it is
            // stored as 0.
            p.set(QStringLiteral("CODIGO_EMPENHO"), linhas.isNull(i, 0) && titulo ? QVariant() : QVariant(linhas.value(i, 0).toDouble()),
                  db::FieldType::Float);
            p.set(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), tituloPagar.isNull() ? QVariant() : tituloPagar, db::FieldType::Float);
            p.set(QStringLiteral("VALOR_RESSARCIMENTO"), tituloPagar.isNull() ? QVariant() : linhas.value(i, 2), db::FieldType::Float);
            p.set(QStringLiteral("ID_ADIANTAMENTO_COMPRA_GADO"), titulo ? QVariant() : adiantamento, db::FieldType::Float);
            passo("Erro ao incluir Adiantamento Nota Entrada: ", [&] { s_.execute(sql::InsereAdiantamentoNota(), p); });
            if (!tituloPagar.isNull())
                s_.execute(sql::AtualizaTituloNota(),
                           numeros({{"SEQUENCIAL_NOTA_ENTRADA", h_.nota_entrada}, {"SEQUENCIAL_TITULO_PAGAR", tituloPagar}}));
        }
    }
    // The work rows are this connection's own: emptying the table touches no one else's.
    passo("Erro ao excluir ao Excluir o registro temporário Adiantamento Nota Entrada: ",
          [&] { s_.execute(acerto_sql::LimpaTempAdiantamento()); });
}

void Geracao::formasPagamento(bool geraFinanceiro, double ocorrencias)
{
    const QString forma = textoParametro("FORMA_CALCULO_VENCIMENTO");
    // Due dates count from the slaughter date for "A", from the issue date for "F" and from the
    // shipping date for anything else, including a parameter left blank.
    const QDate base = forma == QLatin1String("A")   ? h_.CampoOrdem(QStringLiteral("Data Abate")).toDate()
                       : forma == QLatin1String("F") ? h_.E_DataEmissao->date()
                                                     : h_.CampoOrdem(QStringLiteral("Data Embarque")).toDate();
    const db::Result formas = s_.execute(sql::FormaPagamentoOC(), numeros({{"ID_ORDEM_COMPRA_GADO", h_.OrdemCompra()}}));
    // The old lines go before the exit below, so a settlement with no net value, no order payment
    // terms or no financial entries ends up without payment lines.
    s_.execute(sql::ExcluiFormasPagamento(), numeros({{"ID_ACERTO", campo("ID_ACERTO")}}));
    const double liquido = valor("VALOR_LIQUIDO");
    if (liquido <= 0 || formas.rowCount() == 0 || !geraFinanceiro)
        return;
    const bool transferencia = h_.CampoOrdem(QStringLiteral("COMPRA_TRANSFERENCIA")).toDouble() == 1;
    // Both transfer parameters are checked before the loop, so no payment line is inserted when
    // either is missing.
    if (transferencia) {
        if (parametro("ESPECIE_TRANSFERENCIA") == 0) {
            ui::error(QStringLiteral("ATENÇÃO: Informar a Espécie Transferência no cadastro de Parâmetro Compra de Gado, na aba geral "));
            throw platform::Abort();
        }
        if (parametro("EMPENHO_TRANSFERENCIA") == 0) {
            ui::error(QStringLiteral("ATENÇÃO: Informar o Empenho Transferência no cadastro de Parâmetro Compra de Gado, na aba geral "));
            throw platform::Abort();
        }
    }
    const QVariant aVista = BuscaConfig("EMPENHO_A_VISTA"), aPrazo = BuscaConfig("EMPENHO_A_PRAZO");
    std::vector<double> percentuais;
    for (int i = 0; i < formas.rowCount(); ++i)
        percentuais.push_back(formas.value(i, 1).toDouble());
    // The advance and the occurrences by the lines add up to their share of the whole; the
    // installments' own rest is put on one of them by the adjustment that follows.
    const std::vector<double> adiantamentos = RateiaEmCentavos(valor("VALOR_ADIANTAMENTO"), percentuais);
    const std::vector<double> porOcorrencia = RateiaEmCentavos(ocorrencias, percentuais);
    for (int i = 0; i < formas.rowCount(); ++i) {
        const double percentual = percentuais[size_t(i)];
        // The header keeps the key of the last line inserted when the loop ends.
        h_.acerto_forma_pagamento = ProximoSequencial("TRELM_PEC.SQ_ACERTO_FORMA_PAGAMENTO");
        db::Params p = numeros({{"ID_ACERTO_FORMA_PAGAMENTO", h_.acerto_forma_pagamento}, {"ID_ACERTO", campo("ID_ACERTO")},
                                {"CODIGO_FORMA_PAGAMENTO", formas.value(i, 0)}, {"PERCENTAGEM", percentual},
                                {"VALOR", Redonda(2, liquido * percentual / 100)}, {"SEQUENCIAL_NOTA_ENTRADA", h_.nota_entrada},
                                {"VALOR_ADIANTAMENTO", adiantamentos[size_t(i)]}, {"VALOR_OCORRENCIA", porOcorrencia[size_t(i)]}});
        p.set(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"),
              transferencia ? QVariant(parametro("ESPECIE_TRANSFERENCIA")) : formas.value(i, 2), db::FieldType::Float);
        const QVariant empenho = transferencia ? QVariant(parametro("EMPENHO_TRANSFERENCIA"))
                                 : formas.value(i, 3).toString() == QLatin1String("VI") ? aVista
                                                                                         : aPrazo;
        // A blank configuration is stored as null; converting it directly would give commitment 0.
        p.set(QStringLiteral("CODIGO_EMPENHO"), empenho.toString().isEmpty() ? QVariant() : QVariant(empenho.toDouble()),
              db::FieldType::Float);
        // Without a valid base date the line is still written, with a null due date.
        const QDate vencimento = base.isValid() ? base.addDays(formas.value(i, 4).toInt()) : QDate();
        p.set(QStringLiteral("DATA"), vencimento.isValid() ? QVariant(QDateTime(vencimento, QTime(0, 0))) : QVariant(),
              db::FieldType::DateTime);
        passo("Erro ao Incluir A forma de pagamento do acerto: ", [&] { s_.execute(sql::InsereFormaPagamento(), p); });
    }
}

} // namespace

std::vector<double> RateiaEmCentavos(double total, const std::vector<double>& percentuais)
{
    // Each line is the rounded running total less the previous one, so rounding errors do not
    // build up. For 10.01 at 33.33, 33.33 and 33.34 percent the running totals are 3.34, 6.67 and
    // 10.01, giving 3.34, 3.33 and 3.34. Percentages that add up to less than 100 distribute only
    // that share.
    std::vector<double> linhas;
    double acumulado = 0, anterior = 0;
    for (const double percentual : percentuais) {
        acumulado += percentual;
        const double ate = Redonda(2, total * acumulado / 100);
        linhas.push_back(Redonda(2, ate - anterior));
        anterior = ate;
    }
    return linhas;
}

// A new object for each call means no state of one save reaches the next, apart from what is left
// in the forms. Exceptions pass on to the caller.
void GeraNotaEntradaAcerto(TF_ItemFaturamentoDetalhe& detalhe) { Geracao(detalhe).executa(); }

} // namespace trelm::invoicing
