// The stored slips of the slip printing window: a title's newest stored PDF written to the
// user's slip folder, opened or printed, and the slips of a run merged into one PDF.
#include "bank_slips/U_EdocImpressaoBoleto.h"
#include "framework/trelm/Sistema.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/clock/Clock.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace trelm {

QString TF_eDocImpressaoBoleto::NomeBoletoSemNome(double SequencialTitulo, const QDateTime& agora)
{
    QString carimbo = agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    carimbo.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return QStringLiteral("Tit") + QString::number(SequencialTitulo, 'g', 15) + carimbo + QStringLiteral(".pdf");
}

QString TF_eDocImpressaoBoleto::carregarBoleto(double SequencialTitulo)
{
    // Rows stored within the same second are told apart by their id: the later one is newer.
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT BOLETO_IMPRESSO, NOME_ARQUIVO FROM TRELM_FIN.TITULO_RECEBER_BOLETO "
                       "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO ORDER BY DATA_CRIACAO DESC, ID_TITULO_RECEBER_BOLETO DESC "
                       "FETCH FIRST 1 ROWS ONLY"),
        db::Params().set(QStringLiteral("TITULO"), SequencialTitulo, db::FieldType::Float));
    if (r.rowCount() == 0)
        return {};
    try {
        // Only the name's last part is used: a stored name never leads out of the user's slip folder.
        QString nome = QFileInfo(r.value(0, 1).toString().trimmed()).fileName();
        if (nome.isEmpty() || nome == QLatin1String("..") || nome == QLatin1String("."))
            nome = NomeBoletoSemNome(SequencialTitulo, platform::clock::now());
        const QString caminho = QDir(bank_slips::PastaBoletos()).filePath(nome);
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        const QByteArray bytes = r.value(0, 0).toByteArray();
        if (arquivo.write(bytes) != bytes.size())
            return {};
        return caminho;
    } catch (const std::exception&) {
        return {};
    }
}

bool TF_eDocImpressaoBoleto::ImprimeBoletoGerado(double SequencialTitulo, bool Visualizar)
{
    try {
        const QString caminho = carregarBoleto(SequencialTitulo);
        if (caminho.isEmpty())
            return false;
        if (Visualizar)
            AbreArquivo(caminho, this);
        else
            ImprimeArquivo(caminho, this);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TF_eDocImpressaoBoleto::UsuarioVisualizaDocumentos()
{
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT MODO_EMISSAO_DOCUMENTO_EDOC FROM TRELM_RH.FUNCIONARIO WHERE TRIM(USERNAME) = TRIM(USER) "
                       "FETCH FIRST 1 ROWS ONLY"));
    return r.rowCount() > 0 && r.value(0, 0).toString() == QLatin1String("V");
}

bool TF_eDocImpressaoBoleto::ImprimeBoletosGerados(const QStringList& Boletos)
{
    try {
        const bool visualiza = UsuarioVisualizaDocumentos();
        if (Boletos.isEmpty()) {
            if (ImpressaoBoletoPelaTelaTituloReceber)
                return false;
            ui::information(QStringLiteral("Nenhum Boleto a Ser Impresso!"));
            return true;
        }
        const QString juntado = JuntaPDFs(Boletos, QStringLiteral("Merge.pdf"), bank_slips::PastaBoletos());
        if (visualiza || Imprimir == 0)
            AbreArquivo(juntado, this);
        else
            ImprimeArquivo(juntado, this);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace trelm
