// The slip made visible: preview, print, PDF file and pictures. Each call makes the layout of
// the slip's bank, fills it, outputs it and frees it, also when something fails.
#include "bank_slips/gbBoleto.h"

#include "bank_slips/SlipErrors.h"
#include "framework/trelm/Sistema.h"
#include "framework/reports/U_Preview.h"
#include "platform/clock/Clock.h"
#include "platform/report/Printers.h"
#include "platform/report/Renderer.h"

#include <QDir>
#include <QFile>

namespace trelm {

namespace {

// Points the layout at the first of the machine's printers whose name holds "PDF"; without one
// the layout keeps its printer.
void SelecionarImpressoraPDF(TBoletoLayout& ABoleto)
{
    for (const QString& nome : report::printers().names())
        if (nome.toUpper().contains(QStringLiteral("PDF"))) {
            if (ABoleto.Impressora != nome)
                ABoleto.Impressora = nome;
            return;
        }
}

void mostrar(const report::Document& documento)
{
    TF_Preview preview;
    if (!documento.title.trimmed().isEmpty())
        preview.setWindowTitle(documento.title.trimmed());
    preview.ZoomInicial = 1; // the whole page in the window
    preview.Execute([&documento] { return documento; });
}

// The numbers that go into the file's name must not lead it out of the temporary folder or
// make a name the system refuses.
void verificarNomeArquivo(const TgbTitulo& titulo)
{
    static const QString proibidos = QStringLiteral("/\\:*?\"<>|");
    for (const auto& [rotulo, texto] : {std::pair{QStringLiteral("nosso número"), titulo.NossoNumero},
                                        std::pair{QStringLiteral("número do documento"), titulo.NumeroDocumento}})
        for (QChar c : texto)
            if (proibidos.contains(c) || c.unicode() < 32)
                throw bank_slips::SlipError(QStringLiteral("O %1 \"%2\" tem caracteres que não podem fazer parte do "
                                                      "nome do arquivo PDF do boleto.")
                                           .arg(rotulo, texto));
}

// Takes the first free name of the slip's file: the name itself, else with "-2", "-3" ... before
// ".pdf". The file is made empty at once, so that no other slip of the same second takes it.
QString reservarArquivo(const QString& nome)
{
    const QString base = nome.chopped(4); // ".pdf"
    for (int n = 1;; ++n) {
        const QString caminho = n == 1 ? nome : base + u'-' + QString::number(n) + QStringLiteral(".pdf");
        QFile arquivo(caminho);
        if (arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return caminho;
        if (!arquivo.exists())
            throw bank_slips::SlipError(QStringLiteral("Não foi possível gravar o arquivo PDF do boleto %1: %2")
                                            .arg(QDir::toNativeSeparators(caminho), arquivo.errorString()));
    }
}

} // namespace

QString bank_slips::PastaBoletos()
{
    return PastaTemporariaPrivada(QStringLiteral("trelm-boletos"));
}

QString TgbTitulo::NomeArquivoPDF() const
{
    const QDateTime agora = platform::clock::now();
    QString digitos;
    for (QChar c : agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")))
        if (c.isDigit())
            digitos += c;
    // The numbers apart, so that two slips whose numbers run together alike ("4" + "100003",
    // "41" + "00003") do not get one name.
    return bank_slips::PastaBoletos() + QStringLiteral("/Tit") + NossoNumero + u'-' + NumeroDocumento + u'-' + digitos +
           QStringLiteral(".pdf");
}

void TgbTitulo::Visualizar()
{
    const std::unique_ptr<TBoletoLayout> boleto = bank_slips::CriarBoletoPreenchido(*this);
    mostrar(boleto->Preparar());
}

void TgbTitulo::Imprimir()
{
    const std::unique_ptr<TBoletoLayout> boleto = bank_slips::CriarBoletoPreenchido(*this);
    report::printers().print(boleto->Preparar(), boleto->Impressora);
}

QString TgbTitulo::GerarPDF(const QString& Operacao, const QString& OrigemGeracao, QStringList& MensagemInstrucao)
{
    const QString nome = NomeArquivoPDF();
    const std::unique_ptr<TBoletoLayout> boleto = bank_slips::CriarBoletoPreenchido(*this);
    MensagemInstrucao = boleto->Instrucoes;

    if (OrigemGeracao != u"A")
        SelecionarImpressoraPDF(*boleto);
    const report::Document documento = boleto->Preparar();
    verificarNomeArquivo(*this);
    const QString caminho = reservarArquivo(nome);
    try {
        report::writePdf(documento, caminho);
    } catch (...) {
        QFile::remove(caminho);
        throw;
    }

    if (Operacao.startsWith(u'I'))
        report::printers().print(documento, boleto->Impressora);
    else if (Operacao.startsWith(u'V'))
        mostrar(documento);
    return caminho;
}

QImage TgbTitulo::ImagemBoleto()
{
    TBoleto boleto;
    bank_slips::PrepararBoleto(*this, boleto);
    const report::Document documento = boleto.Preparar();
    return report::renderImage(documento, 0, 96.0)
        .convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither | Qt::AvoidDither);
}

QImage TgbTitulo::ImagemFichaCompensacao()
{
    const QImage boleto = ImagemBoleto();
    const int largura = boleto.width();
    const int altura = boleto.height() - 719;
    if (altura <= 0)
        return QImage();
    return boleto.copy(QRect(QPoint(35, 720), QPoint(761, boleto.height() - 1)))
        .scaled(largura, altura, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither | Qt::AvoidDither);
}

} // namespace trelm
