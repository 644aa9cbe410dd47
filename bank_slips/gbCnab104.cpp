// CNAB 240 and CNAB 400 remittance and return files of bank 104 (Caixa Econ. Federal).
#include "bank_slips/CnabLinha.h"
#include "bank_slips/SlipText.h"
#include "bank_slips/gbArquivosCnab.h"
#include "bank_slips/gbRemessaRetorno.h"

namespace trelm::bank_slips {

namespace {

using namespace cnab;
using enum cnab::Ajuste;
using enum cnab::Leitura;
using bank_slips::SlipError;

// Serves the bank checks, the messages and the slips read from a return. The CNAB 240 tables below
// spell "104" out in their own rows, and the file headers carry their own spellings of the bank's
// name, so changing these two constants alone does not change the records written.
const char16_t* const codigo104 = u"104";
const char16_t* const nome104 = u"Caixa Econ. Federal";

// ---- codes ---------------------------------------------------------------------------------

struct CodigoOcorrencia {
    // Pairs an instruction of the program with the text sent to the bank. The text points at a
    // string literal, so nothing here has to be freed.
    TTipoOcorrencia ocorrencia;
    const char16_t* codigo;
};
// CNAB 240 movement codes, looked up by occurrence and never by code, which is why two rows can
// share "31". An instruction missing here, such as toRemessaAlterarNumeroControle, makes codigoDe
// refuse the slip, although the CNAB 400 table does know it.
const CodigoOcorrencia movimentos[] = {
    {toRemessaRegistrar, u"01"},
    {toRemessaBaixar, u"02"},
    {toRemessaConcederAbatimento, u"04"},
    {toRemessaCancelarAbatimento, u"05"},
    {toRemessaAlterarVencimento, u"06"},
    {toRemessaConcederDesconto, u"07"},
    {toRemessaCancelarDesconto, u"08"},
    {toRemessaProtestar, u"09"},
    {toRemessaCancelarInstrucaoProtesto, u"10"},
    {toRemessaDispensarJuros, u"31"},
    {toRemessaAlterarNomeEnderecoSacado, u"31"},
};

// The CNAB 400 file's instructions: its return answers instruction n with occurrence n (1 entry
// confirmed, 2 write-off, 3 and 4 rebate, 5 due date, 6 to 12 data changed), so the codes are not
// those of the CNAB 240 movements. An instruction without a code of its own is refused rather
// than sent as another one.
const CodigoOcorrencia instrucoes400[] = {
    {toRemessaRegistrar, u"01"},
    {toRemessaBaixar, u"02"},
    {toRemessaConcederAbatimento, u"03"},
    {toRemessaCancelarAbatimento, u"04"},
    {toRemessaAlterarVencimento, u"05"},
    {toRemessaAlterarNumeroControle, u"06"},
    {toRemessaAlterarNomeEnderecoSacado, u"09"},
};

struct CodigoEspecie {
    TEspecieDocumento especie;
    const char16_t* codigo;
};
// Kinds of document for positions 107 and 108 of segment P. A kind that has no row here is not an
// error: GerarRemessaCNAB240 sends it as "99".
const CodigoEspecie especies240[] = {
    {edApoliceSeguro, u"20"},        {edCheque, u"01"},
    {edDuplicataMercantil, u"02"},   {edDuplicataMercantialIndicacao, u"03"},
    {edDuplicataRural, u"06"},       {edDuplicataServico, u"04"},
    {edDuplicataServicoIndicacao, u"05"}, {edFatura, u"18"},
    {edLetraCambio, u"07"},          {edMensalidadeEscolar, u"21"},
    {edNotaCreditoComercial, u"08"}, {edNotaCreditoExportacao, u"09"},
    {edNotaCreditoIndustrial, u"10"}, {edNotaCreditoRural, u"11"},
    {edNotaDebito, u"19"},           {edNotaPromissoria, u"12"},
    {edNotaPromissoriaRural, u"13"}, {edNotaSeguro, u"16"},
    {edParcelaConsorcio, u"22"},     {edRecibo, u"17"},
    {edTriplicataMercantil, u"14"},  {edTriplicataServico, u"15"},
};

struct CodigoEmissao {
    // Who issues the slip, with the two characters that go to positions 61 and 62 of segment P.
    // Unlike the document kinds there is no fallback: a value without a row stops the remittance.
    TEmissaoBoleto emissao;
    const char16_t* codigo;
};
const CodigoEmissao emissoes[] = {
    {ebBancoEmite, u"11"},
    {ebClienteEmite, u"22"},
    {ebBancoReemite, u"41"},
    {ebBancoNaoReemite, u"52"},
};

struct OcorrenciaLida {
    // Both ends are inclusive, so a single code is written twice, as in {6, 6}, and a run such as
    // {6, 12} covers seven codes.
    int de, ate;
    TTipoOcorrencia ocorrencia;
};
// Segment T of the CNAB 240 return.
const OcorrenciaLida ocorrenciasT[] = {
    {2, 2, toRetornoRegistroConfirmado},
    {3, 3, toRetornoRegistroRecusado},
    {30, 30, toRetornoRegistroRecusado},
    {6, 6, toRetornoLiquidado},
    {17, 17, toRetornoLiquidado},
    {9, 9, toRetornoBaixado},
    {12, 12, toRetornoRecebimentoInstrucaoConcederAbatimento},
    {13, 13, toRetornoRecebimentoInstrucaoCancelarAbatimento},
    {14, 14, toRetornoRecebimentoInstrucaoAlterarVencimento},
    {19, 19, toRetornoRecebimentoInstrucaoProtestar},
    {20, 20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, 23, toRetornoEncaminhadoACartorio},
    {24, 24, toRetornoRetiradoDeCartorio},
    {25, 25, toRetornoProtestado},
    {26, 26, toRetornoComandoRecusado},
    {27, 27, toRetornoRecebimentoInstrucaoAlterarDados},
    {28, 28, toRetornoDebitoTarifas},
    {36, 36, toRetornoRecebimentoInstrucaoConcederDesconto},
    {37, 37, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {43, 43, toRetornoProtestoOuSustacaoEstornado},
    {44, 44, toRetornoBaixaOuLiquidacaoEstornada},
    {45, 45, toRetornoDadosAlterados},
};
// The CNAB 400 return.
const OcorrenciaLida ocorrencias400[] = {
    {1, 1, toRetornoRegistroConfirmado},
    {2, 2, toRetornoBaixado},
    {23, 24, toRetornoBaixado},
    {3, 3, toRetornoAbatimentoConcedido},
    {4, 4, toRetornoAbatimentoCancelado},
    {5, 5, toRetornoVencimentoAlterado},
    {6, 12, toRetornoDadosAlterados},
    {30, 30, toRetornoDadosAlterados},
    {20, 20, toRetornoTituloEmSer},
    {21, 22, toRetornoLiquidado},
    {25, 25, toRetornoProtestado},
    {26, 26, toRetornoEncaminhadoACartorio},
    {27, 27, toRetornoProtestoSustado},
    {28, 29, toRetornoProtestoOuSustacaoEstornado},
    {31, 32, toRetornoDebitoTarifas},
    {33, 33, toRetornoBaixaOuLiquidacaoEstornada},
    {99, 99, toRetornoRegistroRecusado},
};

// Turns the bank's occurrence number into the program's type. The array is taken by reference so
// that its length is deduced and one function serves both return tables.
template <size_t N>
TTipoOcorrencia ocorrenciaLida(const OcorrenciaLida (&tabela)[N], qint64 codigo)
{
    // The first matching row wins. The ranges of each table do not overlap, so their order has no
    // effect; a new row must keep it so. In the CNAB 400 table 24 falls in {23, 24} and gives
    // toRetornoBaixado, and 10 falls in {6, 12} and gives toRetornoDadosAlterados.
    for (const OcorrenciaLida& o : tabela)
        if (codigo >= o.de && codigo <= o.ate)
            return o.ocorrencia;
    // A number outside the table does not stop the reading: the slip is still delivered, marked as
    // another occurrence. In the CNAB 400 table 50 ends up here.
    return toRetornoOutrasOcorrencias;
}

// Assignor in the CNAB 240 headers "1", "2", "3"; payer in segment Q "1", "2", "9"; both in
// CNAB 400 "01", "02", "03".
QString inscricao240(TTipoInscricao tipo, QChar outro)
{
    return tipo == tiPessoaFisica ? QStringLiteral("1")
           : tipo == tiPessoaJuridica ? QStringLiteral("2")
                                      : QString(outro);
}

QString inscricao400(TTipoInscricao tipo)
{
    return QStringLiteral("0") + inscricao240(tipo, u'3');
}

// Accepts the one-character form of CNAB 240 and the two-character form of CNAB 400, so one
// function serves both returns. Whatever else is in the field, blanks included, becomes tiOutro
// instead of an error.
TTipoInscricao inscricaoLida(const QString& codigo)
{
    if (codigo == u"1" || codigo == u"01")
        return tiPessoaFisica;
    if (codigo == u"2" || codigo == u"02")
        return tiPessoaJuridica;
    return tiOutro;
}

QString naoPertence240(const TgbTitulo& t)
{
    // The three values go into one arg() call, which replaces all the places in a single pass. A
    // "%1" that happened to stand inside a slip's number would therefore stay as text.
    return QStringLiteral("O título (Nosso Número: %1) não pertence ao banco %2 (%3)")
        .arg(t.NossoNumero, QString::fromUtf16(codigo104), QString::fromUtf16(nome104));
}

template <size_t N>
QString codigoDe(const CodigoOcorrencia (&tabela)[N], const TgbTitulo& t)
{
    // Which table is passed decides the layout's meaning: a rebate granted is "04" in movimentos
    // and "03" in instrucoes400.
    for (const CodigoOcorrencia& m : tabela)
        if (m.ocorrencia == t.TipoOcorrencia)
            return QString::fromUtf16(m.codigo);
    // There is no default code, because a wrong one would make the bank carry out another
    // instruction. The message names both numbers of the slip so that it can be found in the
    // batch.
    throw SlipError(QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2")
                        .arg(t.NossoNumero, t.SeuNumero));
}

QString naoERetorno104()
{
    return QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2")
        .arg(QString::fromUtf16(codigo104), QString::fromUtf16(nome104));
}

QString semDados()
{
    return QStringLiteral("O retorno está vazio. Não há dados para processar");
}

// ---- values of the records -----------------------------------------------------------------

const TgbContaBancaria& conta(const Registro& r)
{
    // Returns a reference into the record's slip, so the result must not be kept longer than the
    // record.
    return r.titulo.Cedente.ContaBancaria;
}

// The check digit of agency and account written in the CNAB 240 records.
QString digitoAgenciaConta(const Registro& r)
{
    // Agency and account are joined at widths 5 and 12, the same widths their own fields have in
    // the records. Their separate check digits take no part in it. The digit must come from the
    // same two values that are written beside it.
    return gbcampos::M11(gbcampos::Z(conta(r).CodigoAgencia, 5) + gbcampos::Z(conta(r).NumeroConta, 12), 9);
}

QString enderecoSacado(const Registro& r)
{
    const TgbEndereco& e = r.titulo.Sacado.Endereco;
    // The parts are joined by single spaces without looking whether one is empty: "Rua A", "10"
    // and no complement give "Rua A 10 " with a space at the end. Both layouts put the result in a
    // field of 40 positions.
    return e.Rua + u' ' + e.Numero + u' ' + e.Complemento;
}

// From here to contagem, short functions with the signature that the rows of Escrever accept. They
// stand apart because several records use them; a value needed in one place is a lambda in its
// row.
QString agencia(const Registro& r) { return conta(r).CodigoAgencia; }
QString digitoAgencia(const Registro& r) { return conta(r).DigitoAgencia; }
QString numeroConta(const Registro& r) { return conta(r).NumeroConta; }
QString digitoConta(const Registro& r) { return conta(r).DigitoConta; }
QString nomeCedente(const Registro& r) { return r.titulo.Cedente.Nome; }
QString cpfCedente(const Registro& r) { return r.titulo.Cedente.NumeroCPFCGC; }
QString codigoCedente(const Registro& r) { return r.titulo.Cedente.CodigoCedente; }
QString inscricaoCedente240(const Registro& r) { return inscricao240(r.titulo.Cedente.TipoInscricao, u'3'); }
QString dataArquivo8(const Registro& r) { return DDMMAAAA(r.cobranca.DataArquivo.date()); }
QString numeroArquivo(const Registro& r) { return QString::number(r.cobranca.NumeroArquivo); }
// The code is not computed here. The generating function stores it in the record beforehand, from
// movimentos for CNAB 240 and from instrucoes400 for CNAB 400, so a detail record must not be
// written before r.ocorrencia is set.
QString movimento(const Registro& r) { return r.ocorrencia; }
// What the number counts depends on the trailer: records of the lot, lines of the whole file, or
// in CNAB 400 the trailer's own sequence number. The caller works it out.
QString contagem(const Registro& r) { return QString::number(r.contagem); }

// Whole days from the due date to a later date; 0 when it is not later.
qint64 diasAposVencimento(const TgbTitulo& t, const QDate& data)
{
    const QDate venc = bank_slips::DataOuDiaZero(t.DataVencimento);
    const QDate outra = bank_slips::DataOuDiaZero(data);
    // With a due date of 10 March, 15 March gives 5, while 10 March itself or any earlier day
    // gives 0. Segment P takes both the protest and write-off codes and their day counts from this
    // function, so code and count agree.
    return outra > venc ? venc.daysTo(outra) : 0;
}

// ---- CNAB 240 remittance -------------------------------------------------------------------

QString cabecalhoArquivo240(const Registro& r)
{
    // Each row holds the first position counted from 1, the width, the adjustment and the value,
    // either fixed text or a function of the record. The rows are contiguous: {19, 14} is followed
    // by 33, and the last, {212, 29}, ends at 240. Changing a width means moving every row after
    // it. The assignor's data come from the first slip of the batch.
    return Escrever(240, {
        {1, 3, F, u"104"},
        {4, 4, F, u"0000"},
        {8, 1, F, u"0"},
        {9, 9, R, u""},
        {18, 1, F, &inscricaoCedente240},
        {19, 14, Z, &cpfCedente},
        {33, 16, Z, &codigoCedente},
        {49, 4, R, u""},
        {53, 5, Z, &agencia},
        {58, 1, Z, &digitoAgencia},
        {59, 12, Z, &numeroConta},
        {71, 1, Z, &digitoConta},
        {72, 1, F, &digitoAgenciaConta},
        {73, 30, R, &nomeCedente},
        {103, 30, R, u"CAIXA ECONOMICA FEDERAL"},
        {133, 10, R, u""},
        {143, 1, F, u"1"},
        {144, 8, F, &dataArquivo8},
        {152, 6, F, [](const Registro& r) { return HHMMSS(r.cobranca.DataArquivo); }},
        {158, 6, Z, &numeroArquivo},
        {164, 3, F, u"030"},
        {167, 5, Z, u""},
        {172, 20, R, u""},
        {192, 20, R, [](const Registro& r) {
             // Only a test remittance is marked. Any other type of movement leaves the 20
             // positions without text.
             return r.cobranca.TipoMovimento == tmRemessaTeste ? QStringLiteral("REMESSA-TESTE")
                                                               : QString(); }},
        {212, 29, R, u""},
    }, r);
}

QString cabecalhoLote240(const Registro& r)
{
    // Nearly the same values as the file header, but not at the same places: the assignor's
    // document is 15 wide here instead of 14, so the fields after it start one position later, the
    // agency at 54 rather than 53. The file number is 8 wide instead of 6, and the return is read
    // by these lot positions.
    return Escrever(240, {
        {1, 3, F, u"104"},
        {4, 4, F, u"0001"},
        {8, 1, F, u"1"},
        {9, 1, F, u"R"},
        {10, 2, F, u"01"},
        {12, 2, F, u"00"},
        {14, 3, F, u"020"},
        {17, 1, R, u""},
        {18, 1, F, &inscricaoCedente240},
        {19, 15, Z, &cpfCedente},
        {34, 16, Z, &codigoCedente},
        {50, 4, R, u""},
        {54, 5, Z, &agencia},
        {59, 1, Z, &digitoAgencia},
        {60, 12, Z, &numeroConta},
        {72, 1, Z, &digitoConta},
        {73, 1, F, &digitoAgenciaConta},
        {74, 30, R, &nomeCedente},
        {104, 80, R, u""},
        {184, 8, Z, &numeroArquivo},
        {192, 8, F, &dataArquivo8},
        {200, 41, R, u""},
    }, r);
}

// First of the two records of a slip, with its amounts, dates and instructions. It needs
// ocorrencia, emissao and especie already set in the record by GerarRemessaCNAB240.
QString segmentoP(const Registro& r)
{
    // The sequence number at position 9 runs through both segments: the slip with index 0 has 1
    // for P and 2 for Q, the one with index 2 has 5 and 6. It works only while each slip writes
    // exactly these two records.
    return Escrever(240, {
        {1, 3, F, u"104"},
        {4, 4, F, u"0001"},
        {8, 1, F, u"3"},
        {9, 5, Z, [](const Registro& r) { return QString::number(2 * r.indice + 1); }},
        {14, 1, F, u"P"},
        {15, 1, R, u""},
        {16, 2, F, &movimento},
        {18, 5, Z, &agencia},
        {23, 1, Z, &digitoAgencia},
        {24, 12, Z, &numeroConta},
        {36, 1, Z, &digitoConta},
        {37, 1, F, &digitoAgenciaConta},
        {38, 9, R, u""},
        {47, 11, N, [](const Registro& r) { return r.titulo.NossoNumero; }, u"nosso número"},
        {58, 3, F, u"111"},
        {61, 2, F, [](const Registro& r) { return r.emissao; }},
        {63, 11, Z, [](const Registro& r) { return r.titulo.SeuNumero; }},
        {74, 4, R, u""},
        {78, 8, F, [](const Registro& r) { return DDMMAAAA(r.titulo.DataVencimento); }},
        {86, 15, V, [](const Registro& r) { return Centavos(r.titulo.ValorDocumento); }, u"valor do documento"},
        {101, 5, Z, u""},
        {106, 1, R, u""},
        {107, 2, F, [](const Registro& r) { return r.especie; }},
        {109, 1, F, [](const Registro& r) {
             // Acceptance is sent as "A" for adSim alone; any other value of the field counts as
             // not accepted.
             return QString(r.titulo.AceiteDocumento == adSim ? u'A' : u'N'); }},
        {110, 8, F, [](const Registro& r) { return DDMMAAAA(r.titulo.DataDocumento); }},
        // Interest: "1" with its date (or none) and amount per day; "4" exempt.
        {118, 1, F, [](const Registro& r) {
             return QString(r.titulo.ValorMoraJuros > Moeda() ? u'1' : u'4'); }},
        {119, 8, F, [](const Registro& r) {
             // A date left in the slip without an interest amount is held back here, so that the
             // exempt code is not sent together with a date.
             return DDMMAAAA(r.titulo.ValorMoraJuros > Moeda() ? r.titulo.DataMoraJuros : QDate()); }},
        {127, 15, V, [](const Registro& r) {
             // Tests for "different from" where the code above tests for "greater than". A
             // negative amount is thus not silently dropped but passed on to Escrever, together
             // with the field's name from the row.
             return r.titulo.ValorMoraJuros != Moeda() ? Centavos(r.titulo.ValorMoraJuros) : QString(); },
         u"valor de mora/juros"},
        // Discount: "1" with its date (or none) and amount; "0" none.
        {142, 1, F, [](const Registro& r) {
             return QString(r.titulo.ValorDesconto > Moeda() ? u'1' : u'0'); }},
        {143, 8, F, [](const Registro& r) {
             // Same rule as for interest: the date goes out only together with a discount above
             // zero, whatever DataDesconto holds.
             return DDMMAAAA(r.titulo.ValorDesconto > Moeda() ? r.titulo.DataDesconto : QDate()); }},
        {151, 15, V, [](const Registro& r) {
             return r.titulo.ValorDesconto != Moeda() ? Centavos(r.titulo.ValorDesconto) : QString(); },
         u"valor do desconto"},
        {166, 15, V, [](const Registro& r) { return Centavos(r.titulo.ValorIOF); }, u"valor do IOF"},
        {181, 15, V, [](const Registro& r) { return Centavos(r.titulo.ValorAbatimento); }, u"valor do abatimento"},
        {196, 25, R, [](const Registro& r) { return r.titulo.SeuNumero; }},
        // Protest: "1" and the days after the due date; "3" none.
        {221, 1, F, [](const Registro& r) {
             // Protest on the due date or before it counts as none, since the difference is then
             // 0. A protest date five days later gives "1" here and 5 in the next field.
             return QString(diasAposVencimento(r.titulo, r.titulo.DataProtesto) > 0 ? u'1' : u'3'); }},
        {222, 2, Z, [](const Registro& r) {
             return QString::number(diasAposVencimento(r.titulo, r.titulo.DataProtesto)); }},
        // Write-off: "1" and the days after the due date; "2" none.
        {224, 1, F, [](const Registro& r) {
             // Worked out like the protest fields, but the code for none is "2" and the day count
             // has three positions.
             return QString(diasAposVencimento(r.titulo, r.titulo.DataBaixa) > 0 ? u'1' : u'2'); }},
        {225, 3, Z, [](const Registro& r) {
             return QString::number(diasAposVencimento(r.titulo, r.titulo.DataBaixa)); }},
        {228, 2, F, u"09"},
        {230, 11, R, u""},
    }, r);
}

// Second record of a slip, with the payer's data. It repeats the movement code of its segment P
// and must come directly after it, because its sequence number is the next one.
QString segmentoQ(const Registro& r)
{
    return Escrever(240, {
        {1, 3, F, u"104"},
        {4, 4, F, u"0001"},
        {8, 1, F, u"3"},
        {9, 5, Z, [](const Registro& r) { return QString::number(2 * r.indice + 2); }},
        {14, 1, F, u"Q"},
        {15, 1, R, u""},
        {16, 2, F, &movimento},
        {18, 1, F, [](const Registro& r) { return inscricao240(r.titulo.Sacado.TipoInscricao, u'9'); }},
        {19, 15, Z, [](const Registro& r) { return r.titulo.Sacado.NumeroCPFCGC; }},
        {34, 40, R, [](const Registro& r) { return r.titulo.Sacado.Nome; }},
        {74, 40, R, &enderecoSacado},
        {114, 15, R, [](const Registro& r) { return r.titulo.Sacado.Endereco.Bairro; }},
        {129, 8, R0, [](const Registro& r) { return r.titulo.Sacado.Endereco.CEP.texto(); }},
        {137, 15, R, [](const Registro& r) { return r.titulo.Sacado.Endereco.Cidade; }},
        {152, 2, B, [](const Registro& r) { return r.titulo.Sacado.Endereco.Estado.texto(); }},
        {154, 1, F, u"0"},
        {155, 15, Z, u""},
        {170, 71, R, u""},
    }, r);
}

QString rodapeLote240(const Registro& r)
{
    // The count covers the lot from its header to this trailer, not the file header. The other
    // numeric fields, among them two groups at 24 and 70, are sent as fixed values and not summed
    // from the slips.
    return Escrever(240, {
        {1, 3, F, u"104"},
        {4, 4, F, u"0001"},
        {8, 1, F, u"5"},
        {9, 9, R, u""},
        {18, 6, Z, &contagem},
        {24, 6, F, u"000000"},
        {30, 17, Z, u""},
        {47, 23, R, u""},
        {70, 6, F, u"000000"},
        {76, 17, Z, u""},
        {93, 148, R, u""},
    }, r);
}

QString rodapeArquivo240(const Registro& r)
{
    // The lot number is "9999" here instead of "0001", and the number of lots is fixed at one, as
    // GerarRemessaCNAB240 writes a single lot. The count at 24 includes the file header and this
    // record.
    return Escrever(240, {
        {1, 3, F, u"104"},
        {4, 4, F, u"9999"},
        {8, 1, F, u"9"},
        {9, 9, R, u""},
        {18, 6, F, u"000001"},
        {24, 6, Z, &contagem},
        {30, 211, R, u""},
    }, r);
}

// ---- CNAB 400 remittance -------------------------------------------------------------------

QString cabecalho400(const Registro& r)
{
    // The sequence number at 395 is fixed at 1 because this is the first line; the details go on
    // from 2. As in CNAB 240, agency, account and assignor are those of the first slip.
    return Escrever(400, {
        {1, 11, F, u"01REMESSA01"},
        {12, 15, R, u"COBRANCA"},
        {27, 4, Z, &agencia},
        {31, 11, Z, &numeroConta},
        {42, 1, R, &digitoConta},
        {43, 4, R, u""},
        {47, 30, R, &nomeCedente},
        {77, 3, Z, [](const Registro& r) { return r.titulo.CodigoBancoNormalizado(); }},
        {80, 15, R, u"C ECON FEDERAL"},
        {95, 6, F, [](const Registro& r) { return DDMMAA(r.cobranca.DataArquivo.date()); }},
        {101, 289, R, u""},
        {390, 5, Z, &numeroArquivo},
        {395, 6, F, u"000001"},
    }, r);
}

// The single record of a slip in this layout. It depends on r.ocorrencia for the instruction and
// on r.indice for the line number.
QString detalhe400(const Registro& r)
{
    return Escrever(400, {
        {1, 1, F, u"1"},
        {2, 2, F, [](const Registro& r) { return inscricao400(r.titulo.Cedente.TipoInscricao); }},
        {4, 14, Z, &cpfCedente},
        {18, 4, Z, &agencia},
        {22, 11, Z, &numeroConta},
        {33, 1, R, &digitoConta},
        {34, 2, R, u""},
        {36, 2, F, u"00"},
        {38, 25, R, [](const Registro& r) { return r.titulo.SeuNumero; }},
        {63, 10, N, [](const Registro& r) { return r.titulo.NossoNumero; }, u"nosso número"},
        {73, 1, Z, [](const Registro& r) { return r.titulo.CalcularDigitoNossoNumero(); }},
        {74, 3, R, u""},
        {77, 30, R, [](const Registro& r) { return r.titulo.Instrucoes.join(u' '); }},
        {107, 2, Z, [](const Registro& r) { return r.titulo.Carteira; }},
        {109, 2, F, &movimento},
        {111, 10, R, [](const Registro& r) { return r.titulo.SeuNumero; }},
        {121, 6, F, [](const Registro& r) { return DDMMAA(r.titulo.DataVencimento); }},
        {127, 13, V, [](const Registro& r) { return Centavos(r.titulo.ValorDocumento); }, u"valor do documento"},
        {140, 3, Z, [](const Registro& r) { return r.titulo.CodigoBancoNormalizado(); }},
        {143, 5, Z, u""},
        {148, 2, F, u"09"},
        {150, 1, F, u"N"},
        {151, 6, F, [](const Registro& r) { return DDMMAA(r.titulo.DataDocumento); }},
        {157, 4, R, u""},
        // Interest, discount date, discount and IOF are not sent in this layout; the rebate is, so
        // that an instruction granting one ("03") carries its amount.
        {161, 45, Z, u""},
        {206, 13, V, [](const Registro& r) { return Centavos(r.titulo.ValorAbatimento); }, u"valor do abatimento"},
        {219, 2, F, [](const Registro& r) { return inscricao400(r.titulo.Sacado.TipoInscricao); }},
        {221, 14, Z, [](const Registro& r) { return r.titulo.Sacado.NumeroCPFCGC; }},
        {235, 40, R, [](const Registro& r) { return r.titulo.Sacado.Nome; }},
        {275, 40, R, &enderecoSacado},
        {315, 12, R, [](const Registro& r) { return r.titulo.Sacado.Endereco.Bairro; }},
        {327, 8, R0, [](const Registro& r) { return r.titulo.Sacado.Endereco.CEP.texto(); }},
        {335, 15, R, [](const Registro& r) { return r.titulo.Sacado.Endereco.Cidade; }},
        {350, 2, B, [](const Registro& r) { return r.titulo.Sacado.Endereco.Estado.texto(); }},
        {352, 16, Z, u""},
        {368, 22, R, u""},
        {390, 4, F, u"0000"},
        {394, 1, F, u"1"},
        {395, 6, Z, [](const Registro& r) { return QString::number(r.indice + 2); }},
    }, r);
}

QString rodape400(const Registro& r)
{
    return Escrever(400, {
        {1, 1, F, u"9"},
        {2, 393, R, u""},
        {395, 6, Z, &contagem},
    }, r);
}

// ---- returns -------------------------------------------------------------------------------

void lerSegmentoT(const LinhaLida& linha, TgbTitulo& t)
{
    // Each row holds position, width, kind of reading, a field name and the function that stores
    // the value. The kind decides which member of the result to use: inteiro for Inteiro, data for
    // Data8, moeda for ValorCentavos, texto for Texto and Aparado. The two must match when a row
    // is added.
    Ler<TgbTitulo>(linha, {
        {16, 2, Inteiro, u"código de movimento",
         [](TgbTitulo& t, const Lido& v) { t.TipoOcorrencia = ocorrenciaLida(ocorrenciasT, v.inteiro); }},
        // Where segment P writes it: the return of a remittance names its slips by the same number.
        {47, 11, Texto, u"nosso número", [](TgbTitulo& t, const Lido& v) { t.NossoNumero = v.texto; }},
        {59, 11, Texto, u"seu número", [](TgbTitulo& t, const Lido& v) { t.SeuNumero = v.texto; }},
        {74, 8, Data8, u"data de vencimento",
         [](TgbTitulo& t, const Lido& v) { t.DataVencimento = v.data; }},
        {82, 15, ValorCentavos, u"valor do documento",
         [](TgbTitulo& t, const Lido& v) { t.ValorDocumento = v.moeda; }},
        {133, 1, Texto, u"tipo de inscrição do sacado",
         [](TgbTitulo& t, const Lido& v) { t.Sacado.TipoInscricao = inscricaoLida(v.texto); }},
        {134, 15, Texto, u"CPF/CNPJ do sacado",
         [](TgbTitulo& t, const Lido& v) { t.Sacado.NumeroCPFCGC = v.texto; }},
        {149, 40, Aparado, u"nome do sacado", [](TgbTitulo& t, const Lido& v) { t.Sacado.Nome = v.texto; }},
        {199, 15, ValorCentavos, u"despesa de cobrança",
         [](TgbTitulo& t, const Lido& v) { t.ValorDespesaCobranca = v.moeda; }},
        {214, 10, Texto, u"motivo de rejeição",
         [](TgbTitulo& t, const Lido& v) { t.MotivoRejeicaoComando = v.texto; }},
    }, t);
}

// Completes the slip that lerSegmentoT has begun. The two tables set different members, so neither
// overwrites the other. When a segment T has no U after it, these members keep the values of a new
// slip.
void lerSegmentoU(const LinhaLida& linha, TgbTitulo& t)
{
    Ler<TgbTitulo>(linha, {
        {18, 15, ValorCentavos, u"valor de mora/juros",
         [](TgbTitulo& t, const Lido& v) { t.ValorMoraJuros = v.moeda; }},
        {33, 15, ValorCentavos, u"valor do desconto", [](TgbTitulo& t, const Lido& v) { t.ValorDesconto = v.moeda; }},
        {48, 15, ValorCentavos, u"valor do abatimento",
         [](TgbTitulo& t, const Lido& v) { t.ValorAbatimento = v.moeda; }},
        {63, 15, ValorCentavos, u"valor do IOF", [](TgbTitulo& t, const Lido& v) { t.ValorIOF = v.moeda; }},
        {108, 15, ValorCentavos, u"outras despesas",
         [](TgbTitulo& t, const Lido& v) { t.ValorOutrasDespesas = v.moeda; }},
        {123, 15, ValorCentavos, u"outros créditos",
         [](TgbTitulo& t, const Lido& v) { t.ValorOutrosCreditos = v.moeda; }},
        {146, 8, Data8, u"data de crédito", [](TgbTitulo& t, const Lido& v) { t.DataCredito = v.data; }},
    }, t);
}

void lerDetalhe400(const LinhaLida& linha, const QString& nomeCedente, TgbTitulo& t)
{
    // Bank and assignor name are not read from the detail line. The bank was already checked in
    // the header and the name comes from there, passed in by the caller for each slip.
    t.Cedente.ContaBancaria.Banco.setCodigo(codigo104);
    t.Cedente.Nome = nomeCedente;
    Ler<TgbTitulo>(linha, {
        {2, 2, Texto, u"tipo de inscrição do cedente",
         [](TgbTitulo& t, const Lido& v) { t.Cedente.TipoInscricao = inscricaoLida(v.texto); }},
        {4, 14, Texto, u"CPF/CNPJ do cedente",
         [](TgbTitulo& t, const Lido& v) { t.Cedente.NumeroCPFCGC = v.texto; }},
        {18, 4, Texto, u"agência",
         [](TgbTitulo& t, const Lido& v) { t.Cedente.ContaBancaria.CodigoAgencia = v.texto; }},
        {22, 11, Texto, u"conta",
         [](TgbTitulo& t, const Lido& v) { t.Cedente.ContaBancaria.NumeroConta = v.texto; }},
        {33, 1, Texto, u"dígito da conta",
         [](TgbTitulo& t, const Lido& v) { t.Cedente.ContaBancaria.DigitoConta = v.texto; }},
        {38, 25, Texto, u"seu número", [](TgbTitulo& t, const Lido& v) { t.SeuNumero = v.texto; }},
        {63, 10, Texto, u"nosso número", [](TgbTitulo& t, const Lido& v) { t.NossoNumero = v.texto; }},
        {80, 3, Inteiro, u"ocorrência", [](TgbTitulo& t, const Lido& v) {
             t.TipoOcorrencia = ocorrenciaLida(ocorrencias400, v.inteiro);
             t.MotivoRejeicaoComando = v.texto; }},
        {107, 2, Texto, u"carteira", [](TgbTitulo& t, const Lido& v) { t.Carteira = v.texto; }},
        {294, 6, Data6, u"data de crédito", [](TgbTitulo& t, const Lido& v) { t.DataCredito = v.data; }},
    }, t);
    // Called after the table, whose rows read no amounts, with the same line and slip. Should it
    // set a member that the table also sets, its value would be the one that stays.
    LerValoresRetornoCnab400(linha, t);
}

// Empties the slips and checks the record size of the file: the first line, whose size sets the
// layout.
const QString& primeiraLinha(TgbCobranca& ACobranca, const QStringList& Retorno, int tamanho,
                             TLayoutArquivo layout)
{
    // Done before any check, so that after a refused file the collection holds no slips of an
    // earlier one.
    ACobranca.Titulos().Clear();
    if (Retorno.isEmpty())
        throw SlipError(semDados());
    const QString& primeira = Retorno.first();
    if (primeira.size() != tamanho) {
        // Set before the throw, so that the collection does not go on showing the layout of a file
        // read earlier. An empty return is refused above without touching the layout.
        ACobranca.LayoutArquivo = laOutro;
        throw SlipError(QStringLiteral("Tamanho de registro diferente de %1 bytes. Tamanho = %2 bytes")
                            .arg(tamanho)
                            .arg(primeira.size()));
    }
    ACobranca.LayoutArquivo = layout;
    // A reference into Retorno, not a copy: the list must stay unchanged for as long as the caller
    // uses it. Only this first line's size has been checked here.
    return primeira;
}

void acrescentar(TgbTituloList& titulos, std::unique_ptr<TgbTitulo> titulo)
{
    // Inserting at Count() appends, which keeps the slips in the order of the file. With release()
    // the pointer gives up the slip, and from then on it belongs to the list.
    titulos.Insert(titulos.Count(), titulo.release());
}

} // namespace

bool GerarRemessa104(const TgbRegrasBanco&, TgbCobranca& ACobranca, QStringList& Remessa)
{
    switch (ACobranca.LayoutArquivo) {
    case laCNAB240: return banco104::GerarRemessaCNAB240(ACobranca, Remessa);
    case laCNAB400: return banco104::GerarRemessaCNAB400(ACobranca, Remessa);
    // An unknown layout is answered with false instead of an exception, and Remessa keeps whatever
    // it held, since only the two functions above clear it.
    case laOutro: break;
    }
    return false;
}

bool LerRetorno104(const TgbRegrasBanco&, TgbCobranca& ACobranca, const QStringList& Retorno)
{
    // The same clearing and checks are made again in primeiraLinha, because the two reading
    // functions can also be called directly, without passing here.
    ACobranca.Titulos().Clear();
    if (Retorno.isEmpty())
        throw SlipError(semDados());
    // The layout is chosen by the first line's length alone, whatever LayoutArquivo held before.
    // The header's contents are checked later, by the function for that layout.
    const qsizetype tamanho = Retorno.first().size();
    if (tamanho == 240) {
        ACobranca.LayoutArquivo = laCNAB240;
        return banco104::LerRetornoCNAB240(ACobranca, Retorno);
    }
    if (tamanho == 400) {
        ACobranca.LayoutArquivo = laCNAB400;
        return banco104::LerRetornoCNAB400(ACobranca, Retorno);
    }
    ACobranca.LayoutArquivo = laOutro;
    throw SlipError(QStringLiteral("Tamanho de registro inválido: %1").arg(tamanho));
}

namespace banco104 {

bool GerarRemessaCNAB240(TgbCobranca& ACobranca, QStringList& Remessa)
{
    const TgbTituloList& titulos = ACobranca.Titulos();
    // The lines are added as they are made, so after an exception Remessa can hold the headers and
    // some of the slips. It is a complete file only when the function returns true.
    Remessa.clear();
    if (titulos.Count() == 0)
        throw SlipError(QStringLiteral("Não há títulos para gerar remessa"));
    const QString banco = QString::fromUtf16(codigo104);
    const TgbTitulo& primeiro = *titulos[0];
    // Checked ahead of the loop because both headers are filled from the first slip. The loop
    // checks it again along with the others.
    if (primeiro.CodigoBancoNormalizado() != banco)
        throw SlipError(naoPertence240(primeiro));

    // Two records for each slip plus two headers and two trailers: three slips need 10 lines.
    Remessa.reserve(2 * titulos.Count() + 4);
    Remessa << cabecalhoArquivo240(Registro{ACobranca, primeiro, 0, 0, banco});
    Remessa << cabecalhoLote240(Registro{ACobranca, primeiro, 0, 0, banco});
    for (int i = 0; i < titulos.Count(); ++i) {
        const TgbTitulo& t = *titulos[i];
        if (t.CodigoBancoNormalizado() != banco)
            throw SlipError(naoPertence240(t));
        // The index gives the sequence numbers of both segments. The count stays 0, as only
        // trailers use it.
        Registro r{ACobranca, t, i, 0, banco};
        r.ocorrencia = codigoDe(movimentos, t);
        for (const CodigoEmissao& e : emissoes)
            if (e.emissao == t.EmissaoBoleto)
                r.emissao = QString::fromUtf16(e.codigo);
        // An empty text means that no row of emissoes matched, so the slip is refused instead of
        // leaving the bank without an instruction on who issues it.
        if (r.emissao.isEmpty())
            throw SlipError(QStringLiteral("Identificação inválida de emissão de boleto em remessa - "
                                           "Nosso número: %1 / Seu número: %2")
                                .arg(t.NossoNumero, t.SeuNumero));
        // Set first and replaced when the table has the kind, so an unlisted kind keeps "99".
        r.especie = QStringLiteral("99");
        for (const CodigoEspecie& e : especies240)
            if (e.especie == t.EspecieDocumento)
                r.especie = QString::fromUtf16(e.codigo);
        Remessa << segmentoP(r) << segmentoQ(r);
    }
    // The size before this line is added equals the lot's count: the file header, which does not
    // belong to the lot, makes up for this trailer, which is not yet in the list. With three slips
    // the size is 8, and the lot has one header, six segments and one trailer.
    Remessa << rodapeLote240(Registro{ACobranca, primeiro, 0, int(Remessa.size()), banco});
    // The lot trailer is in the list by now, so only this record itself is missing from the size.
    // With three slips that is 9 + 1 = 10. The order of these two statements matters for both
    // counts.
    Remessa << rodapeArquivo240(Registro{ACobranca, primeiro, 0, int(Remessa.size()) + 1, banco});
    return true;
}

bool GerarRemessaCNAB400(TgbCobranca& ACobranca, QStringList& Remessa)
{
    const TgbTituloList& titulos = ACobranca.Titulos();
    Remessa.clear();
    if (titulos.Count() == 0)
        throw SlipError(QStringLiteral("Não há títulos para gerar remessa"));
    const QString banco = QString::fromUtf16(codigo104);
    Remessa.reserve(titulos.Count() + 2);
    // The header is written before any slip's bank is compared; a first slip of another bank is
    // caught in the loop's first round.
    Remessa << cabecalho400(Registro{ACobranca, *titulos[0], 0, 0, banco});
    for (int i = 0; i < titulos.Count(); ++i) {
        const TgbTitulo& t = *titulos[i];
        if (t.CodigoBancoNormalizado() != banco)
            throw SlipError(QStringLiteral("Titulo não pertence ao banco %1 - %2")
                                .arg(banco, QString::fromUtf16(nome104)));
        Registro r{ACobranca, t, i, 0, banco};
        // The table has to be instrucoes400. With movimentos a write-off would still come out as
        // "02", but a granted rebate would be sent as "04", which in this layout cancels one.
        r.ocorrencia = codigoDe(instrucoes400, t);
        Remessa << detalhe400(r);
    }
    // The count is this trailer's own line number: with three slips the header is 1, the details
    // are 2 to 4 and the trailer is 5.
    Remessa << rodape400(Registro{ACobranca, *titulos[0], 0, titulos.Count() + 2, banco});
    return true;
}

bool LerRetornoCNAB240(TgbCobranca& ACobranca, const QStringList& Retorno)
{
    TgbTituloList& titulos = ACobranca.Titulos();
    const QString& primeiraTexto = primeiraLinha(ACobranca, Retorno, 240, laCNAB240);

    const LinhaLida cab(primeiraTexto, 1);
    // Position 143 tells the direction of the file: the remittance header writes "1" there, a
    // return has "2". As it is tested before the bank, a remittance opened by mistake is reported
    // as not being a return.
    if (!cab.tem(143, u"2"))
        throw SlipError(ACobranca.NomeArquivo
                        + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
    if (!cab.tem(1, codigo104))
        throw SlipError(naoERetorno104());
    if (!cab.tem(8, u"0"))
        throw SlipError(QStringLiteral("Este não é um registro HEADER válido para arquivo de retorno "
                                       "de cobrança com layout CNAB240"));
    // Read once from the file header, at the positions where cabecalhoArquivo240 writes the same
    // fields, and then assigned to every slip, since segments T and U are not read for the
    // assignor.
    TgbCedente cedente;
    cedente.ContaBancaria.Banco.setCodigo(codigo104);
    Ler<TgbCedente>(cab, {
        {18, 1, Texto, u"tipo de inscrição do cedente",
         [](TgbCedente& c, const Lido& v) { c.TipoInscricao = inscricaoLida(v.texto); }},
        {19, 14, Texto, u"CPF/CNPJ do cedente", [](TgbCedente& c, const Lido& v) { c.NumeroCPFCGC = v.texto; }},
        {33, 16, Texto, u"código do cedente", [](TgbCedente& c, const Lido& v) { c.CodigoCedente = v.texto; }},
        {53, 5, Texto, u"agência", [](TgbCedente& c, const Lido& v) { c.ContaBancaria.CodigoAgencia = v.texto; }},
        {58, 1, Texto, u"dígito da agência",
         [](TgbCedente& c, const Lido& v) { c.ContaBancaria.DigitoAgencia = v.texto; }},
        {59, 12, Texto, u"conta", [](TgbCedente& c, const Lido& v) { c.ContaBancaria.NumeroConta = v.texto; }},
        {71, 1, Texto, u"dígito da conta",
         [](TgbCedente& c, const Lido& v) { c.ContaBancaria.DigitoConta = v.texto; }},
        {73, 30, Aparado, u"nome do cedente", [](TgbCedente& c, const Lido& v) { c.Nome = v.texto; }},
    }, cedente);

    // The size is tested first, so that Retorno[1] is not touched in a file of one line. "T01"
    // stands where the remittance lot has "R01".
    if (Retorno.size() < 2 || !LinhaLida(Retorno[1], 2).tem(9, u"T01"))
        throw SlipError(QStringLiteral("Este não é um lote de retorno de cobrança"));
    const LinhaLida lote(Retorno[1], 2);
    ACobranca.NumeroArquivo = int(lote.ler(184, 8, Inteiro, u"número do arquivo").inteiro);
    // The date is taken from the lot header and the time is set to midnight, as no time is read.
    ACobranca.DataArquivo = QDateTime(lote.ler(192, 8, Data8, u"data do arquivo").data, QTime(0, 0));

    // From the third line up to the lot and file trailers. A segment U that does not follow a
    // segment T belongs to no slip and is skipped.
    const int fim = int(Retorno.size()) - 2;
    for (int i = 2; i < fim; ++i) {
        const LinhaLida linha(Retorno[i], i + 1);
        if (!linha.tem(14, u"T"))
            continue;
        auto titulo = std::make_unique<TgbTitulo>();
        titulo->Cedente.Assign(cedente);
        lerSegmentoT(linha, *titulo);
        // The look-ahead stops at fim, so a trailer is never taken for a segment U.
        if (i + 1 < fim && LinhaLida(Retorno[i + 1], i + 2).tem(14, u"U")) {
            // Moves on to the segment U just found, so the next line's number in LinhaLida is
            // again the index plus 1, and the loop's own step then passes to the following
            // segment.
            ++i;
            lerSegmentoU(LinhaLida(Retorno[i], i + 1), *titulo);
        }
        acrescentar(titulos, std::move(titulo));
    }
    return true;
}

bool LerRetornoCNAB400(TgbCobranca& ACobranca, const QStringList& Retorno)
{
    TgbTituloList& titulos = ACobranca.Titulos();
    const QString& primeiraTexto = primeiraLinha(ACobranca, Retorno, 400, laCNAB400);

    const LinhaLida cab(primeiraTexto, 1);
    // The text covers positions 1 to 19 in one comparison, the counterpart of "01REMESSA01" and
    // "COBRANCA" in cabecalho400.
    if (!cab.tem(1, u"02RETORNO01COBRANCA"))
        throw SlipError(ACobranca.NomeArquivo
                        + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
    if (!cab.tem(77, codigo104))
        throw SlipError(naoERetorno104());
    const QString nomeCedente = cab.texto(47, 30).trimmed();
    ACobranca.DataArquivo = QDateTime(cab.ler(95, 6, Data6, u"data do arquivo").data, QTime(0, 0));
    // Same place and width as the file number in cabecalho400, and the date above is likewise read
    // from where that header writes it.
    ACobranca.NumeroArquivo = int(cab.ler(390, 5, Inteiro, u"número do arquivo").inteiro);

    // Leaves out the header and the last line, which is taken to be the trailer without being
    // tested. Of five lines, indexes 1 to 3 are looked at, and those that do not begin with "1"
    // are passed over. A file with a header alone returns true without slips.
    for (int i = 1; i < Retorno.size() - 1; ++i) {
        if (!Retorno[i].startsWith(u'1'))
            continue;
        auto titulo = std::make_unique<TgbTitulo>();
        lerDetalhe400(LinhaLida(Retorno[i], i + 1), nomeCedente, *titulo);
        acrescentar(titulos, std::move(titulo));
    }
    return true;
}

} // namespace banco104

} // namespace trelm::bank_slips
