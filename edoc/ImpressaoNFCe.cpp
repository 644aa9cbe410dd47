// Printing a point-of-sale receipt through the e-document manager, by the terminal's print form
// ("E" the manager prints, "L" a local PDF, "P" the print manager), its PDF preview and the
// authorised XML saved to the temporary folder.

#include "edoc/ImpressaoEdoc.h"
#include "edoc/RetornoNFCe.h"
#include "edoc/U_eDoc.h"
#include "framework/trelm/Sistema.h"
#include "platform/dataset/Query.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QTextEdit>

namespace trelm {

using edoc::TTipoEnvioNFCe;

namespace {

const QString kTracos(40, QLatin1Char('-'));

} // namespace

QString TF_eDoc::parametroNFCe(const QString& campo) const
{
    if (!Q_Parametros_NFCe_DBE || !Q_Parametros_NFCe_DBE->isActive() || Q_Parametros_NFCe_DBE->isEmpty())
        return {};
    return Q_Parametros_NFCe_DBE->fieldByName(campo).asString();
}

QString TF_eDoc::baixaPdfNFCe(const QString& chave, const edoc::CamposForm& opcoes, TTipoEnvioNFCe tipo)
{
    edoc::CamposForm chaves{{QStringLiteral("chavenota"), chave}};
    chaves += opcoes;
    const QString resposta =
        Manager()
            .executa(edoc::req::imprime(tipo == TTipoEnvioNFCe::teNFCE ? QStringLiteral("nfce") : QStringLiteral("nfe"),
                                        chaves))
            .trimmed();
    return baixaPdfManager(resposta, chave, true);
}

QString TF_eDoc::ImprimirNFe_NFCeManagerEdoc(double idCupom, const QString& chave, TTipoEnvioNFCe tipo,
                                             const QString& tipoImpressao)
{
    Q_UNUSED(idCupom);
    if (chave.trimmed().isEmpty())
        return {};
    const bool reimpressao = tipoImpressao == QLatin1String("R");
    if (tipo == TTipoEnvioNFCe::TeNFE) {
        AbreArquivo(baixaPdfNFCe(chave, {{QStringLiteral("url"), QStringLiteral("1")},
                                         {QStringLiteral("ModoImpressao"), QStringLiteral("PDF")}},
                                 tipo),
                    this);
        return {};
    }
    if (tipo != TTipoEnvioNFCe::teNFCE)
        return {};
    const QString forma = parametroNFCe(QStringLiteral("FORMA_IMPRESSAO"));
    if (forma == QLatin1String("E") && reimpressao) {
        edoc::CamposForm chaves{{QStringLiteral("ChaveNota"), chave},
                                {QStringLiteral("Url"), QStringLiteral("0")},
                                {QStringLiteral("ModoImpressao"), QStringLiteral("impressora")}};
        const QString impressora = parametroNFCe(QStringLiteral("NFCE_IMPRESSORA"));
        if (!impressora.isEmpty())
            chaves.append({QStringLiteral("Impressora"), impressora});
        chaves.append({QStringLiteral("quantidade"), QStringLiteral("1")});
        chaves.append({QStringLiteral("TextoLivre"), QStringLiteral("SEGUNDA VIA")});
        return Manager().executa(edoc::req::imprime(QStringLiteral("nfce"), chaves));
    }
    if (forma == QLatin1String("L") && (reimpressao || tipoImpressao == QLatin1String("I"))) {
        edoc::CamposForm opcoes{{QStringLiteral("url"), QStringLiteral("1")}};
        if (reimpressao)
            opcoes.append({QStringLiteral("TextoLivre"), QStringLiteral("SEGUNDA VIA")});
        ImprimeArquivo(baixaPdfNFCe(chave, opcoes, tipo), this);
        return {};
    }
    if (forma == QLatin1String("P") && reimpressao)
        return Manager().executa(edoc::req::printManager({{QStringLiteral("chave"), chave},
                                                          {QStringLiteral("Visao"), QStringLiteral("TspdNFCe")},
                                                          {QStringLiteral("sincronizadopm"), QStringLiteral("0")},
                                                          {QStringLiteral("cnpj"), parametroNFCe(QStringLiteral("CNPJ"))},
                                                          {QStringLiteral("grupo"), parametroNFCe(QStringLiteral("EDOC_GRUPO"))}}));
    // With "E" the first copy is printed by the manager itself, from the printer line of the send.
    return {};
}

void TF_eDoc::ImprimirNFCe(const QString& chave, QTextEdit* mmFita)
{
    Q_UNUSED(mmFita);
    ImprimirNFe_NFCeManagerEdoc(0, chave, TTipoEnvioNFCe::teNFCE, QStringLiteral("R"));
}

void TF_eDoc::PreviewNFCe(const QString& chave, QTextEdit* mmFita)
{
    RegistrarLogNFCe(kTracos, mmFita, 0);
    RegistrarLogNFCe(QStringLiteral("  Gerando PDF..."), mmFita, 0);
    // The document's PDF is fetched as a first print of the NF-e of the receipt would fetch it,
    // and opened once.
    if (!chave.trimmed().isEmpty())
        AbreArquivo(baixaPdfNFCe(chave, {{QStringLiteral("url"), QStringLiteral("1")},
                                         {QStringLiteral("ModoImpressao"), QStringLiteral("PDF")}},
                                 TTipoEnvioNFCe::TeNFE),
                    this);
    RegistrarLogNFCe(kTracos, mmFita, 0);
}

void TF_eDoc::RecuperarXMLNFCe(const QString& chave, QTextEdit* mmFita, double idCupom, TTipoEnvioNFCe tipo)
{
    if (chave.trimmed().isEmpty())
        return;
    RegistrarLogNFCe(kTracos, mmFita, 0);
    RegistrarLogNFCe(QStringLiteral("Recuperando o xml..."), mmFita, 0);
    const bool nfce = tipo == TTipoEnvioNFCe::teNFCE;
    const QString resposta = Manager().executa(edoc::req::consulta(
        nfce ? QStringLiteral("nfce") : QStringLiteral("nfe"),
        {{QStringLiteral("Campos"), QStringLiteral("xmldestinatario")},
         {QStringLiteral("Visao"), nfce ? QStringLiteral("TspdNFCe") : QStringLiteral("TspdNFe")},
         {QStringLiteral("Filtro"), QStringLiteral("chave=") + chave + QStringLiteral(" and situacao=AUTORIZADA")},
         {QStringLiteral("Limite"), QStringLiteral("100")},
         {QStringLiteral("Inicio"), QStringLiteral("0")},
         {QStringLiteral("Ordem"), QStringLiteral("handle desc")}}));
    validaException(resposta);
    const QString xml = edoc::removerCDATA(resposta.trimmed());
    if (xml.trimmed().isEmpty() || xml.trimmed() == QLatin1String("Nenhum registro foi encontrado")) {
        RegistrarLogNFCe(QStringLiteral("  Não foi possível recuperar o xml."), mmFita, 0);
        RegistrarLogNFCe(kTracos, mmFita, 0);
        return;
    }
    // The key names the file: only its letters and digits, so that it stays in the folder.
    const QString nome = edoc::nomeArquivoLocal(chave, QStringLiteral(".xml"));
    const QString caminho = QDir(GetNomeDiretorioTemp()).filePath(nome);
    QFile arquivo(caminho);
    const QByteArray conteudo = xml.toUtf8();
    if (nome.isEmpty() || !arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || arquivo.write(conteudo) != conteudo.size())
        throw edoc::ErroManager(QStringLiteral("Não foi possível gravar o arquivo xml do cupom em ") + caminho);
    arquivo.close();
    RegistrarLogNFCe(QStringLiteral("   Arquivo xml gerado em: ") + caminho, mmFita, 0);
    if (ui::confirm(QStringLiteral("Deseja visualizar o arquivo XML referente ao cupom nº ") + QString::number(idCupom, 'f', 0)
                    + QLatin1Char('?')))
        AbreArquivo(caminho, this);
    RegistrarLogNFCe(kTracos, mmFita, 0);
}

} // namespace trelm
