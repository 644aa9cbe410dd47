/*
 * Numbers incoming invoices, fills the defaults of a new header and checks the header before it is
 * posted. The functions keep no state of their own: company settings are read again from the
 * database on each call, and results go into the header dataset or a returned struct. The next
 * number comes from one of three sources, and both the defaults and the save take it through the
 * same function. On saving, the number is settled under a lock before any check looks at it, and a
 * failed check shows its message and aborts, so the later steps don't run.
 */
#include "payables/RegrasNotaEntrada.h"

#include "framework/trelm/Verificacoes.h"
#include "payables/ConsultasNotaEntrada.h"
#include "payables/NumeracaoNota.h"
#include "platform/clock/Clock.h"
#include "platform/dataset/Query.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"

namespace trelm::payables {

namespace {

const QString kEmpresa = QStringLiteral("CODIGO_EMPRESA");

// The parts are joined with line breaks, so the last word of one line and the first of the next
// can't run together in the statement.
db::Result consulta(db::Session& sessao, const QStringList& sql, const db::Params& p = {})
{
    return sessao.execute(sql.join('\n'), p);
}

// Callers that need more parameters add them to the returned set. The company is bound as an
// integer even when its value is null.
db::Params comEmpresa(const QVariant& empresa)
{
    db::Params p;
    p.set(kEmpresa, empresa, db::FieldType::Integer);
    return p;
}

// The company's sales parameters (Q_ParametroVendas); empty when the company has none.
struct ParametroVendas {
    // The Dev pair replaces the first pair when the note type is "DEM"; see ProximoNumeroNF.
    QString especie, serie, especieDev, serieDev;
    // Stays 0 when the company has no parameter row, which turns own-series numbering off.
    // Renumbering asks for exactly 1, while ProximoNumeroNF accepts any value other than 0.
    int controla = 0;
};

ParametroVendas parametroVendas(db::Session& sessao, const QVariant& empresa)
{
    ParametroVendas v;
    const db::Result r = consulta(sessao, SqlParametroVendas(), comEmpresa(empresa));
    // Without this exit the reads below would ask for row 0 of an empty result.
    if (r.rowCount() == 0)
        return v;
    v.especie = r.value(0, QStringLiteral("ESPECIE_MATERIA_PRIMA")).toString();
    v.serie = r.value(0, QStringLiteral("SERIE_MATERIA_PRIMA")).toString();
    v.especieDev = r.value(0, QStringLiteral("ESPECIE_DEV_MATERIA_PRIMA")).toString();
    v.serieDev = r.value(0, QStringLiteral("SERIE_DEV_MATERIA_PRIMA")).toString();
    v.controla = r.value(0, QStringLiteral("CONTROLA_NUMERACAO_NOTA")).toInt();
    return v;
}

// First column of the first row. No row and a null value both come back as null, so a caller that
// then takes toInt() reads either of them as 0.
QVariant primeiro(const db::Result& r)
{
    return r.rowCount() == 0 ? QVariant() : r.value(0, 0);
}

double numero(const QVariant& v)
{
    return v.isNull() ? 0 : v.toDouble();
}

// The message comes first because the abort carries no text of its own. Control never returns to
// the caller, which is why the checks below need no else or return after calling this.
[[noreturn]] void recusa(const QString& mensagem, bool aviso = false)
{
    if (aviso)
        ui::warning(mensagem);
    else
        ui::error(mensagem);
    platform::silentAbort();
}

QVariant valor(dataset::Query& q, const char* campo)
{
    return q.fieldByName(QString::fromLatin1(campo)).value();
}

void define(dataset::Query& q, const char* campo, const QVariant& v)
{
    q.fieldByName(QString::fromLatin1(campo)).setValue(v);
}

// Text made only of spaces counts as empty too.
bool vazio(const QVariant& v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

} // namespace

QString CalculoFaturamento(db::Session& sessao)
{
    return primeiro(sessao.execute(QStringLiteral("SELECT CALCULO_FATURAMENTO FROM TRELM.CONFIG_TRELM"))).toString();
}

// Three sources, tried in order. Electronic invoicing in production wins over everything else;
// then the company's own series, when numbering is controlled and the calculation is not
// "METODO_C"; otherwise the query of SqlSequencia. A query that finds nothing gives 0, not an
// error.
double ProximoNumeroNF(db::Session& sessao, const EstadoNotaEntrada& estado)
{
    const ParametroVendas v = parametroVendas(sessao, estado.empresa);
    if (estado.nfeProducao()) {
        db::Params p = comEmpresa(estado.empresa);
        // An empty note type is bound as null, not as an empty text.
        p.set(QStringLiteral("TIPO"), estado.tipo_nota.isEmpty() ? QVariant() : QVariant(estado.tipo_nota),
              db::FieldType::String);
        return numero(primeiro(consulta(sessao, SqlNumeroNFe(), p)));
    }
    if (CalculoFaturamento(sessao) != QLatin1String("METODO_C") && v.controla != 0) {
        // With type "DEM" both species and series switch to the return pair together; any other
        // type uses the ordinary pair.
        const bool devolucao = estado.tipo_nota == QLatin1String("DEM");
        return ProximoNumeroSeriePropria(sessao, {.empresa = estado.empresa,
                                                  .especie = devolucao ? v.especieDev : v.especie,
                                                  .serie = devolucao ? v.serieDev : v.serie});
    }
    return numero(primeiro(consulta(sessao, SqlSequencia(), comEmpresa(estado.empresa))));
}

// An empty optional means "leave the number alone", which differs from an optional holding a null
// number. The supplier's own invoice is ruled out first, before the database is read.
std::optional<QVariant> RenumeraNotaEntrada(db::Session& sessao, const Renumeracao& r)
{
    if (r.acertoPessoaJuridica)
        return std::nullopt;
    if (parametroVendas(sessao, r.empresa).controla != 1)
        return std::nullopt;
    // Going back to the starting pair restores the starting number instead of drawing another. For
    // example, an invoice opened as series "1" with number 50, changed to "2" and then back to "1"
    // with the same species, gets 50 again.
    if (r.serie == r.serie_inicial && r.especie == r.especie_inicial)
        return r.nota_inicial;
    // Unlike the call in ProximoNumeroNF, this one uses the species and series from the editor,
    // not the company's defaults, and asks for an exact species. Only series "6" looks across all
    // origins.
    const double n = ProximoNumeroSeriePropria(sessao, {.empresa = r.empresa,
                                                        .especie = r.especie,
                                                        .serie = r.serie,
                                                        .especieExata = true,
                                                        .todasOrigens = r.serie == QLatin1String("6")});
    return QVariant(PulaSeisZeros(n));
}

// The two states have different roles: the editor's only tells whether electronic invoicing is in
// production, while the company and the number come from the list's. When the switch is on, or
// neither numbering condition holds, the result keeps its null values and the fields are cleared
// for typing.
AcertoPessoaJuridica AcertoPessoaJuridicaClicado(db::Session& sessao, const EstadoNotaEntrada& lista,
                                                 const EstadoNotaEntrada& editor, bool marcado)
{
    AcertoPessoaJuridica a;
    const ParametroVendas v = parametroVendas(sessao, lista.empresa);
    if ((v.controla == 1 || editor.nfeProducao()) && !marcado) {
        a.numeracaoPropria = true;
        a.nota_entrada = ProximoNumeroNF(sessao, lista);
        a.especie = v.especie;
        a.serie = v.serie;
    }
    return a;
}

// The pair of cost-centre and cost-object values decides the outcome. With 1 and 1 the single
// object is copied into the header; with 1 and 3 the user must choose, so the field becomes
// editable; with 0 and anything the object is cleared. An account that isn't found keeps both at 0
// and so clears it as well.
ContaContabil VerificaContaContabil(db::Session& sessao, dataset::Query& nota, const QVariant& empenho)
{
    ContaContabil c;
    db::Params p = comEmpresa(valor(nota, "CODIGO_EMPRESA"));
    p.set(QStringLiteral("CODIGO_EMPENHO"), empenho, db::FieldType::Float);
    const db::Result r = consulta(sessao, SqlContaContabil(), p);
    if (r.rowCount() > 0) {
        c.encontrada = true;
        c.possui_centro_custo = r.value(0, QStringLiteral("POSSUI_CENTRO_CUSTO")).toInt();
        c.possui_objeto_custo = r.value(0, QStringLiteral("POSSUI_OBJETO_CUSTO")).toInt();
        c.codigo_objeto_custo = r.value(0, QStringLiteral("CODIGO_OBJETO_CUSTO"));
        c.descricao_objeto_custo = r.value(0, QStringLiteral("DESCRICAO_OBJETO_CUSTO"));
    }
    // Fields can't be set while the dataset is only browsing. This happens even when the account
    // was not found, since that case also writes to the header.
    if (nota.state() == dataset::State::Browse)
        nota.edit();
    // Checked again after edit(): in any other state the result is still returned, but the header
    // is left untouched.
    const bool editando = nota.state() == dataset::State::Edit || nota.state() == dataset::State::Insert;
    if (c.possui_centro_custo == 1 && c.possui_objeto_custo == 1) {
        if (editando) {
            define(nota, "CODIGO_OBJETO_CUSTO", c.codigo_objeto_custo);
            define(nota, "DESCRICAO_OBJETO_CUSTO", c.descricao_objeto_custo);
        }
    } else if (c.possui_centro_custo != 0) {
        c.objetoCustoEditavel = true;
    } else if (editando) {
        define(nota, "CODIGO_OBJETO_CUSTO", QVariant());
        define(nota, "DESCRICAO_OBJETO_CUSTO", QVariant());
    }
    return c;
}

// The dataset must already accept changes, because the fields are set without checking its state.
// Two database sequences are advanced here, and Oracle doesn't take such values back, so
// abandoning the new header leaves gaps in them.
void PadroesNovaNota(db::Session& sessao, const EstadoNotaEntrada& estado, dataset::Query& nota)
{
    const ParametroVendas v = parametroVendas(sessao, estado.empresa);
    define(nota, "ESPECIE", v.especie.isEmpty() ? QVariant() : QVariant(v.especie));
    define(nota, "SERIE", v.serie.isEmpty() ? QVariant() : QVariant(v.serie));
    const double num = PulaSeisZeros(ProximoNumeroNF(sessao, estado));
    // Converted to an integer first, because formatting a double directly keeps six significant
    // digits: 1234567 would become "1.23457e+06".
    define(nota, "NOTA_ENTRADA", QString::number(qlonglong(num)));

    define(nota, "SEQUENCIAL_NOTA_ENTRADA",
           primeiro(sessao.execute(QStringLiteral("SELECT TRELM_MAT.SQ_NOTA_ENTRADA.NEXTVAL FROM DUAL"))));
    define(nota, "CODIGO_EMPRESA", estado.empresa);
    define(nota, "CONFERIDA", QStringLiteral("N"));
    const QDateTime hoje = platform::clock::today();
    define(nota, "DATA_ENTRADA", hoje);
    define(nota, "DATA_EMISSAO", hoje);
    define(nota, "ORIGEM", QStringLiteral("F"));

    // The amounts start at 0 instead of null.
    for (const char* campo : {"TOTAL_PRODUTOS", "DESCONTOS", "FRETE", "DESPESAS_ACESSORIAS", "VALOR_IPI", "VALOR_TOTAL",
                              "COMPLEMENTO"})
        define(nota, campo, 0);
    define(nota, "SENHA", primeiro(sessao.execute(QStringLiteral("SELECT TRELM_MAT.SQ_SENHA_NOTA.NEXTVAL FROM DUAL"))));
    define(nota, "CODIGO_INDICE", 1);
    define(nota, "TIPO_FRETE", QStringLiteral("F"));

    const db::Result pec = consulta(sessao, SqlParametros(), comEmpresa(estado.empresa));
    // Without a parameter row the category and both notes keep whatever the insert gave them.
    if (pec.rowCount() > 0) {
        define(nota, "SEQUENCIAL_CATEGORIA_ENTRADA", pec.value(0, QStringLiteral("CATEGORIA_A_PRAZO")));
        define(nota, "OBSERVACOES", pec.value(0, QStringLiteral("OBSERVACAO_CORPO_NOTA")));
        define(nota, "OBSERVACOES_ADICIONAIS", pec.value(0, QStringLiteral("OBSERVACAO_ADICIONAL")));
    }
    define(nota, "ACERTO_PESSOA_JURIDICA", 0);
    if (estado.filtro == FiltroNotaEntrada::Servico)
        define(nota, "IMPRESSAO_BASE_ICMS", 0);
}

// The lock must come before the query. Otherwise two saves could both find the same number free
// and both keep it. If 105 is free it is returned as it is; if it is taken, the next number is
// drawn while the lock is already held.
double NumeroLivre(db::Session& sessao, const EstadoNotaEntrada& estado, const QVariant& empresa,
                   const QString& especie, const QString& serie, double numeroNota)
{
    BloqueiaNumeracao(sessao, empresa, serie);
    db::Params p = comEmpresa(empresa);
    p.set(QStringLiteral("NOTA_ENTRADA"), QString::number(qlonglong(numeroNota)), db::FieldType::String);
    p.set(QStringLiteral("ESPECIE"), especie, db::FieldType::String);
    p.set(QStringLiteral("SERIE"), serie, db::FieldType::String);
    if (primeiro(consulta(sessao, SqlNumeroEmUso(), p)).toInt() == 0)
        return numeroNota;
    // ProximoNumeroNF reads the company from the state, so a copy carries the company given here
    // and the caller's state stays unchanged.
    EstadoNotaEntrada e = estado;
    e.empresa = empresa;
    return PulaSeisZeros(ProximoNumeroNF(sessao, e));
}

// The steps depend on their order: the number is settled before the duplicate check, and the cost
// object is filled in before it is validated. Fields already set are not put back when a later
// step refuses the save. The locks need the same transaction to stay open until the header is
// written, since Oracle releases them at commit or rollback.
void AntesDeGravar(db::Session& sessao, const EstadoNotaEntrada& estado, const EditorNotaEntrada& editor,
                   dataset::Query& nota)
{
    const bool nova = nota.state() == dataset::State::Insert;
    const QString calculo = CalculoFaturamento(sessao);

    // 1. Return or condemnation.
    define(nota, "TIPO", editor.devolucao ? QVariant(QStringLiteral("D"))
                         : editor.condenacao ? QVariant(QStringLiteral("C"))
                                             : QVariant());

    // A new invoice of the company's own numbering keeps its series' lock until the save ends:
    // when another save took its number meanwhile, it takes the next one. A number typed by hand
    // (numbering not controlled, or the supplier's own invoice) is kept as typed.
    if (nova && !estado.nfeProducao() && valor(nota, "ACERTO_PESSOA_JURIDICA").toInt() == 0 &&
        parametroVendas(sessao, valor(nota, "CODIGO_EMPRESA")).controla == 1 && !vazio(valor(nota, "NOTA_ENTRADA"))) {
        // Text that isn't a number, such as "12A", skips the lock and is kept as it is.
        bool ok = false;
        const double atual = valor(nota, "NOTA_ENTRADA").toString().toDouble(&ok);
        if (ok) {
            const double livre = NumeroLivre(sessao, estado, valor(nota, "CODIGO_EMPRESA"),
                                             valor(nota, "ESPECIE").toString(), valor(nota, "SERIE").toString(), atual);
            // Comparing values, not texts, keeps the way a free number was written: "000105"
            // equals 105 and isn't rewritten as "105".
            if (livre != atual)
                define(nota, "NOTA_ENTRADA", QString::number(qlonglong(livre)));
        }
    }

    // 2. A typed number already in use.
    if (calculo == QLatin1String("METODO_C") && nova) {
        // Reads the fields again, so the number tested is the one that will be saved, including
        // one just replaced above.
        db::Params p = comEmpresa(valor(nota, "CODIGO_EMPRESA"));
        p.set(QStringLiteral("NOTA_ENTRADA"), valor(nota, "NOTA_ENTRADA").toString(), db::FieldType::String);
        p.set(QStringLiteral("ESPECIE"), valor(nota, "ESPECIE").toString(), db::FieldType::String);
        p.set(QStringLiteral("SERIE"), valor(nota, "SERIE").toString(), db::FieldType::String);
        if (primeiro(consulta(sessao, SqlNotaCadastrada(), p)).toInt() > 0)
            recusa(QStringLiteral("Nota de Entrada já Cadastrada!!"), true);
    }

    // 3. The state of the rural property.
    if ((calculo == QLatin1String("METODO_C") || calculo == QLatin1String("METODO_F")) &&
        !vazio(valor(nota, "ID_PROPRIEDADE_RURAL"))) {
        db::Params p;
        p.set(QStringLiteral("ID_PROPRIEDADE_RURAL"), valor(nota, "ID_PROPRIEDADE_RURAL"), db::FieldType::Integer);
        const QVariant uf = primeiro(consulta(sessao, SqlUFPropriedade(), p));
        // Overwrites the state even when the property has none, which then leaves the field null.
        // Padding spaces from the database are removed.
        define(nota, "UF", uf.isNull() ? QVariant() : QVariant(uf.toString().trimmed()));
    }

    // 4. The accounting account and its cost objects.
    if (estado.plano_contas_unificado == 1) {
        const QVariant empenho = valor(nota, "CODIGO_EMPENHO");
        const ContaContabil conta = VerificaContaContabil(sessao, nota, empenho);
        // By now an account with one cost centre and one object has had that object copied into
        // the header, so what is checked here is the value that will be saved.
        if (conta.possui_objeto_custo >= 1) {
            db::Params p;
            p.set(QStringLiteral("CODIGO_EMPENHO"), empenho, db::FieldType::Float);
            p.set(QStringLiteral("CODIGO_OBJETO_CUSTO"), valor(nota, "CODIGO_OBJETO_CUSTO"), db::FieldType::Float);
            if (primeiro(consulta(sessao, SqlObjetoCustoDaConta(), p)).toInt() == 0)
                recusa(QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "));
        }
        if (conta.possui_centro_custo == 0)
            define(nota, "CODIGO_OBJETO_CUSTO", QVariant());
        // A header without an account skips the company check.
        if (!empenho.isNull()) {
            db::Params p = comEmpresa(valor(nota, "CODIGO_EMPRESA"));
            p.set(QStringLiteral("CODIGO_EMPENHO"), empenho, db::FieldType::Float);
            if (primeiro(consulta(sessao, SqlEmpenhoValido(), p)).toInt() == 0)
                recusa(QString::fromUtf8("Conta Contábil inválida, não pertencente á empresa ! É necessário configurá-la "
                                         "no cadastro de Plano de Contas! "));
        }
    }

    // 5. An active entry category.
    {
        db::Params p;
        p.set(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), valor(nota, "SEQUENCIAL_CATEGORIA_ENTRADA"),
              db::FieldType::Integer);
        // A category that is missing from the result counts as 0 and is refused just like an
        // inactive one.
        if (primeiro(consulta(sessao, SqlCategoriaAtiva(), p)).toInt() == 0)
            recusa(QString::fromUtf8("Categoria de Entrada informada não está ativa! "));
    }

    // 6. An automatic invoice of the cash or term category is invoiced.
    if (estado.filtro == FiltroNotaEntrada::Automatica) {
        const db::Result pec = consulta(sessao, SqlParametros(), comEmpresa(estado.empresa));
        const QVariant categoria = valor(nota, "SEQUENCIAL_CATEGORIA_ENTRADA");
        // The null test matters because a null converts to 0, as does a category the company has
        // not set; without it an invoice with no category could match and be marked "F".
        if (pec.rowCount() > 0 && !categoria.isNull() &&
            (categoria.toDouble() == pec.value(0, QStringLiteral("CATEGORIA_A_PRAZO")).toDouble() ||
             categoria.toDouble() == pec.value(0, QStringLiteral("CATEGORIA_A_VISTA")).toDouble()))
            define(nota, "SITUACAO", QStringLiteral("F"));
    }

    // 7. NF-e in production: the invoice tables stay locked until the save ends.
    if (estado.nfeProducao() && nova)
        sessao.execute(QStringLiteral(
            "BEGIN\n"
            "  lock table /*PRG #3336*/ trelm_mat.nota_entrada, trelm_mat.nota_saida in exclusive mode;\n"
            "END;"));

    // 8. An active supplier.
    if (!valor(nota, "ID_ENTIDADE").isNull() && EntidadeAtiva(valor(nota, "ID_ENTIDADE").toDouble()) == 0)
        recusa(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
                              "Entidades! "));

    // 9. An active carrier; a carrier without an entity is not checked.
    const QVariant transportadora = valor(nota, "SEQUENCIAL_TRANSPORTADORA");
    // A carrier of 0 is treated like no carrier at all.
    if (!transportadora.isNull() && transportadora.toDouble() != 0) {
        db::Params p;
        p.set(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), transportadora, db::FieldType::Integer);
        const QVariant id = primeiro(consulta(sessao, SqlEntidadeTransportadora(), p));
        bool ok = false;
        // The flag stays false when the entity is null and becomes false when its text isn't a
        // number, so in both cases the check below is skipped instead of running for entity 0.
        const double entidade = id.isNull() ? 0 : id.toString().trimmed().toDouble(&ok);
        if (ok && EntidadeAtiva(entidade) == 0)
            recusa(QStringLiteral("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro "
                                  "de Entidades! "));
    }
}

} // namespace trelm::payables
