/*
 * Gives slip tests a fixed date and one fully filled slip, so that expected results do not depend
 * on the day of the run. SetUp swaps the clock and TearDown puts the old one back, while preencher
 * overwrites the fields of a slip the caller owns.
 */
#pragma once

#include "bank_slips/gbBancoModulo.h"
#include "bank_slips/gbCobranca.h"

#include <gtest/gtest.h>

namespace trelm::test {

// A slip with every field the bank modules read filled with distinct values, due on
// 10 March 2025 with the value 1234,56; the modules' clock fixed on a day of 2026.
class SlipFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock is shared by the whole process; Definir hands back the previous one, which
        // must be kept so that later tests get it again.
        relogioAnterior_ = TgbRelogio::Definir([] { return QDate(2026, 5, 1); });
    }
    void TearDown() override { TgbRelogio::Definir(relogioAnterior_); }

    static void preencher(TgbTitulo& t, const QString& banco)
    {
        TgbContaBancaria& conta = t.Cedente.ContaBancaria;
        conta.Banco.setCodigo(banco);
        conta.CodigoAgencia = QStringLiteral("1234");
        conta.DigitoAgencia = QStringLiteral("5");
        conta.NumeroConta = QStringLiteral("67890");
        conta.DigitoConta = QStringLiteral("1");
        conta.PostoAgencia = QStringLiteral("07");
        conta.CodigoAgenciaCorrespondente = QStringLiteral("4321");
        conta.UsoBanco = QStringLiteral("USO");
        conta.TipoConta = QStringLiteral("1");
        conta.TipoContrato = QStringLiteral("12");
        conta.NumeroContrato = QStringLiteral("3456789");
        conta.DigitoContrato = QStringLiteral("0");
        conta.ImprimirDigitoBoleto = 1;
        t.Cedente.CodigoCedente = QStringLiteral("24680");
        t.Cedente.DigitoCodigoCedente = QStringLiteral("3");
        t.Cedente.CodigoConvenio = QStringLiteral("135791");
        t.Cedente.CodigoEmpresaBanco = QStringLiteral("13579");
        t.NossoNumero = QStringLiteral("12345");
        t.Carteira = QStringLiteral("109");
        t.Parcela = QStringLiteral("1");
        t.DataVencimento = QDate(2025, 3, 10);
        // This matches the due date above: 10 March is day 069 of 2025, followed by the year's
        // last digit, 5. Change both together.
        t.DataJuliana = QStringLiteral("0695");
        t.EspecieDocumento = edDuplicataMercantil;
        t.ValorDocumento = Moeda::deCentavos(123456);
    }

private:
    std::function<QDate()> relogioAnterior_;
};

} // namespace trelm::test
