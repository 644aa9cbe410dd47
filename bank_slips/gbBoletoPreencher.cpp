// Filling a slip layout from a TgbTitulo. One fill serves the four layouts: the standard one and,
// as their differences over it, those of bank 104, bank 021 and the unregistered slips of 399.
#include "bank_slips/gbBoleto.h"

#include "bank_slips/SlipErrors.h"
#include "bank_slips/SlipText.h"
#include "platform/Settings.h"
#include "platform/clock/Clock.h"
#include "platform/format/Format.h"

namespace trelm {

namespace {

using T = TTipoLayoutBoleto;

// Each doubled backslash is a single one in the string that FormatarMascara receives. The digit
// positions, 11 for the CPF and 14 for the CNPJ, have to match the length of the number.
const char16_t* const kMascaraCPF = u"!000\\.000\\.000\\-00;0; ";
const char16_t* const kMascaraCNPJ = u"!00\\.000\\.000\\/0000\\-00;0; ";
const char16_t* const kMascaraCEP = u"00000-000;0; ";

// The amount is held as an integer with four decimal places, so the division by 10000 brings it
// back to currency units: an escalado() of 12345000 becomes 1234.5 and goes out with two decimals.
QString valor(Moeda m)
{
    return format::formatFloat(QStringLiteral("#,##0.00"), double(m.escalado()) / 10000.0);
}

// Zero and negative amounts give an empty text, so the box on the slip stays blank instead of
// showing 0.00. Fields that must show a zero call valor() directly, as txtValorDocumento does.
QString valorSeMaiorQueZero(Moeda m)
{
    return m > Moeda() ? valor(m) : QString();
}

// A null date gives an empty text, so callers that put words before the date have to test for null
// themselves, as instrucoes() does. 5 March 2024 gives 05/03/2024.
QString data(const QDate& d)
{
    return d.isNull() ? QString() : d.toString(QStringLiteral("dd/MM/yyyy"));
}

// How the bank-name label goes with the bank's logo in the standard layout.
enum class RegraLogo {
    Esvaziado15,   // label emptied, its font set to 15 points
    MantemNome,    // label keeps the name
    Esvaziado,     // label emptied
    EsvaziadoFrente, // label emptied, logo in front
    ComoDaycoval,  // logo in front; label emptied in the payer's receipt, kept behind the logo
                   // in the registration and compensation forms
};

// Ties a bank code to the rule nomeELogo() applies when the part really has that bank's picture.
struct Logo {
    const char16_t* banco;
    RegraLogo regra;
};

// A bank missing from this table counts as having no logo: its pictures stay emptied and its name
// is printed instead. A new entry also needs a picture field named as figuraDoBanco() builds it,
// or the part falls back to the name.
const Logo kLogos[] = {
    {u"033", RegraLogo::Esvaziado15}, {u"246", RegraLogo::Esvaziado15}, {u"212", RegraLogo::Esvaziado15},
    {u"399", RegraLogo::MantemNome},  {u"356", RegraLogo::MantemNome},  {u"748", RegraLogo::EsvaziadoFrente},
    {u"341", RegraLogo::Esvaziado},   {u"653", RegraLogo::Esvaziado},   {u"756", RegraLogo::EsvaziadoFrente},
    {u"707", RegraLogo::ComoDaycoval}, {u"224", RegraLogo::ComoDaycoval}, {u"643", RegraLogo::ComoDaycoval},
    {u"329", RegraLogo::ComoDaycoval}, {u"604", RegraLogo::ComoDaycoval}, {u"457", RegraLogo::ComoDaycoval},
    {u"094", RegraLogo::ComoDaycoval},
};

// Returns a pointer into the static table, which the caller must not free, or nullptr for a bank
// without an entry. The codes are compared as text, so leading zeros count: 33 does not match 033.
const Logo* logoDoBanco(const QString& banco)
{
    for (const Logo& l : kLogos)
        if (banco == QStringView(l.banco))
            return &l;
    return nullptr;
}

// The picture field of a bank in a part of the standard layout.
QString figuraDoBanco(const QString& banco)
{
    return banco == u"399" ? QStringLiteral("imgNomeBanco") : QStringLiteral("imgBanco") + banco;
}

// One fill of one layout.
class Preenchimento {
public:
    // The kind of layout comes from the layout object, not from the title's bank. The normalized
    // bank code is computed once here, and every bank comparison in the fill uses that copy.
    Preenchimento(TgbTitulo& titulo, TBoletoLayout& layout)
        : t_(titulo), l_(layout), tipo_(layout.Tipo()), banco_(titulo.CodigoBancoNormalizado()),
          conta_(titulo.Cedente.ContaBancaria)
    {
    }

    // The order matters: the number is checked before any field is written, the shared texts are
    // prepared before the parts that print them, and the instruction lines are stored in the
    // layout before preencherParte() joins them. An exception stops the fill where it is, so a
    // caller that catches one may hold a partly filled layout.
    void executar()
    {
        // Bank 021 prints the key of this slip's own barcode in three parts: the barcode is built
        // before anything is filled.
        if (tipo_ == T::Banco021)
            (void)t_.CodigoBarra();
        verificarNossoNumero();
        prepararTextos();
        l_.Instrucoes = instrucoes();
        l_.Titulo = titulo();

        TParteLayoutBoleto& entrega = l_.Parte(pbEntrega);
        // A delivery receipt that is switched off is skipped altogether, so its fields keep
        // whatever they held before. The registration form below works the same way, while the
        // payer's receipt and the compensation form are filled for each slip.
        entrega.habilitada = t_.ImprimeComprovanteEntrega != aNao;
        if (entrega.habilitada)
            preencherEntrega(entrega);
        preencherParte(pbRecibo);
        TParteLayoutBoleto& registro = l_.Parte(pbRegistro);
        registro.habilitada = t_.ImprimeFichaRegistro != tNao;
        if (registro.habilitada)
            preencherParte(pbRegistro);
        preencherParte(pbCompensacao);
    }

private:
    // 1. The nosso número must be a number other than zero.
    void verificarNossoNumero() const
    {
        // Trimming serves the check alone. The messages quote the untrimmed text, and
        // prepararTextos() copies it untrimmed too.
        const QString nn = t_.NossoNumero.trimmed();
        const QString erro = QStringLiteral("Nosso Número em branco ou Inválido (%1)!").arg(t_.NossoNumero);
        if (nn.isEmpty())
            throw bank_slips::SlipError(erro);
        bool zero = true;
        for (qsizetype i = 0; i < nn.size(); ++i) {
            const QChar c = nn[i];
            // A sign is accepted in the first position and only with something after it. A lone
            // minus therefore falls through to the digit test and raises the conversion error.
            if ((c == u'-' || c == u'+') && i == 0 && nn.size() > 1)
                continue;
            // QChar::isDigit() also accepts decimal digits of other scripts, so the second test
            // narrows the match to ASCII 0 to 9.
            if (!c.isDigit() || c.unicode() > 127)
                throw bank_slips::ConversionError(QStringLiteral("'%1' não é um valor inteiro válido").arg(t_.NossoNumero));
            if (c != u'0')
                zero = false;
        }
        if (zero)
            throw bank_slips::SlipError(erro);
    }

    // 2. The five texts the bank module may rewrite.
    void prepararTextos()
    {
        // In these two cases the agency field shows the payee code alone. Elsewhere it is agency
        // and code joined by a slash, so agency 1234 and code 56789 give 1234/56789.
        const bool soCedente = tipo_ == T::SemRegistro || (tipo_ == T::Padrao && banco_ == u"399");
        agencia_ = soCedente ? t_.Cedente.CodigoCedente : conta_.CodigoAgencia + u'/' + t_.Cedente.CodigoCedente;
        nossoNumero_ = t_.NossoNumero;
        // The check digit is asked for only when the account wants it printed: number 123 with
        // digit 4 becomes 123-4. The unregistered layout leaves it out whatever the account says.
        if (tipo_ != T::SemRegistro && conta_.ImprimirDigitoBoleto == 1)
            nossoNumero_ += u'-' + t_.DigitoNossoNumero();
        carteira_ = t_.Carteira;
        // Both start empty, so the species and bank-use texts come from the bank module or stay
        // blank.
        especie_.clear();
        usoBanco_.clear();
        t_.FormatarBoleto(agencia_, nossoNumero_, carteira_, especie_, usoBanco_);
    }

    // 3. The instruction lines.
    QStringList instrucoes() const
    {
        QStringList linhas;
        // In the standard layout, bank 329 has the title's own lines before the generated ones;
        // the other cases have them after. This flag is tested at both places so that the lines go
        // in exactly once.
        const bool proprias329Antes = tipo_ == T::Padrao && banco_ == u"329";
        if (proprias329Antes)
            linhas << t_.Instrucoes;
        if (t_.GeraObsevacaoPadraoVariaveis == 1) {
            const auto reais = [](Moeda m) { return QStringLiteral("R$ ") + valor(m); };
            if (!t_.DataProtesto.isNull())
                linhas << QStringLiteral("Protestar em ") + data(t_.DataProtesto);
            // The test is for different from zero, not greater than zero. With no rebate date the
            // sentence falls back to the due date, so this line always names a day.
            if (t_.ValorAbatimento != Moeda())
                linhas << QStringLiteral("Conceder abatimento de ") + reais(t_.ValorAbatimento)
                              + QStringLiteral(" para pagamento até ")
                              + data(t_.DataAbatimento.isNull() ? t_.DataVencimento : t_.DataAbatimento);
            // Unlike the rebate, a discount without a date gets no fallback: the sentence just
            // ends after the amount. The interest line below treats its date the same way.
            if (t_.ValorDesconto != Moeda())
                linhas << QStringLiteral("Conceder desconto de ") + reais(t_.ValorDesconto)
                              + (t_.DataDesconto.isNull()
                                     ? QString()
                                     : QStringLiteral(" para pagamento até ") + data(t_.DataDesconto));
            if (t_.ValorMoraJuros != Moeda())
                linhas << QStringLiteral("Cobrar juros de ") + reais(t_.ValorMoraJuros)
                              + QStringLiteral(" por dia de atraso")
                              + (t_.DataMoraJuros.isNull()
                                     ? QString()
                                     : QStringLiteral(" para pagamento a partir de ") + data(t_.DataMoraJuros));
        }
        if (!proprias329Antes)
            linhas << t_.Instrucoes;
        // With correspondent 320 the payee is identified by name, CNPJ and address at the end of
        // the list. The unregistered layout gets those two lines without the notice of fiduciary
        // assignment, and layout 021 gets none of the three.
        if (conta_.BancoCorrespondente == u"320" && tipo_ != T::Banco021) {
            const TgbCedente& ced = t_.Cedente;
            const TgbEndereco& e = ced.Endereco;
            if (tipo_ != T::SemRegistro)
                linhas << QStringLiteral("Titulo cedido fiduciariamente, não pagar diretamente a ") + ced.RazaoSocial;
            linhas << ced.RazaoSocial + QStringLiteral(" CNPJ: ") + ced.NumeroCPFCGC;
            linhas << e.Rua + QStringLiteral(", ") + e.Numero + QStringLiteral(" - ") + e.CEP + u' ' + e.Bairro + u' '
                          + e.Cidade + u' ' + e.Estado;
        }
        return linhas;
    }

    // 4. The report's title.
    QString titulo() const
    {
        const QString nome = conta_.Banco.Nome();
        if (tipo_ == T::SemRegistro)
            return QStringLiteral("Cobrança - ") + t_.NumeroDocumento + QStringLiteral(" - ") + nome
                   + QStringLiteral(" - Sacado: ") + t_.Sacado.Nome;
        return QStringLiteral(" Cobrança - ") + t_.NumeroDocumento + QStringLiteral("  ") + nome
               + QStringLiteral(" - Sacado: ") + t_.Sacado.Nome;
    }

    // The bank-name label and the logo pictures of a part.
    void nomeELogo(TParteLayoutBoleto& p, TParteBoleto parte)
    {
        switch (tipo_) {
        case T::Banco021:
            // The part shows the bank's picture and has no name label.
            p.campo(QStringLiteral("imgNomeBancoBanestes")).visivel = true;
            return;
        case T::Banco104: {
            // The name is asked of the module (a bank without one stops here); the part's one
            // picture is the bank's and stays, and the label is emptied.
            TCampoBoleto& nome = p.campo(QStringLiteral("txtNomeBanco"));
            nome.texto = conta_.Banco.Nome();
            nome.texto.clear();
            // The delivery receipt keeps its designed font size.
            if (parte != pbEntrega)
                nome.fonte = 15;
            return;
        }
        case T::SemRegistro:
        case T::Padrao:
            break;
        }
        TCampoBoleto& nome = p.campo(QStringLiteral("txtNomeBanco"));
        nome.texto = conta_.Banco.Nome();
        // Every picture of the part is emptied; the bank's own is put back.
        std::vector<std::pair<TCampoBoleto*, QImage>> copias;
        // The barcode picture and imgFixaRecibo share the img prefix but are no bank logos, so
        // they are left alone. Each image is copied before it is emptied. The copies go away on
        // return, so after one fill the layout has at most this bank's logo left and cannot serve
        // another bank's logo later.
        for (const auto& [n, c] : p.campos())
            if (c.figura && n.startsWith(QStringLiteral("img")) && n != u"imgCodigoBarras" && n != u"imgFixaRecibo") {
                // The loop sees the fields as const, so the same field is fetched again by name to
                // be changed.
                TCampoBoleto& f = p.campo(n);
                copias.emplace_back(&f, f.imagem);
                f.imagem = QImage();
            }
        // The unregistered layout uses the picture and rule of 399 whatever bank code the title
        // has.
        const QString figura = figuraDoBanco(tipo_ == T::SemRegistro ? QStringLiteral("399") : banco_);
        const Logo* logo = logoDoBanco(tipo_ == T::SemRegistro ? QStringLiteral("399") : banco_);
        // Both conditions are needed: a rule in the table and the picture field in this very part.
        // One bank can therefore show its logo in one part and its name in another.
        if (logo && p.tem(figura)) {
            TCampoBoleto& f = p.campo(figura);
            for (const auto& [campo, imagem] : copias)
                if (campo == &f)
                    f.imagem = imagem;
            switch (logo->regra) {
            case RegraLogo::Esvaziado15:
                nome.texto.clear();
                nome.fonte = 15;
                break;
            case RegraLogo::MantemNome:
                break;
            case RegraLogo::Esvaziado:
                nome.texto.clear();
                break;
            case RegraLogo::EsvaziadoFrente:
                nome.texto.clear();
                f.naFrente = true;
                break;
            case RegraLogo::ComoDaycoval:
                f.naFrente = true;
                // In the registration and compensation forms the name stays in the label, behind
                // the logo, so legendaLocalPagamento() still finds it there and prints it in the
                // caption.
                if (parte == pbRecibo || parte == pbEntrega)
                    nome.texto.clear();
                break;
            }
        } else if (!logo || parte != pbEntrega) {
            nome.fonte = banco_ == u"004" ? 8 : 10;
        }
        // Banks 707 and 224 have no picture in the delivery receipt: that part keeps their name.
    }

    // The first matching bank decides, and the general sentence comes last. It needs the label as
    // nomeELogo() left it for the same part, so the two calls in comuns() cannot be swapped.
    QString legendaLocalPagamento(const TParteLayoutBoleto& p) const
    {
        const QString correspondente = conta_.BancoCorrespondente;
        if (banco_ == u"341")
            return QStringLiteral("Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)");
        if (banco_ == u"399")
            return QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)");
        if (banco_ == u"409")
            return QStringLiteral("Local de Pagamento:   Até o vencimento pagável em qualquer Banco.");
        if (banco_ == u"001" || banco_ == u"329")
            return QStringLiteral("Local de Pagamento");
        if (banco_ == u"237" && (correspondente == u"229" || correspondente == u"707"))
            return QStringLiteral("Local de Pagamento");
        // The label's text as the logo step left it: empty for the banks shown by a logo.
        return QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer Agência ")
               + p.campo(QStringLiteral("txtNomeBanco")).texto + u')';
    }

    // The correspondent changes the printed digit of bank 237: 229 gives 237-2 and 707 gives
    // 237-4, while any other goes on to the bank module. Banks 094, 748 and 329 have fixed texts,
    // and the rest join the module's code and digit with a dash.
    QString codigoBanco() const
    {
        const QString correspondente = conta_.BancoCorrespondente;
        if (banco_ == u"237" && correspondente == u"229")
            return QStringLiteral("237-2");
        if (banco_ == u"237" && correspondente == u"707")
            return QStringLiteral("237-4");
        if (banco_ == u"094")
            return QStringLiteral("094-1");
        if (banco_ == u"748")
            return QStringLiteral("748-X");
        if (banco_ == u"329")
            return QStringLiteral("329-8");
        return conta_.Banco.Codigo() + u'-' + conta_.Banco.Digito();
    }

    // The payee's name with the correspondent bank's additions.
    QString nomeCedente(bool com637) const
    {
        QString nome = t_.Cedente.Nome.toUpper();
        const QString correspondente = conta_.BancoCorrespondente;
        if (correspondente == u"707")
            nome += QStringLiteral(" / BANCO DAYCOVAL S.A");
        else if (com637 && correspondente == u"637" && !t_.Cedente.NumeroCPFCGC.isEmpty())
            nome += QStringLiteral("      CNPJ: ") + t_.Cedente.NumeroCPFCGC;
        return nome;
    }

    // Picks which additions a part may carry. In the standard and 104 layouts, correspondent 637
    // adds the CNPJ everywhere but in the delivery receipt, where space goes to the shorter name.
    QString nomeCedenteDaParte(TParteBoleto parte) const
    {
        switch (tipo_) {
        case T::Banco021:
            // In layout 021 just the registration form carries the correspondent's additions; the
            // other parts print the plain name.
            return parte == pbRegistro ? nomeCedente(true) : t_.Cedente.Nome.toUpper();
        case T::SemRegistro:
            // Here the CNPJ does not depend on correspondent 637: outside the delivery receipt it
            // follows the name whenever it is filled in. Correspondent 707 takes precedence, and
            // its addition replaces the number.
            if (parte == pbEntrega || conta_.BancoCorrespondente == u"707")
                return nomeCedente(false);
            return t_.Cedente.NumeroCPFCGC.isEmpty()
                       ? t_.Cedente.Nome.toUpper()
                       : t_.Cedente.Nome.toUpper() + QStringLiteral("      CNPJ: ") + t_.Cedente.NumeroCPFCGC;
        case T::Padrao:
        case T::Banco104:
            break;
        }
        return nomeCedente(parte != pbEntrega);
    }

    // The header and the fields every part shares.
    void comuns(TParteLayoutBoleto& p, TParteBoleto parte)
    {
        nomeELogo(p, parte);
        switch (tipo_) {
        case T::Padrao:
        case T::SemRegistro:
            p.campo(QStringLiteral("lblLocalPagamento")).texto = legendaLocalPagamento(p);
            break;
        case T::Banco104:
            p.campo(QStringLiteral("lblLocalPagamento")).texto = QStringLiteral("Local de Pagamento");
            break;
        case T::Banco021:
            break; // the designed captions
        }
        p.campo(QStringLiteral("txtCodigoBanco")).texto = codigoBanco();
        TCampoBoleto& local = p.campo(QStringLiteral("txtLocalPagamento"));
        // Bank 409 in the standard layout prints the payment place as typed; all other cases put
        // it in capitals.
        local.texto = tipo_ == T::Padrao && banco_ == u"409" ? t_.LocalPagamento : t_.LocalPagamento.toUpper();
        // Sizes are set only outside the delivery receipt, and only in the standard and 021
        // layouts. The others keep the size of their design.
        if (parte != pbEntrega) {
            if (tipo_ == T::Padrao)
                local.fonte = banco_ == u"001" ? 7 : 8;
            else if (tipo_ == T::Banco021)
                local.fonte = 8;
        }
        p.campo(QStringLiteral("txtDataVencimento")).texto = data(t_.DataVencimento);
        p.campo(QStringLiteral("txtNomeCedente")).texto = nomeCedenteDaParte(parte);
        p.campo(QStringLiteral("txtAgenciaCodigoCedente")).texto = agencia_;
        p.campo(QStringLiteral("txtNumeroDocumento")).texto = t_.NumeroDocumento;
        // This is the day on which the slip is filled, not a date of the title, so filling the
        // same title again tomorrow prints another date.
        p.campo(QStringLiteral("txtDataProcessamento")).texto =
            tipo_ == T::SemRegistro ? QString() : data(platform::clock::now().date());
        p.campo(QStringLiteral("txtNossoNumero")).texto = nossoNumero_;
        p.campo(QStringLiteral("txtEspecieMoeda")).texto = banco_ == u"399" ? QStringLiteral("REAL") : QStringLiteral("R$");
        p.campo(QStringLiteral("txtValorDocumento")).texto = valor(t_.ValorDocumento);
        p.campo(QStringLiteral("txtSacadoNome")).texto = t_.Sacado.Nome.toUpper();
    }

    // The delivery receipt needs nothing beyond the shared fields: no instructions, payer's
    // address or barcode.
    void preencherEntrega(TParteLayoutBoleto& p) { comuns(p, pbEntrega); }

    // The payee's address under the name, or the name alone under its caption.
    void enderecoCedente(TParteLayoutBoleto& p, TParteBoleto parte)
    {
        struct Posicoes {
            double nomeTopo, enderecoTopo, nomeEsquerda, legendaTopo;
            double semNomeTopo, semNomeEsquerda, semLegendaTopo;
        };
        // Indexed by the numeric value of the part, so the rows must follow the order of that
        // enum. The first row is all zeros and is not meant to be used. In the second, a name with
        // an address goes to top 61 and left 48 with the address at 74; without one it goes to top
        // 71 and left 8.
        static const Posicoes posicoes[] = {
            {}, {61, 74, 48, 63, 71, 8, 61}, {59, 72, 48, 61, 68, 8, 59}, {63, 76, 48, 65, 72, 8, 61}};
        const Posicoes& pos = posicoes[parte];
        TCampoBoleto& nome = p.campo(QStringLiteral("txtNomeCedente"));
        TCampoBoleto& endereco = p.campo(QStringLiteral("txtEnderecoCedente"));
        TCampoBoleto& legenda = p.campo(QStringLiteral("lblCedente"));
        if (tipo_ == T::SemRegistro) {
            // No address block: the name stands under its caption.
            endereco.texto.clear();
            endereco.visivel = false;
            nome.posicao.moveTo(pos.semNomeEsquerda, pos.semNomeTopo);
            legenda.posicao.moveTop(pos.semLegendaTopo);
            return;
        }
        // In layout 021 the compensation form goes without the address even when the payee has
        // one.
        const bool comEndereco = !t_.Cedente.EnderecoCedente.isEmpty()
                                 && !(tipo_ == T::Banco021 && parte == pbCompensacao);
        if (comEndereco) {
            endereco.texto = t_.Cedente.EnderecoCedente;
            endereco.visivel = true;
            // moveTo() takes the left coordinate first, while the table's rows list the top first.
            nome.posicao.moveTo(pos.nomeEsquerda, pos.nomeTopo);
            endereco.posicao.moveTop(pos.enderecoTopo);
            legenda.posicao.moveTop(pos.legendaTopo);
        } else {
            endereco.texto.clear();
            endereco.visivel = false;
            nome.posicao.moveTo(pos.semNomeEsquerda, pos.semNomeTopo);
            legenda.posicao.moveTop(pos.semLegendaTopo);
        }
    }

    // Called for the payer's receipt alone. Layout 104 has its own field and prints the line
    // whatever the payee's setting; the unregistered layout prints none here.
    void linhaDigitavelRecibo(TParteLayoutBoleto& p)
    {
        if (tipo_ == T::SemRegistro)
            return;
        if (tipo_ == T::Banco104) {
            p.campo(QStringLiteral("txtLinhaDigitavel4")).texto = t_.CodigoBarra().LinhaDigitavel();
            return;
        }
        TCampoBoleto& linha = p.campo(QStringLiteral("txtLinhaDigitavel"));
        TCampoBoleto& reciboSacado = p.campo(QStringLiteral("lblReciboSacado"));
        TCampoBoleto& reciboPagador = p.campo(QStringLiteral("lblReciboPagador"));
        // Only the exact text 1 turns the line on. It takes the place of the payer's receipt
        // heading, so the two labels switch visibility in opposite directions, and both branches
        // set both labels to undo an earlier fill.
        if (t_.Cedente.LinhaDigitavelRecibPagador == u"1") {
            linha.texto = t_.CodigoBarra().LinhaDigitavel();
            linha.visivel = true;
            linha.naFrente = true;
            reciboSacado.visivel = false;
            reciboPagador.visivel = true;
            reciboPagador.texto = QStringLiteral("Recibo Pagador");
        } else {
            linha.texto.clear();
            linha.visivel = false;
            reciboSacado.visivel = true;
            reciboSacado.naFrente = true;
            reciboPagador.texto.clear();
            reciboPagador.visivel = false;
        }
    }

    // Only the exact text S moves the responsibility to the guarantor; an empty or different value
    // names the beneficiary. In layout 104 the registration form's wording differs from the other
    // parts by a single full stop.
    QString legendaInstrucoes(TParteBoleto parte) const
    {
        const bool sacador = conta_.BoletoResponsabilidade == u"S";
        if (tipo_ == T::Banco104) {
            if (!sacador)
                return QStringLiteral("Instruções (Texto de Responsabilidade do Beneficiário)");
            return parte == pbRegistro ? QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista.)")
                                       : QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista)");
        }
        return sacador ? QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva "
                                        "responsabilidade do Sacador/Avalista.)")
                       : QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva "
                                        "responsabilidade do beneficiário.)");
    }

    // An individual's or a company's number gets its label and mask; with any other kind the
    // number is returned as stored, without either.
    QString inscricao(const TgbPessoa& pessoa) const
    {
        switch (pessoa.TipoInscricao) {
        case tiPessoaFisica:
            return QStringLiteral("CPF: ") + bank_slips::FormatarMascara(kMascaraCPF, pessoa.NumeroCPFCGC);
        case tiPessoaJuridica:
            return QStringLiteral("CNPJ: ") + bank_slips::FormatarMascara(kMascaraCNPJ, pessoa.NumeroCPFCGC);
        case tiOutro:
            break;
        }
        return pessoa.NumeroCPFCGC;
    }

    // The payer's receipt, the registration form and the compensation form.
    void preencherParte(TParteBoleto parte)
    {
        TParteLayoutBoleto& p = l_.Parte(parte);
        comuns(p, parte);
        enderecoCedente(p, parte);
        if (parte == pbRecibo)
            linhaDigitavelRecibo(p);

        // An unregistered title of bank 341 leaves the portfolio and the amounts other than the
        // document's value blank, and drops two captions as well.
        const bool semRegistro341 = banco_ == u"341" && t_.CobrancaRegistrada == 0;
        p.campo(QStringLiteral("lblInstrucoes")).texto = legendaInstrucoes(parte);
        p.campo(QStringLiteral("txtDataDocumento")).texto = data(t_.DataDocumento);
        // The field name differs in its capitals between the registration form and the other two
        // parts.
        p.campo(parte == pbRegistro ? QStringLiteral("txtCip") : QStringLiteral("txtCIP")).texto = conta_.CIP;
        // Works on a copy, because the member is shared by the parts filled after this one.
        QString especie = especie_;
        if (tipo_ == T::SemRegistro)
            especie.clear();
        else if (tipo_ == T::Padrao && banco_ == u"399")
            especie = QStringLiteral("PD");
        p.campo(QStringLiteral("txtEspecieDocumento")).texto = especie;
        // Every value other than adSim prints N, and the unregistered layout leaves the box blank.
        p.campo(QStringLiteral("txtAceite")).texto =
            tipo_ == T::SemRegistro ? QString() : t_.AceiteDocumento == adSim ? QStringLiteral("S") : QStringLiteral("N");
        p.campo(QStringLiteral("txtUsoBanco")).texto = usoBanco_;
        p.campo(QStringLiteral("txtQuantidadeMoeda")).texto.clear();
        p.campo(QStringLiteral("txtValorMoeda")).texto.clear();
        p.campo(QStringLiteral("txtInstrucoes")).texto = l_.Instrucoes.join(u'\n');

        QString carteira = carteira_;
        // The comparison uses the portfolio after the bank module had its chance to rewrite it, so
        // a module that changes 101 also switches this replacement off.
        if (banco_ == u"033" && carteira == u"101")
            carteira = QStringLiteral("RCR");
        p.campo(QStringLiteral("txtCarteira")).texto = semRegistro341 ? QString() : carteira;
        p.campo(QStringLiteral("txtValorDescontoAbatimento")).texto =
            semRegistro341 ? QString() : valorSeMaiorQueZero(t_.DescontoAbatimento);
        p.campo(QStringLiteral("txtValorDescontoAbatimentoB")).texto.clear();
        p.campo(QStringLiteral("txtValorMoraMulta")).texto.clear();
        p.campo(QStringLiteral("txtValorMoraMultaB")).texto =
            semRegistro341 ? QString() : valorSeMaiorQueZero(t_.ValorOutrosCreditos);
        p.campo(QStringLiteral("txtValorCobrado")).texto =
            semRegistro341 ? QString() : valorSeMaiorQueZero(t_.ValorCobrado);
        if (semRegistro341) {
            p.campo(QStringLiteral("lblOutrasDeducoes")).texto.clear();
            p.campo(QStringLiteral("lblOutrosAcrescimos")).texto.clear();
        }

        const TgbEndereco& e = t_.Sacado.Endereco;
        p.campo(QStringLiteral("txtSacadoCPFCGC")).texto = inscricao(t_.Sacado);
        // The separators are printed even when a piece is missing. Rua A, number 10 and complement
        // apto 2 give RUA A, 10   APTO 2.
        p.campo(QStringLiteral("txtSacadoRuaNumeroComplemento")).texto =
            (e.Rua + QStringLiteral(", ") + e.Numero + QStringLiteral("   ") + e.Complemento).toUpper();
        p.campo(QStringLiteral("txtSacadoCEPBairroCidadeEstado")).texto =
            (bank_slips::FormatarMascara(kMascaraCEP, e.CEP.texto()) + QStringLiteral("    ") + e.Bairro + QStringLiteral("    ")
             + e.Cidade + QStringLiteral("    ") + e.Estado)
                .toUpper();
        // Repeats the nosso número in its final form, with any check digit, except for
        // unregistered titles of 399, where it stays blank.
        p.campo(QStringLiteral("txtCodigoBaixa")).texto =
            banco_ == u"399" && t_.CobrancaRegistrada == 0 ? QString() : nossoNumero_;

        // The guarantor's block is filled in the receipt and the compensation form. Without a name
        // all three fields are emptied, even if a number is present.
        if (parte != pbRegistro) {
            const TgbPessoa& avalista = t_.SacadoAvalista;
            TCampoBoleto& legenda = p.campo(QStringLiteral("lblSacadoAvalista"));
            TCampoBoleto& nome = p.campo(QStringLiteral("txtSacadoAvalistaNome"));
            TCampoBoleto& cnpj = p.campo(QStringLiteral("txtSacadoAvalistaCPFCGC"));
            if (!avalista.Nome.isEmpty()) {
                legenda.texto = QStringLiteral("Sacador / Avalista ");
                nome.texto = avalista.Nome.toUpper();
                // Printed as a CNPJ whatever the kind of the number.
                cnpj.texto = QStringLiteral("CNPJ: ") + bank_slips::FormatarMascara(kMascaraCNPJ, avalista.NumeroCPFCGC);
            } else {
                legenda.texto.clear();
                nome.texto.clear();
                cnpj.texto.clear();
            }
        }

        if (tipo_ == T::Banco021) {
            const QString chave = QStringLiteral("CHAVE ASBACE: ") + t_.ChaveASBACE;
            // The field's name ends in the numeric value of the part, so changing the enum's
            // values would break the link with the layout's field names.
            p.campo(QStringLiteral("txtChaveASBACE") + QString::number(int(parte))).texto = chave;
        }
        if (tipo_ == T::SemRegistro) {
            p.campo(QStringLiteral("txtParcela")).texto = t_.Parcela;
            if (parte == pbRecibo) {
                p.campo(QStringLiteral("txtCedenteRuaNumeroComplementoBairro")).texto = t_.Cedente.Endereco.Rua;
                p.campo(QStringLiteral("txtCedenteCEPEstado")).texto = t_.Cedente.Endereco.Complemento;
            }
        }
        if (tipo_ == T::Banco104 && parte == pbRecibo) {
            // The bank's service notice: its published text, unless the installation keeps another.
            static const char* const publicado[] = {
                "SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)",
                "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492",
                "Ouvidoria: 0800 725 7474 - caixa.gov.br",
            };
            // One counter drives three names: for 1 it reads setting TRELM_BOLETO104_AVISO_1,
            // falls back to publicado[0] and writes txtAviso1. An empty setting counts as absent,
            // so it cannot be used to blank a line.
            for (int i = 1; i <= 3; ++i) {
                const std::string proprio =
                    platform::Settings::instance().value("TRELM_BOLETO104_AVISO_" + std::to_string(i), "");
                p.campo(QStringLiteral("txtAviso%1").arg(i)).texto =
                    QString::fromUtf8(proprio.empty() ? publicado[i - 1] : proprio.c_str());
            }
        }

        // The compensation form is the one part that gets the barcode picture, and in all four
        // layouts it also prints the digitable line.
        if (parte == pbCompensacao) {
            p.campo(QStringLiteral("txtLinhaDigitavel3")).texto = t_.CodigoBarra().LinhaDigitavel();
            p.campo(QStringLiteral("imgCodigoBarras")).imagem = t_.CodigoBarra().Imagem();
        }
    }

    TgbTitulo& t_;
    TBoletoLayout& l_;
    // Fixed at construction, so the rules cannot change halfway through a fill.
    const T tipo_;
    const QString banco_;
    // Refers to the account inside the title, so it shares the title's lifetime.
    const TgbContaBancaria& conta_;
    // Written by prepararTextos() and only read afterwards; every part prints from these same
    // values.
    QString agencia_, nossoNumero_, carteira_, especie_, usoBanco_;
};

} // namespace

namespace bank_slips {

// The four functions differ only in the layout type they accept. None checks that the layout suits
// the title's bank; a caller who wants that match goes through CriarBoletoPreenchido(). Errors
// from the fill pass through to the caller.
void PrepararBoleto(TgbTitulo& ATitulo, TBoleto& ABoleto)
{
    Preenchimento(ATitulo, ABoleto).executar();
}

void PrepararBoleto104(TgbTitulo& ATitulo, TBoleto104& ABoleto)
{
    Preenchimento(ATitulo, ABoleto).executar();
}

void PrepararBoleto021(TgbTitulo& ATitulo, TBoleto021& ABoleto)
{
    Preenchimento(ATitulo, ABoleto).executar();
}

void PrepararBoletoSemRegistro(TgbTitulo& ATitulo, TBoletoSemRegistro& ABoleto)
{
    Preenchimento(ATitulo, ABoleto).executar();
}

// Bank 399 leaves the standard layout only for unregistered titles; a registered one ends in
// Padrao, where the fill has its own 399 rules. Any bank without a case here is standard too.
TTipoLayoutBoleto TipoLayoutBoleto(const TgbTitulo& ATitulo)
{
    const QString banco = ATitulo.CodigoBancoNormalizado();
    if (banco == u"399" && ATitulo.CobrancaRegistrada == 0)
        return TTipoLayoutBoleto::SemRegistro;
    if (banco == u"104")
        return TTipoLayoutBoleto::Banco104;
    if (banco == u"021")
        return TTipoLayoutBoleto::Banco021;
    return TTipoLayoutBoleto::Padrao;
}

// Creates the layout that matches the title, fills it and hands ownership to the caller. If the
// fill throws, the unique_ptr releases the layout and nothing is returned, so the caller never
// receives a half-filled slip.
std::unique_ptr<TBoletoLayout> CriarBoletoPreenchido(TgbTitulo& ATitulo)
{
    switch (TipoLayoutBoleto(ATitulo)) {
    case TTipoLayoutBoleto::SemRegistro: {
        auto b = std::make_unique<TBoletoSemRegistro>();
        PrepararBoletoSemRegistro(ATitulo, *b);
        return b;
    }
    case TTipoLayoutBoleto::Banco104: {
        auto b = std::make_unique<TBoleto104>();
        PrepararBoleto104(ATitulo, *b);
        return b;
    }
    case TTipoLayoutBoleto::Banco021: {
        auto b = std::make_unique<TBoleto021>();
        PrepararBoleto021(ATitulo, *b);
        return b;
    }
    // The standard case leaves the switch and is built below it, which gives the function a return
    // on its final path.
    case TTipoLayoutBoleto::Padrao:
        break;
    }
    auto b = std::make_unique<TBoleto>();
    PrepararBoleto(ATitulo, *b);
    return b;
}

} // namespace bank_slips

} // namespace trelm
