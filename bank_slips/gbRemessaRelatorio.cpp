// The plain-text report of a remittance or return file: its header data and its slips.
#include "bank_slips/gbRemessaRetorno.h"

#include "bank_slips/SlipText.h"
#include "platform/format/Format.h"

namespace trelm {

namespace {

// Eleven digit places grouped 3-3-3-2. Each dot and the dash is escaped with a backslash, which
// has to be doubled in a C++ literal.
const char16_t* const mascaraCPF = u"!000\\.000\\.000\\-00;0; ";
// Fourteen digit places grouped 2-3-3-4-2, with the slash escaped like the dots and the dash.
const char16_t* const mascaraCNPJ = u"!##\\.###\\.###\\/####\\-##;0; ";
const char16_t* const mascaraCEP = u"00000-000;0; ";

struct TextoDeOcorrencia {
    TTipoOcorrencia ocorrencia;
    const char16_t* texto;
};

// TextoOcorrencia searches this from the top, so the order of the rows does not matter while a
// code stands in one row; with two rows for a code the upper one would win. A new occurrence code
// needs a row here, or the report shows it with the fallback text.
const TextoDeOcorrencia textosDeOcorrencia[] = {
    {toRemessaRegistrar, u"Registrar o título no banco"},
    {toRemessaBaixar, u"Baixar o título no banco"},
    {toRemessaDebitarEmConta, u"Debitar em conta"},
    {toRemessaConcederAbatimento, u"Conceder abatimento"},
    {toRemessaCancelarAbatimento, u"Cancelar abatimento"},
    {toRemessaConcederDesconto, u"Conceder desconto"},
    {toRemessaCancelarDesconto, u"Cancelar desconto"},
    {toRemessaAlterarVencimento, u"Alterar vencimento"},
    {toRemessaProtestar, u"Protestar o título"},
    {toRemessaCancelarInstrucaoProtesto, u"Cancelar instrução de protesto"},
    {toRemessaDispensarJuros, u"Dispensar juros"},
    {toRemessaAlterarNomeEnderecoSacado, u"Alterar nome e endereço do sacado"},
    {toRemessaOutrasOcorrencias, u"Outras ocorrências de remessa"},
    {toRetornoRegistroConfirmado, u"Registro do título foi confirmado"},
    {toRetornoRegistroRecusado, u"Registro do título foi recusado"},
    {toRetornoComandoRecusado, u"Comando recusado"},
    {toRetornoLiquidado, u"O título foi liquidado"},
    {toRetornoBaixado, u"O título foi baixado"},
    {toRetornoRecebimentoInstrucaoBaixar, u"Recebimento de instrução para baixar título"},
    {toRetornoBaixaOuLiquidacaoEstornada, u"Baixa / liquidação estornada"},
    {toRetornoTituloEmSer, u"Título em ser"},
    {toRetornoRecebimentoInstrucaoConcederAbatimento, u"Recebimento de instrução para conceder abatimento"},
    {toRetornoAbatimentoConcedido, u"Abatimento concedido"},
    {toRetornoRecebimentoInstrucaoCancelarAbatimento, u"Recebimento de instrução para cancelar abatimento"},
    {toRetornoAbatimentoCancelado, u"Abatimento cancelado"},
    {toRetornoRecebimentoInstrucaoConcederDesconto, u"Recebimento de instrução para conceder desconto"},
    {toRetornoDescontoConcedido, u"Desconto concedido"},
    {toRetornoRecebimentoInstrucaoCancelarDesconto, u"Recebimento de instrução para cancelar desconto"},
    {toRetornoDescontoCancelado, u"Desconto cancelado"},
    {toRetornoRecebimentoInstrucaoAlterarDados, u"Recebimento de instrução para alterar dados"},
    {toRetornoDadosAlterados, u"Dados alterados"},
    {toRetornoRecebimentoInstrucaoAlterarVencimento, u"Recebimento de instrução para alterar vencimento"},
    {toRetornoVencimentoAlterado, u"Vencimento alterado"},
    {toRetornoRecebimentoInstrucaoProtestar, u"Recebimento de instrução para protestar título"},
    {toRetornoProtestado, u"Título protestado"},
    {toRetornoRecebimentoInstrucaoSustarProtesto, u"Recebimento de instrução para sustar protesto"},
    {toRetornoProtestoSustado, u"Protesto sustado"},
    {toRetornoDebitoEmConta, u"Debitado em conta"},
    {toRetornoRecebimentoInstrucaoAlterarNomeSacado, u"Recebimento de instrução para alterar nome do sacado"},
    {toRetornoNomeSacadoAlterado, u"Nome do sacado alterado"},
    {toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, u"Recebimento instrução para alterar endereço do sacado"},
    {toRetornoEnderecoSacadoAlterado, u"Endereço do sacado alterado"},
    {toRetornoEncaminhadoACartorio, u"Título encaminhado para cartório"},
    {toRetornoRetiradoDeCartorio, u"Título retirado do cartório"},
    {toRetornoRecebimentoInstrucaoDispensarJuros, u"Recebimento de instrucão para dispensar juros"},
    {toRetornoJurosDispensados, u"Juros dispensados"},
    {toRetornoManutencaoTituloVencido, u"Manutenção de título vencido"},
    {toRetornoRecebimentoInstrucaoAlterarTipoCobranca, u"Recebimento de instrução para alterar tipo de cobrança"},
    {toRetornoTipoCobrancaAlterado, u"Tipo de cobrança alterado"},
    {toRetornoDespesasProtesto, u"Despesas com protesto"},
    {toRetornoDespesasSustacaoProtesto, u"Despesas com sustação de protesto"},
    {toRetornoProtestoOuSustacaoEstornado, u"Protesto ou sustação estornado"},
    {toRetornoDebitoTarifas, u"Débito de tarifas"},
    {toRetornoOutrasOcorrencias, u"Outra ocorrência de retorno"},
};

// "#,##0.00" in the module's format: thousands dot, decimal comma.
QString valor(bank_slips::Moeda m)
{
    return m.paraTextoComMilhar();
}

QString data(const QDate& d)
{
    return format::dateToStr(d);
}

// Adds one line with the name and registration number, choosing label and mask by TipoInscricao.
// For tiOutro the number goes out as stored, since no mask applies. There is no default branch, so
// a value outside the three cases adds nothing.
void identidade(QStringList& r, const TgbPessoa& p)
{
    switch (p.TipoInscricao) {
    case tiPessoaFisica:
        r << QStringLiteral(" Nome / CPF      : ") + p.Nome + QStringLiteral(" / ")
                 + bank_slips::FormatarMascara(mascaraCPF, p.NumeroCPFCGC);
        break;
    case tiPessoaJuridica:
        r << QStringLiteral(" Nome / CNPJ     : ") + p.Nome + QStringLiteral(" / ")
                 + bank_slips::FormatarMascara(mascaraCNPJ, p.NumeroCPFCGC);
        break;
    case tiOutro:
        r << QStringLiteral(" Nome / Inscrição: ") + p.Nome + QStringLiteral(" / ") + p.NumeroCPFCGC;
        break;
    }
}

// Joins the seven address fields to see whether there is anything to print, so one non-blank field
// is enough for the line. The separators are fixed: with only the city filled in, the dashes
// around the empty fields still appear.
void endereco(QStringList& r, const TgbEndereco& e)
{
    if ((e.Rua + e.Numero + e.Complemento + e.Bairro + e.Cidade + e.Estado + e.CEP).trimmed().isEmpty())
        return;
    r << QStringLiteral(" Endereço        : ") + e.Rua + u' ' + e.Numero + u' ' + e.Complemento
             + QStringLiteral(" - ") + e.Bairro + QStringLiteral(" - ") + e.Cidade
             + QStringLiteral(" - ") + e.Estado + QStringLiteral(" - ")
             + bank_slips::FormatarMascara(mascaraCEP, e.CEP.texto());
}

// The bank code alone decides whether the line appears; an agency or account number without a bank
// code prints nothing. Agency, account and account digit are trimmed here so that padding does not
// end up between the separators.
void conta(QStringList& r, const TgbContaBancaria& c)
{
    if (c.Banco.Codigo().trimmed().isEmpty())
        return;
    r << QStringLiteral(" Banco/Ag./Conta : ") + c.Banco.Codigo() + u'-' + c.Banco.Digito()
             + QStringLiteral(" - ") + c.Banco.Nome() + QStringLiteral(" / ")
             + c.CodigoAgencia.trimmed() + QStringLiteral(" / ") + c.NumeroConta.trimmed() + u'-'
             + c.DigitoConta.trimmed();
}

// Appends one slip to r: occurrence, identification, dates, amounts, then the two parties, the
// instructions and a closing rule. The occurrence, the document value and the party headings are
// written for every slip; the other lines depend on their data, so the number of entries differs
// from slip to slip.
void titulo(QStringList& r, const TgbTitulo& t)
{
    r << QString() << QStringLiteral("Tipo ocorrência  : ") + bank_slips::TextoOcorrencia(t.TipoOcorrencia);

    // Trimming serves only the test for blank text; the value is printed as stored, with extra
    // directly behind it.
    const auto seTexto = [&r](const char16_t* rotulo, const QString& v, const QString& extra = {}) {
        if (!v.trimmed().isEmpty())
            r << QString::fromUtf16(rotulo) + v + extra;
    };
    seTexto(u"Motivo rejeição  : ", t.MotivoRejeicaoComando);
    seTexto(u"Seu número       : ", t.SeuNumero);
    // The arguments of seTexto are evaluated before it can test for blank text, so this outer test
    // keeps the check digit from being calculated for a slip without a number. The digit is also
    // left out unless ImprimirDigitoBoleto is 1; when it is, a digit of 7 is appended as "-7".
    if (!t.NossoNumero.trimmed().isEmpty())
        seTexto(u"Nosso número     : ", t.NossoNumero,
                t.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1
                    ? u'-' + t.CalcularDigitoNossoNumero()
                    : QString());
    seTexto(u"Carteira         : ", t.Carteira);
    seTexto(u"Número documento : ", t.NumeroDocumento);

    // A null or invalid date means "not given" and leaves the line out.
    const auto seData = [&r](const char16_t* rotulo, const QDate& d) {
        if (d.isValid())
            r << QString::fromUtf16(rotulo) + data(d);
    };
    // Only amounts above zero get a line, so zero and negative values are both left out.
    const auto seValor = [&r](const char16_t* rotulo, bank_slips::Moeda v) {
        if (v > bank_slips::Moeda())
            r << QString::fromUtf16(rotulo) + valor(v);
    };
    seData(u"Data documento   : ", t.DataDocumento);
    seData(u"Data vencimento  : ", t.DataVencimento);
    seData(u"Data ocorrência  : ", t.DataOcorrencia);
    seData(u"Data crédito     : ", t.DataCredito);

    // Written directly and not through seValor, so a document value of zero still shows.
    r << QStringLiteral("Valor documento  : ") + valor(t.ValorDocumento);
    seValor(u"Despesa cobrança : ", t.ValorDespesaCobranca);
    seData(u"Abatimento até   : ", t.DataAbatimento);
    seValor(u"Valor abatimento : ", t.ValorAbatimento);

    // The date changes the meaning of the amount: with a valid DataDesconto it is labelled as a
    // discount per day and preceded by the limit date, without one it is a single amount. A date
    // without a positive amount prints nothing.
    if (t.ValorDesconto > bank_slips::Moeda()) {
        if (t.DataDesconto.isValid()) {
            r << QStringLiteral("Desconto até     : ") + data(t.DataDesconto);
            r << QStringLiteral("Vr. desconto/dia : ") + valor(t.ValorDesconto);
        } else {
            r << QStringLiteral("Valor desconto   : ") + valor(t.ValorDesconto);
        }
    }
    // Same choice as for the discount: a valid DataMoraJuros makes the amount a daily rate counted
    // from that date, otherwise it stands as one total.
    if (t.ValorMoraJuros > bank_slips::Moeda()) {
        if (t.DataMoraJuros.isValid()) {
            r << QStringLiteral("Juros a partir de: ") + data(t.DataMoraJuros);
            r << QStringLiteral("Valor juros/dia  : ") + valor(t.ValorMoraJuros);
        } else {
            r << QStringLiteral("Valor mora/juros : ") + valor(t.ValorMoraJuros);
        }
    }
    seValor(u"Outros acréscimos: ", t.ValorOutrosCreditos);
    seValor(u"Valor IOF        : ", t.ValorIOF);
    // The net credit is worked out here and not read from a field, and appears only once a credit
    // date is known. For a document of 1000.00 with a charge of 2.50, a discount of 10.00,
    // interest of 5.00 and the rest zero it gives 992.50. Unlike the seValor lines it is also
    // printed when the result is zero or negative.
    if (t.DataCredito.isValid())
        r << QStringLiteral("Valor do crédito : ")
                 + valor(t.ValorDocumento - t.ValorDespesaCobranca - t.ValorAbatimento
                         - t.ValorDesconto + t.ValorMoraJuros + t.ValorOutrosCreditos
                         - t.ValorOutrasDespesas);
    seData(u"Protestar em     : ", t.DataProtesto);
    seData(u"Baixar em        : ", t.DataBaixa);

    r << QStringLiteral("CEDENTE");
    identidade(r, t.Cedente);
    endereco(r, t.Cedente.Endereco);
    conta(r, t.Cedente.ContaBancaria);
    // Code and digit are tested together, so either one is enough for the line; the dash is
    // written even if the other is blank.
    if (!(t.Cedente.CodigoCedente + t.Cedente.DigitoCodigoCedente).trimmed().isEmpty())
        r << QStringLiteral(" Código cedente  : ") + t.Cedente.CodigoCedente.trimmed() + u'-'
                 + t.Cedente.DigitoCodigoCedente.trimmed();

    // The payer goes through the same three helpers as the assignor, so a change to one of them
    // alters both blocks.
    r << QStringLiteral("SACADO");
    identidade(r, t.Sacado);
    endereco(r, t.Sacado.Endereco);
    conta(r, t.Sacado.ContaBancaria);

    // The instructions become one entry with line feeds inside it, not one entry per instruction.
    // A caller that counts or numbers the entries of the report has to allow for that.
    const QString instrucoes = t.Instrucoes.join(u'\n');
    if (!instrucoes.trimmed().isEmpty())
        r << QStringLiteral("<INSTRUÇÕES>     :") << instrucoes;

    // An empty entry and 80 dashes close the slip; the next one opens with its own empty entry.
    r << QString() << QString(80, u'-');
}

} // namespace

// Linear search in the table; a code without a row yields the fallback text, so the result is
// never empty.
QString bank_slips::TextoOcorrencia(TTipoOcorrencia ocorrencia)
{
    for (const TextoDeOcorrencia& o : textosDeOcorrencia)
        if (o.ocorrencia == ocorrencia)
            return QString::fromUtf16(o.texto);
    return QStringLiteral("Outra ocorrência não identificada");
}

// Writes the header block between two rules of 80 equals signs, then hands each slip to titulo in
// list order. It works from the fields in memory and does not open NomeArquivo, so it can run
// before a file exists. With no slips only the header remains.
QStringList TgbCobranca::GerarRelatorio() const
{
    // The numeric value of the enum is the index into these arrays, so the texts must stand in the
    // order of the enum members, and a new member needs its text at the same position.
    static const char16_t* const layouts[] = {u"CNAB240", u"CNAB400", u"Outro"};
    static const char16_t* const movimentos[] = {u"Remessa", u"Retorno", u"Remessa - Teste",
                                                  u"Retorno - Teste", u"Outro"};
    QStringList r;
    r << QString(80, u'=') << QString();
    r << QStringLiteral("Nome do arquivo  : ") + NomeArquivo;
    r << QStringLiteral("Número do arquivo: ") + QString::number(NumeroArquivo);
    // An unset DataArquivo is replaced by the date DataOuDiaZero gives for a null QDate, at
    // midnight, so the line keeps a date and time in it.
    r << QStringLiteral("Data do arquivo  : ")
             + format::dateTimeToStr(DataArquivo.isValid()
                                         ? DataArquivo
                                         : QDateTime(bank_slips::DataOuDiaZero(QDate()), QTime(0, 0)));
    r << QStringLiteral("Layout do arquivo: ") + QString::fromUtf16(layouts[LayoutArquivo]);
    r << QStringLiteral("Tipo de movimento: ") + QString::fromUtf16(movimentos[TipoMovimento]);
    r << QString() << QString(80, u'=');
    for (int i = 0; i < Titulos().Count(); ++i)
        titulo(r, *Titulos()[i]);
    return r;
}

} // namespace trelm
