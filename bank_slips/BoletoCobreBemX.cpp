// The COM slip component of accounts that use it: the window describes the account and the
// title to the component, in the component's member order, and has it print the slip at once.
#include "bank_slips/U_EdocImpressaoBoleto.h"
#include "bank_slips/ComponenteBoletoCOM.h"
#include "framework/trelm/MetodoConfigurado.h"
#include "framework/trelm/U_TRELM.h"
#include "framework/trelm/TextoSQL.h"
#include "platform/Settings.h"
#include "platform/clock/Clock.h"
#include "platform/com/Automation.h"
#include "platform/dataset/Query.h"

namespace trelm {

namespace {

QString ajuste(const char* chave, const char* padrao)
{
    return QString::fromStdString(platform::Settings::instance().value(chave, padrao));
}

// The date comes from the platform clock and is written day first, so 5 March 2024 becomes
// "05/03/2024". In the Qt pattern "MM" is the month, while "mm" would put minutes in its place.
QString hoje()
{
    return platform::clock::today().date().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// The caller must have Q_Impressao_Boleto_Laser on the row to print and Codigo_Banco and
// NumeroBoletoTitulo set, because these steps read them from the window rather than take them as
// arguments. NumeroBoletoTitulo may lose its first character here, so it has to be assigned again
// before another slip is printed.
void TF_eDocImpressaoBoleto::ImprimirBoletoCobreBemX()
{
    // Codigo_Banco is a floating-point number; the 'f' format with no decimals turns 104.0 into
    // "104", with no decimal point or exponent.
    CobreBemX = com::createObject(QString::fromLatin1(bank_slips::kProgIdCobreBemX),
                                  {{QStringLiteral("Banco"), QString::number(Codigo_Banco, 'f', 0)}});
    // The outside component takes a bank-104 number without its leading character; this
    // platform's own component prints the number it is given, so it gets the title's whole
    // number (cut, "3000" would reach it as "000" and stop the title as blank).
    if (Codigo_Banco == 104 && !dynamic_cast<const bank_slips::ComponenteBoletoCOM*>(&CobreBemX->server()))
        NumeroBoletoTitulo.remove(0, 1);
    // Both steps work on the one component object created above: the document step sets more of
    // its print settings and reads its MascaraNossoNumero, so the account is described first and
    // printing comes last.
    ConfigurarContaCobreBemX();
    PreencherDocumentoCobreBemX();
    CobreBemX->call(QStringLiteral("ImprimeBoletosSemPreview"));
}

// The account, company and sender come from the current slip row, the image folder from the
// financial parameters row. CaminhoExe is changed on the way and ends up holding the path of the
// logo file.
void TF_eDocImpressaoBoleto::ConfigurarContaCobreBemX()
{
    const bank_slips::LinhaBoleto linha = bank_slips::LinhaBoleto::daConsulta(*Q_Impressao_Boleto_Laser);
    const bank_slips::LinhaBoleto financeiro = bank_slips::LinhaBoleto::daConsulta(*Q_ParametrosFinanceiro);
    // The folder is the base of the bar code image path and of the logo path set at the end of
    // this method, so its absence is reported before anything is put on the component.
    if (financeiro.nulo(QStringLiteral("CAMINHO_IMAGENS_COBREBEMX")))
        Falha(QStringLiteral("É necessário informar o caminho das imagens nos Parâmetros Financeiro!"),
              QStringLiteral("É necessário informar o caminho das imagens nos Parâmetros Financeiro! "));
    // The branch number and its digit are read from this row, while the current account and the
    // assignor code below come straight from the slip row.
    const bank_slips::LinhaBoleto agencia = AgenciaCobreBemX(linha);
    com::Object& conta = *CobreBemX;

    conta.put(QStringLiteral("CodigoAgencia"), agencia.texto(QStringLiteral("CODIGO_AGENCIA_DEFAULT")));
    const QString digito = agencia.texto(QStringLiteral("DIGITO_AGENCIA_DEFAULT")).trimmed();
    // With a digit, the value put above is replaced: branch "1234" and digit "5" give "1234-5". A
    // blank digit leaves the plain "1234", without a dangling hyphen.
    if (!digito.isEmpty())
        conta.put(QStringLiteral("CodigoAgencia"), agencia.texto(QStringLiteral("CODIGO_AGENCIA_DEFAULT")) + QLatin1Char('-') + digito);
    conta.put(QStringLiteral("NumeroContaCorrente"), linha.texto(QStringLiteral("CONTA_CORRENTE_DEFAULT")) + QLatin1Char('-') +
                                                         linha.texto(QStringLiteral("DIGITO_CONTA_CORRENTE_DEFAULT")));
    conta.put(QStringLiteral("CodigoCedente"), linha.texto(QStringLiteral("CODIGO_CEDENTE_FORMATADO")).trimmed());
    // These three number settings are constants, the same for each account. The number that goes
    // on the slip is put on the document later, from NumeroBoletoTitulo.
    conta.put(QStringLiteral("InicioNossoNumero"), QStringLiteral("1"));
    conta.put(QStringLiteral("FimNossoNumero"), QStringLiteral("4"));
    conta.put(QStringLiteral("ProximoNossoNumero"), QStringLiteral("2"));

    // The mail defaults are described along with the account even though the document step puts
    // EnviaEmail at 0.
    com::Object& email = conta.property(QStringLiteral("PadroesBoleto")).property(QStringLiteral("PadroesBoletoEmail"));
    com::Object& smtp = email.property(QStringLiteral("SMTP"));
    smtp.put(QStringLiteral("Servidor"), ajuste("SmtpServidorCobreBemX", "localhost"));
    // The component is given the port as an integer; a setting that is not a number converts to 0.
    smtp.put(QStringLiteral("Porta"), ajuste("SmtpPortaCobreBemX", "25").toInt());
    smtp.put(QStringLiteral("Usuario"), ajuste("SmtpUsuarioCobreBemX", ""));
    smtp.put(QStringLiteral("Senha"), ajuste("SmtpSenhaCobreBemX", ""));
    email.put(QStringLiteral("URLImagensCodigoBarras"), ajuste("UrlImagensCodigoBarrasCobreBemX", "http://localhost/imagenscbe/"));
    email.put(QStringLiteral("URLLogotipo"), ajuste("UrlLogotipoCobreBemX", "http://localhost/banners/BannerCBE.gif"));
    com::Object& padroesEmail = email.property(QStringLiteral("PadroesEmail"));
    padroesEmail.put(QStringLiteral("Assunto"), QStringLiteral("Boleto de Cobrança"));
    padroesEmail.property(QStringLiteral("EmailFrom")).put(QStringLiteral("Endereco"), linha.texto(QStringLiteral("EMAIL_FINANCEIRO")));
    padroesEmail.property(QStringLiteral("EmailFrom")).put(QStringLiteral("Nome"), linha.texto(QStringLiteral("NOME_EMPRESA")));
    padroesEmail.put(QStringLiteral("FormaEnvio"), 0);

    // The logo path is made by plain concatenation, so the folder must end in a separator: without
    // it, a folder called Imagens would give "ImagensBannerCBX.gif" as the end of the path.
    QString pasta = financeiro.texto(QStringLiteral("CAMINHO_IMAGENS_COBREBEMX"));
    if (!pasta.endsWith(QLatin1Char('\\')))
        pasta += QLatin1Char('\\');
    CaminhoExe = pasta;
    com::Object& impresso = conta.property(QStringLiteral("PadroesBoleto")).property(QStringLiteral("PadroesBoletoImpresso"));
    impresso.put(QStringLiteral("CaminhoImagensCodigoBarras"), pasta);
    // CaminhoExe is overwritten with the full file name, so code that reads it after this point
    // gets the logo file and not the folder.
    CaminhoExe = pasta + QStringLiteral("BannerCBX.gif");
    impresso.put(QStringLiteral("ArquivoLogotipo"), CaminhoExe);
    impresso.put(QStringLiteral("MargemSuperior"), 3);
}

// Turns the current slip row into a single document of the component. NotasSaida selects the
// variant for outgoing notes, which differs in the document number, the late interest column, the
// discount rule and the place of the texts. The slip number is put and checked at the end, before
// the caller asks for printing.
void TF_eDocImpressaoBoleto::PreencherDocumentoCobreBemX()
{
    const bank_slips::LinhaBoleto linha = bank_slips::LinhaBoleto::daConsulta(*Q_Impressao_Boleto_Laser);
    com::Object& conta = *CobreBemX;
    com::Object& impresso = conta.property(QStringLiteral("PadroesBoleto")).property(QStringLiteral("PadroesBoletoImpresso"));

    // The list is emptied so that the document added below is the one the print call finds in it.
    conta.clear(QStringLiteral("DocumentosCobranca"));
    // A bank may have its own receipt HTML, looked up by bank code. A null and an empty text count
    // alike as having none and lead to the standard carnet layout.
    const QVariant html = BuscaCampo("TRELM_FIN.BANCO", "HTML_BOLETO_COBREBEMX", "CODIGO_BANCO", "", Codigo_Banco);
    if (!html.isNull() && !html.toString().isEmpty()) {
        impresso.put(QStringLiteral("LayoutBoleto"), QStringLiteral("PadraoReciboPersonalizado"));
        impresso.put(QStringLiteral("HTMLReciboPersonalizado"), html.toString());
    } else {
        impresso.put(QStringLiteral("LayoutBoleto"), QStringLiteral("CarnetReciboTopo"));
    }

    // The observation text decides the discount value, so it is worked out first; the
    // component gets it in its place below.
    bool comAbatimento = false;
    const QString instrucoes = InstrucoesCaixaCobreBemX(linha, comAbatimento);

    com::Object& doc = conta.add(QStringLiteral("DocumentosCobranca"));
    const QString numeroDocumento = linha.texto(QStringLiteral("NUMERO_DOCUMENTO"));
    // Slips of outgoing notes carry the document number exactly as the row has it; the others pass
    // it through TrocaCaracteresInvalidos first.
    doc.put(QStringLiteral("NumeroDocumento"), NotasSaida ? numeroDocumento : TrocaCaracteresInvalidos(numeroDocumento));
    doc.put(QStringLiteral("NomeSacado"), linha.texto(QStringLiteral("NOME_CLIENTE")));
    // Both kinds of payer have their number in CNPJ_CLIENTE, and the type decides which property
    // receives it. Any type other than "F", an empty one included, is treated as a company.
    if (linha.texto(QStringLiteral("TIPO_INSCRICAO")) != QLatin1String("F"))
        doc.put(QStringLiteral("CNPJSacado"), linha.texto(QStringLiteral("CNPJ_CLIENTE")));
    else
        doc.put(QStringLiteral("CPFSacado"), linha.texto(QStringLiteral("CNPJ_CLIENTE")));
    doc.put(QStringLiteral("EnderecoSacado"), linha.texto(QStringLiteral("ENDERECO")));
    doc.put(QStringLiteral("BairroSacado"), linha.texto(QStringLiteral("BAIRRO")));
    doc.put(QStringLiteral("CidadeSacado"), linha.texto(QStringLiteral("CIDADE")));
    doc.put(QStringLiteral("EstadoSacado"), linha.texto(QStringLiteral("UF")));
    doc.put(QStringLiteral("CepSacado"), linha.texto(QStringLiteral("CEP")));
    doc.put(QStringLiteral("DataDocumento"), hoje());
    // A null due date leaves DataVencimento unset instead of sending a text made from an empty
    // date.
    if (!linha.nulo(QStringLiteral("DATA_VENCIMENTO")))
        doc.put(QStringLiteral("DataVencimento"), linha.data(QStringLiteral("DATA_VENCIMENTO")).toString(QStringLiteral("dd/MM/yyyy")));
    doc.put(QStringLiteral("DataProcessamento"), hoje());
    doc.put(QStringLiteral("ValorDocumento"), linha.numero(QStringLiteral("VALOR")));
    // METODO_C means that late interest is a daily percentage; any other method sends a daily
    // amount. For the amount, the rows of the notes run use the column VALOR_MORA_DIARIA, while
    // the percentage is read from MORA_DIARIA in both cases.
    if (!MetodoConfigurado(Calculo_Mora, QLatin1String("METODO_C")))
        doc.put(QStringLiteral("ValorJurosDiaAtraso"),
                linha.numero(NotasSaida ? QStringLiteral("VALOR_MORA_DIARIA") : QStringLiteral("MORA_DIARIA")));
    else
        doc.put(QStringLiteral("PercentualJurosDiaAtraso"), linha.numero(QStringLiteral("MORA_DIARIA")));
    // The fine is the receivable's own, as the own engine prints it: as an amount its value on the
    // slip's value (the percentage itself would be charged as reais), else its percentage.
    if (!MetodoConfigurado(Calculo_Multa, QLatin1String("METODO_A")))
        doc.put(QStringLiteral("valorMultaAtraso"), linha.numero(QStringLiteral("VALOR_MULTA")));
    else
        doc.put(QStringLiteral("PercentualMultaAtraso"), linha.numero(QStringLiteral("MULTA_TITULO")));
    const bool descontoAbatimento =
        bank_slips::LinhaBoleto::daConsulta(*Q_Parametros).numero(QStringLiteral("DESCONTO_ABATIMENTO_BOLETO")) == 1;
    // The discount needs the company parameter to be 1. With a DESCONTO_ABATIMENTO of 50, an
    // outgoing note sends 50 whatever the observation text did; a slip of the window sends 50 when
    // comAbatimento stayed false and 0 when it became true.
    doc.put(QStringLiteral("ValorDesconto"),
            descontoAbatimento && (NotasSaida || !comAbatimento) ? linha.numero(QStringLiteral("DESCONTO_ABATIMENTO")) : 0.0);
    doc.put(QStringLiteral("ValorOutrosAcrescimos"), 0);
    // The texts of an outgoing note go on the document's own settings, those of the window on the
    // account's settings. Demonstrativo and InstrucoesCaixa must both be put on the object chosen
    // here.
    com::Object& padroes = NotasSaida ? doc.property(QStringLiteral("PadroesBoleto")) : conta.property(QStringLiteral("PadroesBoleto"));
    padroes.put(QStringLiteral("Demonstrativo"), QString());

    padroes.put(QStringLiteral("InstrucoesCaixa"), instrucoes);

    com::Object& endereco = doc.add(QStringLiteral("EnderecosEmailSacado"));
    endereco.put(QStringLiteral("Nome"), doc.valueOf(QStringLiteral("NomeSacado")));
    endereco.put(QStringLiteral("Endereco"), QString());

    com::Object& controle = doc.property(QStringLiteral("ControleProcessamentoDocumento"));
    controle.put(QStringLiteral("Imprime"), 0);
    controle.put(QStringLiteral("EnviaEmail"), 0);
    controle.put(QStringLiteral("GravaRemessa"), 0);

    // The check digit is requested when the number is present and no longer than the component's
    // mask: with a mask of 8 positions, a 7-digit number sets the flag and a 9-digit one leaves it
    // alone.
    const QString nosso = NumeroBoletoTitulo;
    doc.put(QStringLiteral("NossoNumero"), nosso);
    if (!nosso.isEmpty() && nosso.size() <= conta.get(QStringLiteral("MascaraNossoNumero")).toString().size())
        doc.put(QStringLiteral("CalculaDacNossoNumero"), true);
    bool numero = false;
    const double valor = nosso.toDouble(&numero);
    // A text such as "000" converts to zero and is refused here together with blanks. Something
    // like "12A" does not convert, passes this test and is caught by the next one, which reports
    // it as not numeric.
    if (nosso.trimmed().isEmpty() || (numero && valor == 0))
        Falha(QStringLiteral("Nosso Número em branco ou Inválido (") + nosso + QLatin1Char(')'));
    if (!numero)
        throw std::runtime_error(QStringLiteral("'%1' não é um valor numérico válido").arg(nosso).toStdString());
}

} // namespace trelm
