/*
 * Turns rows of tag queries into the KEY=value lines of an e-document and gives the builders their
 * shared helpers for the CSRT hash, storing state, the environment letter and the issuer's series.
 * Group rows pass through adicionarPartesTX2, which adds the command lines and leaves the fields
 * to adicionarCamposTX2. Nothing is kept between calls, and refusals leave as exceptions.
 */
#include "edoc/Tx2.h"

#include "edoc/GeradorTx2NFe.h"
#include "edoc/RetornoManager.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/TextoSQL.h"
#include "platform/Settings.h"
#include "platform/db/Session.h"

#include <QCryptographicHash>

#include <stdexcept>

namespace trelm::edoc {

void adicionarCamposTX2(QStringList& tx2, const db::Result& consulta, int linha)
{
    // With four columns ultima is 3 and columns 0 to 2 give lines; with no columns it is -1 and
    // the loop does not run.
    const int ultima = consulta.columnCount() - 1;  // the join key stays out
    for (int coluna = 0; coluna < ultima; ++coluna) {
        const QVariant& valor = consulta.value(linha, coluna);
        if (valor.isNull())
            continue;
        tx2.append(consulta.column(coluna).name + QLatin1Char('=') + JuntaLinhas(valor.toString()).trimmed());
    }
}

void adicionarPartesTX2(QStringList& tx2, const db::Result& consulta, const QString& grupo)
{
    for (int linha = 0; linha < consulta.rowCount(); ++linha) {
        tx2.append(QStringLiteral("INCLUIRPARTE=") + grupo);
        adicionarCamposTX2(tx2, consulta, linha);
        tx2.append(QStringLiteral("SALVARPARTE=") + grupo);
    }
}

QString hashCSRT(const QString& csrt, const QString& chaveAcesso)
{
    const QByteArray texto = (csrt + chaveAcesso).toLatin1();
    return QString::fromLatin1(QCryptographicHash::hash(texto, QCryptographicHash::Sha1).toBase64());
}

QString hashCSRTEmpresa(int empresa, const QString& chaveAcesso)
{
    const QString nome = GeradorTx2NFe::nomeConfiguracaoCSRT(empresa);
    const auto csrt = platform::Settings::instance().value(nome.toStdString());
    // An empty setting counts as missing, otherwise the hash would be taken over the access key
    // alone.
    if (!csrt || csrt->empty())
        throw ErroManager(QStringLiteral("Atenção! O CSRT do responsável técnico não está configurado. "
                                         "Informe-o na configuração %1 da instalação.")
                              .arg(nome));
    return hashCSRT(QString::fromStdString(*csrt), chaveAcesso);
}

void executaBloco(const QString& bloco, const db::Params& p, const QString& erro)
{
    try {
        Database1().execute(bloco, p);
    } catch (const std::exception& e) {
        const QString texto = QString::fromStdString(e.what());
        throw ErroManager(erro.isEmpty() ? texto : erro + QChar(13) + texto);
    }
}

QString letraAmbiente(const QString& ambiente)
{
    const QString texto = ambiente.trimmed();
    // "2 - Homologação" gives H from its first letter; a bare "2" has no letter and gets its H
    // from the last line, while "1" or an empty text ends as P.
    for (const QChar c : texto)
        if (c.isLetter())
            return QString(c).toUpper();
    return texto.startsWith(QLatin1Char('2')) ? QStringLiteral("H") : QStringLiteral("P");
}

void validarSeriePessoaFisica(int serie, bool pessoaFisica)
{
    // Both ends are allowed: 920 and 969 pass, 919 and 970 are refused.
    if (pessoaFisica && (serie < 920 || serie > 969))
        throw std::runtime_error(
            (QStringLiteral("Atenção! Série ") + QString::number(serie)
             + QStringLiteral(" não permitida para emitente Pessoa Física. Para este tipo de emitente utilize série entre 920 e 969"))
                .toStdString());
}

} // namespace trelm::edoc
