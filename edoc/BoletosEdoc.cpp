// The slips of authorised notes from the e-document window: by the slip window (remittance type
// "SM") or registered at the bank-slip service ("PM", "PA"). The statements read key lists of
// TRELM.CLAUSULA_IN that the opening steps fill; every run leaves its keys empty.

#include "bank_slips/JanelasBoleto.h"
#include "edoc/U_eDoc.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/TextoSQL.h"
#include "framework/trelm/U_TRELM.h"
#include "framework/trelm/Verificacoes.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"

#include <QApplication>
#include <QThread>

#include <memory>
#include <stdexcept>

namespace trelm {

namespace {

const QColor kVerde(0, 128, 0);
constexpr const char* kBoletosIndisponiveis = "A emissão de boletos não está registrada.";

db::Session& sessao() { return Database1(); }

const bank_slips::JanelasBoleto& boletos()
{
    const bank_slips::JanelasBoleto& j = bank_slips::Janelas_Boleto();
    if (!j.textoBoletosServico || !j.gerenciarGeracaoBoleto)
        throw std::runtime_error(kBoletosIndisponiveis);
    return j;
}

void preencheChave(int chave, const db::Result& r, int coluna)
{
    LimpaClausulaIn(chave);
    for (int i = 0; i < r.rowCount(); ++i)
        if (!r.value(i, coluna).isNull())
            InsereClausulaIn(chave, r.value(i, coluna));
}

// The notes of the window's loadings (Romaneio in the tab row, keys 13 then 9) or the receivables
// of the NF-e tab's note (key 10), and the slip statement restored with its section on.
std::unique_ptr<dataset::Query> abreParametrosPlugBoleto(TF_eDoc& j)
{
    if (j.FSQLPlugBoleto.isEmpty())
        j.FSQLPlugBoleto = boletos().textoBoletosServico();
    QString sql = AlternaTrechosSQL(j.FSQLPlugBoleto, {QStringLiteral("CRITERIO-00"), QStringLiteral("CRITERIO-01")}, false);
    if (j.abaNaLinha(j.TabSheetRomaneio)) {
        LimpaClausulaIn(13);
        for (int i = 0; j.Q_Romaneio && j.Q_Romaneio->isActive() && i < j.Q_Romaneio->recordCount(); ++i)
            InsereClausulaIn(13, j.Q_Romaneio->valueAt(i, QStringLiteral("SEQUENCIAL_ROMANEIO")));
        const db::Result notas = sessao().execute(QStringLiteral(
            "SELECT NS.ID_NOTA_FISCAL, NS.SEQUENCIAL_NOTA_SAIDA"
            "  FROM TRELM_MAT.NOTA_SAIDA NS"
            "  JOIN TRELM_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO"
            " WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) IN"
            "       (SELECT NVL(M.SEQUENCIAL_ROMANEIO_MESTRE, M.SEQUENCIAL_ROMANEIO) FROM TRELM_VEN.ROMANEIO M"
            "         JOIN TRELM.CLAUSULA_IN CI ON CI.NUMERO = M.SEQUENCIAL_ROMANEIO WHERE CI.CHAVE = 13)"
            " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA"));
        preencheChave(9, notas, 1);
        sql = AlternaTrechosSQL(sql, {QStringLiteral("CRITERIO-01")}, true);
    } else if (j.abaNaLinha(j.TabSheetNFe)) {
        const QVariant nota = j.Q_NFe && j.Q_NFe->isActive() ? j.Q_NFe->fieldByName(QStringLiteral("ID_NOTA_FISCAL")).value()
                                                             : QVariant();
        const db::Result titulos = sessao().execute(
            QStringLiteral("SELECT T.SEQUENCIAL_TITULO_RECEBER"
                           "  FROM TRELM_MAT.NOTA_SAIDA NS"
                           "  JOIN TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"
                           "  JOIN TRELM_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER"
                           " WHERE NS.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
            db::Params().set("ID_NOTA_FISCAL", nota));
        preencheChave(10, titulos, 0);
        sql = AlternaTrechosSQL(sql, {QStringLiteral("CRITERIO-00")}, true);
    }
    sql += QStringLiteral(" ORDER BY X.NOTA_SAIDA, X.SEQUENCIAL_TITULO_RECEBER ");
    auto q = std::make_unique<dataset::Query>(&sessao(), &j);
    q->setObjectName(QStringLiteral("Q_ParametrosPlugBoleto"));
    q->setSql(sql);
    q->setParam(QStringLiteral("OPCAO_VALOR"), 0, db::FieldType::Integer);
    q->setParam(QStringLiteral("DATA_BASE"), QDateTime(QDate::currentDate(), QTime()), db::FieldType::DateTime);
    q->open();
    return q;
}

void limpaChavesServico()
{
    for (int chave : {9, 10, 12, 13})
        LimpaClausulaIn(chave);
}

} // namespace

QString TF_eDoc::obterTipoRemessa()
{
    const std::unique_ptr<dataset::Query> q = abreParametrosPlugBoleto(*this);
    QVariant conta;
    if (q->recordCount())
        conta = q->valueAt(0, QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"));
    const db::Result r = sessao().execute(
        QStringLiteral("SELECT TIPO_REMESSA FROM TRELM_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA"),
        db::Params().set("CONTA", conta));
    const QString tipo = r.rowCount() ? r.value(0, 0).toString().trimmed() : QString();
    return tipo.isEmpty() ? QStringLiteral("SM") : tipo;
}

void TF_eDoc::gerarBoletosEnvio(dataset::Query* selecionadas)
{
    try {
        selecionadas->close();
        selecionadas->open();
        const QString tipo = obterTipoRemessa();
        if (tipo == QLatin1String("PM") || tipo == QLatin1String("PA")) {
            registrarBoletosServico();
            return;
        }
        limpaChavesServico();
        if (tipo != QLatin1String("SM"))
            return;
        // A note whose slip already has its typed line gets it sent again.
        const bool temLinha = selecionadas->recordCount()
                              && !selecionadas->fieldByName(QStringLiteral("LINHA_DIGITAVEL")).asString().trimmed().isEmpty();
        gerarBoletosNFe(selecionadas, temLinha ? 1 : 0);
    } catch (const std::exception& e) {
        limpaChavesServico();
        exibirLog(QString::fromStdString(e.what()), Qt::red);
    }
}

void TF_eDoc::gerarBoletosNFe(dataset::Query* selecionadas, int operacao)
{
    try {
        const bank_slips::JanelasBoleto& j = boletos();
        LimpaClausulaIn(7);
        for (int i = 0; i < selecionadas->recordCount(); ++i)
            if (selecionadas->valueAt(i, QStringLiteral("SITUACAO")).toString() == QLatin1String("A"))
                InsereClausulaIn(7, selecionadas->valueAt(i, QStringLiteral("ID_NOTA_FISCAL")));
        const db::Result docs = sessao().execute(QStringLiteral(
            "SELECT NS.CODIGO_EMPRESA, NS.SEQUENCIAL_ROMANEIO, NS.SEQUENCIAL_NOTA_SAIDA,"
            "       CASE WHEN NVL(EP.TIPO, EN.TIPO) = 'CA' THEN 'S' ELSE 'N' END DUPLICATA"
            "  FROM TRELM_MAT.NOTA_SAIDA NS"
            "  JOIN TRELM.CLAUSULA_IN CI ON CI.NUMERO = NS.ID_NOTA_FISCAL AND CI.CHAVE = 7"
            "  LEFT JOIN TRELM_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO"
            "  LEFT JOIN TRELM_FIN.ESPECIE_COBRANCA EP ON EP.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA"
            "  LEFT JOIN TRELM_FIN.ESPECIE_COBRANCA EN ON EN.ID_ESPECIE_COBRANCA = NS.ID_ESPECIE_COBRANCA"
            " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA DESC"));
        // The type is read before key 9 gets these notes: reading it fills the key with the
        // loading's notes, which must not get slips they were not authorised for.
        const QString tipo = obterTipoRemessa();
        limpaChavesServico();
        bool algum = false;
        for (int i = 0; i < docs.rowCount(); ++i)
            if (docs.value(i, QStringLiteral("DUPLICATA")).toString() != QLatin1String("S")) {
                InsereClausulaIn(9, docs.value(i, QStringLiteral("SEQUENCIAL_NOTA_SAIDA")));
                algum = true;
            }
        struct Limpa {
            ~Limpa()
            {
                try {
                    LimpaClausulaIn(7);
                    LimpaClausulaIn(9);
                } catch (...) {
                }
            }
        } limpa;
        if (tipo != QLatin1String("SM") || !algum)
            return;
        exibirLog(QString(), Qt::black);
        if (!verificarHomologacaoBoletos())
            return;
        exibirLog(QStringLiteral("Iniciando geração e envio dos Boletos..."), Qt::black);
        if (j.gerenciarGeracaoBoleto(this, docs.value(0, QStringLiteral("CODIGO_EMPRESA")), true, operacao, true, false))
            exibirLog(QStringLiteral("Geração dos Boletos Concluída..."), kVerde);
        else
            exibirLog(QStringLiteral("Falha no Envio dos Boletos!"), Qt::red);
    } catch (const std::exception& e) {
        exibirLog(QString::fromStdString(e.what()), Qt::red);
    }
}

bool TF_eDoc::verificarHomologacaoBoletos()
{
    const db::Result r = sessao().execute(QStringLiteral(
        "SELECT T.ID_ESPECIE_COBRANCA, C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA || '-' || C.DIGITO CONTA,"
        "       MAX(CASE WHEN TRIM(T.SUPPLIER_CODIGO_AUTORIZACAO) IS NOT NULL THEN 1 ELSE 0 END) AUTORIZADO"
        "  FROM TRELM.CLAUSULA_IN CI"
        "  JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = CI.NUMERO"
        "  JOIN TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"
        "  JOIN TRELM_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER"
        "  LEFT JOIN TRELM_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO"
        "  LEFT JOIN TRELM_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE ="
        "       NVL(T.SEQ_CONTA_CORRESPONDENTE, NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE))"
        " WHERE CI.CHAVE = 7"
        " GROUP BY T.ID_ESPECIE_COBRANCA, C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, C.DIGITO"
        " ORDER BY 1, 2"));
    if (!r.rowCount())
        return false;
    for (int i = 0; i < r.rowCount(); ++i) {
        if (r.value(i, 3).toInt() == 1)
            continue;
        if (!BoletoHomologado(r.value(i, 2).toString(), true, r.value(i, 1).toDouble(), r.value(i, 0).toDouble()))
            return false;
    }
    return true;
}

void TF_eDoc::gerarNossoNumero(double sequencialTituloReceber)
{
    try {
        db::TransactionScope t(sessao());
        sessao().execute(QStringLiteral("BEGIN TRELM_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO(:P_SEQUENCIAL_TITULO_RECEBER); END;"),
                         db::Params().set("P_SEQUENCIAL_TITULO_RECEBER", sequencialTituloReceber));
        t.commit();
    } catch (const std::exception&) {
        // The slip keeps no number; the service road registers what it can.
    }
}

void TF_eDoc::registrarBoletosServico()
{
    struct Limpa {
        ~Limpa()
        {
            try {
                limpaChavesServico();
            } catch (...) {
            }
        }
    } limpa;
    const bank_slips::JanelasBoleto& j = boletos();
    std::unique_ptr<dataset::Query> q = abreParametrosPlugBoleto(*this);
    if (q->recordCount()) {
        const QString numero = q->valueAt(0, QStringLiteral("NUMERO_TITULO_BANCO")).toString().trimmed();
        if (numero.isEmpty() || numero == QLatin1String(".")) {
            std::vector<double> titulos;
            for (int i = 0; i < q->recordCount(); ++i)
                titulos.push_back(q->valueAt(i, QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).toDouble());
            for (double t : titulos)
                gerarNossoNumero(t);
            q = abreParametrosPlugBoleto(*this);
        }
    }
    exibirLog(QStringLiteral("Incluindo Boletos no PlugBoleto. Por Favor, Aguarde..."), Qt::black);
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct Cursor {
            ~Cursor() { QApplication::restoreOverrideCursor(); }
        } cursor;
        dataset::Query obs(&sessao(), this);
        obs.setObjectName(QStringLiteral("Q_Obs_Bancos"));
        obs.setSql(j.textoObservacaoBanco ? j.textoObservacaoBanco() : QString());
        // The observation follows the slip row the registration is on.
        obs.beforeOpen = [&q](dataset::Query& o) {
            o.setParam(QStringLiteral("BANCO"), q->fieldByName(QStringLiteral("CODIGO_BANCO")).value(), db::FieldType::Float);
            o.setParam(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"),
                       q->fieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).value(), db::FieldType::Float);
        };
        if (j.enviarBoletosServico)
            j.enviarBoletosServico(*q, obs, RichProgresso);
        if (espera)
            espera(150);
        else
            QThread::msleep(150);
    }
    // Print what the service registered.
    LimpaClausulaIn(12);
    for (int i = 0; i < q->recordCount(); ++i)
        InsereClausulaIn(12, q->valueAt(i, QStringLiteral("SEQUENCIAL_TITULO_RECEBER")));
    imprimirBoletosServico();
}

void TF_eDoc::imprimirBoletosServico()
{
    const bank_slips::JanelasBoleto& j = boletos();
    dataset::Query q(&sessao(), this);
    q.setObjectName(QStringLiteral("Q_SolicitaPlugBoleto"));
    q.setSql(QStringLiteral("SELECT T.SEQUENCIAL_TITULO_RECEBER, T.VALOR, T.ID_INTEGRACAO_PLUGBOLETO"
                            "  FROM TRELM_FIN.TITULO_RECEBER T"
                            "  JOIN TRELM.CLAUSULA_IN CI ON CI.NUMERO = T.SEQUENCIAL_TITULO_RECEBER"
                            " WHERE CI.CHAVE = 12 ORDER BY T.SEQUENCIAL_TITULO_RECEBER"));
    q.open();
    if (!q.recordCount())
        return;
    if (j.imprimirBoletosServico)
        j.imprimirBoletosServico(q, QStringLiteral("GESTAO_VENDAS"), QStringLiteral("E-DOC"));
    if (j.imprimirLoteServico)
        j.imprimirLoteServico(&q, QStringLiteral("Print"), nullptr, QString());
}

} // namespace trelm
