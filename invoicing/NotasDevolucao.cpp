/*
 * Writes the invoices for animals or values returned in a settlement: an incoming return invoice
 * for a natural person's settlement, and an outgoing one for either kind of settlement.
 * ContextoDevolucaoDe copies what is needed from the form, and GeraDevolucao opens the transaction
 * and runs Geracao, which locks the settlement, reads its returns and creates or updates the
 * documents. An invoice that exists keeps its key and number, while its items are deleted and
 * written again on each run. Tax data comes from BuscaDadosTributacaoDevolucao and the outgoing
 * number from ProximoNumeroNFSaida. GeraOcorrenciaDevolucao stands apart, with its own
 * transaction, and replaces the settlement's return occurrence.
 */
#include "invoicing/NotasDevolucao.h"

#include "framework/trelm/U_TRELM.h"
#include "invoicing/DevolucaoSQL.h"
#include "invoicing/GeracaoNotaAcerto.h"
#include "invoicing/NotaAcertoSQL.h"
#include "invoicing/RegrasAcerto.h"
#include "invoicing/U_FaturamentoDetalhe.h"
#include "payables/NumeracaoNota.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"

#include <QDateEdit>
#include <QDateTime>

#include <stdexcept>
#include <vector>

namespace trelm::invoicing {

namespace sql = devolucao_sql;

namespace {

// Short local name for the shared helper. A null given here reaches the database as 0, so a column
// that must stay null goes through texto or numero instead.
db::Params numeros(std::initializer_list<std::pair<const char*, QVariant>> valores) { return ParametrosNumericos(valores); }

// Adds a text parameter to p and keeps null as null. The explicit String type tells the driver
// what an untyped null stands for.
db::Params& texto(db::Params& p, const char* nome, const QVariant& valor)
{
    return p.set(QString::fromLatin1(nome), valor.isNull() ? QVariant() : QVariant(valor.toString()), db::FieldType::String);
}

// Adds a numeric parameter where null or an empty string stays null, unlike numeros, which would
// bind 0. Optional keys such as ID_PROPRIEDADE_RURAL depend on this difference.
db::Params& numero(db::Params& p, const char* nome, const QVariant& valor)
{
    return p.set(QString::fromLatin1(nome), valor.isNull() || valor.toString().isEmpty() ? QVariant() : QVariant(valor.toDouble()),
                 db::FieldType::Float);
}

// Midnight of the given day, or null for an invalid date, so an empty date edit or field never
// becomes a made-up date.
QVariant data(const QDate& d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); }

// One returned line as the query gives it. Type "V" marks a return of value rather than of
// animals, which changes its unit, and on the outgoing invoice also its total and the header
// fields.
struct LinhaDevolucao {
    QVariant especie;
    double quantidade = 0, valorUnitario = 0, valorTotal = 0;
    QString tipo, descricao;
    bool valor() const { return tipo == QLatin1String("V"); }
};

// The returns of one settlement with their overall figures. Without rows both figures stay 0,
// which executa takes as nothing to invoice.
struct Devolucoes {
    std::vector<LinhaDevolucao> linhas;
    double total = 0;      // TOTAL_DEVOLUCAO
    double quantidade = 0; // the animals returned
};

// Reads the lines and the totals in one query. The totals come as columns repeated on the rows, so
// each pass overwrites them and the last row's values remain.
Devolucoes leDevolucoes(db::Session& s, const QVariant& acerto)
{
    Devolucoes d;
    const db::Result r = s.execute(sql::Devolucoes(), numeros({{"ID_ACERTO", acerto}}));
    for (int i = 0; i < r.rowCount(); ++i) {
        LinhaDevolucao l;
        l.especie = r.value(i, "ID_ESPECIE_GADO");
        l.quantidade = r.value(i, "QUANTIDADE").toDouble();
        l.valorUnitario = r.value(i, "VALOR_UNITARIO").toDouble();
        l.tipo = r.value(i, "TIPO").toString();
        l.valorTotal = r.value(i, "VALOR_TOTAL").toDouble();
        l.descricao = r.value(i, "DESCRICAO_ESPECIE").toString();
        d.linhas.push_back(l);
        d.total = r.value(i, "TOTAL_DEVOLUCAO").toDouble();
        d.quantidade = r.value(i, "TOTAL_QUANTIDADE").toDouble();
    }
    return d;
}

// The step's message, a carriage return and the error; the silent abort passes as it is.
template <typename F>
void passo(const char* prefixo, F&& f)
{
    // Abort has its own handler ahead of the general one, so it is never turned into a visible
    // error. Other exceptions leave as std::runtime_error, so callers can rely on the text but no
    // longer on the original type.
    try {
        f();
    } catch (const platform::Abort&) {
        throw;
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(prefixo) + "\r" + e.what());
    }
}

// Does the work for one settlement and is meant for a single executa call. It keeps references to
// the session and the context, so both must outlive it, and it opens no transaction: GeraDevolucao
// holds one around it.
class Geracao {
public:
    Geracao(db::Session& s, const ContextoDevolucao& c)
        : s_(s)
        , c_(c)
    {
        // Both parameter rows are read once per company and kept for the whole run. A company
        // without a row is accepted here; parametro and venda then answer null.
        parametros_ = s_.execute(sql::ParametrosAcerto(), numeros({{"CODIGO_EMPRESA", c_.empresa}}));
        venda_ = s_.execute(sql::ParametrosVenda(), numeros({{"CODIGO_EMPRESA", c_.empresa}}));
        // Decides throughout the outgoing invoice whether a quantity is a weight or a head count.
        // Only the exact text "KG" counts.
        kg_ = parametro("UNIDADE_MEDIDA_NOTA_ENTRADA").toString() == QLatin1String("KG");
    }

    void executa()
    {
        // The settlement's row is held until the documents are written: a second save of its
        // returns waits here and then finds the first one's invoices instead of making its own.
        s_.execute(sql::BloqueiaAcerto(), numeros({{"ID_ACERTO", c_.acerto}}));
        // Read only after the lock above, so the lines and totals belong to the state this save
        // will write and not to one a concurrent save is still changing.
        devolucoes_ = leDevolucoes(s_, c_.acerto);
        // Returns that were removed, or that add up to 0, must not leave earlier invoices behind.
        // This also guarantees at least one line to the methods below, which
        // GeraNotaSaidaDevolucao needs for front().
        if (devolucoes_.linhas.empty() || devolucoes_.total == 0) {
            ExcluiNotaDevolucao(c_.acerto);
            return;
        }
        // A legal entity's settlement gets only the outgoing invoice.
        if (!c_.pessoaJuridica)
            GeraNotaEntradaDevolucao();
        GeraNotaSaidaDevolucao();
    }

private:
    QVariant parametro(const char* nome) const { return parametros_.rowCount() ? parametros_.value(0, QString::fromLatin1(nome)) : QVariant(); }
    QVariant venda(const char* nome) const { return venda_.rowCount() ? venda_.value(0, QString::fromLatin1(nome)) : QVariant(); }
    QString unidade(const LinhaDevolucao& l) const
    {
        // A return of value has no weight or head count, so its unit is fixed; the other lines
        // follow the company's unit for incoming invoices.
        return l.valor() ? QStringLiteral("UN") : parametro("UNIDADE_MEDIDA_NOTA_ENTRADA").toString();
    }
    void GeraNotaEntradaDevolucao();
    void GeraNotaSaidaDevolucao();
    void AbateDevolucaoFormasPagamento();

    db::Session& s_;
    const ContextoDevolucao& c_;
    db::Result parametros_, venda_;
    Devolucoes devolucoes_;
    bool kg_ = false;
};

// Creates the incoming return invoice or refreshes the existing one, then rebuilds its items and
// taxation. An error at any step leaves with the step's prefix and keeps the transaction from
// being committed.
void Geracao::GeraNotaEntradaDevolucao()
{
    // When the returned quantity is already added to the settlement's own incoming invoice, a
    // separate one would count it twice. executa calls this only for natural persons, so here the
    // company parameter alone decides.
    if (SomarQuantidadeDevolvidaNotaEntrada(parametro("SOMA_DEVOLUCAO_NOTA_ENTRADA").toInt() == 1, c_.pessoaJuridica))
        return;
    passo("Erro ao gerar a Nota de Entrada (Devolução) ", [&] {
        const db::Result existente = s_.execute(sql::NotaEntradaDevolucao(), numeros({{"ID_ACERTO", c_.acerto}}));
        double nota = existente.rowCount() ? existente.value(0, 0).toDouble() : 0;
        // A later save sends only the new total for the header. Number, series, supplier and dates
        // are chosen once, when the invoice is created, so saving again uses up no further number.
        if (nota > 0) {
            s_.execute(sql::AtualizaNotaEntradaDevolucao(), numeros({{"TOTAL", devolucoes_.total}, {"SEQUENCIAL_NOTA_ENTRADA", nota}}));
        } else {
            nota = ProximoSequencial("TRELM_MAT.SQ_NOTA_ENTRADA");
            ConfiguracaoNumeracao n;
            n.calculoFaturamento = c_.calculoFaturamento;
            n.utilizaNfe = c_.utilizaNfe;
            n.tipoAmbiente = c_.tipoAmbiente;
            n.controlaNumeracao = venda("CONTROLA_NUMERACAO_NOTA").toInt();
            n.serieAcerto = parametro("SERIE").toString();
            n.serieMateriaPrima = venda("SERIE_MATERIA_PRIMA").toString();
            n.especieMateriaPrima = venda("ESPECIE_MATERIA_PRIMA").toString();
            // The return invoice's table has no category condition.
            n.categoriaContabiliza = true;
            const EscolhaNumero escolha = EscolheNumeracao(n);
            // The invoice number is either the internal key itself or the next one of the series,
            // as the numbering settings decide. The key in nota identifies the row in both cases.
            const double numeroNota = escolha.proprioSequencial ? nota : ProximoNumeroNF(s_, c_.empresa, n);
            db::Params p = numeros({{"SEQUENCIAL_NOTA_ENTRADA", nota}, {"CODIGO_EMPRESA", c_.empresa}, {"TOTAL", devolucoes_.total}});
            numero(p, "CODIGO_FORNECEDOR", c_.fornecedor);
            numero(p, "ID_PROPRIEDADE_RURAL", c_.propriedade);
            numero(p, "SEQUENCIAL_CATEGORIA_ENTRADA", parametro("CATEGORIA_DEVOLUCAO_ENTRADA"));
            // The number is bound as text and goes through an integer first: QString::number on a
            // double keeps six significant digits, so 1234567 would become "1.23457e+06".
            texto(p, "NOTA_ENTRADA", QString::number(qlonglong(numeroNota)));
            texto(p, "SERIE", escolha.serie);
            texto(p, "ESPECIE", escolha.especie);
            p.set(QStringLiteral("DATA_EMISSAO"), data(c_.emissao), db::FieldType::DateTime);
            p.set(QStringLiteral("DATA_ENTRADA"), data(c_.entrada), db::FieldType::DateTime);
            texto(p, "TIPO_FRETE", c_.tipoFrete);
            texto(p, "OBSERVACOES_ADICIONAIS", parametro("OBSERVACAO_ADICIONAL"));
            s_.execute(sql::InsereNotaEntradaDevolucao(), p);
            // Ties the new invoice to the settlement, the key by which the next save looks for it;
            // without the link that save would create a second invoice.
            s_.execute(sql::VinculaNotaEntradaDevolucao(), numeros({{"NOTA", nota}, {"ID_ACERTO", c_.acerto}}));
        }
        // Needed for an invoice that already existed: the loop below inserts every line again, and
        // the old items would otherwise remain beside the new ones.
        s_.execute(sql::ExcluiItensDescricao(), numeros({{"NOTA", nota}}));
        const bool metodoB = c_.metodoPisCofins == QLatin1String("METODO_B");
        for (const LinhaDevolucao& l : devolucoes_.linhas) {
            // The tax data depends on the settlement alone, so every line of the invoice gets the
            // same codes and rates.
            const DadosTributacaoDevolucao t = BuscaDadosTributacaoDevolucao(s_, c_.acerto);
            const double total = l.quantidade * l.valorUnitario;
            db::Params p = numeros({{"NOTA", nota}, {"QUANTIDADE", l.quantidade}, {"VALOR_UNITARIO", l.valorUnitario},
                                    {"VALOR_TOTAL_ITEM", total}, {"REDUCAO_ICMS", t.reducaoBaseIcms}});
            texto(p, "DESCRICAO", l.descricao);
            texto(p, "CODIGO_UNIDADE_MEDIDA", unidade(l));
            numero(p, "ID_ESPECIE_GADO", l.especie);
            numero(p, "CODIGO_NATUREZA_OPERACAO", t.naturezaOperacao);
            texto(p, "CODIGO_SITUACAO_TRIBUTARIA", t.codigoSituacaoTributaria);
            texto(p, "SITUACAO_TRIBUTARIA_ICMS", t.situacaoIcms);
            texto(p, "SITUACAO_TRIBUTARIA_IPI", t.situacaoIpi);
            numero(p, "ID_CLASSIFICACAO_FISCAL", t.classificacaoFiscal);
            // A missing ICMS rate is written as 0, while the other missing tax fields stay null.
            numero(p, "ALIQUOTA_ICMS", t.aliquotaIcms.isNull() ? QVariant(0) : t.aliquotaIcms);
            texto(p, "ICMS_DIFERIDO", t.icmsDiferido);
            // From here to VALOR_COFINS_NFE the PIS and COFINS fields are filled only under
            // METODO_B and are null otherwise, so an item never carries half of the set.
            texto(p, "SITUACAO_TRIBUTARIA_PIS", metodoB ? t.situacaoPis : QVariant());
            texto(p, "SITUACAO_TRIBUTARIA_COFINS", metodoB ? t.situacaoCofins : QVariant());
            numero(p, "ALIQUOTA_PERCENTUAL_PIS", metodoB ? t.aliquotaPis : QVariant());
            numero(p, "ALIQUOTA_PERCENTUAL_COFINS", metodoB ? t.aliquotaCofins : QVariant());
            numero(p, "CODIGO_TIPO_CREDITO_PISCOFINS", metodoB ? t.tipoCreditoPisCofins : QVariant());
            numero(p, "CODIGO_BASE_CREDITO_PISCOFINS", metodoB ? t.baseCreditoPisCofins : QVariant());
            numero(p, "CRED_PRESUMIDO_PISCOFINS", metodoB ? t.credPresumidoPisCofins : QVariant());
            numero(p, "BASE_CALCULO_PIS", metodoB ? QVariant(total) : QVariant());
            numero(p, "BASE_CALCULO_COFINS", metodoB ? QVariant(total) : QVariant());
            // The rate is a percentage of the line's total: 10 animals at 250 make a base of 2500,
            // and a rate of 2 gives 50. A null rate gives 0. No rounding happens here.
            numero(p, "VALOR_PIS_NFE", metodoB ? QVariant(total * t.aliquotaPis.toDouble() / 100) : QVariant());
            numero(p, "VALOR_COFINS_NFE", metodoB ? QVariant(total * t.aliquotaCofins.toDouble() / 100) : QVariant());
            s_.execute(sql::InsereItemDescricao(), p);
        }
        // Runs after the loop because the taxation is generated for the whole invoice, whose items
        // must already be there.
        s_.execute(sql::GeraTributacaoAvulsa(), numeros({{"NOTA", nota}, {"CODIGO_EMPRESA", c_.empresa}}));
    });
}

// Creates or updates the outgoing return invoice, rebuilds its items, closes it and, for a natural
// person, takes the returns off the payment lines.
void Geracao::GeraNotaSaidaDevolucao()
{
    passo("Erro ao gerar a Nota de Saída: ", [&] {
        const db::Result existente = s_.execute(sql::NotaSaidaDevolucao(), numeros({{"ID_ACERTO", c_.acerto}}));
        double nota = existente.rowCount() ? existente.value(0, 0).toDouble() : 0;
        // Exclusive locks on the incoming invoices wait for this save, and the other way round.
        s_.execute(sql::BloqueiaNotaEntrada());
        const LinhaDevolucao& primeira = devolucoes_.linhas.front();
        // The first line decides for the whole new invoice: 0 volumes for a return of value, null
        // when quantities are weights, otherwise the number of animals returned.
        const QVariant volumes = primeira.valor() ? QVariant(0) : kg_ ? QVariant() : QVariant(devolucoes_.quantidade);
        if (nota <= 0) {
            nota = ProximoSequencial("TRELM_MAT.SQ_NOTA_SAIDA");
            // The key is drawn first because some numbering methods use it as the invoice number.
            const NumeroNotaSaida n = ProximoNumeroNFSaida(s_, c_, nota);
            db::Params p = numeros({{"SEQUENCIAL_NOTA_SAIDA", nota}, {"NOTA_SAIDA", n.numero}, {"CODIGO_EMPRESA", c_.empresa},
                                    {"TOTAL", devolucoes_.total}});
            texto(p, "ESPECIE", n.especie);
            texto(p, "SERIE", n.serie);
            p.set(QStringLiteral("DATA_SAIDA"), data(c_.entrada), db::FieldType::DateTime);
            p.set(QStringLiteral("DATA_EMISSAO"), data(c_.emissao), db::FieldType::DateTime);
            texto(p, "TIPO_FRETE", c_.tipoFrete);
            numero(p, "CODIGO_INDICE", c_.moedaNacional);
            numero(p, "CODIGO_CLIENTE", c_.entidade);
            numero(p, "SEQUENCIAL_CATEGORIA_PEDIDO", parametro("CATEGORIA_DEVOLUCAO_SAIDA"));
            // With the recipient parameter at "P", a legal entity's invoice carries no rural
            // property. A natural person's invoice keeps it whatever the parameter says.
            const bool semPropriedade =
                c_.pessoaJuridica && parametro("DESTINATARIO_NF_DEVOLUCAO_PJ").toString() == QLatin1String("P");
            numero(p, "ID_PROPRIEDADE_RURAL", semPropriedade ? QVariant() : c_.propriedade);
            numero(p, "QUANTIDADE_VOLUMES", volumes);
            QVariant finalidade, observacao;
            // A return of value needs its own issuing purpose and a reference to the invoice it
            // corrects. For invoice 123 the note reads "DEVOLUCAO DE VALOR REF. NF. 123 DO DIA "
            // and the date; if that invoice is not found, the note stays null.
            if (primeira.valor()) {
                finalidade = parametro("FINALIDADE_EMISSAO_DEV_VALOR");
                db::Params q = numeros({{"ID_PROPRIEDADE_RURAL", c_.propriedade}});
                numero(q, "NUMERO", c_.notaPJ);
                texto(q, "SERIE", c_.seriePJ);
                const db::Result nfp = s_.execute(sql::NotaProdutorPJ(), q);
                if (nfp.rowCount())
                    observacao = QStringLiteral("DEVOLUCAO DE VALOR REF. NF. ") + nfp.value(0, 0).toString() +
                                 QStringLiteral(" DO DIA ") + nfp.value(0, 1).toDate().toString(QStringLiteral("dd/MM/yy"));
            }
            // An unset purpose may arrive as null or as empty text; both are stored as null.
            texto(p, "FINALIDADE_EMISSAO", finalidade.toString().isEmpty() ? QVariant() : finalidade);
            texto(p, "OBSERVACOES_CORPO", observacao);
            s_.execute(sql::InsereNotaSaidaDevolucao(), p);
            s_.execute(sql::VinculaNotaSaidaDevolucao(), numeros({{"NOTA", nota}, {"ID_ACERTO", c_.acerto}}));
        } else {
            db::Params p = numeros({{"TOTAL", devolucoes_.total}, {"NOTA", nota}});
            numero(p, "QUANTIDADE_VOLUMES", kg_ ? QVariant() : QVariant(devolucoes_.quantidade));
            s_.execute(sql::AtualizaNotaSaidaDevolucao(), p);
        }
        s_.execute(sql::ExcluiItensServico(), numeros({{"NOTA", nota}}));
        const db::Result ufPropriedade = s_.execute(sql::UfPropriedade(), numeros({{"ID_PROPRIEDADE_RURAL", c_.propriedade}}));
        const db::Result ufEmpresa = s_.execute(sql::UfEmpresa(), numeros({{"CODIGO_EMPRESA", c_.empresa}}));
        // Company and property must both have a state and the two must match. If either row is
        // missing, the operation counts as out of state.
        const bool dentro = ufPropriedade.rowCount() && ufEmpresa.rowCount() &&
                            ufPropriedade.value(0, 0).toString() == ufEmpresa.value(0, 0).toString();
        const QVariant natureza = parametro(dentro ? "NATUREZA_DEV_DENTRO_ESTADO" : "NATUREZA_DEV_FORA_ESTADO");
        const bool metodoB = c_.metodoPisCofins == QLatin1String("METODO_B");
        for (const LinhaDevolucao& l : devolucoes_.linhas) {
            const DadosTributacaoDevolucao t = BuscaDadosTributacaoDevolucao(s_, c_.acerto);
            // A line of value uses the total it was entered with, the others quantity times unit
            // price. The quantity goes to exactly one of two columns: 300 in kilograms gives
            // QUANTIDADE 0 and PESO 300, 12 head give QUANTIDADE 12 and PESO 0.
            db::Params p = numeros({{"NOTA", nota}, {"VALOR_UNITARIO", l.valorUnitario},
                                    {"VALOR_TOTAL", l.valor() ? l.valorTotal : l.quantidade * l.valorUnitario},
                                    {"QUANTIDADE", kg_ ? 0 : l.quantidade}, {"PESO", kg_ ? l.quantidade : 0},
                                    {"REDUCAO_BASE_ICMS", t.reducaoBaseIcms}});
            // A line without a species may carry 0 or null. Both become null, so the item never
            // refers to a species 0.
            numero(p, "ID_ESPECIE_GADO", l.especie.toDouble() == 0 ? QVariant() : l.especie);
            texto(p, "DESCRICAO", l.descricao);
            texto(p, "CODIGO_UNIDADE_MEDIDA", unidade(l));
            numero(p, "CODIGO_NATUREZA_OPERACAO", natureza);
            texto(p, "CODIGO_SITUACAO_TRIBUTARIA", t.codigoSituacaoTributaria);
            texto(p, "SITUACAO_TRIBUTARIA_ICMS", t.situacaoIcms);
            texto(p, "SITUACAO_TRIBUTARIA_IPI", t.situacaoIpi);
            texto(p, "ICMS_DIFERIDO", t.icmsDiferido);
            numero(p, "ICMS", t.aliquotaIcms.isNull() ? QVariant(0) : t.aliquotaIcms);
            texto(p, "TIPO_DEVOLUCAO", l.tipo);
            // Unlike on the incoming invoice, the PIS and COFINS situation is a fixed code here
            // and not the one from the tax data; the rates and credit codes below still come from
            // there.
            texto(p, "SITUACAO_TRIBUTARIA_PIS", metodoB ? QVariant(QStringLiteral("49")) : QVariant());
            texto(p, "SITUACAO_TRIBUTARIA_COFINS", metodoB ? QVariant(QStringLiteral("49")) : QVariant());
            numero(p, "ALIQUOTA_PERCENTUAL_PIS", metodoB ? t.aliquotaPis : QVariant());
            numero(p, "ALIQUOTA_PERCENTUAL_COFINS", metodoB ? t.aliquotaCofins : QVariant());
            numero(p, "CODIGO_TIPO_CREDITO_PISCOFINS", metodoB ? t.tipoCreditoPisCofins : QVariant());
            numero(p, "CODIGO_BASE_CREDITO_PISCOFINS", metodoB ? t.baseCreditoPisCofins : QVariant());
            numero(p, "CRED_PRESUMIDO_PISCOFINS", metodoB ? t.credPresumidoPisCofins : QVariant());
            s_.execute(sql::InsereItemServico(), p);
        }
        // Asked by invoice, so it has to come after the items are inserted. By weight the answer
        // is dropped and the volumes' kind stays null, as their quantity does on a new invoice.
        const QVariant grupo = s_.execute(sql::EspecieVolumes(), numeros({{"NOTA", nota}})).value(0, 0);
        db::Params f = numeros({{"NOTA", nota}});
        texto(f, "ESPECIE_VOLUMES", kg_ ? QVariant() : grupo);
        s_.execute(sql::FechaNotaSaidaDevolucao(), f);
        s_.execute(sql::AtualizaItensServico(), numeros({{"NOTA", nota}}));
        s_.execute(sql::GeraTributacaoSaida(), numeros({{"NOTA", nota}}));
        // Only a natural person's payment lines are reduced by the returns.
        if (!c_.pessoaJuridica)
            AbateDevolucaoFormasPagamento();
    });
}

void Geracao::AbateDevolucaoFormasPagamento()
{
    // Each line takes the share of the returns its value has of the lines' whole, in whole cents
    // that add up to the returns: the grid takes each line's own share off that line, so the
    // lines' net values add up to what the settlement pays. A line of value 0 takes nothing.
    const db::Result linhas = s_.execute(sql::FormasPagamentoAbatimento(), numeros({{"ID_ACERTO", c_.acerto}}));
    // The sum is the base of the percentages, so it must be complete before the first share is
    // computed. Lines of 600, 300 and 100 give shares of 60, 30 and 10, and returns of 50 are then
    // split into 30, 15 and 5.
    double soma = 0;
    for (int i = 0; i < linhas.rowCount(); ++i)
        soma += linhas.value(i, "VALOR").toDouble();
    std::vector<double> partes;
    // When the lines add up to 0 there is no proportion to compute, and the test avoids the
    // division by zero.
    for (int i = 0; i < linhas.rowCount(); ++i)
        partes.push_back(soma == 0 ? 0 : linhas.value(i, "VALOR").toDouble() * 100 / soma);
    // The result is read by the same index as the query's rows, so partes must hold one entry per
    // line in the same order, including the zero ones.
    const std::vector<double> abatimentos = RateiaEmCentavos(devolucoes_.total, partes);
    for (int i = 0; i < linhas.rowCount(); ++i)
        s_.execute(sql::AbatimentoFormasPagamento(),
                   numeros({{"VALOR", abatimentos[size_t(i)]}, {"ID_ACERTO_FORMA_PAGAMENTO", linhas.value(i, "ID_ACERTO_FORMA_PAGAMENTO")}}));
}

} // namespace

// Takes a snapshot of the form's state, so that generating the invoices needs no access to the
// screen. Call it while Q_Acerto stands on the settlement to be invoiced, because the fields come
// from the current record.
ContextoDevolucao ContextoDevolucaoDe(const TF_FaturamentoDetalhe& h)
{
    ContextoDevolucao c;
    dataset::Query& q = *h.Q_Acerto;
    // A field the query does not have reads as null instead of failing.
    auto campo = [&](const char* nome) {
        dataset::Field* f = q.findField(QString::fromLatin1(nome));
        return f ? f->value() : QVariant();
    };
    c.acerto = campo("ID_ACERTO");
    c.empresa = h.EmpresaOrdem();
    c.pessoaJuridica = campo("ACERTO_PESSOA_JURIDICA").toInt() == 1;
    c.fornecedor = campo("CODIGO_FORNECEDOR");
    c.entidade = campo("CODIGO_ENTIDADE");
    c.propriedade = campo("ID_PROPRIEDADE_RURAL");
    c.dataAcerto = campo("DATA").toDate();
    c.emissao = h.E_DataEmissao->date();
    c.entrada = h.E_DataEntrada->date();
    c.tipoFrete = h.CampoOrdem(QStringLiteral("TIPO_FRETE")).toString();
    c.utilizaNfe = h.utiliza_nfe;
    c.tipoAmbiente = h.tipo_ambiente;
    c.metodoPisCofins = h.vMetodoPisCofins;
    c.calculoFaturamento = BuscaConfig("CALCULO_FATURAMENTO").toString();
    c.moedaNacional = BuscaConfig("MOEDA_NACIONAL").toString();
    c.ramoAtividade = RamoAtividade(c.empresa.toDouble());
    // The callback is optional. Without it the legal entity's invoice and series keep their
    // defaults, and the search for the referenced invoice runs with those.
    if (h.NotaPJ) {
        const NotaPessoaJuridica nf = h.NotaPJ();
        c.notaPJ = nf.nota;
        c.seriePJ = nf.serie;
    }
    return c;
}

void GeraDevolucao(db::Session& sessao, const ContextoDevolucao& c)
{
    // Both documents or neither: the caller's transaction (or this one) decides.
    db::TransactionScope t(sessao);
    // An exception skips the commit below. A run that only removes the invoices, because no
    // returns are left, returns normally and is committed too.
    Geracao(sessao, c).executa();
    t.commit();
}

// The rule for adding returned animals to the settlement's own incoming invoice: the company must
// have chosen it and the settlement must be a natural person's. When it holds, no separate
// incoming return invoice is generated.
bool SomarQuantidadeDevolvidaNotaEntrada(bool somaDevolucaoNotaEntrada, bool pessoaJuridica)
{
    return somaDevolucaoNotaEntrada && !pessoaJuridica;
}

// Copies the first row of the settlement's tax data. Without a row the caller gets a default
// structure rather than an error, and the items are written with whatever that holds.
DadosTributacaoDevolucao BuscaDadosTributacaoDevolucao(db::Session& sessao, const QVariant& acerto)
{
    DadosTributacaoDevolucao d;
    const db::Result r = sessao.execute(sql::DadosTributacao(), ParametrosNumericos({{"ID_ACERTO", acerto}}));
    if (r.rowCount() == 0)
        return d;
    auto v = [&](const char* nome) { return r.value(0, QString::fromLatin1(nome)); };
    d.codigoSituacaoTributaria = v("CODIGO_SITUACAO_TRIBUTARIA");
    d.situacaoIcms = v("SITUACAO_TRIBUTARIA_ICMS");
    d.situacaoPis = v("SITUACAO_TRIBUTARIA_PIS");
    d.situacaoCofins = v("SITUACAO_TRIBUTARIA_COFINS");
    d.naturezaOperacao = v("CODIGO_NATUREZA_OPERACAO");
    d.aliquotaIcms = v("ALIQUOTA_ICMS");
    d.aliquotaPis = v("ALIQUOTA_PERCENTUAL_PIS");
    d.aliquotaCofins = v("ALIQUOTA_PERCENTUAL_COFINS");
    d.tipoCreditoPisCofins = v("CODIGO_TIPO_CREDITO_PISCOFINS");
    d.baseCreditoPisCofins = v("CODIGO_BASE_CREDITO_PISCOFINS");
    d.credPresumidoPisCofins = v("CRED_PRESUMIDO_PISCOFINS");
    d.icmsDiferido = v("ICMS_DIFERIDO");
    // The one field converted at once: a null reduction becomes 0, while the others keep null so
    // the caller can tell a missing value from a zero.
    d.reducaoBaseIcms = v("REDUCAO_BASE_ICMS").toDouble();
    d.situacaoIpi = v("SITUACAO_TRIBUTARIA_IPI");
    d.classificacaoFiscal = v("ID_CLASSIFICACAO_FISCAL");
    return d;
}

// Chooses number, series and kind of the outgoing invoice. Electronic invoices under the tested
// environment come first, then the methods that use the internal key, then a number worked out
// from the series under a lock. Call it inside the transaction that inserts the invoice, since the
// lock must cover both steps.
NumeroNotaSaida ProximoNumeroNFSaida(db::Session& sessao, const ContextoDevolucao& c, double sequencial)
{
    NumeroNotaSaida n;
    const QString etiqueta = QString::fromLatin1(sql::kEtiquetaNumeracao);
    const db::Result nfe = sessao.execute(sql::NumeroNFeDevolucao(), ParametrosNumericos({{"CODIGO_EMPRESA", c.empresa}}));
    const db::Result venda = sessao.execute(sql::ParametrosVendaNumeracao(), ParametrosNumericos({{"CODIGO_EMPRESA", c.empresa}}));
    auto v = [&](const char* nome) { return venda.rowCount() ? venda.value(0, QString::fromLatin1(nome)) : QVariant(); };
    n.especie = v("ESPECIE_DEV_MATERIA_PRIMA").toString();
    n.serie = v("SERIE_DEV_MATERIA_PRIMA").toString();
    if (c.utilizaNfe == 1 && c.tipoAmbiente == 1) {
        bool ok = false;
        // The number arrives as text and may have blanks around it: " 1234 " gives 1234. No row,
        // empty text or other non-numeric text leaves ok false and ends in the error below, so an
        // invoice is never numbered 0 by mistake.
        n.numero = nfe.rowCount() ? nfe.value(0, 0).toString().trimmed().toDouble(&ok) : 0;
        if (!ok)
            throw std::runtime_error("A numeração de NF-e não devolveu um número.");
        return n;
    }
    // The key comes from a database sequence, so these methods need no lock and no search for the
    // last number.
    if (c.calculoFaturamento == QLatin1String("METODO_A") || c.calculoFaturamento == QLatin1String("METODO_I")) {
        n.numero = sequencial;
        return n;
    }
    // Highest plus one: two return invoices of the series number one after the other.
    payables::BloqueiaNumeracao(sessao, c.empresa, n.serie, etiqueta);
    if (v("CONTROLA_NUMERACAO_NOTA").toInt() != 0) {
        n.numero = payables::ProximoNumeroSeriePropria(sessao, {.empresa = c.empresa, .especie = n.especie, .serie = n.serie, .etiqueta = etiqueta});
    } else {
        // Decides whether the last number is searched within one series or across them. The same
        // flag selects the statement and adds its SERIE parameter, so the two must change
        // together.
        const bool comSerie = c.ramoAtividade == QLatin1String("FRIG") || c.ramoAtividade == QLatin1String("SOAP") ||
                              c.calculoFaturamento.isEmpty();
        db::Params p = ParametrosNumericos({{"CODIGO_EMPRESA", c.empresa}});
        if (comSerie)
            p.set(QStringLiteral("SERIE"), v("SERIE_DEVOLUCAO_ENTRADA").toString(), db::FieldType::String);
        n.numero = sessao.execute(sql::UltimaNotaH2(comSerie), p).value(0, 0).toDouble();
    }
    // Applies only to numbers worked out from the series; the two earlier routes return before it.
    n.numero = payables::PulaSeisZeros(n.numero);
    return n;
}

// Rebuilds the settlement's occurrence for returns. The old one is deleted first, so repeated
// calls leave at most the one inserted here, and a value of 0 or less leaves none.
void GeraOcorrenciaDevolucao(db::Session& sessao, const QVariant& acerto, const QDate& dataAcerto, const QVariant& empresa)
{
    db::TransactionScope t(sessao);
    sessao.execute(sql::ExcluiOcorrenciaDevolucao(), ParametrosNumericos({{"ID_ACERTO", acerto}}));
    const double valor = sessao.execute(sql::ValorDevolucoesUnidade(), ParametrosNumericos({{"ID_ACERTO", acerto}})).value(0, 0).toDouble();
    if (valor > 0) {
        const db::Result parametros = sessao.execute(sql::ParametrosAcerto(), ParametrosNumericos({{"CODIGO_EMPRESA", empresa}}));
        const db::Result vinculo = sessao.execute(sql::VinculoNotaPropria(), ParametrosNumericos({{"ID_ACERTO", acerto}}));
        db::Params p = ParametrosNumericos({{"ID_ACERTO", acerto}, {"VALOR", valor}});
        // A company without parameters, or a settlement without a linked invoice, does not stop
        // the occurrence: the code, note and link are then stored as null.
        numero(p, "CODIGO_OCORRENCIA", parametros.rowCount() ? parametros.value(0, "CODIGO_OCORRENCIA_DEV_PFISICA") : QVariant());
        texto(p, "OBSERVACAO", parametros.rowCount() ? parametros.value(0, "OBS_OCORRENCIA_DEV_PFISICA") : QVariant());
        numero(p, "ID_ACERTO_NOTA_FISCAL", vinculo.rowCount() ? vinculo.value(0, 0) : QVariant());
        p.set(QStringLiteral("DATA"), data(dataAcerto), db::FieldType::DateTime);
        sessao.execute(sql::InsereOcorrenciaDevolucao(), p);
    }
    // Reached with or without a new occurrence, so the deletion also stands when the returns are
    // gone.
    t.commit();
}

} // namespace trelm::invoicing
