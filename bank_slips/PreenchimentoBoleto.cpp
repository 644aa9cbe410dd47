/*
 * Fills a printable slip from one row of the title query, the settings in ctx_ and look-ups
 * through fontes_. Preenche drives the work: it copies bank, account, amounts and parties into the
 * slip and calls Carteira, ValorMoraDiaria and Instrucoes on the way. Instrucoes fetches the
 * bank's observation, has SubstituiMarcadores replace its markers and adds the lines of the
 * billing profile. The order of the steps matters, because Instrucoes reads the account data and
 * sets a flag that a later amount depends on. LinhaDigitavel stands apart and works on a slip
 * already filled.
 */
#include "bank_slips/PreenchimentoBoleto.h"

#include "framework/trelm/TextoSQL.h"
#include "framework/trelm/MetodoConfigurado.h"
#include "framework/utils/Utils.h"
#include "platform/format/Format.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace trelm::bank_slips {

namespace {

Moeda moedaDe(double valor)
{
    // Rounds to the nearest ten-thousandth, which removes the binary noise of a double: 0.1 + 0.2
    // becomes 3000. The scaled value has to fit in qint64.
    return Moeda::deEscalado(static_cast<qint64>(std::llround(valor * 10000.0)));
}

QString digitos(const QString& texto)
{
    // Strips the punctuation of a document number, so "12.345-6" becomes "123456". Text without
    // digits gives an empty string.
    QString d;
    for (const QChar c : texto)
        if (c.isDigit())
            d += c;
    return d;
}

// A code read as a number and written with a fixed count of digits ("000000000"); null is 0,
// any other text that is not a number is an error of the fill.
QString comDigitos(const LinhaBoleto& linha, const QString& coluna, int casas)
{
    const QVariant v = linha.valor(coluna);
    double n = 0;
    if (!v.isNull()) {
        // Going through textoDe gives numeric and text columns one common path. Blank text counts
        // as 0, like null.
        const QString t = LinhaBoleto::textoDe(v).trimmed();
        n = t.isEmpty() ? 0 : format::toFloat(t);
    }
    return format::formatFloat(QString(casas, u'0'), n);
}

int inteiro(const LinhaBoleto& linha, const QString& coluna)
{
    // Null and text that is no number become 0, so a flag column that is not filled reads as
    // switched off.
    return static_cast<int>(std::llround(linha.numero(coluna)));
}

} // namespace

// The daily interest in money, used for both the interest marker and ValorMoraJuros, so that text
// and slip field agree. Under METODO_C the column MORA_DIARIA is a percentage of the value: 1000
// at 0.2 gives 2. Otherwise the column already holds the amount.
double PreenchimentoBoleto::ValorMoraDiaria(const LinhaBoleto& linha) const
{
    const double mora = linha.numero(QStringLiteral("MORA_DIARIA"));
    if (MetodoConfigurado(ctx_.calculoMora, QLatin1String("METODO_C")))
        return linha.numero(QStringLiteral("VALOR")) * mora / 100;
    // The note slips value a title kept in another index in reais, its interest amount too.
    return ctx_.notasSaida ? linha.numero(QStringLiteral("VALOR_MORA_DIARIA")) : mora;
}

QString PreenchimentoBoleto::NumeroDocumentoSeguro(const QString& numero)
{
    return TrocaCaracteresInvalidos(numero);
}

// Works on the digits alone. A number without digits becomes a fixed run of zeros, one of 14
// digits or more is kept whole, and a shorter one is filled to 14 with leading zeros, so eleven
// digits get three.
QString PreenchimentoBoleto::FormataDocumentoAvalista(const QString& documento)
{
    const QString d = digitos(documento);
    if (d.isEmpty())
        return QStringLiteral("000000000000000");
    return d.length() >= 14 ? d : d.rightJustified(14, u'0');
}

// Chooses the carteira text to print. The bank rules come first and the row's own column is the
// fallback. CARTEIRA_IMPRESSAO decides which set of rules applies: null uses the fixed codes of
// some banks and then CARTEIRA, while a filled column is printed unless banks 741 or 399 override
// it.
QString PreenchimentoBoleto::Carteira(const LinhaBoleto& linha, int banco, const QString& metodoFaturamento)
{
    const int registrada = inteiro(linha, QStringLiteral("COBRANCA_REGISTRADA"));
    if (linha.nulo(QStringLiteral("CARTEIRA_IMPRESSAO"))) {
        if (banco == 453)
            return QStringLiteral("CS-46");
        // This code depends on the billing profile as well; under another profile bank 422 falls
        // through to CARTEIRA.
        if (banco == 422 && metodoFaturamento == QLatin1String("METODO_H"))
            return QStringLiteral("02");
        // A COBRANCA_REGISTRADA other than 1, null included, gives "CNR" here. With
        // CARTEIRA_IMPRESSAO filled, the rule below asks for exactly 0.
        if (banco == 399)
            return registrada == 1 ? QStringLiteral("CSB") : QStringLiteral("CNR");
        if (banco == 741)
            return QStringLiteral("19");
        return linha.texto(QStringLiteral("CARTEIRA"));
    }
    const int tipoCobranca = inteiro(linha, QStringLiteral("TIPO_COBRANCA_CARTEIRA"));
    if (banco == 741)
        return QStringLiteral("19");
    // For bank 399 a filled CARTEIRA_IMPRESSAO gives way only while TIPO_COBRANCA_CARTEIRA is 0,
    // which a null also reads as. Any other type prints the column.
    if (banco == 399 && registrada == 1 && tipoCobranca == 0)
        return QStringLiteral("CSB");
    if (banco == 399 && registrada == 0 && tipoCobranca == 0)
        return QStringLiteral("CNR");
    return linha.texto(QStringLiteral("CARTEIRA_IMPRESSAO"));
}

// Returns exactly eight lines of at most 70 characters, padded with empty ones, so that a caller
// can address them by position. A filled observation is used alone, and the instruction list
// counts only when the observation is blank.
QStringList PreenchimentoBoleto::LinhasInstrucao(const QString& observacao, const QStringList& instrucoes)
{
    QStringList linhas;
    if (!observacao.trimmed().isEmpty()) {
        QString texto = observacao;
        // Line breaks are removed because the full stop alone separates the lines.
        texto.remove(u'\r');
        texto.remove(u'\n');
        for (int i = 0; i < 8; ++i) {
            // A piece counts only when a full stop closes it: "A. B." gives "A.", "B." and six
            // empty lines.
            const qsizetype ponto = texto.indexOf(u'.');
            if (ponto < 0) {
                linhas << QString();
                continue;
            }
            linhas << texto.left(ponto + 1).trimmed().left(70);
            texto = texto.mid(ponto + 1);
        }
        return linhas;
    }
    for (int i = 0; i < 8; ++i)
        linhas << (i < instrucoes.size() ? instrucoes.at(i).left(70) : QString());
    return linhas;
}

QString PreenchimentoBoleto::SubstituiMarcadores(const QString& original, const LinhaBoleto& linha,
                                                 int gerarObsPadraoVariaveis, ResultadoPreenchimento& r)
{
    // The key passed to the look-ups of note, order, client and agent, which need more than the
    // row holds.
    const double titulo = linha.numero(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
    // These helpers return functions instead of texts, so a value is formed only when its marker
    // occurs. They hold linha by reference and must not outlive this call.
    const auto fixo2 = [&linha](const char* coluna) {
        return [&linha, coluna] { return format::formatFloat(QStringLiteral("####0.00"), linha.numero(QString::fromLatin1(coluna))); };
    };
    // An amount of money as the customer reads it: "1.000,00".
    const auto dinheiro = [&linha](const char* coluna) {
        return [&linha, coluna] { return format::formatFloat(QStringLiteral(",0.00"), linha.numero(QString::fromLatin1(coluna))); };
    };
    const auto dataDe = [&linha](const char* coluna) {
        // A null date replaces its marker with nothing.
        return [&linha, coluna]() -> QString {
            const QString c = QString::fromLatin1(coluna);
            if (linha.nulo(c))
                return {};
            return format::dateToStr(linha.data(c));
        };
    };
    const double abatimento = linha.numero(QStringLiteral("DESCONTO_ABATIMENTO"));
    const double diasProtesto = linha.numero(QStringLiteral("DIAS_PROTESTO"));

    // The position in this table has a meaning: the loop below cuts it after the sixth entry for
    // note slips. A new marker placed among the first six would become known to them and push
    // another one out.
    const std::vector<std::pair<QString, std::function<QString()>>> marcadores = {
        {QStringLiteral("<numero nota>"), [&] { return fontes_.numeroNota(titulo); }},
        {QStringLiteral("<numero pedido>"), [&] { return fontes_.numeroPedido(titulo); }},
        {QStringLiteral("<codigo cliente>"), [&] { return fontes_.codigoCliente(titulo); }},
        {QStringLiteral("<codigo agente>"), [&] { return fontes_.codigoAgente(titulo); }},
        {QStringLiteral("<valor abatimento>"),
         [&]() -> QString {
             const QString valor = format::formatFloat(QStringLiteral(",0.00"), abatimento);
             // There are two ways to write the abatement. Normally the marker sits inside a
             // sentence of the observation and gives just the amount. With gerarObsPadraoVariaveis
             // at 1, or on note slips, it stands for the whole sentence.
             if (gerarObsPadraoVariaveis != 1 && !ctx_.notasSaida)
                 return valor;
             // A whole sentence about nothing must not print, so it is left out without an
             // abatement and whenever opcaoValor is not 0.
             if (abatimento <= 0 || ctx_.opcaoValor != 0)
                 return {};
             // An abatement of 50 gives " Conceder Abatimento de R$50,00 sobre o Valor do Título".
             return QStringLiteral(" Conceder Abatimento de R$") + valor + QStringLiteral(" sobre o Valor do Título");
         }},
        {QStringLiteral("<valor_multa>"),
         [&]() -> QString {
             // The note slips write the fine as plain decimal text.
             if (ctx_.notasSaida)
                 return format::floatToStr(linha.numero(QStringLiteral("VALOR_MULTA")));
             return dinheiro("VALOR_MULTA")();
         }},
        {QStringLiteral("<dias protesto>"),
         [&]() -> QString {
             const QString dias = format::floatToStr(diasProtesto);
             // The same two ways as for the abatement: 5 gives "5", or with the setting at 1
             // "Sujeito a Protesto após 5 dias do Vencimento". Zero days give "0" in the first
             // case and no text in the second.
             if (gerarObsPadraoVariaveis != 1)
                 return dias;
             if (diasProtesto <= 0)
                 return {};
             return QStringLiteral("Sujeito a Protesto após ") + dias + QStringLiteral(" dias do Vencimento");
         }},
        {QStringLiteral("<valor multa>"), dinheiro("VALOR_MULTA")},
        {QStringLiteral("<multa>"), fixo2("MULTA_TITULO")},
        {QStringLiteral("<percentual multa>"), fixo2("MULTA_TITULO")},
        {QStringLiteral("<valor mora diaria>"),
         [&] { return format::formatFloat(QStringLiteral("####0.00"), ValorMoraDiaria(linha)); }},
        {QStringLiteral("<percentual mora diaria>"), fixo2("PERCENTUAL_MORA_DIARIA")},
        {QStringLiteral("<valor desconto>"), fixo2("VALOR_DESCONTO")},
        {QStringLiteral("<percentual desconto>"), fixo2("DESCONTO")},
        {QStringLiteral("<data desconto>"), dataDe("DATA_DESCONTO")},
        {QStringLiteral("<data protesto>"), dataDe("DATA_PROTESTO")},
    };

    QString texto = original;
    // The slips of outgoing notes know only the first six, up to "<valor_multa>".
    const size_t conhecidos = ctx_.notasSaida ? 6 : marcadores.size();
    // Markers are replaced in table order, and each replacement covers all places where the marker
    // occurs.
    for (size_t i = 0; i < conhecidos; ++i) {
        const auto& [marcador, valor] = marcadores[i];
        // Skipping absent markers also spares the look-ups behind them.
        if (!texto.contains(marcador))
            continue;

        // A failed look-up is contained here, so one marker cannot stop the slip. The flags below
        // are then not set either.
        try {
            texto.replace(marcador, valor());
        } catch (const std::exception&) {
            continue; // a value that cannot be formed leaves the text as it was
        }
        // Remembers that the observation carried this marker, even when its text came out empty.
        // Preenche reads the abatement flag before it fills DescontoAbatimento.
        if (marcador == QLatin1String("<valor abatimento>"))
            r.observacaoValorAbatimento = 1;
        else if (marcador == QLatin1String("<dias protesto>"))
            r.observacaoDiasProtesto = 1;
    }
    return texto;
}

// Builds the instruction lines and settles the document species. The bank's observation comes
// first, then the lines of the profile, then the notice for updated values. BancoCorrespondente
// must already be in the slip, because it selects the observation to fetch.
void PreenchimentoBoleto::Instrucoes(const LinhaBoleto& linha, TgbTitulo& boleto, int banco,
                                     ResultadoPreenchimento& r, QString& observacaoSubstituida)
{
    // Both fields are cleared here because Preenche does not reset a note slip, and lines of an
    // earlier fill would otherwise stay.
    boleto.GeraObsevacaoPadraoVariaveis = 0;
    boleto.Instrucoes.clear();
    const QString correspondente = boleto.Cedente.ContaBancaria.BancoCorrespondente;
    const bool fiduciario = correspondente == QLatin1String("320");

    // The note slips read the observation of the correspondent's account when there is one, and
    // of the correspondent bank only when it is the fiduciary assignee.
    const LinhaBoleto obs =
        ctx_.notasSaida
            ? fontes_.observacaoBanco(fiduciario ? correspondente : linha.texto(QStringLiteral("CODIGO_BANCO")),
                                      linha.valor(linha.nulo(QStringLiteral("BANCO_CORRESPONDENTE"))
                                                      ? QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")
                                                      : QStringLiteral("SEQ_CONTA_CORRESPONDENTE")))
            : fontes_.observacaoBanco(correspondente.isEmpty() ? linha.texto(QStringLiteral("CODIGO_BANCO")) : correspondente,
                                      linha.valor(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")));
    // Decided by null, not by empty text. It also shapes the profile lines below, where METODO_E
    // adds its own texts only without an observation.
    const bool temObservacao = !obs.nulo(QStringLiteral("OBSERVACAO_BOLETO"));
    if (temObservacao) {
        // A spacer line goes before the observation, except for correspondent 320.
        if (!fiduciario)
            boleto.Instrucoes << QStringLiteral("  ");
        const int gerar = inteiro(obs, QStringLiteral("GERAR_OBS_PADRAO_VARIAVEIS"));
        boleto.GeraObsevacaoPadraoVariaveis = gerar;
        // Handed back to Preenche as well, which splits this text into the eight printed lines.
        observacaoSubstituida = SubstituiMarcadores(obs.texto(QStringLiteral("OBSERVACAO_BOLETO")), linha, gerar, r);
        boleto.Instrucoes << observacaoSubstituida;
    }
    // Keeps the observation as stored, with its markers still in place.
    r.observacaoBoleto = obs.texto(QStringLiteral("OBSERVACAO_BOLETO"));

    // A species other than DM or DMI leaves the slip's value as it was. Some profile branches
    // below replace the species again, so this must come before them.
    const QString especie = linha.texto(QStringLiteral("ESPECIE_BOLETO")).trimmed();
    if (especie == QLatin1String("DM"))
        boleto.EspecieDocumento = edDuplicataMercantil;
    else if (especie == QLatin1String("DMI"))
        boleto.EspecieDocumento = edDuplicataMercantialIndicacao;

    const QString& perfil = ctx_.metodoFaturamento;
    const bool valorAtualizado = ctx_.opcaoValor == 2;
    const QString multaTexto = linha.texto(QStringLiteral("MULTA_TITULO"));
    // A MULTA_TITULO of 2 gives "Apos o vencimento cobrar 2%".
    const QString linhaMulta = QStringLiteral("Apos o vencimento cobrar ") + multaTexto + QStringLiteral("%");
    QStringList& l = boleto.Instrucoes;
    if (perfil == QLatin1String("METODO_B") && inteiro(linha, QStringLiteral("EMPRESA_LOCAL")) == 1) {
        l << QStringLiteral("  ");
        // Direct printing leaves out the protest term, except on note slips.
        if (!ctx_.impressaoDireta || ctx_.notasSaida) {
            // The limit is exclusive: a value of exactly 300 still gets the term of 20 days.
            l << (linha.numero(QStringLiteral("VALOR")) > 300 ? QStringLiteral("PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO")
                                                               : QStringLiteral("PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO"));
            l << QStringLiteral("  ");
        }
        l << QStringLiteral("C.N.P.J./CEDENTE - ") + ctx_.dadosCedente.texto(QStringLiteral("CGC"));
        l << QStringLiteral("  ");
        // Without an observation two more blank lines go in before the client and note line.
        if (!temObservacao)
            l << QStringLiteral("  ") << QStringLiteral("  ");
        l << QStringLiteral("(") + linha.texto(QStringLiteral("CODIGO_CLIENTE_REPRESENTANTE")) + QStringLiteral(") (NF: ") +
                 linha.texto(QStringLiteral("NOTA_SAIDA")) + QStringLiteral(")");
    } else if (perfil == QLatin1String("METODO_E") && !temObservacao) {
        const QString protesto03 = QStringLiteral("Sujeito a protesto apos 03 dias do vencimento");
        const QString ordem = QStringLiteral("***Ordem de pagamento nao quita o boleto***");
        // Tested before the fiduciary case, so bank 453 gets these texts even with correspondent
        // 320.
        if (banco == 453) {
            boleto.EspecieDocumento = edFatura;
            // The fine is left out when the slip already asks for the updated value, but direct
            // printing keeps it.
            if (!valorAtualizado || ctx_.impressaoDireta)
                l << linhaMulta;
            l << QStringLiteral("Sujeito a protesto apos 05 dias do vencimento");
        } else if (fiduciario) {
            // the fiduciary assignee prints its own texts
            if (ctx_.notasSaida)
                boleto.EspecieDocumento = edFatura;
        } else if (ctx_.impressaoDireta) {
            boleto.EspecieDocumento = edFatura;
            // Direct printing adds the fine without looking at opcaoValor, unlike the branch
            // below.
            l << linhaMulta;
            if (r.observacaoDiasProtesto == 0)
                l << protesto03;
            l << ordem;
        } else {
            boleto.EspecieDocumento = edFatura;
            // Bank 1 gets the species edFatura but none of these lines.
            if (banco != 1) {
                if (!valorAtualizado)
                    l << linhaMulta;
                l << ordem;
                if (r.observacaoDiasProtesto == 0)
                    l << protesto03;
            }
        }
    } else if (perfil == QLatin1String("METODO_H") && banco == 107) {
        boleto.EspecieDocumento = edFatura;
        // The amount is the title's own fine percent charged on the slip's value; the species'
        // percent times the value would print a hundred times the fine.
        if (!valorAtualizado || ctx_.impressaoDireta)
            l << QStringLiteral("Após o vencimento cobrar R$") +
                     format::formatFloat(QStringLiteral(",0.00"),
                                         linha.numero(QStringLiteral("VALOR")) *
                                             linha.numero(QStringLiteral("MULTA_TITULO")) / 100) +
                     QStringLiteral(" diários, referentes a mora.");
        // Added for this profile and bank whatever opcaoValor is, unlike the amount line above.
        l << QStringLiteral("Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto.");
    }
    // Comes after the profile branches, so it closes the list under any profile. opcaoValor 2 is
    // also the case in which Preenche leaves discount and interest out of the slip.
    if (valorAtualizado && !ctx_.impressaoDireta) {
        l << QStringLiteral("ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO.");
        l << QStringLiteral("VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS.");
    }
}

// Fills the slip step by step and returns what the caller needs beside it: the observation, flags,
// agency data and printed lines. The numbered steps are not independent, since later ones
// overwrite fields set earlier.
ResultadoPreenchimento PreenchimentoBoleto::Preenche(const LinhaBoleto& linha, TgbTitulo& boleto)
{
    // Assigning through the base class resets just the fields of TgbTituloDados. A note slip keeps
    // what its caller put in, so fields that are set conditionally below may still hold that
    // value.
    if (!ctx_.notasSaida)
        static_cast<TgbTituloDados&>(boleto) = TgbTituloDados{};
    ResultadoPreenchimento r;
    // The bank code of the row drives the special cases below. Null or unreadable text gives 0,
    // which matches none of them.
    const int banco = inteiro(linha, QStringLiteral("CODIGO_BANCO"));
    const bool direta = ctx_.impressaoDireta;
    TgbCedente& cedente = boleto.Cedente;
    TgbContaBancaria& conta = cedente.ContaBancaria;

    // 1-2
    if (!linha.nulo(QStringLiteral("LOCAL_PAGAMENTO")))
        boleto.LocalPagamento = linha.texto(QStringLiteral("LOCAL_PAGAMENTO"));
    else
        boleto.LocalPagamento = banco == 341 ? QStringLiteral("APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ")
                                             : linha.texto(QStringLiteral("CIDADE"));
    cedente.LinhaDigitavelRecibPagador = linha.texto(QStringLiteral("LINHA_DIGITAVEL_RECIB_PAGADOR"));
    boleto.DataVencimento = linha.data(QStringLiteral("DATA_VENCIMENTO"));
    boleto.DataJuliana = linha.texto(QStringLiteral("VENCIMENTO_JULIANO"));
    boleto.Parcela = linha.texto(QStringLiteral("PARCELA"));
    boleto.TipoIdentificadorBoleto = inteiro(linha, QStringLiteral("TIPO_IDENTIFICADOR_BOLETO"));
    boleto.CobrancaRegistrada = inteiro(linha, QStringLiteral("COBRANCA_REGISTRADA"));

    // 3-6
    conta.Banco.setCodigo(banco == 107 || banco == 741 ? QStringLiteral("237") : linha.texto(QStringLiteral("CODIGO_BANCO")));
    // The slip's own bank code may differ from banco by now, because 107 and 741 were just stored
    // as 237. Tests on banco still see the code of the row.
    const QString nomeCedente = linha.texto(QStringLiteral("NOME_CEDENTE"));
    cedente.Nome = !nomeCedente.isEmpty() ? nomeCedente : ctx_.dadosCedente.texto(QStringLiteral("RAZAO_SOCIAL"));
    // Replaces the name chosen above for bank 604, even when NOME_BENEFICIARIO is empty. Direct
    // printing keeps the first choice.
    if (banco == 604 && !direta)
        cedente.Nome = linha.texto(QStringLiteral("NOME_BENEFICIARIO"));
    if (inteiro(linha, QStringLiteral("IMPRIME_ENDERECO_CEDENTE")) == 1)
        cedente.EnderecoCedente = linha.texto(QStringLiteral("ENDERECO_CEDENTE"));
    cedente.IdentificacaoEmpresa = linha.texto(QStringLiteral("IDENTIFICACAO_EMPRESA_COBRANCA"));
    cedente.CodigoEmpresaBanco = linha.texto(QStringLiteral("CODIGO_EMPRESA_BANCO"));

    // 7-8
    const QString codigoCedente = linha.texto(QStringLiteral("CODIGO_CEDENTE"));
    // Bank 707 reads its code, digit and operation from columns of its own. Direct printing skips
    // this and uses the general branch.
    if (!direta && banco == 707) {
        cedente.CodigoCedente = comDigitos(linha, QStringLiteral("CODIGO_CEDENTE_DAYCOVAL"), 9);
        cedente.DigitoCodigoCedente = linha.texto(QStringLiteral("DIGITO_CEDENTE_DAYCOVAL"));
        cedente.CodigoConvenio = linha.texto(QStringLiteral("OPERACAO_DAYCOVAL"));
    } else if (!direta && banco == 224) {
        // Bank 224 shares the operation column with 707 but keeps the general code and digit.
        cedente.CodigoCedente = comDigitos(linha, QStringLiteral("CODIGO_CEDENTE"), 9);
        cedente.DigitoCodigoCedente = linha.texto(QStringLiteral("DIGITO_CEDENTE"));
        cedente.CodigoConvenio = linha.texto(QStringLiteral("OPERACAO_DAYCOVAL"));
    } else {
        // Bank 33 writes a code of up to seven characters with seven digits: "12345" becomes
        // "0012345", where other banks get "000012345".
        const bool curto = !direta && banco == 33 && codigoCedente.length() <= 7;
        cedente.CodigoCedente = comDigitos(linha, QStringLiteral("CODIGO_CEDENTE"), curto ? 7 : 9);
        cedente.DigitoCodigoCedente = linha.texto(QStringLiteral("DIGITO_CEDENTE"));
        // Not final for banks 246 and 643: outside note slips, step 11 replaces this with
        // CODIGO_CONVENIO_PAGAMENTO and so has to stay after it.
        cedente.CodigoConvenio = linha.texto(QStringLiteral("CODIGO_EMPRESA_BANCO"));
    }
    if (!direta)
        cedente.Cedente7posicoes = banco == 104 && codigoCedente.length() == 7;

    // 9-10
    conta.NumeroConta = linha.texto(QStringLiteral("CONTA_CORRENTE_DEFAULT"));
    conta.DigitoConta = linha.texto(QStringLiteral("DIGITO_CONTA_CORRENTE_DEFAULT"));
    conta.TipoConta = linha.texto(QStringLiteral("TIPO_CONTA"));
    conta.BancoCorrespondente = linha.texto(QStringLiteral("BANCO_CORRESPONDENTE"));
    conta.UsoBanco = linha.texto(QStringLiteral("USO_BANCO_COBRANCA"));
    conta.ImprimirDigitoBoleto = inteiro(linha, QStringLiteral("IMPRIME_DIGITO_VERIFICADOR"));
    conta.CIP = linha.texto(QStringLiteral("CIP"));
    conta.NossoNumeroRegraPadrao = inteiro(linha, QStringLiteral("NOSSO_NUMERO_REGRA_PADRAO"));
    // A null responsibility prints as "B"; an empty but non-null text is kept.
    conta.BoletoResponsabilidade = linha.nulo(QStringLiteral("BOLETO_RESPONSABILIDADE"))
                                       ? QStringLiteral("B")
                                       : linha.texto(QStringLiteral("BOLETO_RESPONSABILIDADE"));
    // Only an exact "S" means yes; null and any other text mean no.
    boleto.AceiteDocumento = linha.texto(QStringLiteral("ACEITE_COBRANCA")) == QLatin1String("S") ? adSim : adNao;

    // 11
    if ((banco == 246 || banco == 643) && !ctx_.notasSaida)
        cedente.CodigoConvenio = linha.texto(QStringLiteral("CODIGO_CONVENIO_PAGAMENTO"));
    if (banco == 453) {
        // The contract is cut from fixed places of the identification, counted from 0: two
        // characters at 4, seven at 6 and one at 13. A shorter text gives short or empty parts,
        // not an error.
        const QString id = linha.texto(QStringLiteral("IDENTIFICACAO_EMPRESA_COBRANCA"));
        conta.TipoContrato = id.mid(4, 2);
        conta.NumeroContrato = id.mid(6, 7);
        conta.DigitoContrato = id.mid(13, 1);
    }

    // 12-13
    const LinhaBoleto& dc = ctx_.dadosCedente;
    // With correspondent 320 the beneficiary's identity comes from dadosCedente instead of the
    // title row. The document number is filled to fifteen digits, so one of 14 gets one leading
    // zero.
    if (conta.BancoCorrespondente == QLatin1String("320")) {
        cedente.RazaoSocial = dc.texto(QStringLiteral("RAZAO_SOCIAL"));
        cedente.NumeroCPFCGC = digitos(dc.texto(QStringLiteral("CGC"))).rightJustified(15, u'0');
        cedente.Endereco.Rua = dc.texto(QStringLiteral("ENDERECO"));
        cedente.Endereco.CEP = dc.texto(QStringLiteral("CEP"));
        cedente.Endereco.Bairro = dc.texto(QStringLiteral("BAIRRO"));
        cedente.Endereco.Cidade = dc.texto(QStringLiteral("CIDADE"));
        cedente.Endereco.Estado = dc.texto(QStringLiteral("UF"));
    }
    // Looks at the code stored in the slip. It runs after the block above, so if both apply, the
    // street from the title row wins while district, city and postcode stay.
    if (conta.Banco.Codigo() == QLatin1String("399") && boleto.CobrancaRegistrada == 0) {
        cedente.Endereco.Rua = linha.texto(QStringLiteral("ENDERECO_CEDENTE"));
        cedente.Endereco.Complemento = linha.texto(QStringLiteral("COMPLEMENTO_CEDENTE"));
    }

    // 14
    const LinhaBoleto ag = fontes_.agencia(linha.valor(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")),
                                           linha.valor(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")));
    // The agency data come from the look-up, not from the title row. If that gives an empty row,
    // these fields become empty texts.
    conta.CodigoAgencia = ag.texto(QStringLiteral("CODIGO_AGENCIA_DEFAULT"));
    conta.DigitoAgencia = ag.texto(QStringLiteral("DIGITO_AGENCIA_DEFAULT"));
    conta.CodigoAgenciaCorrespondente = ag.texto(QStringLiteral("CODIGO_AGENCIA_CORRESPONDENTE"));
    conta.DigitoAgenciaCorrespondente = ag.texto(QStringLiteral("DIGITO_AGENCIA_CORRESPONDENTE"));
    conta.NumeroContaCorrespondente = ag.texto(QStringLiteral("NUMERO_CONTA_CORRESPONDENTE"));
    conta.DigitoContaCorrespondente = ag.texto(QStringLiteral("DIGITO_CONTA_CORRESPONDENTE"));
    conta.PostoAgencia = ag.texto(QStringLiteral("POSTO_AGENCIA"));
    // Direct printing returns no agency data. The six parts are joined by "|" in a fixed order and
    // empty ones keep their place, so a reader must split by position.
    if (!direta) {
        r.postoAgencia = ag.texto(QStringLiteral("POSTO_AGENCIA"));
        r.dadosAgenciaBoleto = QStringList{ag.texto(QStringLiteral("CODIGO_AGENCIA_DEFAULT")),
                                           ag.texto(QStringLiteral("DIGITO_AGENCIA_DEFAULT")),
                                           ag.texto(QStringLiteral("CODIGO_AGENCIA_CORRESPONDENTE")),
                                           ag.texto(QStringLiteral("DIGITO_AGENCIA_CORRESPONDENTE")),
                                           ag.texto(QStringLiteral("NUMERO_CONTA_CORRESPONDENTE")),
                                           ag.texto(QStringLiteral("DIGITO_CONTA_CORRESPONDENTE"))}
                                   .join(u'|');
    }

    // 15-16
    boleto.DataDocumento = linha.data(QStringLiteral("DATA_EMISSAO"));
    boleto.NumeroDocumento = ctx_.notasSaida ? linha.texto(QStringLiteral("NUMERO_TITULO"))
                                             : NumeroDocumentoSeguro(linha.texto(QStringLiteral("NUMERO_TITULO")));
    // The day of printing, so filling the same title on another day changes this field.
    boleto.DataProcessamento = QDate::currentDate();
    // The number comes from the context, so the caller must have it ready before the fill.
    boleto.NossoNumero = ctx_.numeroBoletoTitulo;
    boleto.Carteira = Carteira(linha, banco, ctx_.metodoFaturamento);

    // 17
    const double valor = linha.numero(QStringLiteral("VALOR"));
    // Goes through moedaDe so that the amount is fixed-point before anything is computed from the
    // slip.
    boleto.ValorDocumento = moedaDe(valor);
    // With opcaoValor 2 the amount is already updated, so discount, abatement and daily interest
    // are not filled here.
    if (ctx_.opcaoValor != 2) {
        const QString& perfil = ctx_.metodoFaturamento;
        // The same VALOR_DESCONTO column feeds different fields: these three profiles treat it as
        // an abatement, the others as a discount with its date. Among the three, METODO_E alone
        // also sets the date.
        if (perfil == QLatin1String("METODO_C") || perfil == QLatin1String("METODO_H") || perfil == QLatin1String("METODO_E")) {
            boleto.ValorAbatimento = moedaDe(linha.numero(QStringLiteral("VALOR_DESCONTO")));
            if (perfil == QLatin1String("METODO_E"))
                boleto.DataAbatimento = linha.data(QStringLiteral("DATA_DESCONTO"));
        } else {
            boleto.DataDesconto = linha.data(QStringLiteral("DATA_DESCONTO"));
            boleto.ValorDesconto = moedaDe(linha.numero(QStringLiteral("VALOR_DESCONTO")));
        }
        boleto.ValorMoraJuros = moedaDe(ValorMoraDiaria(linha));
    }

    // 18
    QString observacao;
    // Has to run after the account is filled, because it reads BancoCorrespondente, and before
    // DescontoAbatimento. If the observation used the abatement marker, slips other than note
    // slips get zero there, so the abatement is not given twice.
    Instrucoes(linha, boleto, banco, r, observacao);

    // 19
    TgbPessoa& sacado = boleto.Sacado;
    sacado.Nome = linha.texto(QStringLiteral("NOME_CLIENTE"));
    // Only "F" makes the payer a natural person; null or anything else is treated as a company.
    if (linha.texto(QStringLiteral("TIPO_INSCRICAO")) == QLatin1String("F")) {
        sacado.TipoInscricao = tiPessoaFisica;
        sacado.NumeroCPFCGC = ctx_.notasSaida ? utils::FormataQuinzeDigitos(linha.texto(QStringLiteral("CNPJ_CLIENTE")))
                                              : linha.texto(QStringLiteral("CNPJ_CLIENTE"));
    } else {
        sacado.TipoInscricao = tiPessoaJuridica;
        // Punctuation is removed before the padding, since fifteen places are meant for digits
        // alone.
        sacado.NumeroCPFCGC = digitos(linha.texto(QStringLiteral("CNPJ_CLIENTE"))).rightJustified(15, u'0');
    }
    sacado.Endereco.Rua = linha.texto(QStringLiteral("ENDERECO"));
    sacado.Endereco.CEP = linha.texto(QStringLiteral("CEP"));
    sacado.Endereco.Bairro = linha.texto(QStringLiteral("BAIRRO"));
    sacado.Endereco.Cidade = linha.texto(QStringLiteral("CIDADE"));
    sacado.Endereco.Estado = linha.texto(QStringLiteral("UF"));

    // 20-22
    boleto.DescontoAbatimento =
        inteiro(ctx_.parametros, QStringLiteral("DESCONTO_ABATIMENTO_BOLETO")) == 1 &&
                (r.observacaoValorAbatimento == 0 || ctx_.notasSaida)
            ? moedaDe(linha.numero(QStringLiteral("DESCONTO_ABATIMENTO")))
            : Moeda();
    // The guarantor is filled when the row names a correspondent bank or the setting asks for it.
    // Otherwise this step leaves those fields alone.
    if (!linha.nulo(QStringLiteral("BANCO_CORRESPONDENTE")) || inteiro(linha, QStringLiteral("IMPRIME_SACADOR_AVALISTA")) == 1) {
        boleto.SacadoAvalista.Nome = linha.texto(QStringLiteral("SACADOR_AVALISTA"));
        // The note slips give the receivable's company as the guarantor's number.
        boleto.SacadoAvalista.NumeroCPFCGC = ctx_.notasSaida
                                                 ? utils::FormataQuinzeDigitos(linha.texto(QStringLiteral("CNPJ")))
                                                 : FormataDocumentoAvalista(linha.texto(QStringLiteral("SACADOR_AVALISTA_CNPJ")));
    }
    // Without financial settings the field keeps its earlier value instead of being set to aNao.
    if (ctx_.parametrosFinanceiro)
        boleto.ImprimeComprovanteEntrega =
            inteiro(*ctx_.parametrosFinanceiro, QStringLiteral("IMPRIME_COMPROVANTE_ENTREGA")) == 1 ? aSim : aNao;

    // 23 (the typed line: LinhaDigitavel)
    r.localPagamento = boleto.LocalPagamento.left(70);
    // Uses the observation with its markers replaced and falls back to the instruction list when
    // it is blank. For direct printing the list in the result stays empty.
    if (!direta)
        r.linhasInstrucao = LinhasInstrucao(observacao, boleto.Instrucoes);
    return r;
}

// Preenche does not call this. The barcode is derived from the slip's fields, so it has to be
// called after the fill, and again if they change.
QString PreenchimentoBoleto::LinhaDigitavel(TgbTitulo& boleto)
{
    return boleto.CodigoBarra().LinhaDigitavel();
}

} // namespace trelm::bank_slips
