/*
 * Turns a slip's values into its barcode, typed line and bar picture, and keeps ordered lists of
 * slips. Bank names, check digits, free fields and printed texts come from a module made for one
 * call and found by the account's three-digit bank code; a module may call back into the slip for
 * the check digit, which makes another module. CodigoBarra joins these parts into a TgbCobCodBar,
 * which derives the line and the picture from Codigo alone. A missing module raises SlipError,
 * except in FormatarBoleto, which answers false.
 */
#include "bank_slips/gbCobranca.h"

#include "bank_slips/CheckDigits.h"
#include "bank_slips/SlipErrors.h"
#include "bank_slips/SlipText.h"
#include "bank_slips/gbBancoModulo.h"

#include <QFontMetrics>
#include <QPainter>

#include <cstring>

namespace trelm {

using bank_slips::Formatar;
using bank_slips::SlipError;

namespace {

QString codigoTresDigitos(QStringView codigo)
{
    return Formatar(codigo, 3, false, u'0');
}

// Finds the module of a bank code and calls one of its operations; the instance lives for
// this call only. The messages name the bank by its three-digit code.
template <typename Chamada>
auto chamarBanco(const QString& codigo3, QStringView operacao, const char16_t* semModulo,
                 const char16_t* semOperacao, Chamada&& chamada)
{
    // The module is freed when this function returns or throws, so the callback must give back a
    // value that does not point into it.
    const std::unique_ptr<TgbBancoModulo> modulo =
        TgbRegistroBancos::Criar(QString(QStringLiteral("TgbBanco") + codigo3));
    if (!modulo)
        throw SlipError(QString::fromUtf16(semModulo).arg(codigo3));
    // Asked before the call, so that a known bank without this operation gets its own message.
    if (!modulo->Oferece(operacao))
        throw SlipError(QString::fromUtf16(semOperacao).arg(codigo3));
    return chamada(*modulo);
}

// "R$ 100.000.000,00" for the refusal of a value too large for the barcode.
QString valorEmReais(Moeda valor)
{
    const qint64 centavos = valor.centavos();
    const qint64 absoluto = centavos < 0 ? -centavos : centavos;
    QString inteiro = QString::number(absoluto / 100);
    // Dots go in from the right, so the positions still to come do not shift: "100000000" becomes
    // "100000.000", then "100.000.000".
    for (qsizetype p = inteiro.size() - 3; p > 0; p -= 3)
        inteiro.insert(p, u'.');
    return QStringLiteral("%1R$ %2,%3")
        .arg(centavos < 0 ? QStringLiteral("-") : QString(), inteiro)
        .arg(absoluto % 100, 2, 10, QChar(u'0'));
}

} // namespace

// ---- TgbBanco ------------------------------------------------------------------------------

void TgbBanco::setCodigo(QStringView codigo)
{
    const QString normalizado = codigoTresDigitos(codigo);
    // "000" is stored as empty, so that "no bank" has one form and Digito can test for it.
    codigo_ = normalizado == u"000" ? QString() : normalizado;
}

QString TgbBanco::Digito() const
{
    if (codigo_.isEmpty())
        return QString();
    return bank_slips::Modulo11(codigo_, 9, false);
}

QString TgbBanco::Nome() const
{
    // An empty code is widened again to three digits here, so it is looked up like any other and
    // raises when no module answers to it.
    const QString codigo3 = codigoTresDigitos(codigo_);
    return chamarBanco(codigo3, TgbBancoModulo::opGetNomeBanco,
                       u"O banco %1 não está disponível",
                       u"O nome do banco %1 não está disponível",
                       [](const TgbBancoModulo& m) { return m.GetNomeBanco(); });
}

// ---- TgbTitulo -----------------------------------------------------------------------------

TgbTitulo::TgbTitulo(QObject* AOwner) : QObject(AOwner) {}

void TgbTitulo::Assign(const TgbTitulo& ATitulo)
{
    if (&ATitulo == this)
        return;
    const QString chave = ChaveASBACE;
    // Only the data part is assigned, since a QObject cannot be copied; the parent stays as it
    // was. A field added to TgbTituloDados is copied without a change here.
    static_cast<TgbTituloDados&>(*this) = static_cast<const TgbTituloDados&>(ATitulo);
    ChaveASBACE = chave;
}

QString TgbTitulo::CodigoBancoNormalizado() const
{
    return codigoTresDigitos(Cedente.ContaBancaria.Banco.Codigo());
}

QString TgbTitulo::CalcularDigitoNossoNumero() const
{
    // A module's own digit rule must not call this method, or the two would call each other
    // without end; its free field and printed texts may.
    return chamarBanco(
        CodigoBancoNormalizado(), TgbBancoModulo::opCalcularDigitoNossoNumero,
        u"Os boletos para o banco %1 não estão disponíveis",
        u"O cálculo do dígito do nosso número para o banco %1 não está disponível",
        [this](const TgbBancoModulo& m) { return m.CalcularDigitoNossoNumero(*this); });
}

TgbCobCodBar TgbTitulo::CodigoBarra()
{
    const QString banco = CodigoBancoNormalizado();
    const QString fator = Formatar(bank_slips::FatorVencimento(DataVencimento), 4, false, u'0');

    // Ten digits of cents: 99 999 999,99 at most; a larger or negative value cannot be written.
    const qint64 centavos = ValorDocumento.centavos();
    if (centavos < 0 || centavos > Q_INT64_C(9999999999))
        throw SlipError(QStringLiteral("O valor do documento (%1) não cabe no código de barras "
                                       "do boleto: o valor deve estar entre R$ 0,00 e "
                                       "R$ 99.999.999,99.")
                            .arg(valorEmReais(ValorDocumento)));
    // rightJustified pads but does not cut, so the range test has to come first: an eleventh digit
    // would shift everything behind it. R$ 1.234,56 becomes "0000123456".
    const QString valor = QString::number(centavos).rightJustified(10, u'0');

    const QString campoLivre = chamarBanco(
        banco, TgbBancoModulo::opGetCampoLivreCodigoBarra,
        u"Os boletos para o banco %1 não estão disponíveis",
        u"A geração de código de barras para títulos do banco %1 não está disponível",
        [this](const TgbBancoModulo& m) { return m.GetCampoLivreCodigoBarra(*this); });

    QString corpo;
    // The parts take 3 + 1 + 4 + 10 + 25 = 43 characters, and the check digit makes 44. The module
    // has to give exactly 25, as the length is not checked here.
    corpo.reserve(44);
    corpo += banco;
    corpo += u'9';
    corpo += fator;
    corpo += valor;
    corpo += campoLivre;
    QString digito = bank_slips::Modulo11(corpo, 9, false);
    // The barcode standard does not allow 0 as this digit, so 1 takes its place.
    if (digito == u"0")
        digito = QStringLiteral("1");

    // Set after the value test and the module call, so the earlier key stays when either of them
    // raises.
    ChaveASBACE = banco == u"021" ? campoLivre : QString();

    TgbCobCodBar codigo;
    // The digit covers the other 43 positions, so it is put in last, as position 5, behind bank
    // and currency.
    codigo.Codigo = corpo.left(4) + digito + corpo.mid(4);
    return codigo;
}

bool TgbTitulo::FormatarBoleto(QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                               QString& ACarteira, QString& AEspecieDocumento,
                               QString& AUsoBanco) const
{
    const std::unique_ptr<TgbBancoModulo> modulo =
        TgbRegistroBancos::Criar(TgbRegistroBancos::NomeClasse(CodigoBancoNormalizado()));
    // No error is raised for a missing module, but one raised inside the module's formatting
    // passes on to the caller.
    if (!modulo || !modulo->Oferece(TgbBancoModulo::opFormatarBoleto))
        return false;
    modulo->FormatarBoleto(*this, AAgenciaCodigoCedente, ANossoNumero, ACarteira,
                           AEspecieDocumento, AUsoBanco);
    return true;
}

QString TgbTitulo::ModuloHsbc(QStringView Valor1, QStringView Valor2, QStringView Valor3) const
{
    Moeda soma;
    for (QStringView v : {Valor1, Valor2, Valor3}) {
        // Read in the regional format: a decimal comma, no thousands separator.
        const auto numero = v.contains(u'.') ? std::nullopt : Moeda::deTexto(v);
        // One unreadable value raises, and no partial sum is given back.
        if (!numero)
            throw bank_slips::ConversionError(
                QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(v));
        soma += *numero;
    }
    return soma.paraTexto(u',');
}

// ---- TgbCobCodBar --------------------------------------------------------------------------

QString TgbCobCodBar::LinhaDigitavel() const
{
    // Counts positions from 1, as the table at Codigo does.
    const auto copia = [this](qsizetype posicao, qsizetype quantos) {
        return Codigo.mid(posicao - 1, quantos);
    };
    // The free field, positions 20-44, is spread over the three fields as 5 + 10 + 10, each
    // followed by its own modulo 10 digit. Fields of 10, 11 and 11 digits, the general digit and
    // the last 14 make 47.
    const QString campo1 = copia(1, 4) + copia(20, 5);
    const QString campo1c = campo1 + bank_slips::Modulo10(campo1);
    const QString campo2 = copia(25, 10);
    const QString campo2c = campo2 + bank_slips::Modulo10(campo2);
    const QString campo3 = copia(35, 10);
    const QString campo3c = campo3 + bank_slips::Modulo10(campo3);

    QString linha;
    linha.reserve(54);
    linha += QStringView(campo1c).left(5);
    linha += u'.';
    linha += QStringView(campo1c).mid(5);
    linha += u' ';
    linha += QStringView(campo2c).left(5);
    linha += u'.';
    linha += QStringView(campo2c).mid(5);
    linha += u' ';
    linha += QStringView(campo3c).left(5);
    linha += u'.';
    linha += QStringView(campo3c).mid(5);
    linha += u' ';
    // The barcode's own check digit stands alone; the due-date factor and the value follow it
    // without a further digit.
    linha += copia(5, 1);
    linha += u' ';
    linha += copia(6, 14);
    return linha;
}

QString TgbCobCodBar::GerarBarras() const
{
    static constexpr const char* padroes[10] = {"00110", "10001", "01001", "11000", "00101",
                                                 "10100", "01100", "00011", "10010", "01010"};
    QString digitos;
    digitos.reserve(Codigo.size() + 1);
    for (QChar c : Codigo) {
        // Stops at the first character outside "0" to "9", because the digits index the pattern
        // table below.
        if (c < u'0' || c > u'9')
            return QStringLiteral("Erro");
        digitos += c;
    }
    // Digits are drawn in pairs, so an odd count gets a zero in front: "123" is drawn as "0123".
    if (digitos.size() % 2 != 0)
        digitos.prepend(u'0');

    QString barras;
    barras.reserve(4 + digitos.size() * 5 + 3);
    barras += QStringLiteral("0000");
    for (qsizetype i = 0; i < digitos.size(); i += 2) {
        // The first digit of a pair is drawn by the bars, the second by the spaces.
        const char* a = padroes[digitos[i].unicode() - u'0'];
        const char* b = padroes[digitos[i + 1].unicode() - u'0'];
        for (int k = 0; k < 5; ++k) {
            // Bar and space elements alternate: "00110" and "10001", the pair "01", give
            // "0100101001".
            barras += QChar(a[k]);
            barras += QChar(b[k]);
        }
    }
    barras += QStringLiteral("100");
    return barras;
}

QImage TgbCobCodBar::Imagem() const
{
    constexpr int altura = 50;
    const QString barras = GerarBarras();
    if (barras == u"Erro") {
        const QFont fonte;
        const QFontMetrics medidas(fonte);
        QImage imagem(medidas.horizontalAdvance(barras) + 2, altura, QImage::Format_Grayscale8);
        imagem.fill(Qt::white);
        QPainter pintor(&imagem);
        pintor.setFont(fonte);
        pintor.setPen(Qt::black);
        // drawText takes the baseline as its y, so the ascent places the top of the word at the
        // top of the picture.
        pintor.drawText(0, medidas.ascent(), barras);
        return imagem;
    }
    // A slip's code of 44 digits is 405 pixels wide; a code that would not fit a page, or an
    // image, is refused rather than drawn.
    constexpr qint64 kLarguraMaxima = 32767;
    qint64 largura = 0;
    // A digit has two wide and three narrow elements, 9 pixels; 44 digits take 396, the start 4
    // and the stop 5, which makes 405.
    for (QChar c : barras)
        largura += c == u'1' ? 3 : 1;
    QImage imagem;
    if (largura <= kLarguraMaxima)
        imagem = QImage(int(largura), altura, QImage::Format_Grayscale8);
    // The image is null both when the width was refused above and when it could not be allocated.
    if (imagem.isNull())
        throw bank_slips::SlipError(QStringLiteral("O código de barras de %1 dígitos é longo demais para ser desenhado.")
                                   .arg(Codigo.size()));
    // One row is drawn and then copied to the others. Grayscale8 has one byte per pixel, so x
    // serves as a byte offset.
    uchar* linha = imagem.scanLine(0);
    int x = 0;
    bool barra = true;
    for (QChar c : barras) {
        const int w = c == u'1' ? 3 : 1;
        std::memset(linha + x, barra ? 0 : 255, size_t(w));
        x += w;
        barra = !barra;
    }
    for (int y = 1; y < altura; ++y)
        std::memcpy(imagem.scanLine(y), linha, size_t(largura));
    return imagem;
}

// ---- TgbTituloList -------------------------------------------------------------------------

void TgbTituloList::verificarIndice(int Index, int limite) const
{
    if (Index < 0 || Index >= limite)
        throw SlipError(QStringLiteral("Índice da lista fora dos limites (%1)").arg(Index));
}

int TgbTituloList::Add(const TgbTitulo& ATitulo)
{
    auto copia = std::make_unique<TgbTitulo>();
    // Assign leaves ChaveASBACE out, so the copy starts with an empty one; it has no parent, and
    // the list alone owns it.
    copia->Assign(ATitulo);
    itens_.push_back(std::move(copia));
    return Count() - 1;
}

void TgbTituloList::Insert(int Index, TgbTitulo* ATitulo)
{
    // The limit is one past the last item, so that Index equal to Count() appends. A refused index
    // leaves the slip with the caller. A slip already in a list must not be passed, as it would be
    // freed twice.
    verificarIndice(Index, Count() + 1);
    ATitulo->setParent(nullptr); // the list alone frees it
    itens_.insert(itens_.begin() + Index, std::unique_ptr<TgbTitulo>(ATitulo));
}

void TgbTituloList::SetItem(int Index, TgbTitulo* ATitulo)
{
    verificarIndice(Index, Count());
    // Resetting to the pointer already held would free the slip and keep its address.
    if (itens_[size_t(Index)].get() == ATitulo)
        return;
    ATitulo->setParent(nullptr);
    // Frees the slip that held this place, so pointers to it end here.
    itens_[size_t(Index)].reset(ATitulo);
}

int TgbTituloList::Remove(const TgbTitulo* ATitulo)
{
    const int indice = IndexOf(ATitulo);
    // erase frees the slip, so ATitulo must not be used afterwards.
    if (indice >= 0)
        itens_.erase(itens_.begin() + indice);
    return indice;
}

int TgbTituloList::IndexOf(const TgbTitulo* ATitulo) const
{
    // Compares addresses, not values: the original of a slip passed to Add is not found.
    for (size_t i = 0; i < itens_.size(); ++i)
        if (itens_[i].get() == ATitulo)
            return int(i);
    return -1;
}

TgbTitulo* TgbTituloList::GetItem(int Index) const
{
    verificarIndice(Index, Count());
    // The list keeps ownership; the pointer holds until the slip is removed or replaced, or the
    // list is cleared.
    return itens_[size_t(Index)].get();
}

int TgbTituloList::FindInstanceOf(const QMetaObject& AClass, bool AExact, int AStartAt) const
{
    // A negative start counts as 0, and one past the end finds nothing.
    for (int i = std::max(AStartAt, 0); i < Count(); ++i) {
        const QMetaObject* classe = itens_[size_t(i)]->metaObject();
        // inherits is also true for the class itself, so the inexact search finds exact matches
        // too.
        if (AExact ? classe == &AClass : classe->inherits(&AClass))
            return i;
    }
    return -1;
}

} // namespace trelm
