/*
 * Gives tests filled slips while the workstation's clock stands still. SetUp runs the parent's
 * set-up, then installs the fixed clock source; TearDown undoes the two in reverse order. Each
 * call of slip allocates a new TgbTitulo and passes it through completar, so a test may change its
 * slip without touching another's.
 */
#pragma once

#include "bank_slips/gbBoleto.h"
#include "platform/clock/Clock.h"
#include "tests/bank_slips/SlipFixture.h"

#include <ostream>

// Failures show texts as texts.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace trelm::test {

// A slip ready to print: payee, payer, dates, values and two instruction lines on top of the
// fields the bank modules read; the workstation's clock fixed at 17/12/2026 09:30:15.
class BoletoFixture : public SlipFixture {
protected:
    void SetUp() override
    {
        SlipFixture::SetUp();
        // The returned source is kept for TearDown to put back. The fixed instant makes texts
        // built from the time predictable: BoletoOutput expects 17122026093015 in its file names.
        relogio_ = platform::clock::setWorkstationSource(
            [] { return QDateTime(QDate(2026, 12, 17), QTime(9, 30, 15)); });
    }
    void TearDown() override
    {
        platform::clock::setWorkstationSource(relogio_);
        SlipFixture::TearDown();
    }

    static void completar(TgbTitulo& t, const QString& banco)
    {
        // preencher goes first, so the assignments below win for a field that both set.
        preencher(t, banco);
        t.Cedente.TipoInscricao = tiPessoaJuridica;
        t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
        t.Cedente.Nome = QStringLiteral("Frigorífico Boa Carne Ltda");
        t.Cedente.RazaoSocial = QStringLiteral("Frigorífico Boa Carne Ltda");
        t.Cedente.Endereco.Rua = QStringLiteral("Rodovia BR-163");
        t.Cedente.Endereco.Numero = QStringLiteral("km 12");
        t.Cedente.Endereco.Complemento = QStringLiteral("Galpão 3");
        t.Cedente.Endereco.Bairro = QStringLiteral("Distrito Industrial");
        t.Cedente.Endereco.Cidade = QStringLiteral("Campo Grande");
        t.Cedente.Endereco.Estado = QStringLiteral("MS");
        t.Cedente.Endereco.CEP = QStringLiteral("79100000");
        t.Sacado.TipoInscricao = tiPessoaFisica;
        t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
        t.Sacado.Nome = QStringLiteral("José da Silva Pecuária");
        t.Sacado.Endereco.Rua = QStringLiteral("Rua das Palmeiras");
        t.Sacado.Endereco.Numero = QStringLiteral("100");
        t.Sacado.Endereco.Complemento = QStringLiteral("sala 2");
        t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
        t.Sacado.Endereco.Cidade = QStringLiteral("Dourados");
        // Lower case here, while the payee's state is upper case.
        t.Sacado.Endereco.Estado = QStringLiteral("ms");
        t.Sacado.Endereco.CEP = QStringLiteral("79800000");
        t.NumeroDocumento = QStringLiteral("NF123456-1");
        t.DataDocumento = QDate(2026, 12, 1);
        // Differs from both the document date and the fixed clock, so the three dates can be told
        // apart in the output.
        t.DataProcessamento = QDate(2020, 1, 1);
        t.Instrucoes = {QStringLiteral("Não receber após 30 dias do vencimento"),
                        QStringLiteral("Multa de 2% após o vencimento")};
    }

    // The caller owns the slip.
    std::unique_ptr<TgbTitulo> slip(const QString& banco)
    {
        auto t = std::make_unique<TgbTitulo>();
        completar(*t, banco);
        return t;
    }

private:
    platform::clock::Source relogio_;
};

} // namespace trelm::test
