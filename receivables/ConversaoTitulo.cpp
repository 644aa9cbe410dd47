#include "receivables/ConversaoTitulo.h"

#include "framework/trelm/U_TRELM.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"

#include <QLocale>

#include <stdexcept>

namespace trelm::receivables {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }

const char* const kColunasGravadas[] = {
    "SEQUENCIAL_TITULO_RECEBER", "CODIGO_EMPENHO", "CODIGO_CLIENTE", "DATA_EMISSAO", "DATA_VENCIMENTO_ORIGINAL",
    "DATA_VENCIMENTO", "VALOR", "NUMERO_TITULO", "MULTA", "MORA_DIARIA", "DESCONTO", "DATA_DESCONTO",
    "SEQUENCIAL_ESPECIE_TITULO", "ORIGEM", "CODIGO_REPRESENTANTE", "CODIGO_EMPRESA", "NUMERO_TITULO_BANCO", "ABATIMENTO",
    "DESPESAS", "CODIGO_EMPRESA_ORIGEM", "CODIGO_INDICE", "CODIGO_BANCO", "JUROS", "JUROS_BANCO", "JUROS_CHEQUE",
    "JUROS_DINHEIRO", "OBSERVACAO", "SITUACAO", "CODIGO_EMPRESA_LOCAL", "ID_ESPECIE_COBRANCA"};
} // namespace

const char* const kConversaoSemDados = "Dados inválidos ! Processo Cancelado.";
const char* const kConversaoValorDiferente =
    "Valores do(s) Recebimento(s) e do(s) Títulos(s) não podem ser diferentes !\rProcessamento Cancelado.";

std::vector<OrigemConversao> LeOrigensConversao(db::Session& s)
{
    const std::vector<LinhaRecebimento> linhas = LeLinhas(s);
    std::vector<OrigemConversao> origens;
    for (const LinhaRecebimento& l : linhas) {
        const db::Result t = s.execute(
            QStringLiteral("SELECT T.CODIGO_EMPRESA, T.CODIGO_CLIENTE, T.CODIGO_EMPENHO, T.CODIGO_REPRESENTANTE, T.CODIGO_INDICE, "
                           "T.ID_ESPECIE_COBRANCA, NVL(E.CODIGO_ESPECIE, T.CODIGO_ESPECIE), T.NUMERO_TITULO, T.DATA_VENCIMENTO, "
                           "TRELM_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) "
                           "FROM TRELM_FIN.TITULO_RECEBER T "
                           "LEFT JOIN TRELM_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO "
                           "WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO"),
            db::Params().set(QStringLiteral("TITULO"), l.titulo, db::FieldType::Float));
        if (t.rowCount() == 0)
            continue;
        OrigemConversao o;
        o.linha = l;
        o.empresa = t.value(0, 0);
        o.cliente = t.value(0, 1);
        o.empenho = t.value(0, 2);
        o.representante = t.value(0, 3);
        o.indice = t.value(0, 4);
        o.especieCobranca = t.value(0, 5);
        o.especie = t.value(0, 6).toString();
        o.numero = t.value(0, 7).toString();
        o.vencimento = t.value(0, 8).toDate();
        o.aberto = t.value(0, 9).toDouble();
        // A conversion carries the open debt over as it stands: no fine, interest or discount is
        // booked on the origin, and its receipt settles exactly what was open.
        LinhaRecebimento& r = o.linha;
        r.bruto = r.liquido = o.aberto;
        r.acrescimo1 = r.acrescimo2 = r.desconto1 = r.desconto2 = 0;
        origens.push_back(o);
    }
    return origens;
}

double TotalOrigens(const std::vector<OrigemConversao>& origens)
{
    double total = 0;
    for (const auto& o : origens)
        total += o.aberto;
    return total;
}

QString SqlDestinosConversao()
{
    return u("SELECT /*PRG# 8003*/ T.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_EMPENHO, T.CODIGO_CLIENTE, T.DATA_EMISSAO,\n"
             "       T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO, T.VALOR, T.NUMERO_TITULO, T.MULTA, T.MORA_DIARIA, T.DESCONTO,\n"
             "       T.DATA_DESCONTO, T.SEQUENCIAL_ESPECIE_TITULO, T.ORIGEM, T.CODIGO_REPRESENTANTE, T.CODIGO_EMPRESA,\n"
             "       T.NUMERO_TITULO_BANCO, T.ABATIMENTO, T.DESPESAS, T.CODIGO_EMPRESA_ORIGEM, T.CODIGO_INDICE, T.CODIGO_BANCO,\n"
             "       T.JUROS, T.JUROS_BANCO, T.JUROS_CHEQUE, T.JUROS_DINHEIRO, T.OBSERVACAO, T.SITUACAO, T.CODIGO_EMPRESA_LOCAL,\n"
             "       T.ID_ESPECIE_COBRANCA, E.CODIGO_ESPECIE, E.DESCRICAO DESCRICAO_ESPECIE_TITULO,\n"
             "       SUBSTR(TRELM_FIN.DESCRICAO_REPRESENTANTE(NVL(T.CODIGO_REPRESENTANTE, 0)), 1, 40) RAZAO_SOCIAL_REPRESENTANTE,\n"
             "       G.DESCRICAO DESCRICAO_EMPENHO, EO.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM, I.DESCRICAO DESCRICAO_INDICE,\n"
             "       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA\n"
             "  FROM TRELM_FIN.TITULO_RECEBER T\n"
             "  LEFT JOIN TRELM_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
             "  LEFT JOIN TRELM_GER.EMPENHO G ON G.CODIGO_EMPENHO = T.CODIGO_EMPENHO\n"
             "  LEFT JOIN TRELM_FIS.EMPRESA EO ON EO.CODIGO_EMPRESA = T.CODIGO_EMPRESA_ORIGEM\n"
             "  LEFT JOIN TRELM_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
             "  LEFT JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
             "  LEFT JOIN TRELM_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
             " WHERE T.SEQUENCIAL_TITULO_RECEBER = -1");
}

dataset::UpdateSql UpdateDestinosConversao()
{
    QStringList campos;
    for (const char* c : kColunasGravadas)
        campos << QString::fromLatin1(c);
    return dataset::UpdateSql::forTable(QStringLiteral("TRELM_FIN.TITULO_RECEBER"), {QStringLiteral("SEQUENCIAL_TITULO_RECEBER")},
                                        campos);
}

void PadroesDestino(db::Session& s, dataset::Query& d, const OrigemConversao& o, double proposto)
{
    auto f = [&](const char* campo) -> dataset::Field& { return d.fieldByName(QString::fromLatin1(campo)); };
    const auto chave = qlonglong(ProximoSequencial("trelm_fin.sq_titulo_receber"));
    f("SEQUENCIAL_TITULO_RECEBER").setValue(chave);
    f("NUMERO_TITULO").setValue(QString::number(chave));
    for (const char* c : {"CODIGO_EMPRESA", "CODIGO_EMPRESA_LOCAL", "CODIGO_EMPRESA_ORIGEM"})
        f(c).setValue(o.empresa);
    f("ORIGEM").setValue(QStringLiteral("D"));
    f("CODIGO_INDICE").setValue(o.indice);
    f("CODIGO_CLIENTE").setValue(o.cliente);
    f("CODIGO_EMPENHO").setValue(o.empenho);
    f("CODIGO_REPRESENTANTE").setValue(o.representante);
    f("ID_ESPECIE_COBRANCA").setValue(o.especieCobranca);
    f("DATA_EMISSAO").setValue(QDateTime(o.linha.data, QTime(0, 0)));
    for (const char* c : {"MULTA", "MORA_DIARIA", "DESCONTO", "ABATIMENTO", "DESPESAS"})
        f(c).setValue(0.0);
    f("NUMERO_TITULO_BANCO").setValue(QStringLiteral("."));
    const db::Result e = s.execute(QStringLiteral("SELECT SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO FROM TRELM_FIN.ESPECIE_TITULO "
                                                  "WHERE CODIGO_ESPECIE = 'NPR'"));
    if (e.rowCount() > 0) {
        f("SEQUENCIAL_ESPECIE_TITULO").setValue(e.value(0, 0));
        f("CODIGO_ESPECIE").setValue(e.value(0, 1));
        f("DESCRICAO_ESPECIE_TITULO").setValue(e.value(0, 2));
    }
    f("VALOR").setValue(proposto > 0 ? proposto : 0.0);
    const db::Result c = s.execute(QStringLiteral("SELECT RAZAO_SOCIAL FROM TRELM_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C"),
                                   db::Params().set(QStringLiteral("C"), o.cliente, db::FieldType::Float));
    if (c.rowCount() > 0)
        f("RAZAO_SOCIAL_CLIENTE").setValue(c.value(0, 0));
}

const std::vector<CampoObrigatorio>& CamposObrigatoriosDestino()
{
    static const std::vector<CampoObrigatorio> campos = {
        {"DATA_VENCIMENTO_ORIGINAL", "Informe o Vencimento Original do título!"},
        {"DATA_VENCIMENTO", "Informe o Vencimento do título!"},
        {"VALOR", "Informe o Valor do título!", true}};
    return campos;
}

QString VerificaEmpenhoDestino(db::Session& s, const dataset::Query& d, bool planoContasUnificado)
{
    const QVariant empenho = d.fieldByName(QStringLiteral("CODIGO_EMPENHO")).value();
    if (empenho.isNull())
        return {};
    const db::Result g = s.execute(
        QStringLiteral("SELECT G.TIPO, E.ATIVO, E.TIPO_EMPENHO_FINANCEIRO FROM TRELM_GER.EMPENHO E, TRELM_GER.GRUPO_EMPENHO G "
                       "WHERE G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND E.CODIGO_EMPENHO = :EMPENHO"),
        db::Params().set(QStringLiteral("EMPENHO"), empenho, db::FieldType::Float));
    const QString tipo = g.rowCount() ? g.value(0, 0).toString() : QString();
    if (tipo != QLatin1String("R") && tipo != QLatin1String("I"))
        return planoContasUnificado ? u("A conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !")
                                    : u("O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !");
    if (!planoContasUnificado)
        return {};
    db::Params p;
    p.set(QStringLiteral("EMPENHO"), empenho, db::FieldType::Float);
    p.set(QStringLiteral("EMPRESA"), d.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value(), db::FieldType::Float);
    const db::Result c = s.execute(
        QStringLiteral("SELECT COUNT(*) FROM TRELM_FIS.CONTA_CONTABIL C\n"
                       " WHERE C.CONTA = :EMPENHO\n"
                       "   AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TRELM_FIS.FILIAL F\n"
                       "                                                          WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))\n"
                       "   AND TRELM_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CONTA, C.CODIGO_EMPRESA) = 0"),
        p);
    if (g.value(0, 1).toInt() != 1 || g.value(0, 2).toInt() != 1 || c.value(0, 0).toInt() == 0)
        return u("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
                 "configurá-la no cadastro de Plano de Contas! ");
    return {};
}

bool TotaisConferem(double origens, double destinos)
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return br.toString(origens, 'f', 2) == br.toString(destinos, 'f', 2);
}

qlonglong GravaConversao(db::Session& s, const std::vector<OrigemConversao>& origens, const QList<qlonglong>& destinos,
                         const QVariant& cliente, const QDate& data)
{
    db::TransactionScope tx(s);
    const auto conversao = qlonglong(ProximoSequencial("trelm_fin.sq_conversao_titulo_receber"));
    db::Params c;
    c.set(QStringLiteral("CONVERSAO"), conversao, db::FieldType::Float);
    c.set(QStringLiteral("DATA"), QDateTime(data, QTime(0, 0)), db::FieldType::DateTime);
    c.set(QStringLiteral("CLIENTE"), cliente, db::FieldType::Float);
    c.set(QStringLiteral("USUARIO"), UsuarioAtual());
    s.execute(QStringLiteral("INSERT INTO TRELM_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE, USUARIO, ORIGEM_PROCESSO) "
                             "VALUES (:CONVERSAO, TRUNC(:DATA), :CLIENTE, :USUARIO, 'V')"),
              c);
    // An origin item names its title in SEQUENCIAL_TITULO_ORIGEM, a destination item in
    // SEQUENCIAL_TITULO_DESTINO; the other column stays empty. Every item carries the settlement
    // type, whose commission rule decides whether the origins' commissions move to the new titles.
    const QVariant tipoBaixa = origens.empty() ? QVariant() : origens.front().linha.tipoBaixa;
    auto item = [&](qlonglong titulo, const char* coluna) {
        db::Params p;
        p.set(QStringLiteral("CONVERSAO"), conversao, db::FieldType::Float);
        p.set(QStringLiteral("TITULO"), titulo, db::FieldType::Float);
        p.set(QStringLiteral("TIPO"), tipoBaixa, db::FieldType::Float);
        s.execute(QStringLiteral("INSERT INTO TRELM_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, %1, "
                                 "TIPO_BAIXA) VALUES (TRELM_FIN.SQ_ITEM_CONVERSAO_RECEBER.NEXTVAL, :CONVERSAO, :TITULO, :TIPO)")
                      .arg(QString::fromLatin1(coluna)),
                  p);
    };
    for (const OrigemConversao& o : origens) {
        item(o.linha.titulo, "SEQUENCIAL_TITULO_ORIGEM");
        GravaRecebimentoFatura(s, o.linha, conversao);
    }
    for (qlonglong d : destinos)
        item(d, "SEQUENCIAL_TITULO_DESTINO");
    tx.commit();
    return conversao;
}

QStringList DestinosComRecebimento(db::Session& s, qlonglong conversao)
{
    const db::Result r = s.execute(
        QStringLiteral("SELECT T.NUMERO_TITULO FROM TRELM_FIN.ITEM_CONVERSAO_RECEBER I\n"
                       "  JOIN TRELM_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_DESTINO\n"
                       " WHERE I.SEQUENCIAL_CONVERSAO = :CONVERSAO\n"
                       "   AND (T.DATA_BAIXA IS NOT NULL OR NVL(T.VALOR_RECEBIDO, 0) <> 0\n"
                       "        OR EXISTS (SELECT 1 FROM TRELM_FIN.RECEBIMENTO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)\n"
                       "        OR EXISTS (SELECT 1 FROM TRELM_FIN.RECEBIMENTO_FATURA R WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)\n"
                       "        OR EXISTS (SELECT 1 FROM TRELM_FIN.RECEBIMENTO_TITULO_CHEQUE R WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER))\n"
                       " ORDER BY T.NUMERO_TITULO"),
        db::Params().set(QStringLiteral("CONVERSAO"), conversao, db::FieldType::Float));
    QStringList numeros;
    for (int i = 0; i < r.rowCount(); ++i)
        numeros << r.value(i, 0).toString();
    return numeros;
}

QString MensagemDestinosComRecebimento(const QStringList& numeros)
{
    return u("Não é possível cancelar a conversão: o(s) título(s) gerado(s) ") + numeros.join(QStringLiteral(", "))
           + u(" já possui(em) recebimento(s)! Cancele antes esses recebimentos.");
}

void DesfazConversao(db::Session& s, qlonglong conversao)
{
    const QStringList recebidos = DestinosComRecebimento(s, conversao);
    if (!recebidos.isEmpty())
        throw std::runtime_error(MensagemDestinosComRecebimento(recebidos).toStdString());
    db::TransactionScope tx(s);
    const db::Params p = db::Params().set(QStringLiteral("CONVERSAO"), conversao, db::FieldType::Float);
    s.execute(QStringLiteral("DELETE FROM TRELM_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_CONVERSAO = :CONVERSAO"), p);
    // The new receivables go with the conversion, or the client would owe them and the origins.
    s.execute(QStringLiteral("DELETE FROM TRELM_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT I.SEQUENCIAL_TITULO_DESTINO "
                             "FROM TRELM_FIN.ITEM_CONVERSAO_RECEBER I WHERE I.SEQUENCIAL_CONVERSAO = :CONVERSAO)"),
              p);
    s.execute(QStringLiteral("DELETE FROM TRELM_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_CONVERSAO = :CONVERSAO"), p);
    s.execute(QStringLiteral("DELETE FROM TRELM_FIN.CONVERSAO_TITULO_RECEBER WHERE SEQUENCIAL_CONVERSAO = :CONVERSAO"), p);
    tx.commit();
}

} // namespace trelm::receivables
