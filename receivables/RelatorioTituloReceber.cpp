#include "receivables/RelatorioTituloReceber.h"

#include "framework/reports/U_Preview.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/report/Page.h"
#include "platform/report/Renderer.h"
#include "platform/ui/Dialogs.h"
#include "receivables/ConsultasTituloReceber.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>

namespace trelm::receivables {

namespace {

QString textoDe(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::Double)
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2);
    return v.toString();
}

} // namespace

report::Document RelatorioTituloReceber(db::Session& s, const QVariant& chave, const QDate& data, QString* arquivo)
{
    db::Params p;
    p.set(QStringLiteral("CHAVE"), chave, db::FieldType::Float);
    p.set(QStringLiteral("HOJE"), QDateTime(data, QTime(0, 0)), db::FieldType::DateTime);
    const db::Result r = s.execute(SqlRelatorioTituloReceber(), p, QStringLiteral("Q_RelatorioTituloReceber"));
    report::Document doc;
    doc.title = QString::fromUtf8("Título a Receber Manual");
    doc.setup = report::PageSetup::a4();
    if (r.rowCount() == 0)
        return doc;
    if (arquivo)
        *arquivo = r.value(0, QStringLiteral("ARQUIVO")).toString();
    report::Page page;
    auto texto = [&](double x, double y, double w, const QString& t, bool negrito = false, double tamanho = 9) {
        report::TextItem item;
        item.rect = QRectF(x, y, w, 6);
        item.text = t;
        item.font.pointSize = tamanho;
        item.font.bold = negrito;
        page.items.emplace_back(item);
    };
    // The company's logo heads the page; a company without one prints without it.
    if (const QImage logo = LogotipoEmpresa(); !logo.isNull())
        page.items.emplace_back(report::ImageItem{QRectF(15, 5, 30, 14), logo, true, QStringLiteral("Logo")});
    texto(50, 12, 145, doc.title, true, 14);
    page.items.emplace_back(report::LineItem{QPointF(15, 20), QPointF(195, 20)});
    const std::pair<const char*, const char*> linhas[] = {
        {"Empresa:", "EMPRESA"}, {"Local:", "EMPRESA_LOCAL"}, {"Espécie:", "ESPECIE"}, {"Número:", "NUMERO_TITULO"},
        {"Parcela:", "PARCELA"}, {"Cliente:", "CLIENTE"}, {"Emitente:", "EMITENTE"}, {"Agente:", "AGENTE"},
        {"Conta:", "EMPENHO"}, {"Banco:", "BANCO"}, {"Conta Corrente:", "CONTA_CORRENTE"}, {"Emissão:", "DATA_EMISSAO"}, {"Vencimento Original:", "DATA_VENCIMENTO_ORIGINAL"},
        {"Vencimento:", "DATA_VENCIMENTO"}, {"Moeda:", "INDICE"}, {"Valor:", "VALOR"}, {"Multa:", "MULTA"},
        {"Mora Diária:", "MORA_DIARIA"}, {"Desconto:", "DESCONTO"}, {"Data Desconto:", "DATA_DESCONTO"},
        {"Abatimento:", "ABATIMENTO"}, {"Valor Atualizado:", "VALOR_ATUALIZADO"}, {"Criado por:", "USUARIO_CRIACAO"},
        {"Em:", "DATA_CRIACAO"}, {"Observação:", "OBSERVACAO"}};
    double y = 25;
    for (const auto& [rotulo, campo] : linhas) {
        texto(15, y, 45, QString::fromUtf8(rotulo), true);
        QString valor = textoDe(r.value(0, QString::fromLatin1(campo)));
        if (QByteArray(campo) == "VALOR_ATUALIZADO" && !valor.isEmpty())
            valor = r.value(0, QStringLiteral("CIFRA_MOEDA_NACIONAL")).toString() + QLatin1Char(' ') + valor;
        texto(62, y, 133, valor);
        y += 7;
    }
    texto(15, 280, 120, QString::fromUtf8("Usuário: ") + UsuarioAtual().trimmed(), false, 8);
    doc.pages.push_back(std::move(page));
    return doc;
}

void GeraRelatorio(db::Session& s, int geraArquivo, const QDate& data, const QVariant& chave, const QString& pasta, bool deixaCommit)
{
    QString arquivo;
    report::Document doc = RelatorioTituloReceber(s, chave, data, &arquivo);
    if (doc.pages.empty()) {
        if (geraArquivo == 0)
            ui::information(QStringLiteral("Não Existe dados para ser impresso."));
        return;
    }
    if (geraArquivo == 0) {
        TF_Preview preview;
        preview.Execute([doc] { return doc; });
        return;
    }
    const QString caminho = QDir(pasta).filePath(arquivo + QStringLiteral(".PDF"));
    report::writePdf(doc, caminho);
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Não foi possível ler o arquivo %1").arg(caminho).toStdString());
    const QByteArray bytes = f.readAll();
    f.close();
    db::Params p;
    p.set(QStringLiteral("TITULO"), chave, db::FieldType::Float);
    p.set(QStringLiteral("NOME"), arquivo + QStringLiteral(".PDF"), db::FieldType::String);
    p.set(QStringLiteral("RELATORIO"), bytes, db::FieldType::Blob);
    const QString bloco = QStringLiteral(
        "BEGIN\n"
        "  UPDATE TRELM_FIN.TITULO_RECEBER_ANEXO SET NOME_RELATORIO = :NOME, RELATORIO_APROVACAO = :RELATORIO\n"
        "   WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO;\n"
        "  IF SQL%ROWCOUNT = 0 THEN\n"
        "    INSERT INTO TRELM_FIN.TITULO_RECEBER_ANEXO (ID_TITULO_RECEBER_ANEXO, SEQUENCIAL_TITULO_RECEBER, NOME_RELATORIO, RELATORIO_APROVACAO)\n"
        "    VALUES (TRELM_FIN.SQ_TITULO_RECEBER_ANEXO.NEXTVAL, :TITULO, :NOME, :RELATORIO);\n"
        "  END IF;\n"
        "%1"
        "END;")
                              .arg(deixaCommit ? QString() : QStringLiteral("  COMMIT;\n"));
    s.execute(bloco, p);
    QFile::remove(caminho);
}

} // namespace trelm::receivables
