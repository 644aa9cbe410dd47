/*
 * Moves slips between memory and bank files, leaving the record contents to a bank module. Writing
 * takes the bank code from the first slip, has the module fill a list of lines and saves them.
 * Reading splits the file into lines, derives layout and bank code from the first one, and passes
 * the lines to the module together with the component. Both directions update TipoMovimento before
 * the module runs, and failures detected here are thrown as SlipError.
 */
#include "bank_slips/gbRemessaRetorno.h"

#include "bank_slips/SlipErrors.h"
#include "bank_slips/SlipText.h"
#include "bank_slips/gbBancoModulo.h"

#include <QFile>
#include <QSaveFile>

namespace trelm {

using bank_slips::SlipError;

namespace {

const char16_t* const semModulo =
    u"Processamento de arquivos remessa / retorno para o banco %1 não está disponível";

// Resolves the bank code to a class name and the class name to a new module, which the caller
// owns. A null result from the registry becomes an exception, so callers can use the pointer
// without testing it.
std::unique_ptr<TgbBancoModulo> moduloDoBanco(const QString& codigo3)
{
    std::unique_ptr<TgbBancoModulo> modulo =
        TgbRegistroBancos::Criar(TgbRegistroBancos::NomeClasse(codigo3));
    if (!modulo)
        throw SlipError(QString::fromUtf16(semModulo).arg(codigo3));
    return modulo;
}

// The lines as single-byte text, each one (the last included) ended by CR LF. The file appears
// whole or not at all.
void gravarLinhas(const QString& nome, const QStringList& linhas)
{
    QByteArray conteudo;
    // One byte per character plus two for CR LF: three lines of 400 characters reserve 1206 bytes.
    qsizetype total = 0;
    for (const QString& l : linhas)
        total += l.size() + 2;
    conteudo.reserve(total);
    for (const QString& l : linhas) {
        conteudo += l.toLatin1();
        conteudo += "\r\n";
    }
    // QSaveFile writes to a temporary file and replaces the target only in commit, so after a
    // failed open or write a file already there under this name keeps its old contents.
    QSaveFile arquivo(nome);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size()
        || !arquivo.commit())
        throw SlipError(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                            .arg(nome, arquivo.errorString()));
}

// The lines of a single-byte text file; CR LF, LF and CR all end a line, and a line ending at
// the end of the file opens no further line.
QStringList lerLinhas(const QString& nome)
{
    QFile arquivo(nome);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw SlipError(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                            .arg(nome, arquivo.errorString()));
    const QString texto = QString::fromLatin1(arquivo.readAll());
    QStringList linhas;
    qsizetype inicio = 0;
    // "A", CR LF, "B", LF gives the two lines A and B; two LF in a row give an empty line between
    // them, which is kept.
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c != u'\r' && c != u'\n')
            continue;
        linhas.append(texto.mid(inicio, i - inicio));
        // Steps over the LF of a CR LF pair, which would otherwise count as an extra empty line.
        if (c == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < texto.size())
        linhas.append(texto.mid(inicio));
    return linhas;
}

} // namespace

TgbCobranca::TgbCobranca(QObject* AOwner)
    : QObject(AOwner), titulos_(std::make_unique<TgbTituloList>())
{
}

TgbCobranca::~TgbCobranca() = default;

void TgbCobranca::setTitulos(std::unique_ptr<TgbTituloList> titulos)
{
    // A null argument becomes an empty list, because Titulos() dereferences the pointer without a
    // test. References taken from the earlier list are invalid afterwards.
    titulos_ = titulos ? std::move(titulos) : std::make_unique<TgbTituloList>();
}

bool TgbCobranca::GerarRemessa()
{
    if (Titulos().Count() == 0)
        throw SlipError(QStringLiteral(
            "Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    QStringList remessa;
    // A test remittance keeps its type; other values become tmRemessa, and the change stays in the
    // component after the call.
    if (TipoMovimento != tmRemessa && TipoMovimento != tmRemessaTeste)
        TipoMovimento = tmRemessa;

    const QString codigo = Titulos()[0]->CodigoBancoNormalizado();
    const std::unique_ptr<TgbBancoModulo> modulo = moduloDoBanco(codigo);
    if (!modulo->Oferece(TgbBancoModulo::opGerarRemessa))
        throw SlipError(QStringLiteral("A geração de arquivo remessa para o banco %1 não está disponível")
                            .arg(codigo));
    // When the module answers false nothing is written, and a file already at NomeArquivo is left
    // alone.
    const bool gerou = modulo->GerarRemessa(*this, remessa);
    if (gerou)
        gravarLinhas(NomeArquivo, remessa);
    return gerou;
}

bool TgbCobranca::LerRetorno()
{
    // Cleared before any check, so a missing or rejected file leaves the list empty rather than
    // holding slips of an earlier read.
    Titulos().Clear();
    if (!QFile::exists(NomeArquivo))
        throw SlipError(QStringLiteral("O arquivo %1 não foi localizado").arg(NomeArquivo));
    const QStringList retorno = lerLinhas(NomeArquivo);
    if (retorno.size() <= 2)
        return false;

    // The length of the first line decides the layout: 240 or 400 characters, anything else is
    // refused. Offsets are zero-based, so mid(142, 1) is column 143, and mid(76, 3) takes the bank
    // code from columns 77 to 79.
    const QString& primeira = retorno.first();
    QString codigo;
    if (primeira.size() == 240) {
        LayoutArquivo = laCNAB240;
        if (primeira.mid(142, 1) != u"2")
            throw SlipError(NomeArquivo
                            + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
        codigo = primeira.left(3);
    } else if (primeira.size() == 400) {
        LayoutArquivo = laCNAB400;
        if (!primeira.startsWith(u"02RETORNO01COBRANCA"))
            throw SlipError(NomeArquivo
                            + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
        codigo = primeira.mid(76, 3);
    } else {
        LayoutArquivo = laOutro;
        throw SlipError(NomeArquivo
                        + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"));
    }
    TipoMovimento = tmRetorno;

    const std::unique_ptr<TgbBancoModulo> modulo = moduloDoBanco(codigo);
    if (!modulo->Oferece(TgbBancoModulo::opLerRetorno))
        throw SlipError(QStringLiteral("O processamento de arquivo retorno do banco %1 não está disponível")
                            .arg(codigo));
    modulo->LerRetorno(*this, retorno);
    return true;
}

} // namespace trelm
