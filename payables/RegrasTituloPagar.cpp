/*
 * Applies the payable's business rules around the life of its dataset record: defaults on insert,
 * checks and derived fields before a post, refreshes after an edit or a post, and refusals before
 * a delete. Each step reads and writes the current record directly and looks up the rest through
 * the session. A refusal shows a message and then aborts, so control does not come back to the
 * caller. The editor is optional in the context, and steps that touch the screen are skipped
 * without one. Origin buttons are adjusted by the same routine after editing and after posting.
 */
#include "payables/RegrasTituloPagar.h"

#include "framework/trelm/U_TRELM.h"
#include "framework/trelm/Verificacoes.h"
#include "platform/dataset/Query.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"

#include <cmath>

namespace trelm::payables {

namespace {

enum class Tipo { Erro, Aviso, Informacao };

// Relies on silentAbort not returning; that is what lets callers go on as if the refused condition
// were false, with no return of their own.
[[noreturn]] void recusa(const QString& mensagem, Tipo tipo = Tipo::Erro)
{
    if (tipo == Tipo::Aviso)
        ui::warning(mensagem);
    else if (tipo == Tipo::Informacao)
        ui::information(mensagem);
    else
        ui::error(mensagem);
    platform::silentAbort();
}

// A query without rows and a null column both come out as a null QVariant, so callers need just
// one test for "nothing found".
QVariant primeiro(const db::Result& r) { return r.rowCount() == 0 ? QVariant() : r.value(0, 0); }

QVariant le(db::Session& s, const QString& sql, const db::Params& p = {}) { return primeiro(s.execute(sql, p)); }

db::Params param(std::initializer_list<std::pair<const char*, QVariant>> valores)
{
    db::Params p;
    for (const auto& [n, v] : valores)
        p.set(QString::fromLatin1(n), v);
    return p;
}

// The three readers go through fieldByName, while define and formato go through findField and skip
// a field the query does not have. A misspelt name in a define is therefore silently ignored.
QVariant v(dataset::Query& q, const char* campo) { return q.fieldByName(QString::fromLatin1(campo)).value(); }
double num(dataset::Query& q, const char* campo) { return q.fieldByName(QString::fromLatin1(campo)).asFloat(); }
QString txt(dataset::Query& q, const char* campo) { return q.fieldByName(QString::fromLatin1(campo)).asString(); }
void define(dataset::Query& q, const char* campo, const QVariant& valor)
{
    if (auto* f = q.findField(QString::fromLatin1(campo)))
        f->setValue(valor);
}
void formato(dataset::Query& q, const char* campo, const QString& fmt)
{
    if (auto* f = q.findField(QString::fromLatin1(campo)))
        f->displayFormat = fmt;
}

// A valid date in the context replaces the clock, which keeps the default issue date and the
// allowed window on the same day.
QDate hojeDe(const ContextoTituloPagar& c) { return c.hoje.isValid() ? c.hoje : QDate::currentDate(); }

bool configUm(const char* coluna) { return BuscaConfig(TrechoSQL::doPrograma(QString::fromLatin1(coluna))).toInt() == 1; }

// Used both when choosing the default species and when checking it before the post. The two must
// normalise the user in the same way, or the default offered could then be refused.
QString usuarioMaiusculo() { return UsuarioAtual().trimmed().toUpper(); }

} // namespace

// An unknown code gives a null string, so AposEditarTitulo blanks the situation text instead of
// showing the raw letter.
QString DescricaoSituacaoAprovacao(const QString& s)
{
    if (s == QLatin1String("N"))
        return QStringLiteral("Pendente");
    if (s == QLatin1String("V"))
        return QStringLiteral("Vistado");
    if (s == QLatin1String("A"))
        return QStringLiteral("Aprovado");
    if (s == QLatin1String("R"))
        return QStringLiteral("Não Aprovado");
    return QString();
}

// Order matters here: the company is settled first because its name and currency index are looked
// up from it.
void PadroesNovoTitulo(db::Session& s, const ContextoTituloPagar& c, dataset::Query& t)
{
    define(t, "SEQUENCIAL_TITULO_PAGAR", ProximoSequencial("TRELM_FIN.SQ_TITULO_PAGAR"));

    const QVariant empresaSessao = EmpresaAtual();
    // The company chosen in the list wins, and 0 there means none was chosen. The collection place
    // further down still starts from the session company, so the two can differ on the same
    // payable.
    const QVariant empresa = c.empresaLista != 0 ? QVariant(c.empresaLista) : empresaSessao;
    define(t, "CODIGO_EMPRESA", empresa);
    const QString sqlNome = QStringLiteral("SELECT RAZAO_SOCIAL FROM TRELM_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    define(t, "RAZAO_SOCIAL_EMPRESA", le(s, sqlNome, param({{"CODIGO_EMPRESA", empresa}})));

    // The collection place follows the session company's parameters.
    QVariant local = le(s, QStringLiteral("SELECT CODIGO_EMPRESA_LOCAL_TIT_PAGAR FROM TRELM_FIN.PARAMETROS "
                                          "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                        param({{"CODIGO_EMPRESA", empresaSessao}}));
    // Covers both a company with no parameter row and a row whose column is null.
    if (local.isNull())
        local = empresaSessao;
    define(t, "CODIGO_EMPRESA_LOCAL", local);
    define(t, "RAZAO_SOCIAL_LOCAL", le(s, sqlNome, param({{"CODIGO_EMPRESA", local}})));

    define(t, "CODIGO_USUARIO", CodigoUsuarioAtual());
    define(t, "ORIGEM", QStringLiteral("D"));
    define(t, "USUARIO_CRIACAO", UsuarioAtual());
    define(t, "MODALIDADE_PAGAMENTO", QStringLiteral("00"));
    for (const char* campo : {"VALOR", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA",
                              "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS",
                              "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_FECHAMENTO_CAMBIO"})
        define(t, campo, 0);
    // The two discount fields must agree. The post derives TIPO_DESCONTO again from the
    // descriptive one, so changing only this line would not survive a save.
    define(t, "TIPO_DESCONTO", QStringLiteral("P"));
    define(t, "DESC_TIPO_DESCONTO", QStringLiteral("%"));

    // The species the user may use: "DUP" first, then "TIT", then any other.
    const db::Result especie = s.execute(
        QStringLiteral("SELECT E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE, E.DESCRICAO FROM TRELM_FIN.ESPECIE_TITULO E\n"
                       " WHERE EXISTS (SELECT 1 FROM TRELM_FIN.ESPECIE_TITULO_USUARIO U\n"
                       "                WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = :USUARIO)\n"
                       " ORDER BY DECODE(E.CODIGO_ESPECIE, 'DUP', 1, 'TIT', 2, 3), E.SEQUENCIAL_ESPECIE_TITULO"),
        param({{"USUARIO", usuarioMaiusculo()}}));
    // Only the first row is used; the ORDER BY makes the choice, with the lowest sequence deciding
    // among equals. Without any permitted species the payable starts with 0, and the species check
    // before the post decides.
    if (especie.rowCount() > 0) {
        define(t, "SEQUENCIAL_ESPECIE_TITULO", especie.value(0, 0));
        define(t, "CODIGO_ESPECIE", especie.value(0, 1));
        define(t, "DESCRICAO_ESPECIE_TITULO", especie.value(0, 2));
    } else {
        define(t, "SEQUENCIAL_ESPECIE_TITULO", 0);
        define(t, "CODIGO_ESPECIE", QString());
    }

    // Follows the payable's own company, not the session's.
    const QVariant indice = le(s, QStringLiteral("SELECT CODIGO_INDICE FROM TRELM_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                               param({{"CODIGO_EMPRESA", empresa}}));
    define(t, "CODIGO_INDICE", indice);
    define(t, "DESCRICAO_INDICE", le(s, QStringLiteral("SELECT DESCRICAO FROM TRELM_FIN.INDICE WHERE CODIGO_INDICE = :CODIGO_INDICE"),
                                     param({{"CODIGO_INDICE", indice}})));
    // The other amounts borrow the display format of VALOR, so they show the same decimals as the
    // main amount.
    if (auto* valor = t.findField(QStringLiteral("VALOR")))
        for (const char* campo : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"})
            formato(t, campo, valor->displayFormat);
    // Stored at midnight, so the field carries just a day.
    define(t, "DATA_EMISSAO", QDateTime(hojeDe(c), QTime(0, 0)));
}

// A missing or null parameter becomes 0, which HabilitarDataEmissao reads as "the issue date may
// not be edited".
int DiasEmissaoTituloAvulso(db::Session& s)
{
    const QVariant d = le(s, QStringLiteral("SELECT VALOR_N FROM TRELM_FIS.PARAMETRO_CONTABIL WHERE NOME = :NOME"),
                          param({{"NOME", QStringLiteral("p$dias_emissao_titulo_avulso")}}));
    return d.isNull() ? 0 : d.toInt();
}

// The state and origin tests come first, so the parameter is queried only for a new payable of
// origin "D", the one PadroesNovoTitulo sets.
bool HabilitarDataEmissao(db::Session& s, dataset::Query& t)
{
    return t.state() == dataset::State::Insert && txt(t, "ORIGEM").startsWith(QLatin1Char('D'))
        && DiasEmissaoTituloAvulso(s) > 0;
}

// Where the date cannot be edited there is nothing to check and the result is true, so existing
// payables with old issue dates can still be saved.
bool ValidaDataEmissao(db::Session& s, const ContextoTituloPagar& c, dataset::Query& t)
{
    if (!HabilitarDataEmissao(s, t))
        return true;
    const QDate hoje = hojeDe(c);
    // Both ends are allowed: with 5 days and today being the 20th, the 15th to the 20th pass,
    // while the 14th and the 21st do not.
    const QDate inicio = hoje.addDays(-DiasEmissaoTituloAvulso(s));
    const QDate emissao = t.fieldByName(QStringLiteral("DATA_EMISSAO")).asDateTime().date();
    // A null date is refused as well. Once accepted, the date is locked in the editor.
    if (!v(t, "DATA_EMISSAO").isNull() && emissao >= inicio && emissao <= hoje) {
        if (c.editor)
            c.editor->desabilitaDataEmissao();
        return true;
    }
    // Only warns and returns false; stopping the post is up to the caller, as AntesDeGravarTitulo
    // does.
    ui::messageBox(QStringLiteral("Data de Emissão não permitida!\n Informe uma data entre %1 e %2")
                       .arg(inicio.toString(QStringLiteral("dd/MM/yyyy")), hoje.toString(QStringLiteral("dd/MM/yyyy"))),
                   QStringLiteral("Atenção"), ui::Icon::Warning);
    return false;
}

// The numbered steps run in sequence and stop at the first refusal. Some of them write fields that
// later ones read, such as the species id set in step 3 and checked in step 12, so they cannot be
// reordered freely. A refusal does not undo the fields already written to the record.
void AntesDeGravarTitulo(db::Session& s, const ContextoTituloPagar& c, dataset::Query& t)
{
    // 1
    if (v(t, "MODALIDADE_PAGAMENTO").isNull())
        define(t, "MODALIDADE_PAGAMENTO", QStringLiteral("00"));
    // 2
    if (v(t, "RAZAO_SOCIAL_FORNECEDOR").isNull())
        recusa(QStringLiteral("Fornecedor inexistente ou inativo!"));
    // 3
    define(t, "SEQUENCIAL_ESPECIE_TITULO",
           le(s, QStringLiteral("SELECT SEQUENCIAL_ESPECIE_TITULO FROM TRELM_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :CODIGO_ESPECIE"),
              param({{"CODIGO_ESPECIE", txt(t, "CODIGO_ESPECIE")}})));
    // 4
    define(t, "FAVORECIDO",
           le(s, QStringLiteral("SELECT SUBSTR(TRELM_FIN.DESCRICAO_TITULO(:CHAVE), 1, 40) FROM DUAL"),
              param({{"CHAVE", v(t, "SEQUENCIAL_TITULO_PAGAR")}})));
    const QString origem = txt(t, "ORIGEM");
    // 5: an academic payable's enrolment belongs to its company.
    if (origem == QLatin1String("C")) {
        // A document that is not a whole number skips the query and leaves the contracting person
        // null, so it gets the same refusal as an enrolment of another company.
        bool ok = false;
        const qlonglong matricula = txt(t, "DOCUMENTO").trimmed().toLongLong(&ok);
        QVariant contratante;
        if (ok)
            contratante = le(s, QStringLiteral(
                "SELECT M.ID_PESSOA_CONTRATANTE FROM TRELM_ACAD.MATRICULA M\n"
                "  JOIN TRELM_ACAD.SERIE S ON S.ID_SERIE = M.ID_SERIE\n"
                "  JOIN TRELM_ACAD.CURSO C ON C.ID_CURSO = S.ID_CURSO\n"
                " WHERE C.CODIGO_EMPRESA = :CODIGO_EMPRESA AND M.ID_MATRICULA = :ID_MATRICULA"),
                param({{"CODIGO_EMPRESA", v(t, "CODIGO_EMPRESA")}, {"ID_MATRICULA", matricula}}));
        if (contratante.isNull())
            recusa(QStringLiteral("A matrícula informada não pertence a mesma empresa do título!"));
    }
    // 6: with cost lines, a due date too far ahead.
    if (c.editor && c.editor->linhasCusto() > 0) {
        // The limit belongs to the collection place, not to the payable's company. A missing, null
        // or zero parameter means no limit.
        const int dias = le(s, QStringLiteral("SELECT DIAS_VENCIMENTO_FUTURO_PAGAR FROM TRELM_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                            param({{"CODIGO_EMPRESA", v(t, "CODIGO_EMPRESA_LOCAL")}})).toInt();
        const QDate venc = t.fieldByName(QStringLiteral("DATA_VENCIMENTO")).asDateTime().date();
        const QDate emis = t.fieldByName(QStringLiteral("DATA_EMISSAO")).asDateTime().date();
        // Counted from the issue date, not from today: with a limit of 30, 30 days after issue
        // passes and 31 is refused. If either date is invalid, daysTo gives 0 and this check lets
        // it through.
        if (dias > 0 && emis.daysTo(venc) > dias)
            recusa(QStringLiteral("Data vencimento maior que %1 dias!").arg(dias), Tipo::Informacao);
    }
    // 7: the supplier and its entity are active.
    const db::Result forn = s.execute(QStringLiteral("SELECT SITUACAO, ID_ENTIDADE FROM TRELM_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"),
                                      param({{"CODIGO_FORNECEDOR", v(t, "CODIGO_FORNECEDOR")}}));
    // A supplier that is not found skips both tests, and one without an entity skips the second.
    if (forn.rowCount() > 0) {
        if (forn.value(0, 0).toString() == QLatin1String("I"))
            recusa(QStringLiteral("ATENÇÃO: Este fornecedor está inativo !"));
        if (!forn.value(0, 1).isNull() && EntidadeAtiva(forn.value(0, 1).toDouble()) == 0)
            recusa(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
    }
    // 8: a contract payable without exchange contract names a contract of its supplier.
    if (origem == QLatin1String("T") && num(t, "CONTRATO_CAMBIO") == 0 && num(t, "ID_CONTRATO_CAMBIO") == 0) {
        if (num(t, "ID_CONTRATO") == 0)
            recusa(QStringLiteral("É necessário informar o contrato !"), Tipo::Aviso);
        // A contract with no supplier of its own is accepted for any supplier; otherwise the
        // suppliers must match. The contract's type must also be one of the three listed, or the
        // count is 0 and the message is the same.
        const QVariant existe = le(s, QStringLiteral(
            "SELECT COUNT(*) FROM TRELM_FIN.CONTRATO C JOIN TRELM_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO\n"
            " WHERE C.ID_CONTRATO = :ID_CONTRATO AND TC.TIPO IN ('FO', 'DP', 'CG')\n"
            "   AND (C.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR OR C.CODIGO_FORNECEDOR IS NULL)"),
            param({{"ID_CONTRATO", v(t, "ID_CONTRATO")}, {"CODIGO_FORNECEDOR", v(t, "CODIGO_FORNECEDOR")}}));
        if (existe.toInt() == 0)
            recusa(QStringLiteral("Este contrato não pertence a este fornecedor !"), Tipo::Aviso);
    }
    // 9: the abatement is always the total of the abatement occurrences.
    define(t, "ABATIMENTO", le(s, QStringLiteral(
        "SELECT NVL(SUM(TO_NUMBER(H.COMPLEMENTO)), 0) FROM TRELM_FIN.HISTORICO_OCORRENCIA H\n"
        "  JOIN TRELM_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR\n"
        " WHERE H.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND O.TIPO_COMPLEMENTO = 'N' AND O.CAMPO_MODIFICACAO = 'A'\n"
        "   AND O.TIPO_MODIFICACAO = 'A' AND O.ATUALIZA_TITULO = 1"),
        param({{"CHAVE", v(t, "SEQUENCIAL_TITULO_PAGAR")}})).toDouble());
    // 10
    const QString permitida = QStringLiteral("SELECT COUNT(*) FROM TRELM.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // The same statement serves both checks: the payable's company and its collection place must
    // each be permitted, so passing one does not excuse the other.
    if (le(s, permitida, param({{"CODIGO_EMPRESA", v(t, "CODIGO_EMPRESA")}})).toInt() == 0)
        recusa(QStringLiteral("Empresa não permitida para este usuário! "));
    if (le(s, permitida, param({{"CODIGO_EMPRESA", v(t, "CODIGO_EMPRESA_LOCAL")}})).toInt() == 0)
        recusa(QStringLiteral("Local de Cobrança não permitido para este usuário! "));
    // 11
    if (num(t, "DESCONTO") != 0 && v(t, "DATA_DESCONTO").isNull()) {
        // Shows the error directly instead of calling recusa, because the focus has to move to the
        // date field between the message and the abort.
        ui::error(QStringLiteral("Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. "
                                 "Por favor, verifique!"));
        if (c.editor)
            c.editor->focaDataDesconto();
        platform::silentAbort();
    }
    // 12
    const QVariant permitido = le(s, QStringLiteral(
        "SELECT COUNT(*) FROM TRELM_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = :ID_ESPECIE AND USUARIO = :USUARIO"),
        param({{"ID_ESPECIE", v(t, "SEQUENCIAL_ESPECIE_TITULO")}, {"USUARIO", usuarioMaiusculo()}}));
    // Checks the id resolved from the typed code in step 3, so a code that matches no species is
    // refused here too. The focus moves before the abort, as in step 11.
    if (permitido.toInt() == 0) {
        ui::error(QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"));
        if (c.editor)
            c.editor->focaEspecie();
        platform::silentAbort();
    }
    // 13
    define(t, "TIPO_DESCONTO", txt(t, "DESC_TIPO_DESCONTO") == QLatin1String("%") ? QStringLiteral("P") : QStringLiteral("V"));
    // 14
    if (!ValidaDataEmissao(s, c, t))
        platform::silentAbort();
    // 15: the favoured party's account kept by the supplier's entity.
    if (num(t, "CODIGO_FAVORECIDO") <= 0) {
        // Clears an account left from an earlier favoured party once there is none.
        define(t, "ID_CONTA_CORRENTE_ENTIDADE", QVariant());
    } else {
        // MIN always returns one row: the lowest account id when the pair has several, or null
        // when it has none, which also clears the field.
        define(t, "ID_CONTA_CORRENTE_ENTIDADE", le(s, QStringLiteral(
            "SELECT MIN(CCE.ID_CONTA_CORRENTE_ENTIDADE) FROM TRELM_FIN.CONTA_CORRENTE_ENTIDADE CCE\n"
            " WHERE CCE.ID_ENTIDADE = (SELECT ID_ENTIDADE FROM TRELM_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :FORNECEDOR)\n"
            "   AND CCE.ID_ENTIDADE_FAVORECIDO = (SELECT ID_ENTIDADE FROM TRELM_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :FAVORECIDO)"),
            param({{"FORNECEDOR", v(t, "CODIGO_FORNECEDOR")}, {"FAVORECIDO", v(t, "CODIGO_FAVORECIDO")}})));
    }
    // 16: the favoured party of an approved payable stays.
    if (t.state() == dataset::State::Edit) {
        // Compares the value loaded with the record against the current one, so saving other
        // changes on an approved payable is still possible.
        const QVariant antes = t.fieldByName(QStringLiteral("CODIGO_FAVORECIDO")).oldValue();
        const QVariant agora = v(t, "CODIGO_FAVORECIDO");
        const bool mudou = antes.isNull() != agora.isNull() || (!antes.isNull() && antes.toDouble() != agora.toDouble());
        if (mudou) {
            // Read from the table and not from the record, so an approval given after the payable
            // was opened still blocks the change.
            const QVariant situacao = le(s, QStringLiteral("SELECT SITUACAO_APROVACAO FROM TRELM_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"),
                                         param({{"CHAVE", v(t, "SEQUENCIAL_TITULO_PAGAR")}}));
            if (situacao.toString() == QLatin1String("A"))
                recusa(QStringLiteral("Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário "
                                      "desfaça o processo de aprovação!"));
        }
    }
}

// Acts on the editor alone and returns at once without one. It can be repeated: each run sets the
// items again from the current origin and settings.
void AjustaOrigens(db::Session&, const ContextoTituloPagar& c, dataset::Query& t)
{
    if (!c.editor)
        return;
    const bool academico = configUm("utiliza_academico");
    // Only the named items change: whether the group itself may be used is the show rules' and
    // the locking steps' decision, which a post or an edit must not undo.
    if (txt(t, "ORIGEM") != QLatin1String("O")) {
        // Conversion is switched off either way for a payable that did not come from it. What the
        // academic setting decides is the second item to go: the academic origin when it is off,
        // payroll when it is on.
        if (!academico) {
            c.editor->habilitaOrigem(OrigemTitulo::Academico, false);
            c.editor->habilitaOrigem(OrigemTitulo::Conversao, false);
        } else {
            c.editor->habilitaOrigem(OrigemTitulo::Conversao, false);
            c.editor->habilitaOrigem(OrigemTitulo::FolhaPagamento, false);
        }
    } else {
        // The group goes off first and the single item after it, so the item's call has the last
        // word.
        c.editor->habilitaOrigens(false);
        c.editor->habilitaOrigem(academico ? OrigemTitulo::FolhaPagamento : OrigemTitulo::Conversao, false);
    }
    // Runs for every origin and after the group call above, so the advance item follows the
    // editor's own answer even on a converted payable.
    c.editor->habilitaOrigem(OrigemTitulo::Adiantamento, c.editor->adiantamentoFornecedor());
    c.editor->desabilita_origem_avulso();
}

void AposGravarTitulo(db::Session& s, const ContextoTituloPagar& c, dataset::Query& t)
{
    if (c.editor) {
        // Runs after the record has been written, when the payable's key is already in place for
        // its cost lines.
        c.editor->geraCustoTituloPagar();
        // With data replication on, the company is locked once the saved payable has one.
        if (configUm("utiliza_replicacao_dados") && !v(t, "CODIGO_EMPRESA").isNull())
            c.editor->bloqueiaEmpresa();
    }
    AjustaOrigens(s, c, t);
}

// Brings the approval state and due date up to date from the table when editing starts, since
// either may have changed after the record was loaded. A payable no longer found leaves the fields
// as they are.
void AposEditarTitulo(db::Session& s, const ContextoTituloPagar& c, dataset::Query& t)
{
    formato(t, "VALOR_LIQUIDO", QStringLiteral("##,###,##0.00"));
    const db::Result r = s.execute(QStringLiteral("SELECT SITUACAO_APROVACAO, DATA_VENCIMENTO FROM TRELM_FIN.TITULO_PAGAR "
                                                  "WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"),
                                   param({{"CHAVE", v(t, "SEQUENCIAL_TITULO_PAGAR")}}));
    if (r.rowCount() > 0) {
        // The code and its text are set together so that the screen does not show one state while
        // the record holds another.
        define(t, "SITUACAO_APROVACAO", r.value(0, 0));
        define(t, "SITUACAO", DescricaoSituacaoAprovacao(r.value(0, 0).toString()));
        const QVariant venc = r.value(0, 1);
        // Written only when it differs, so an unchanged due date is not assigned again.
        if (venc.toDateTime() != t.fieldByName(QStringLiteral("DATA_VENCIMENTO")).asDateTime())
            define(t, "DATA_VENCIMENTO", venc);
    }
    AjustaOrigens(s, c, t);
}

void AntesDeExcluirTitulo(db::Session& s, const ContextoTituloPagar& c, dataset::Query& t)
{
    const QString origem = txt(t, "ORIGEM");
    // Origins "M", "T", "A" and "O" are refused here unless the context itself carries origin "O";
    // that value lifts this first check for the other three as well, but not the approval checks
    // below.
    if (c.v_origem != QLatin1String("O")
        && (origem == QLatin1String("M") || origem == QLatin1String("T") || origem == QLatin1String("A")
            || origem == QLatin1String("O")))
        recusa(QStringLiteral("Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, "
                              "Adiantamentos e Conversão por suas respectivas Telas!"),
               Tipo::Informacao);
    // Without the approval setting the approval rows are not consulted at all, so earlier ones do
    // not block the deletion.
    if (!configUm("APROVACAO_PAGAMENTO"))
        return;
    const db::Result r = s.execute(QStringLiteral("SELECT TIPO, COUNT(*) FROM TRELM_FIN.TITULO_PAGAR_APROVACAO "
                                                  "WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE GROUP BY TIPO"),
                                   param({{"CHAVE", v(t, "SEQUENCIAL_TITULO_PAGAR")}}));
    // The query returns one row per type, so a simple scan is enough; a type that is absent has no
    // row and gives false.
    auto tem = [&](const char* tipo) {
        for (int i = 0; i < r.rowCount(); ++i)
            if (r.value(i, 0).toString() == QLatin1String(tipo) && r.value(i, 1).toInt() > 0)
                return true;
        return false;
    };
    // The tests run from approved to endorsed to rejected, so a payable with both "V" and "A" rows
    // gets the approved message. Any one of the three is enough to stop the deletion.
    if (tem("A"))
        recusa(QStringLiteral("Atenção! Não é permitido excluir um título já aprovado!"), Tipo::Informacao);
    if (tem("V"))
        recusa(QStringLiteral("Atenção! Não é permitido excluir um título já vistado!"), Tipo::Informacao);
    if (tem("R"))
        recusa(QStringLiteral("Atenção! Não é permitido excluir um título reprovado!"), Tipo::Informacao);
}

} // namespace trelm::payables
