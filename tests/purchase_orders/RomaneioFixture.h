/*
 * Gives the weighing report tests a known batch and a way to compare printed pages with stored
 * texts. SetUp loads the rows on top of the invoicing fixture's data, and a test may then adjust
 * them or set a layout through config before it reads or prints. The finished job goes through
 * paginas, which turns it into numbered lines, and on to confere, which checks it against a golden
 * file or rewrites that file. Settings have to be made before the report function that reads them
 * is called.
 */
#pragma once
// A slaughter batch to print: order 47000 (slaughtered 20/11/2026, company 1), batch 47001 of
// eight carcasses of three species (two halves of different typifications, a condemned one for
// rendering, three registered), a sanitary slaughter, and price rows (a class with two rows of
// one unit price, a class with two unit prices). Pages are compared with the texts in
// tests/purchase_orders/romaneio/; TRELM_GRAVA_ROMANEIO=1 writes them anew.

#include "tests/support/TestSettings.h"
#include "platform/report/MatrixPrinter.h"
#include "tests/invoicing/InvoicingFixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace trelm::test {

class RomaneioTest : public InvoicingTest {
protected:
    // The SQL below and several tests spell this number out as 47001, so a new value would have to
    // be changed there as well.
    static constexpr qlonglong kLote = 47001;

    void SetUp() override
    {
        InvoicingTest::SetUp();
        // The tests' expected numbers are sums of these rows, so a changed weight reaches far.
        // Class 1 holds 281.5 + 300 + 271 = 852.5 kg, the eight carcasses together 1902 kg. The
        // pen holds nine heads: the eight carcasses and the one of the sanitary slaughter. The
        // sequences 12, 10, 11 deliberately differ from the order of the carcass ids, which shows
        // by which of the two a report sorts.
        db().adminExec(R"SQL(
insert into trelm_pec.destino_abate (id_destino_abate, sigla, descricao, ativo) values (470, 'AB', 'ABATE NORMAL', 1);
insert into trelm_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, situacao,
  id_entidade_proprietario, id_entidade_acessor, id_propriedade_rural, usuario, data_abate, codigo_indice, peso_morto, cabeca)
values (47000, 1, 1, 'RE', 2, 11, 2, 'COMPRADOR', date '2026-11-20', 1, 1, 9);
insert into trelm_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, data, data_inicio,
  id_destino_abate, observacoes)
values (47001, 47000, 7, 3, date '2026-11-20', timestamp '2026-11-20 07:30:00', 470, 'Lote conferido na balanca');
insert into trelm_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_entidade_proprietario,
  id_propriedade_rural) values (47001, 47000, 2, 2);
insert into trelm_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado)
values (47001, 47001, 1);
insert into trelm_pec.lote_abate_curral (id_item_recebimento_gado, id_lote_abate, quantidade, quantidade_morto, numero_curral)
values (47001, 47001, 9, 0, 31);
insert into trelm_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1, carcaca2,
  peso1, peso2, id_tipificacao_gado, id_qualidade_carcaca, id_tipificacao_gado_b, id_qualidade_carcaca_b,
  id_classificacao_pesagem)
values (470011, 47001, 1, 1, 2, 140.5, 141.0, 54, 24, null, null, 1),
       (470012, 47001, 1, 3, 4, 130.0, 128.5, 55, 25, 54, 24, 2),
       (470013, 47001, 1, 5, 6, 150.25, 149.75, 54, 24, null, null, 1),
       (470014, 47001, 2, 7, 8, 110.0, 109.0, 54, 24, null, null, 3),
       (470015, 47001, 2, 9, 10, 95.0, 96.0, 56, 26, null, null, 4),
       (470016, 47001, 2, 11, 12, 100.5, 99.5, 54, 26, null, null, 3),
       (470017, 47001, 1, 13, 14, 135.0, 136.0, 55, 24, null, null, 1),
       (470018, 47001, 3, 15, 16, 90.0, 91.0, 54, 24, null, null, 5);
insert into trelm_pec.abate_sanitario (id_abate_sanitario, id_lote_abate, id_especie_gado, id_tipificacao_gado,
  id_qualidade_carcaca, peso_medio) values (47001, 47001, 2, 54, 24, 180);
insert into trelm_pec.registro_abate (id_registro_abate, codigo_empresa, id_lote_abate, id_carcaca_pesagem, sequencia_abate)
values (470011, 1, 47001, 470011, 12), (470013, 1, 47001, 470013, 10), (470014, 1, 47001, 470014, 11);
insert into trelm_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, id_ordem_compra_gado, id_classificacao_pesagem,
  valor_unitario, tipo_peso, quantidade, peso)
values (470011, 47001, 47000, 1, 300, 'M', 2, 581.5), (470012, 47001, 47000, 1, 300, 'M', 1, 271),
       (470013, 47001, 47000, 2, 280, 'M', 1, 258.5), (470014, 47001, 47000, 3, 250, 'M', 1, 219),
       (470015, 47001, 47000, 3, 260, 'M', 1, 200);
update trelm_pec.parametros set percentual_desconto_peso = 2 where codigo_empresa = 1;
)SQL");
    }

    // coluna goes into the statement as a plain identifier, so PostgreSQL accepts it in either
    // case. A null pointer clears the setting, and every row of the table is changed.
    void config(const char* coluna, const char* valor)
    {
        db().adminExec(std::string("update trelm.config_trelm set ") + coluna + " = " +
                       (valor ? "'" + std::string(valor) + "'" : std::string("null")));
    }

    // Every page of the job, each page's lines numbered, so a difference names its line.
    static QString paginas(const report::MatrixPrinter& rd)
    {
        QString out;
        for (int p = 0; p < rd.pageCount(); ++p) {
            const QStringList linhas = rd.pageText(p).split(QLatin1Char('\n'));
            out += QStringLiteral("=== page %1\n").arg(p + 1);
            // Blank lines are left out, but the number still counts them, so a line that moves
            // down by one shows up as a difference. Text on the eighth line starts with "08|". The
            // line's text is put in by the last arg() call, so a percent sign in it isn't taken
            // for a placeholder.
            for (int i = 0; i < linhas.size(); ++i)
                if (!linhas[i].isEmpty())
                    out += QStringLiteral("%1|%2\n").arg(i + 1, 2, 10, QLatin1Char('0')).arg(linhas[i]);
        }
        return out;
    }

    // Returns void because the ASSERT macros need it. A failed ASSERT leaves this function only;
    // the calling test goes on.
    static void confere(const char* nome, const QString& texto)
    {
        const QString caminho = QString::fromStdString(trelm::test::sourcePath("tests/purchase_orders/romaneio/")) +
                                QString::fromLatin1(nome) + QStringLiteral(".txt");
        QFile f(caminho);
        // The variable only has to be set, whatever its value, so even 0 rewrites the files.
        // Nothing is compared in that mode.
        if (qEnvironmentVariableIsSet("TRELM_GRAVA_ROMANEIO")) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(texto.toUtf8());
            return;
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        // The file is opened without text translation, so its line ends must be plain "\n" to
        // match. Comparing std::string values lets GoogleTest print the differing lines.
        EXPECT_EQ(texto.toStdString(), QString::fromUtf8(f.readAll()).toStdString()) << nome;
    }
};

} // namespace trelm::test
