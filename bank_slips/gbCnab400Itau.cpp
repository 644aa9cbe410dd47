// CNAB 400 remittance and return files of banks 341 and 653: one layout, the bank's own code and
// name its only parameters.
#include "bank_slips/CnabLinha.h"
#include "bank_slips/gbArquivosCnab.h"
#include "bank_slips/gbRemessaRetorno.h"

namespace trelm::bank_slips {

namespace {

using namespace cnab;
using enum cnab::Ajuste;
using enum cnab::Leitura;

// ---- codes ---------------------------------------------------------------------------------

struct CodigoOcorrencia {
    TTipoOcorrencia ocorrencia;
    // Read with QString::fromUtf16 and no length, so it must stay a null-terminated literal.
    const char16_t* codigo;
};
// GerarRemessaCnab400Itau scans this whole table without stopping, so a repeated occurrence would
// take its last row. An occurrence with no row here cannot be sent: it aborts the whole
// remittance.
const CodigoOcorrencia ocorrenciasRemessa[] = {
    {toRemessaRegistrar, u"01"},
    {toRemessaBaixar, u"02"},
    {toRemessaConcederAbatimento, u"04"},
    {toRemessaCancelarAbatimento, u"05"},
    {toRemessaAlterarVencimento, u"06"},
    {toRemessaAlterarNumeroControle, u"08"},
    {toRemessaProtestar, u"09"},
    {toRemessaCancelarInstrucaoProtesto, u"18"},
    {toRemessaDispensarJuros, u"47"},
};

struct CodigoEspecie {
    TEspecieDocumento especie;
    const char16_t* codigo;
};
// Several species share a code, so the table cannot be read backwards:
// edDuplicataMercantialIndicacao goes out as 01, and 01 comes back as edDuplicataMercantil. A
// species with no row goes out as 99.
const CodigoEspecie especiesRemessa[] = {
    {edDuplicataMercantil, u"01"},
    {edDuplicataMercantialIndicacao, u"01"},
    {edNotaPromissoria, u"02"},
    {edNotaPromissoriaRural, u"02"},
    {edNotaSeguro, u"03"},
    {edMensalidadeEscolar, u"04"},
    {edRecibo, u"05"},
    {edContrato, u"06"},
    {edCosseguros, u"07"},
    {edDuplicataServico, u"08"},
    {edDuplicataServicoIndicacao, u"08"},
    {edLetraCambio, u"09"},
    {edNotaDebito, u"13"},
};

// Both ends of the range are inclusive; a single code has de equal to ate.
struct OcorrenciaLida {
    int de, ate; // a range of codes
    TTipoOcorrencia ocorrencia;
};
// The first matching row wins. The ranges do not overlap, so row order does not matter now; a new
// row that overlaps another would make it matter.
const OcorrenciaLida ocorrenciasRetorno[] = {
    {2, 2, toRetornoRegistroConfirmado},
    {3, 3, toRetornoRegistroRecusado},
    {6, 6, toRetornoLiquidado},
    {8, 8, toRetornoLiquidado},
    {9, 9, toRetornoBaixado},
    {11, 11, toRetornoTituloEmSer},
    {12, 12, toRetornoAbatimentoConcedido},
    {13, 13, toRetornoAbatimentoCancelado},
    {14, 14, toRetornoVencimentoAlterado},
    {16, 17, toRetornoComandoRecusado},
    {19, 19, toRetornoRecebimentoInstrucaoProtestar},
    {20, 20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, 23, toRetornoEncaminhadoACartorio},
    {32, 32, toRetornoProtestado},
    {34, 34, toRetornoDespesasProtesto},
    {45, 45, toRetornoDespesasProtesto},
    {35, 35, toRetornoDespesasSustacaoProtesto},
    {46, 46, toRetornoDespesasSustacaoProtesto},
    {26, 30, toRetornoDebitoTarifas},
    {33, 33, toRetornoDebitoTarifas},
    {36, 44, toRetornoDebitoTarifas},
    {48, 48, toRetornoDebitoTarifas},
    {51, 56, toRetornoDebitoTarifas},
};

struct EspecieLida {
    int codigo;
    TEspecieDocumento especie;
};
// One row for each code, unlike the remittance table. Code 99 has no row and so reads back as
// edOutros, the same as an unknown number.
const EspecieLida especiesRetorno[] = {
    {1, edDuplicataMercantil}, {2, edNotaPromissoria}, {3, edNotaSeguro},
    {4, edMensalidadeEscolar}, {5, edRecibo},          {6, edContrato},
    {7, edCosseguros},         {8, edDuplicataServico}, {9, edLetraCambio},
    {13, edNotaDebito},
};

// There is no default label: tiOutro leaves the switch by its break, and a value outside the enum
// skips it, so both end at 03.
QString inscricao(TTipoInscricao tipo)
{
    switch (tipo) {
    case tiPessoaFisica: return QStringLiteral("01");
    case tiPessoaJuridica: return QStringLiteral("02");
    case tiOutro: break;
    }
    return QStringLiteral("03");
}

// Compares the exact two characters. A blank field or any code but 01 and 02 becomes tiOutro, with
// no error.
TTipoInscricao inscricaoLida(const QString& codigo)
{
    if (codigo == u"01")
        return tiPessoaFisica;
    if (codigo == u"02")
        return tiPessoaJuridica;
    return tiOutro;
}

// ---- remittance ----------------------------------------------------------------------------

const TgbContaBancaria& conta(const Registro& r)
{
    return r.titulo.Cedente.ContaBancaria;
}

// The separating spaces are added even when a part is empty, so an empty Numero leaves two spaces
// in a row and an empty Complemento one at the end. All three parts share a 40-column field in
// detalhe.
QString enderecoSacado(const Registro& r)
{
    const TgbEndereco& e = r.titulo.Sacado.Endereco;
    return e.Rua + u' ' + e.Numero + u' ' + e.Complemento;
}

// The cedente and account data come from the record's title, which the caller sets to the first of
// the list; the other titles' cedentes are not compared with it.
QString cabecalho(const Registro& r)
{
    // Each row gives a start column, counted from 1, and a width. The rows leave no gaps: 1 + 11 =
    // 12, 12 + 15 = 27, and so on to 395 + 6 - 1 = 400. Changing a width means moving the start of
    // every later row.
    return Escrever(400, {
        {1, 11, F, u"01REMESSA01"},
        {12, 15, R, u"COBRANCA"},
        {27, 4, Z, [](const Registro& r) { return conta(r).CodigoAgencia; }},
        {31, 2, F, u"00"},
        {33, 5, Z, [](const Registro& r) { return conta(r).NumeroConta; }},
        {38, 1, R, [](const Registro& r) { return conta(r).DigitoConta; }},
        {39, 8, R, u""},
        {47, 30, R, [](const Registro& r) { return r.titulo.Cedente.Nome; }},
        {77, 3, Z, [](const Registro& r) { return r.titulo.CodigoBancoNormalizado(); }},
        {80, 15, R, [](const Registro& r) { return conta(r).Banco.Nome(); }},
        {95, 6, F, [](const Registro& r) { return DDMMAA(r.cobranca.DataArquivo.date()); }},
        {101, 294, R, u""},
        {395, 6, F, u"000001"},
    }, r);
}

// Expects r.ocorrencia and r.especie to be filled already; GerarRemessaCnab400Itau turns the
// title's enums into codes before the call. The last field is the line's place in the file: the
// header is 1, so the title with index 0 is 2.
QString detalhe(const Registro& r)
{
    return Escrever(400, {
        {1, 1, F, u"1"},
        {2, 2, F, [](const Registro& r) { return inscricao(r.titulo.Cedente.TipoInscricao); }},
        {4, 14, Z, [](const Registro& r) { return r.titulo.Cedente.NumeroCPFCGC; }},
        {18, 4, Z, [](const Registro& r) { return conta(r).CodigoAgencia; }},
        {22, 2, F, u"00"},
        {24, 5, Z, [](const Registro& r) { return conta(r).NumeroConta; }},
        {29, 1, R, [](const Registro& r) { return conta(r).DigitoConta; }},
        {30, 8, R, u""},
        {38, 25, R, [](const Registro& r) { return r.titulo.SeuNumero; }},
        {63, 8, N, [](const Registro& r) { return r.titulo.NossoNumero; }, u"nosso número"},
        {71, 13, Z, u""},
        {84, 3, Z, [](const Registro& r) { return r.titulo.Carteira; }},
        {87, 21, R, u""},
        {108, 1, F, u"I"},
        {109, 2, F, [](const Registro& r) { return r.ocorrencia; }},
        {111, 10, R, [](const Registro& r) { return r.titulo.NumeroDocumento; }},
        {121, 6, F, [](const Registro& r) { return DDMMAA(r.titulo.DataVencimento); }},
        {127, 13, V, [](const Registro& r) { return Centavos(r.titulo.ValorDocumento); }, u"valor do documento"},
        {140, 3, Z, [](const Registro& r) { return r.titulo.CodigoBancoNormalizado(); }},
        {143, 5, Z, u""},
        {148, 2, F, [](const Registro& r) { return r.especie; }},
        {150, 1, F, [](const Registro& r) {
             // Every value other than adSim is written as N, so an unset acceptance never becomes
             // an A.
             return QString(r.titulo.AceiteDocumento == adSim ? u'A' : u'N'); }},
        {151, 6, F, [](const Registro& r) { return DDMMAA(r.titulo.DataDocumento); }},
        {157, 4, R, u""},
        {161, 13, V, [](const Registro& r) { return Centavos(r.titulo.ValorMoraJuros); }, u"valor de mora/juros"},
        {174, 6, F, [](const Registro& r) { return DDMMAA(r.titulo.DataDesconto); }},
        {180, 13, V, [](const Registro& r) { return Centavos(r.titulo.ValorDesconto); }, u"valor do desconto"},
        {193, 13, V, [](const Registro& r) { return Centavos(r.titulo.ValorIOF); }, u"valor do IOF"},
        {206, 13, V, [](const Registro& r) { return Centavos(r.titulo.ValorAbatimento); }, u"valor do abatimento"},
        {219, 2, F, [](const Registro& r) { return inscricao(r.titulo.Sacado.TipoInscricao); }},
        {221, 14, Z, [](const Registro& r) { return r.titulo.Sacado.NumeroCPFCGC; }},
        {235, 30, R, [](const Registro& r) { return r.titulo.Sacado.Nome; }},
        {265, 10, R, u""},
        {275, 40, R, &enderecoSacado},
        {315, 12, R, [](const Registro& r) { return r.titulo.Sacado.Endereco.Bairro; }},
        {327, 8, R0, [](const Registro& r) { return r.titulo.Sacado.Endereco.CEP.texto(); }},
        {335, 15, R, [](const Registro& r) { return r.titulo.Sacado.Endereco.Cidade; }},
        {350, 2, B, [](const Registro& r) { return r.titulo.Sacado.Endereco.Estado.texto(); }},
        {352, 43, R, u""},
        {395, 6, Z, [](const Registro& r) { return QString::number(r.indice + 2); }},
    }, r);
}

// The last line's sequence number equals the number of lines in the file, so the caller passes the
// total with header and trailer included.
QString rodape(const Registro& r)
{
    return Escrever(400, {
        {1, 1, F, u"9"},
        {2, 393, R, u""},
        {395, 6, Z, [](const Registro& r) { return QString::number(r.contagem); }},
    }, r);
}

// ---- return --------------------------------------------------------------------------------

TTipoOcorrencia ocorrenciaLida(qint64 codigo)
{
    // Code 28, for example, falls within 26 to 30 and gives toRetornoDebitoTarifas, while 10
    // matches no row and drops to the fallback below.
    for (const OcorrenciaLida& o : ocorrenciasRetorno)
        if (codigo >= o.de && codigo <= o.ate)
            return o.ocorrencia;
    // An unlisted code is not an error: the title is still kept, under the general occurrence.
    return toRetornoOutrasOcorrencias;
}

TEspecieDocumento especieLida(const Lido& lido)
{
    // The blank test comes first because lerDetalhe passes an empty Lido for a blank field, whose
    // number was not read from the file.
    if (lido.texto.trimmed().isEmpty())
        return edOutros;
    for (const EspecieLida& e : especiesRetorno)
        if (e.codigo == lido.inteiro)
            return e.especie;
    return edOutros;
}

// The header's values every slip of the file takes.
struct Cabecalho {
    QString nomeCedente;
    QString banco;
};

// Fills one title from a detail line: first the values that do not come from this line, then the
// identifying fields, then the amounts through LerValoresRetornoCnab400, and the species last.
void lerDetalhe(const LinhaLida& linha, const Cabecalho& cab, TgbTitulo& t)
{
    TgbContaBancaria& c = t.Cedente.ContaBancaria;
    // The header's bank code has already been checked against this one, so each title carries the
    // code that was asked for.
    c.Banco.setCodigo(cab.banco);
    t.Cedente.Nome = cab.nomeCedente;
    // No field read from the line gives the payer's registration type, so it is set outright.
    t.Sacado.TipoInscricao = tiOutro;
    // These columns are those of the return file and differ from detalhe: the carteira starts at
    // 83 here but at 84 in the remittance. Do not copy positions from one to the other.
    Ler<TgbTitulo>(linha, {
        {2, 2, Texto, u"tipo de inscrição do cedente",
         [](TgbTitulo& t, const Lido& v) { t.Cedente.TipoInscricao = inscricaoLida(v.texto); }},
        {4, 14, Texto, u"CPF/CNPJ do cedente",
         [](TgbTitulo& t, const Lido& v) { t.Cedente.NumeroCPFCGC = v.texto; }},
        {18, 4, Texto, u"agência",
         [](TgbTitulo& t, const Lido& v) { t.Cedente.ContaBancaria.CodigoAgencia = v.texto; }},
        {24, 5, Texto, u"conta", [](TgbTitulo& t, const Lido& v) {
             // The file has no separate cedente code among the fields read, so the account number
             // serves as both.
             t.Cedente.ContaBancaria.NumeroConta = v.texto;
             t.Cedente.CodigoCedente = v.texto; }},
        {29, 1, Texto, u"dígito da conta", [](TgbTitulo& t, const Lido& v) {
             // The account digit likewise doubles as the digit of the cedente code, keeping the
             // pair consistent with the number above.
             t.Cedente.ContaBancaria.DigitoConta = v.texto;
             t.Cedente.DigitoCodigoCedente = v.texto; }},
        {38, 25, Texto, u"seu número", [](TgbTitulo& t, const Lido& v) { t.SeuNumero = v.texto; }},
        {63, 8, Texto, u"nosso número", [](TgbTitulo& t, const Lido& v) { t.NossoNumero = v.texto; }},
        {83, 3, Texto, u"carteira", [](TgbTitulo& t, const Lido& v) { t.Carteira = v.texto; }},
        {109, 2, Inteiro, u"ocorrência",
         [](TgbTitulo& t, const Lido& v) { t.TipoOcorrencia = ocorrenciaLida(v.inteiro); }},
        {296, 6, Data6, u"data de crédito", [](TgbTitulo& t, const Lido& v) { t.DataCredito = v.data; }},
    }, t);
    LerValoresRetornoCnab400(linha, t);
    // The species: a blank field is "other"; a field that is not blank must be a number.
    const Lido especie = linha.texto(174, 2).trimmed().isEmpty()
                             ? Lido{}
                             : linha.ler(174, 2, Inteiro, u"espécie");
    // especieLida looks at the text before the number, so a blank field and an unlisted number
    // both end as edOutros.
    t.EspecieDocumento = especieLida(especie);
}

} // namespace

// Stands outside the unnamed namespace, so other translation units can call it, and a changed
// column here affects all its callers. It needs only the line and the title, and also reads the
// payer's name. Title fields with no row here keep the values they had.
void LerValoresRetornoCnab400(const cnab::LinhaLida& linha, TgbTitulo& t)
{
    // The rows are not contiguous: the discount ends at column 253 and the interest starts at 267,
    // so the columns between are passed over. An amount takes 13 columns, counted in cents.
    Ler<TgbTitulo>(linha, {
        {153, 13, ValorCentavos, u"valor do documento",
         [](TgbTitulo& t, const Lido& v) { t.ValorDocumento = v.moeda; }},
        {176, 13, ValorCentavos, u"despesa de cobrança",
         [](TgbTitulo& t, const Lido& v) { t.ValorDespesaCobranca = v.moeda; }},
        {215, 13, ValorCentavos, u"valor do IOF", [](TgbTitulo& t, const Lido& v) { t.ValorIOF = v.moeda; }},
        {228, 13, ValorCentavos, u"valor do abatimento",
         [](TgbTitulo& t, const Lido& v) { t.ValorAbatimento = v.moeda; }},
        {241, 13, ValorCentavos, u"valor do desconto",
         [](TgbTitulo& t, const Lido& v) { t.ValorDesconto = v.moeda; }},
        {267, 13, ValorCentavos, u"valor de mora/juros",
         [](TgbTitulo& t, const Lido& v) { t.ValorMoraJuros = v.moeda; }},
        {280, 13, ValorCentavos, u"outros créditos",
         [](TgbTitulo& t, const Lido& v) { t.ValorOutrosCreditos = v.moeda; }},
        {325, 30, Texto, u"nome do sacado", [](TgbTitulo& t, const Lido& v) { t.Sacado.Nome = v.texto; }},
    }, t);
}

// Failures are reported by exceptions; the only value returned is true. Remessa is cleared at the
// start and filled line by line, so after an exception it may hold a header and some details, and
// must not be used as a file.
bool GerarRemessaCnab400Itau(const TgbRegrasBanco& ABanco, TgbCobranca& ACobranca,
                             QStringList& Remessa)
{
    const QString banco = QString::fromUtf16(ABanco.codigo);
    const QString nome = QString::fromUtf16(ABanco.nome);
    TgbTituloList& titulos = ACobranca.Titulos();
    Remessa.clear();
    // Must come before the header is built, since that dereferences titulos[0].
    if (titulos.Count() == 0)
        throw bank_slips::SlipError(QStringLiteral("Não há títulos para gerar remessa"));
    // Two more than the titles, for the header and the trailer.
    Remessa.reserve(titulos.Count() + 2);
    // The index and count are zero because cabecalho uses neither.
    Remessa << cabecalho(Registro{ACobranca, *titulos[0], 0, 0, banco});

    for (int i = 0; i < titulos.Count(); ++i) {
        const TgbTitulo& t = *titulos[i];
        // The header already carries the first title's bank code; checking every title, the first
        // included, ensures that the header and all details name the same bank as ABanco.
        if (t.CodigoBancoNormalizado() != banco)
            throw bank_slips::SlipError(
                QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(banco, nome));
        // A new record for each title, so that a code found for the previous one cannot carry over
        // and hide a missing match.
        Registro r{ACobranca, t, i, 0, banco};
        for (const CodigoOcorrencia& o : ocorrenciasRemessa)
            if (o.ocorrencia == t.TipoOcorrencia)
                r.ocorrencia = QString::fromUtf16(o.codigo);
        // Unlike the species below, an occurrence has no fallback code: one title that cannot be
        // translated stops the whole file.
        if (r.ocorrencia.isEmpty())
            throw bank_slips::SlipError(
                QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2")
                    .arg(t.NossoNumero, t.SeuNumero));
        // Set before the search, so it stays when no row matches, as with edOutros.
        r.especie = QStringLiteral("99");
        for (const CodigoEspecie& e : especiesRemessa)
            if (e.especie == t.EspecieDocumento)
                r.especie = QString::fromUtf16(e.codigo);
        Remessa << detalhe(r);
    }
    Remessa << rodape(Registro{ACobranca, *titulos[0], 0, titulos.Count() + 2, banco});
    return true;
}

// The title list is emptied before any check, so a rejected file also loses the titles held
// before. An error in a later line leaves the titles read up to then in the list.
bool LerRetornoCnab400Itau(const TgbRegrasBanco& ABanco, TgbCobranca& ACobranca,
                           const QStringList& Retorno)
{
    const QString banco = QString::fromUtf16(ABanco.codigo);
    const QString nome = QString::fromUtf16(ABanco.nome);
    TgbTituloList& titulos = ACobranca.Titulos();
    titulos.Clear();
    // Guards Retorno.first() below, which requires a list that is not empty.
    if (Retorno.isEmpty())
        throw bank_slips::SlipError(QStringLiteral("O retorno está vazio. Não há dados para processar"));

    // Lines are numbered from 1, so the header is 1 and Retorno[i] is passed with i + 1 further
    // down.
    const LinhaLida primeira(Retorno.first(), 1);
    if (!primeira.tem(1, u"02RETORNO01COBRANCA"))
        throw bank_slips::SlipError(ACobranca.NomeArquivo
                               + QStringLiteral(" não é um arquivo de retorno de cobrança"));
    // The same three columns in which cabecalho writes the bank code of a remittance. Both header
    // checks come before the file's date and number are stored in ACobranca.
    if (primeira.texto(77, 3) != banco)
        throw bank_slips::SlipError(
            QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(banco, nome));

    Cabecalho cab;
    cab.banco = banco;
    cab.nomeCedente = primeira.texto(47, 30).trimmed();
    // The header gives only a day, so the time is set to midnight.
    ACobranca.DataArquivo = QDateTime(primeira.ler(95, 6, Data6, u"data do arquivo").data, QTime(0, 0));
    // Five columns hold at most 99999, so narrowing to int loses nothing.
    ACobranca.NumeroArquivo = int(primeira.ler(109, 5, Inteiro, u"número do arquivo").inteiro);

    // The last line, the trailer, is not read.
    for (int i = 1; i < Retorno.size() - 1; ++i) {
        // Only detail lines start with 1; others are skipped without error. The index still
        // advances over them, so the line numbers passed on remain those of the file.
        if (!Retorno[i].startsWith(u'1'))
            continue;
        // The unique_ptr owns the title while it is being filled, so an exception from lerDetalhe
        // frees it and no half-read title enters the list.
        auto titulo = std::make_unique<TgbTitulo>();
        lerDetalhe(LinhaLida(Retorno[i], i + 1), cab, *titulo);
        // Inserting at Count() appends, which keeps the order of the file. The pointer is released
        // only once the title is complete.
        titulos.Insert(titulos.Count(), titulo.release());
    }
    return true;
}

} // namespace trelm::bank_slips
