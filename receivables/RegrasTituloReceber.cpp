#include "receivables/RegrasTituloReceber.h"

#include "framework/trelm/U_TRELM.h"
#include "framework/trelm/Verificacoes.h"
#include "platform/dataset/Query.h"
#include "platform/format/Format.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"

#include <cmath>

namespace trelm::receivables {

namespace {

[[noreturn]] void recusa(const QString& mensagem)
{
    ui::error(mensagem);
    platform::silentAbort();
}

db::Params param(std::initializer_list<std::pair<const char*, QVariant>> valores)
{
    db::Params p;
    for (const auto& [n, v] : valores)
        p.set(QString::fromLatin1(n), v);
    return p;
}
QVariant primeiro(const db::Result& r) { return r.rowCount() == 0 ? QVariant() : r.value(0, 0); }
QVariant le(db::Session& s, const QString& sql, const db::Params& p = {}) { return primeiro(s.execute(sql, p)); }
QVariant v(dataset::Query& q, const char* c)
{
    const auto* f = q.findField(QString::fromLatin1(c));
    return f ? f->value() : QVariant();
}
bool vazio(const QVariant& x) { return x.isNull() || x.toString().trimmed().isEmpty(); }
void define(dataset::Query& q, const char* c, const QVariant& valor)
{
    if (auto* f = q.findField(QString::fromLatin1(c)))
        f->setValue(valor);
}
QDate hojeDe(const EstadoTituloReceber& e) { return e.hoje.isValid() ? e.hoje : QDate::currentDate(); }
QString dia(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// An entity that is missing counts as inactive.
void exigeEntidadeAtiva(db::Session& s, const QString& tabela, const QString& chave, const QVariant& codigo,
                        const QString& mensagem)
{
    if (codigo.isNull() || codigo.toDouble() == 0)
        return;
    const QVariant entidade = le(s, QStringLiteral("SELECT ID_ENTIDADE FROM %1 WHERE %2 = :CODIGO").arg(tabela, chave),
                                 param({{"CODIGO", codigo}}));
    if (entidade.isNull() || EntidadeAtiva(entidade.toDouble()) != 1)
        recusa(mensagem);
}

QString dinheiro(double x) { return format::formatFloat(QStringLiteral("####0.00"), x); }

} // namespace

double ArredondaCentavos(double valor)
{
    // Ties to even on the cents, away from the binary noise of the product.
    const double escalado = valor * 100.0;
    const double r = std::nearbyint(std::round(escalado * 1e6) / 1e6);
    return r / 100.0;
}

int DiasEmissaoTituloAvulso(db::Session& s)
{
    return le(s, QStringLiteral("SELECT VALOR_N FROM TRELM_FIS.PARAMETRO_CONTABIL WHERE NOME = 'p$dias_emissao_titulo_avulso'")).toInt();
}

bool HabilitarDataEmissao(db::Session& s, dataset::Query& t)
{
    return t.state() == dataset::State::Insert && v(t, "ORIGEM").toString().startsWith(QLatin1Char('D')) &&
           DiasEmissaoTituloAvulso(s) > 0;
}

void PadroesNovoTitulo(db::Session& s, EstadoTituloReceber& e, dataset::Query& t)
{
    define(t, "CHAVE", ProximoSequencial("TRELM_FIN.SQ_TITULO_RECEBER"));
    const QVariant empresa = e.empresaLista != 0 ? QVariant(e.empresaLista) : EmpresaAtual();
    define(t, "CODIGO_EMPRESA", empresa);
    define(t, "CODIGO_EMPRESA_LOCAL", empresa);
    // Unless the invoiced-notes window exists.
    if (!e.notaFaturada && e.editor)
        e.editor->DBEdit11Exit();
    define(t, "ORIGEM", QStringLiteral("D"));
    define(t, "MANUAL", 1);
    define(t, "SITUACAO_APROVACAO", QStringLiteral("P"));
    define(t, "DESCRICAO_SITUACAO_APROVACAO", QStringLiteral("Pendente"));
    define(t, "CODIGO_INDICE", le(s, QStringLiteral("SELECT CODIGO_INDICE FROM TRELM_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E"),
                                  param({{"E", empresa}})));
    define(t, "DATA_EMISSAO", QDateTime(hojeDe(e), QTime(0, 0)));
    const db::Result especie = s.execute(QStringLiteral(
        "SELECT CODIGO_ESPECIE, DESCRICAO FROM TRELM_FIN.ESPECIE_TITULO ORDER BY CODIGO_ESPECIE DESC FETCH FIRST 1 ROWS ONLY"));
    if (especie.rowCount() > 0) {
        define(t, "CODIGO_ESPECIE", especie.value(0, 0));
        define(t, "DESCRICAO_ESPECIE_TITULO", especie.value(0, 1));
    }
    define(t, "VALOR_FECHAMENTO_CAMBIO", 0);
    const QVariant cifra = le(s, QStringLiteral("SELECT I.CIFRA FROM TRELM_FIN.INDICE I, TRELM.CONFIG_TRELM C "
                                                "WHERE I.CODIGO_INDICE = C.MOEDA_NACIONAL"));
    if (!cifra.isNull())
        define(t, "CIFRA_MOEDA_NACIONAL", cifra);
    define(t, "NUMERO_TITULO_BANCO", QStringLiteral("."));
}

void AposEditarTitulo(db::Session& s, EstadoTituloReceber& e, dataset::Query& t)
{
    if (!e.editor)
        return;
    const bool academico = BuscaConfig("UTILIZA_ACADEMICO").toInt() == 1;
    (void)s;
    if (e.editor->mostrando() && v(t, "ORIGEM").toString() == QLatin1String("F")) {
        e.editor->habilitaOrigem(0, false);
        e.editor->habilitaOrigem(1, false);
        if (academico)
            e.editor->habilitaOrigem(6, false);
    }
    for (int item = 2; item <= 5; ++item)
        e.editor->habilitaOrigem(item, false);
}

void AntesDeGravarTitulo(db::Session& s, EstadoTituloReceber& e, dataset::Query& t)
{
    // 1. A change of the selection column alone.
    const auto* check = t.findField(QStringLiteral("CHECK"));
    if (e.vSelecao || e.prorrogando || (check && check->value() != check->oldValue()))
        return;
    const bool novo = t.state() == dataset::State::Insert;
    // 2.
    if (novo)
        define(t, "MANUAL", v(t, "ORIGEM").toString() == QLatin1String("D") ? 1 : 0);
    // 3.
    define(t, "SEQUENCIAL_ESPECIE_TITULO",
           le(s, QStringLiteral("SELECT SEQUENCIAL_ESPECIE_TITULO FROM TRELM_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :C"),
              param({{"C", v(t, "CODIGO_ESPECIE")}})));
    // 4. The company's parameters.
    const QVariant obrigatorio = le(s, QStringLiteral("SELECT OBRIGATORIO_OBJETO_CUSTO FROM TRELM_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
                                    param({{"E", v(t, "CODIGO_EMPRESA")}}));
    // 5.
    if (novo && v(t, "ORIGEM").toString() == QLatin1String("F") && !e.faturamentoNotaSaida)
        recusa(QString::fromUtf8("Não é possível incluir títulos com a Origem Faturamento!"));
    // 6.
    const QVariant cliente = le(s, QStringLiteral("SELECT RAZAO_SOCIAL FROM TRELM_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C"),
                                param({{"C", v(t, "CODIGO_CLIENTE")}}));
    const db::Result empenho = s.execute(
        QStringLiteral("SELECT EM.DESCRICAO, G.TIPO FROM TRELM_GER.EMPENHO EM\n"
                       "  LEFT JOIN TRELM_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = EM.CODIGO_GRUPO_EMPENHO\n"
                       " WHERE EM.CODIGO_EMPENHO = :E"),
        param({{"E", v(t, "CODIGO_EMPENHO")}}));
    define(t, "DESCRICAO_TITULO", !vazio(cliente) ? cliente : (empenho.rowCount() ? empenho.value(0, 0) : QVariant()));
    // 7.
    const bool unificado = BuscaConfig("PLANO_CONTAS_UNIFICADO").toInt() == 1;
    const QString tipoGrupo = empenho.rowCount() ? empenho.value(0, 1).toString() : QString();
    if (tipoGrupo != QLatin1String("R") && tipoGrupo != QLatin1String("I"))
        recusa(unificado ? QString::fromUtf8("A Conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !")
                         : QString::fromUtf8("O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"));
    // 8.
    bool objetoVazio = e.editor ? e.editor->objetoCusto().trimmed().isEmpty() : vazio(v(t, "CODIGO_OBJETO_CUSTO"));
    if (unificado) {
        const db::Result conta = s.execute(
            QStringLiteral("SELECT CC.CODIGO_CONTA_CONTABIL, NVL(CC.POSSUI_CENTRO_CUSTO, 0),\n"
                           "       (SELECT COUNT(*) FROM TRELM_FIS.CONTA_CONTABIL_OBJETO_CUSTO O WHERE O.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL),\n"
                           "       (SELECT MAX(O.CODIGO_OBJETO_CUSTO) FROM TRELM_FIS.CONTA_CONTABIL_OBJETO_CUSTO O WHERE O.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL),\n"
                           "       (SELECT OC.DESCRICAO FROM TRELM_GER.OBJETO_CUSTO OC WHERE OC.CODIGO_OBJETO_CUSTO =\n"
                           "          (SELECT MAX(O.CODIGO_OBJETO_CUSTO) FROM TRELM_FIS.CONTA_CONTABIL_OBJETO_CUSTO O WHERE O.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL))\n"
                           "  FROM TRELM_FIS.CONTA_CONTABIL CC\n"
                           " WHERE CC.CONTA = TO_CHAR(:EMPENHO)\n"
                           "   AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TRELM_FIS.FILIAL F\n"
                           "                                                             WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))\n"
                           " ORDER BY CASE WHEN CC.CODIGO_EMPRESA = :EMPRESA THEN 0 ELSE 1 END"),
            param({{"EMPENHO", v(t, "CODIGO_EMPENHO")}, {"EMPRESA", v(t, "CODIGO_EMPRESA")}}));
        const QVariant contaContabil = conta.rowCount() ? conta.value(0, 0) : QVariant();
        // An account with cost centres and a single cost object gives the title that one, also
        // when its field was never left (a title the invoicing windows fill).
        if (conta.rowCount() && conta.value(0, 1).toInt() == 1 && conta.value(0, 2).toInt() == 1) {
            define(t, "CODIGO_OBJETO_CUSTO", conta.value(0, 3));
            define(t, "DESCRICAO_OBJETO_CUSTO", conta.value(0, 4));
            objetoVazio = false;
        }
        if (conta.rowCount() && conta.value(0, 2).toInt() >= 1) {
            if (novo && obrigatorio.toInt() == 1 && objetoVazio)
                recusa(QString::fromUtf8("Objeto de Custo Obrigatório"));
            const QVariant permitido = le(
                s, QStringLiteral("SELECT COUNT(*) FROM TRELM_FIS.CONTA_CONTABIL_OBJETO_CUSTO O\n"
                                  "  JOIN TRELM_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO AND OC.ATIVO = 1\n"
                                  " WHERE O.CODIGO_CONTA_CONTABIL = :CONTA AND O.CODIGO_OBJETO_CUSTO = :OBJETO"),
                param({{"CONTA", contaContabil}, {"OBJETO", v(t, "CODIGO_OBJETO_CUSTO")}}));
            if (permitido.toInt() == 0)
                recusa(QString::fromUtf8("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "));
        }
        if (conta.rowCount() && conta.value(0, 1).toInt() == 0)
            define(t, "CODIGO_OBJETO_CUSTO", QVariant());
        if (!vazio(v(t, "CODIGO_EMPENHO"))) {
            const QVariant valida = le(
                s, QStringLiteral("SELECT COUNT(*) FROM TRELM_GER.EMPENHO EM\n"
                                  "  JOIN TRELM_FIS.CONTA_CONTABIL CC ON CC.CONTA = TO_CHAR(EM.CODIGO_EMPENHO)\n"
                                  " WHERE EM.CODIGO_EMPENHO = :EMPENHO AND EM.ATIVO = 1 AND EM.TIPO_EMPENHO_FINANCEIRO = 1\n"
                                  "   AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TRELM_FIS.FILIAL F\n"
                                  "                                                             WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))\n"
                                  "   AND TRELM_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CONTA, CC.CODIGO_EMPRESA) = 0"),
                param({{"EMPENHO", v(t, "CODIGO_EMPENHO")}, {"EMPRESA", v(t, "CODIGO_EMPRESA")}}));
            if (valida.toInt() == 0)
                recusa(QString::fromUtf8("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
                                         "necessário configurá-la no cadastro de Plano de Contas! "));
        }
    } else if (novo && obrigatorio.toInt() == 1 && objetoVazio) {
        recusa(QString::fromUtf8("Objeto de Custo Obrigatório"));
    }
    // 9.
    define(t, "TIPO_COBRANCA", le(s, QStringLiteral("SELECT TIPO FROM TRELM_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :E"),
                                  param({{"E", v(t, "ID_ESPECIE_COBRANCA")}})));
    // 10, 11.
    if (e.editor) {
        e.editor->ValidaContaCorrente();
        e.editor->mostraPainelCorrespondente(!vazio(v(t, "SEQ_CONTA_CORRESPONDENTE")));
    }
    // 12. A reimbursement of a supplier advance may not exceed it.
    const QVariant adiantamento = le(s, QStringLiteral("SELECT ID_ADIANTAMENTO_FORNECEDOR FROM TRELM_FIN.ADIANTAMENTO_RESARCIMENTO "
                                                       "WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
                                     param({{"T", v(t, "CHAVE")}}));
    if (!adiantamento.isNull())
        e.id_adiantamento_fornecedor = adiantamento.toDouble();
    if (e.id_adiantamento_fornecedor != 0) {
        const db::Result a = s.execute(
            QStringLiteral("SELECT A.VALOR, A.DATA_CRIACAO,\n"
                           "       NVL((SELECT SUM(V.VALOR_PAGO) FROM TRELM_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR), 0),\n"
                           "       NVL((SELECT SUM(T.VALOR) FROM TRELM_FIN.ADIANTAMENTO_RESARCIMENTO R\n"
                           "              JOIN TRELM_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
                           "             WHERE R.ID_ADIANTAMENTO_FORNECEDOR = A.ID_ADIANTAMENTO_FORNECEDOR\n"
                           "               AND R.SEQUENCIAL_TITULO_RECEBER <> :T), 0)\n"
                           "  FROM TRELM_FIN.ADIANTAMENTO_FORNECEDOR A WHERE A.ID_ADIANTAMENTO_FORNECEDOR = :A"),
            param({{"A", e.id_adiantamento_fornecedor}, {"T", v(t, "CHAVE")}}));
        if (a.rowCount() > 0) {
            const double valorAdiantamento = a.value(0, 0).toDouble();
            const double pago = a.value(0, 2).toDouble();
            const double ressarcimentos = a.value(0, 3).toDouble() + v(t, "VALOR").toDouble();
            if (ArredondaCentavos(pago + ressarcimentos) > ArredondaCentavos(valorAdiantamento)) {
                ui::messageBox(QString::fromUtf8("Este título pertence a um Adiantamento de Fornecedores do dia ") +
                                   dia(a.value(0, 1).toDateTime().date()) + QStringLiteral(".A somatória dos ressarcimentos: ") +
                                   dinheiro(ressarcimentos) + QStringLiteral(" com valor compensado :") + dinheiro(pago) +
                                   QStringLiteral(", ultrapassa o valor do adiantamento:") + dinheiro(valorAdiantamento) +
                                   QStringLiteral(". Por Favor, verifique!"),
                               QString(), ui::Icon::None);
                platform::silentAbort();
            }
        }
    }
    // 13. Active client, issuer and agent.
    exigeEntidadeAtiva(s, QStringLiteral("TRELM_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"), v(t, "CODIGO_CLIENTE"),
                       QString::fromUtf8("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
    exigeEntidadeAtiva(s, QStringLiteral("TRELM_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"), v(t, "CODIGO_CLIENTE_EMITENTE"),
                       QString::fromUtf8("Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
    exigeEntidadeAtiva(s, QStringLiteral("TRELM_FIN.REPRESENTANTE"), QStringLiteral("CODIGO_REPRESENTANTE"), v(t, "CODIGO_REPRESENTANTE"),
                       QString::fromUtf8("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
    // 14. The issue-date window.
    if (HabilitarDataEmissao(s, t)) {
        const QDate hoje = hojeDe(e);
        const QDate primeiro = hoje.addDays(-DiasEmissaoTituloAvulso(s));
        const QDate emissao = v(t, "DATA_EMISSAO").toDateTime().date();
        if (emissao >= primeiro && emissao <= hoje) {
            if (e.editor)
                e.editor->desabilitaDataEmissao();
        } else {
            ui::messageBox(QString::fromUtf8("Data de Emissão não permitida!\n Informe uma data entre ") + dia(primeiro) +
                               QStringLiteral(" e ") + dia(hoje),
                           QString::fromUtf8("Atenção"), ui::Icon::Warning);
            platform::silentAbort();
        }
    }
    // 15.
    if (v(t, "ORIGEM").toString() != QLatin1String("F")) {
        if (vazio(v(t, "USUARIO_APROVA")) && !vazio(v(t, "USUARIO_CRIACAO")))
            define(t, "USUARIO_APROVA", v(t, "USUARIO_CRIACAO"));
        if (v(t, "DATA_APROVA").isNull() && !v(t, "DATA_CRIACAO").isNull())
            define(t, "DATA_APROVA", v(t, "DATA_CRIACAO"));
    }
}

void AposGravarTitulo(db::Session& s, EstadoTituloReceber& e, dataset::Query& t)
{
    if (e.prorrogando)
        return;
    const auto* check = t.findField(QStringLiteral("CHECK"));
    const bool soSelecao = check && check->value() != check->oldValue();
    if (!e.vSelecao && !soSelecao) {
        e.id_adiantamento_fornecedor = 0;
        const QString bloco = QStringLiteral(
            "BEGIN\n"
            "  UPDATE TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_PEDIDO = :PEDIDO\n"
            "   WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA AND SEQUENCIAL_TITULO_RECEBER = :TITULO;\n"
            "  IF SQL%ROWCOUNT = 0 THEN\n"
            "    INSERT INTO TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER (CHAVE, SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA)\n"
            "    VALUES (TRELM_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, :TITULO, :PEDIDO, :NOTA);\n"
            "  END IF;\n"
            "END;");
        if (e.notaFaturada && !e.avulsa) {
            // The window kept hidden by the manual-note browse has no current note: nothing to
            // link, rather than a relation to no note.
            const auto [nota, pedido] = e.notaFaturada();
            if (!nota.isNull())
                s.execute(bloco, param({{"NOTA", nota}, {"PEDIDO", pedido}, {"TITULO", v(t, "CHAVE")}}));
        }
        if (e.avulsa && e.vSeqNotaSaida > 0) {
            // A relation that exists stays as it is.
            s.execute(QStringLiteral("BEGIN\n"
                                     "  UPDATE TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = SEQUENCIAL_NOTA_SAIDA\n"
                                     "   WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA AND SEQUENCIAL_TITULO_RECEBER = :TITULO;\n"
                                     "  IF SQL%ROWCOUNT = 0 THEN\n"
                                     "    INSERT INTO TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER (CHAVE, SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA)\n"
                                     "    VALUES (TRELM_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, :TITULO, NULL, :NOTA);\n"
                                     "  END IF;\n"
                                     "END;"),
                      param({{"NOTA", e.vSeqNotaSaida}, {"TITULO", v(t, "CHAVE")}}));
        }
        if (e.editor) {
            if (BuscaConfig("UTILIZA_REPLICACAO_DADOS").toInt() == 1 && !vazio(v(t, "CODIGO_EMPRESA")))
                e.editor->bloqueiaEmpresa();
            e.editor->lembraConta(v(t, "CODIGO_BANCO"), v(t, "SEQUENCIAL_CONTA_CORRENTE"));
        }
        // The due date the local company's calendar gives.
        const QVariant vencimento = v(t, "DATA_VENCIMENTO");
        if (!vencimento.isNull()) {
            const QVariant prorrogado = le(s, QStringLiteral("SELECT TRELM_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(:EMPRESA, :DATA) FROM DUAL"),
                                           param({{"EMPRESA", v(t, "CODIGO_EMPRESA_LOCAL")}, {"DATA", vencimento}}));
            if (!prorrogado.isNull() && prorrogado.toDateTime().date() != vencimento.toDateTime().date()) {
                e.prorrogando = true;
                try {
                    t.edit();
                    define(t, "DATA_VENCIMENTO", QDateTime(prorrogado.toDateTime().date(), QTime(0, 0)));
                    t.post();
                } catch (...) {
                    e.prorrogando = false;
                    e.vSelecao = false;
                    throw;
                }
                e.prorrogando = false;
            }
        }
    }
    e.vSelecao = false;
}

void RelacionaParcelasNota(db::Session& s, double nota)
{
    s.execute(QStringLiteral(
                  "BEGIN\n"
                  "  FOR R IN (SELECT C.NUMERO TITULO FROM TRELM.CLAUSULA_IN C\n"
                  "             WHERE C.CHAVE = 33\n"
                  "               AND EXISTS (SELECT 1 FROM TRELM_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = C.NUMERO)) LOOP\n"
                  "    UPDATE TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_PEDIDO = NULL\n"
                  "     WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA AND SEQUENCIAL_TITULO_RECEBER = R.TITULO;\n"
                  "    IF SQL%ROWCOUNT = 0 THEN\n"
                  "      INSERT INTO TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER (CHAVE, SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA)\n"
                  "      VALUES (TRELM_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, R.TITULO, NULL, :NOTA);\n"
                  "    END IF;\n"
                  "  END LOOP;\n"
                  "END;"),
              param({{"NOTA", nota}}));
}

} // namespace trelm::receivables
