// The amounts of outgoing notes as their NF-e carries them: manual notes closed for emission
// (their record made by the database when the note turns "G") read back through the TX2 and
// through the NF-e text file, and the invoiced notes' text file. Each case names the stored
// figures the note editors leave and the fields the payload must show.

#include "edoc/ConsultasNFeTexto.h"
#include "edoc/GeradorTx2NFe.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Session.h"
#include "tests/edoc/Tx2NFeFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace trelm::test {
namespace {

using Campos = std::map<QString, QString>;

class NFeNotaSaidaTest : public Tx2NFeTest {
protected:
    void SetUp() override
    {
        Tx2NFeTest::SetUp();
        // A final consumer in São Paulo who pays no ICMS, and a taxpayer of the company's state.
        exec("INSERT INTO TRELM_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, UF, NAO_CONTRIBUINTE_ICMS)"
             " VALUES (990101, 990101, 'RESTAURANTE PAULISTA ME', 'J', 'SP', 1),"
             " (990102, 990102, 'ACOUGUE CAMPO GRANDE LTDA', 'J', 'MS', 0)");
        exec("INSERT INTO TRELM_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, TIPO_PESSOA, UF, ESTADO, ID_ENTIDADE,"
             " CONSUMIDOR_FINAL, INSCRICAO_ESTADUAL, CIDADE) VALUES"
             " (990101, 'RESTAURANTE PAULISTA ME', '11222333000144', 'J', 'SP', 'SP', 990101, 1, NULL, 'SAO PAULO'),"
             " (990102, 'ACOUGUE CAMPO GRANDE LTDA', '22333444000155', 'J', 'MS', 'MS', 990102, 0, '283111222', 'CAMPO GRANDE')");
    }

    // A manual NF-e note of company 1 to `cliente`, with the header columns `colunas` ("COL = value, ...").
    void nota(int nota, int cliente, const std::string& colunas = {})
    {
        sql("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ORIGEM, NOTA_SAIDA, ESPECIE, SERIE,"
            " DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, TIPO_FRETE) VALUES (" + std::to_string(nota) + ", 1, 'M', " +
            std::to_string(nota) + ", 'NFe', 1, TRUNC(SYSDATE), TRUNC(SYSDATE), " + std::to_string(cliente) + ", 'C')");
        if (!colunas.empty())
            sql("UPDATE TRELM_MAT.NOTA_SAIDA SET " + colunas + " WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
    }
    // A line of a note, sold inside the state unless its columns say otherwise.
    void linha(int item, int nota, const std::string& colunas)
    {
        sql("INSERT INTO TRELM_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, TIPO, CODIGO_PRODUTO,"
            " DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA,"
            " SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS, SITUACAO_TRIBUTARIA_COFINS) VALUES (" +
            std::to_string(item) + ", " + std::to_string(nota) + ", 'P', '" + std::to_string(item) +
            "', 'CARNE BOVINA', 'UN', 1, 5101, '000', '53', '01', '01')");
        sql("UPDATE TRELM_MAT.ITEM_NOTA_SERVICO SET " + colunas + " WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = " + std::to_string(item));
    }
    // Closes the note for emission, as its editor does; its record is then the database's.
    QStringList fecha(int nota)
    {
        sql("UPDATE TRELM_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
        const std::string id = db().adminValue("select id_nota_fiscal from trelm_mat.nota_saida where sequencial_nota_saida = " +
                                               std::to_string(nota));
        EXPECT_FALSE(id.empty()) << nota;
        return id.empty() ? QStringList() : gerar(std::stod(id));
    }
    QStringList gerar(double idNota)
    {
        edoc::GeradorTx2NFe gerador(sessao());
        edoc::EntradaTx2NFe entrada;
        entrada.idNota = idNota;
        entrada.ambiente = QStringLiteral("H");
        return gerador.gerarTX2NFe(entrada).linhas;
    }
    // The item groups of a payload, in order.
    static std::vector<QStringList> itens(const QStringList& tx2)
    {
        std::vector<QStringList> r;
        for (const QString& l : tx2) {
            if (l == QLatin1String("INCLUIRITEM"))
                r.emplace_back();
            else if (l == QLatin1String("SALVARITEM"))
                continue;
            else if (!r.empty())
                r.back() << l;
        }
        return r;
    }
    // The fields of the kind "A" text file of a note: the header's and each item's, by column.
    Campos textoCabecalho(int nota)
    {
        LimpaClausulaIn(1);
        InsereClausulaIn(1, nota);
        const db::Result r = sessao().execute(edoc::SqlNFTextoAvulsa().join(QLatin1Char('\n')));
        EXPECT_EQ(r.rowCount(), 1) << nota;
        return r.rowCount() ? linhaDe(r, 0) : Campos{};
    }
    std::vector<Campos> textoItens(int nota)
    {
        const db::Result r = sessao().execute(edoc::SqlNFTextoItemAvulsa().join(QLatin1Char('\n')),
                                              db::Params().set(QStringLiteral("SEQUENCIAL_NOTA"), nota));
        std::vector<Campos> itens;
        for (int i = 0; i < r.rowCount(); ++i)
            itens.push_back(linhaDe(r, i));
        return itens;
    }
    static Campos linhaDe(const db::Result& r, int linha)
    {
        Campos c;
        for (int i = 0; i < r.columnCount(); ++i)
            c[r.column(i).name.toUpper()] = r.value(linha, i).toString();
        return c;
    }
    void sql(const std::string& s) { sessao().execute(QString::fromStdString(s)); }
};

// The expected fields of one item group: "<none>" where the payload has no such line.
void confere(const QStringList& item, const std::vector<std::pair<const char*, const char*>>& esperado, const std::string& caso)
{
    for (const auto& [chave, valor] : esperado)
        EXPECT_EQ(campo(item, QString::fromLatin1(chave)), QString::fromLatin1(valor)) << caso << " " << chave;
}

// A deferral is typed as a percent and leaves the line the ICMS still to pay: the NF-e gets the
// operation's ICMS, the percent and the deferred amount. A record that already holds the amount
// (the settlement's incoming note) writes it as it is.
TEST_F(NFeNotaSaidaTest, DiferimentoComoValorDaOperacaoPercentualEValorDiferido)
{
    nota(990201, 990102);
    linha(99020101, 990201, "CODIGO_SITUACAO_TRIBUTARIA = '051', BASE_CALCULO_ICMS = 1000, ICMS = 12, ICMS_DIFERIDO = 100,"
                            " VALOR_ICMS_NFE = 0, VALOR_TOTAL = 1000, VALOR_UNITARIO = 1000");
    linha(99020102, 990201, "CODIGO_SITUACAO_TRIBUTARIA = '051', BASE_CALCULO_ICMS = 1000, ICMS = 12, ICMS_DIFERIDO = 33.33,"
                            " VALOR_ICMS_NFE = 120 * (1 - 0.3333), VALOR_TOTAL = 1000, VALOR_UNITARIO = 1000");
    linha(99020103, 990201, "CODIGO_SITUACAO_TRIBUTARIA = '000', BASE_CALCULO_ICMS = 1000, ICMS = 12, VALOR_ICMS_NFE = 120,"
                            " VALOR_TOTAL = 1000, VALOR_UNITARIO = 1000");
    struct Caso {
        const char* nome;
        const char *operacao, *percentual, *diferido, *icms;
    };
    const Caso casos[] = {
        {"100 %", "120.00", "100.0000", "120.00", "0.00"},
        {"33,33 %", "120.00", "33.3300", "40.00", "80.00"},
        {"sem diferimento", "<none>", "<none>", "<none>", "120.00"},
    };
    const std::vector<QStringList> grupos = itens(fecha(990201));
    ASSERT_EQ(grupos.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        confere(grupos[i], {{"VICMSOP_N16A", casos[i].operacao}, {"PDIF_N16B", casos[i].percentual},
                            {"VICMSDIF_N16C", casos[i].diferido}, {"VICMS_N17", casos[i].icms}},
                casos[i].nome);
    // The settlement's own incoming note keeps the deferral as amounts in its record.
    confere(itens(gerar(kNota))[0], {{"VICMSOP_N16A", "2400.00"}, {"PDIF_N16B", "100.0000"}, {"VICMSDIF_N16C", "2400.00"}},
            "nota de entrada");
}

// A single-phase line keeps an ad-rem amount per unit in ICMS and the taxed quantity in its base:
// they reach the single-phase fields of its situation, never the ordinary base and rate, and the
// header adds the quantities and amounts of the items.
TEST_F(NFeNotaSaidaTest, MonofasicoNosCamposDaSuaSituacao)
{
    nota(990202, 990102);
    linha(99020201, 990202, "CODIGO_SITUACAO_TRIBUTARIA = '015', CODIGO_UNIDADE_MEDIDA = 'L', QUANTIDADE = 1000,"
                            " VALOR_UNITARIO = 6, VALOR_TOTAL = 6000, ICMS = 1.12, BASE_CALCULO_ICMS = 880, VALOR_ICMS_NFE = 985.60,"
                            " QBCMONORETEN = 120, ADREMICMSRETEN = 1.12, VICMSMONORETEN = 134.40, PERCENTUAL_INDICE_MISTURA = 12");
    linha(99020202, 990202, "CODIGO_SITUACAO_TRIBUTARIA = '002', CODIGO_UNIDADE_MEDIDA = 'L', QUANTIDADE = 3, VALOR_UNITARIO = 6,"
                            " VALOR_TOTAL = 18, ICMS = 1.1234, BASE_CALCULO_ICMS = 3, VALOR_ICMS_NFE = 3.37");
    linha(99020203, 990202, "CODIGO_SITUACAO_TRIBUTARIA = '061', CODIGO_UNIDADE_MEDIDA = 'L', QUANTIDADE = 300,"
                            " VALOR_UNITARIO = 6, VALOR_TOTAL = 1800, ICMS = 0, BASE_CALCULO_ICMS = 0, VALOR_ICMS_NFE = 0,"
                            " QBCMONORET = 300, ADREMICMSRET = 1.10, VICMSMONORET = 330");
    linha(99020204, 990202, "CODIGO_SITUACAO_TRIBUTARIA = '053', CODIGO_UNIDADE_MEDIDA = 'L', QUANTIDADE = 200,"
                            " VALOR_UNITARIO = 6, VALOR_TOTAL = 1200, ICMS = 1.20, BASE_CALCULO_ICMS = 200, ICMS_DIFERIDO = 40,"
                            " VICMSMONOOP = 240, VICMSMONODIF = 96, VALOR_ICMS_NFE = 144");
    linha(99020205, 990202, "BASE_CALCULO_ICMS = 1000, ICMS = 12, VALOR_ICMS_NFE = 120, VALOR_TOTAL = 1000, VALOR_UNITARIO = 1000");
    const QStringList tx2 = fecha(990202);
    const std::vector<QStringList> grupos = itens(tx2);
    ASSERT_EQ(grupos.size(), 5u);
    const std::vector<std::pair<const char*, const char*>> nada = {
        {"QBCMONO_N37A", "<none>"},      {"QBCMONORETEN_N39A", "<none>"}, {"QBCMONORET_N43A", "<none>"},
        {"VICMSMONOOP_N41A", "<none>"}, {"PDIF_N42", "<none>"},          {"VICMSMONODIF_N43", "<none>"}};
    struct Caso {
        const char* nome;
        std::vector<std::pair<const char*, const char*>> campos;
    };
    const Caso casos[] = {
        {"015 retido", {{"VBC_N15", "0.00"}, {"PICMS_N16", "0.00"}, {"VICMS_N17", "0.00"}, {"QBCMONO_N37A", "880.0000"},
                        {"ADREMICMS_N38", "1.1200"}, {"VICMSMONO_N39", "985.60"}, {"QBCMONORETEN_N39A", "120.0000"},
                        {"ADREMICMSRETEN_N40", "1.1200"}, {"VICMSMONORETEN_N41", "134.40"}, {"QBCMONORET_N43A", "<none>"},
                        {"VICMSMONOOP_N41A", "<none>"}}},
        // The ad-rem amount is the line's, not its amount over its quantity (3,37 / 3 = 1,1233).
        {"002 proprio", {{"VBC_N15", "0.00"}, {"QBCMONO_N37A", "3.0000"}, {"ADREMICMS_N38", "1.1234"}, {"VICMSMONO_N39", "3.37"},
                         {"QBCMONORETEN_N39A", "<none>"}, {"QBCMONORET_N43A", "<none>"}}},
        {"061 retido antes", {{"VBC_N15", "0.00"}, {"QBCMONO_N37A", "<none>"}, {"QBCMONORET_N43A", "300.0000"},
                              {"ADREMICMSRET_N44", "1.1000"}, {"VICMSMONORET_N45", "330.00"}}},
        {"053 diferido", {{"QBCMONO_N37A", "200.0000"}, {"ADREMICMS_N38", "1.2000"}, {"VICMSMONO_N39", "144.00"},
                          {"VICMSMONOOP_N41A", "240.00"}, {"PDIF_N42", "40.0000"}, {"VICMSMONODIF_N43", "96.00"},
                          {"VICMSOP_N16A", "<none>"}}},
        {"000 comum", {{"VBC_N15", "1000.00"}, {"PICMS_N16", "12.00"}, {"VICMS_N17", "120.00"}}},
    };
    for (size_t i = 0; i < 5; ++i)
        confere(grupos[i], casos[i].campos, casos[i].nome);
    confere(grupos[4], nada, "000 comum");
    confere(tx2, {{"QBCMONO_W06B1", "1083.0000"}, {"VICMSMONO_W06C", "1132.97"}, {"QBCMONORETEN_W06C1", "120.0000"},
                  {"VICMSMONORETEN_W06D", "134.40"}, {"QBCMONORET_W06D1", "300.0000"}, {"VICMSMONORET_W06E", "330.00"}},
            "cabecalho");
    // No litres in the ordinary ICMS base and amount of the record.
    EXPECT_EQ(db().adminValue("select f.base_icms::float || '|' || f.valor_icms::float from trelm_nfe.nota_fiscal f"
                              " join trelm_mat.nota_saida n on n.id_nota_fiscal = f.id_nota_fiscal where n.sequencial_nota_saida = 990202"),
              "1000|120");
}

// The substitution's rate, base reduction and base mode as the line editor stores them.
TEST_F(NFeNotaSaidaTest, SubstituicaoComAliquotaReducaoEModalidadeDaLinha)
{
    nota(990203, 990102);
    const std::string st = "BASE_CALCULO_ICMS = 1000, ICMS = 12, VALOR_ICMS_NFE = 120, VALOR_TOTAL = 1000, VALOR_UNITARIO = 1000,"
                           " CODIGO_SITUACAO_TRIBUTARIA = '010', ALIQUOTA_ICMS_ST = 18, VALOR_ICMS_ST = 114, ";
    linha(99020301, 990203, st + "BASE_CALCULO_ICMS_ST = 1300, MODALIDADE_ICMS_ST = 4, REDUCAO_BASE_ICMS_ST = 0");
    linha(99020302, 990203, st + "BASE_CALCULO_ICMS_ST = 1170, MODALIDADE_ICMS_ST = 0, REDUCAO_BASE_ICMS_ST = 10");
    linha(99020303, 990203, "BASE_CALCULO_ICMS = 1000, ICMS = 12, VALOR_ICMS_NFE = 120, VALOR_TOTAL = 1000, VALOR_UNITARIO = 1000");
    const std::vector<QStringList> grupos = itens(fecha(990203));
    ASSERT_EQ(grupos.size(), 3u);
    confere(grupos[0], {{"MODBCST_N18", "4"}, {"VBCST_N21", "1300.00"}, {"PICMSST_N22", "18.00"}, {"VICMSST_N23", "114.00"},
                        {"PREDBCST_N20", "<none>"}},
            "ST");
    confere(grupos[1], {{"MODBCST_N18", "0"}, {"VBCST_N21", "1170.00"}, {"PICMSST_N22", "18.00"}, {"PREDBCST_N20", "10.00"}},
            "ST reduzida");
    confere(grupos[2], {{"MODBCST_N18", "<none>"}, {"PICMSST_N22", "<none>"}, {"VBCST_N21", "<none>"}}, "sem ST");
}

// The DIFAL "Calcular" left on an interstate line, and a relief with its reason, reach the item and
// the header; a line sold inside the state carries neither, whatever its DIFAL columns hold.
TEST_F(NFeNotaSaidaTest, DifalEDesoneracaoDaLinha)
{
    const std::string difal = "BASE_CALCULO_ICMS = 1000, ICMS = 12, VALOR_ICMS_NFE = 120,"
                              " VALOR_TOTAL = 1000, VALOR_UNITARIO = 1000, BASE_CALCULO_ICMS_UF_DESTINO = 1000,"
                              " ALIQ_ICMS_INTERNA_UF_DESTINO = 18, ALIQUOTA_ICMS_INTER = 12, PERCENTUAL_ICMS_INTER_PART = 100,"
                              " PERCENTUAL_COMBATE_POBREZA = 2, VALOR_COMBATE_POBREZA = 20, VALOR_ICMS_INTER_UF_DESTINO = 60,"
                              " VALOR_ICMS_INTER_UF_REM = 0, FORMA_CALCULO_DIFAL = 'U'";
    nota(990204, 990101);
    linha(99020401, 990204, difal + ", CODIGO_NATUREZA_OPERACAO = 6101");
    linha(99020402, 990204, "CODIGO_NATUREZA_OPERACAO = 6101, CODIGO_SITUACAO_TRIBUTARIA = '040', VALOR_TOTAL = 500,"
                            " VALOR_UNITARIO = 500, ALIQUOTA_DESONERACAO = 12, VALOR_DESONERACAO = 49.995, MOTIVO_DESONERACAO_ICMS = 9");
    nota(990205, 990102);
    linha(99020501, 990205, difal + ", CODIGO_NATUREZA_OPERACAO = 5101");
    const QStringList fora = fecha(990204);
    const std::vector<QStringList> grupos = itens(fora);
    ASSERT_EQ(grupos.size(), 2u);
    confere(grupos[0], {{"VBCUFDEST_NA03", "1000.00"}, {"PFCPUFDEST_NA05", "2.00"}, {"PICMSUFDEST_NA07", "18.00"},
                        {"PICMSINTER_NA09", "12.00"}, {"PICMSINTERPART_NA11", "100.00"}, {"VFCPUFDEST_NA13", "20.00"},
                        {"VICMSUFDEST_NA15", "60.00"}, {"VICMSUFREMET_NA17", "0.00"}, {"VICMSDESON_N28A", "<none>"}},
            "DIFAL");
    confere(grupos[1], {{"VICMSDESON_N28A", "50.00"}, {"MOTDESICMS_N28", "9"}, {"VICMSUFDEST_NA15", "<none>"}}, "desoneracao");
    confere(fora, {{"VICMSUFDEST_W04E", "60.00"}, {"VFCPUFDEST_W04C", "20.00"}, {"VICMSUFREMET_W04G", "0.00"},
                   {"VICMSDESON_W04A", "50.00"}},
            "cabecalho");
    const QStringList dentro = fecha(990205);
    confere(itens(dentro).at(0), {{"VICMSUFDEST_NA15", "<none>"}, {"PICMSUFDEST_NA07", "<none>"}, {"VICMSDESON_N28A", "<none>"}},
            "dentro do estado");
    confere(dentro, {{"VICMSUFDEST_W04E", "<none>"}, {"VICMSDESON_W04A", "0.00"}, {"INDFINAL_B25A", "0"}}, "dentro do estado");
}

// The note's discount rows are spread over its lines, the expenses each line shares are its own:
// both payloads give each item its own discount plus its share of the rows, the TX2 its expense
// share, and the header the note's DESCONTO_VALOR and DESPESAS_ACESSORIAS, which the items add up to.
TEST_F(NFeNotaSaidaTest, DescontosEDespesasDaNotaNosItens)
{
    struct Linha {
        double valor, descontoLinha, despesas;
    };
    struct Caso {
        const char* nome;
        std::vector<Linha> linhas;
        double linhaDesconto, despesas;
        std::vector<const char*> descontos, outros;
        const char *descontoNota, *outrosNota;
    };
    const Caso casos[] = {
        {"duas linhas", {{600, 0, 18}, {400, 0, 12}}, 50, 30, {"30.00", "20.00"}, {"18.00", "12.00"}, "50.00", "30.00"},
        {"com desconto na primeira", {{600, 10, 18}, {400, 0, 12}}, 50, 30, {"40.00", "20.00"}, {"18.00", "12.00"}, "60.00", "30.00"},
        {"tres iguais", {{100, 0, 10.0 / 3}, {100, 0, 10.0 / 3}, {100, 0, 10.0 / 3}}, 10, 10,
         {"3.34", "3.33", "3.33"}, {"3.34", "3.33", "3.33"}, "10.00", "10.00"},
    };
    int numero = 990210;
    for (const Caso& c : casos) {
        ++numero;
        double produtos = 0, descontos = c.linhaDesconto;
        for (const Linha& l : c.linhas)
            produtos += l.valor, descontos += l.descontoLinha;
        nota(numero, 990102,
             "TOTAL_PRODUTOS = " + std::to_string(produtos) + ", DESCONTO_VALOR = " + std::to_string(descontos) +
                 ", DESPESAS_ACESSORIAS = " + std::to_string(c.despesas) +
                 ", VALOR_TOTAL = " + std::to_string(produtos - descontos + c.despesas));
        int item = numero * 100;
        for (const Linha& l : c.linhas)
            linha(++item, numero,
                  "VALOR_UNITARIO = " + std::to_string(l.valor) + ", DESCONTO_VALOR = " + std::to_string(l.descontoLinha) +
                      ", VALOR_TOTAL = " + std::to_string(l.valor - l.descontoLinha) +
                      ", DESPESAS_ACESSORIAS = " + std::to_string(l.despesas));
        sql("INSERT INTO TRELM_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR) VALUES (" +
            std::to_string(numero) + ", " + std::to_string(numero) + ", 'PR', " + std::to_string(c.linhaDesconto) + ")");
        // The note editor spreads the rows over the lines after each line it saves.
        sql("BEGIN TRELM_MAT.PKG_ITEM_NOTA_SERVICO.RATEIO_VALOR_DESCONTO(" + std::to_string(numero) + "); END;");

        const QStringList tx2 = fecha(numero);
        const std::vector<QStringList> grupos = itens(tx2);
        const std::vector<Campos> texto = textoItens(numero);
        ASSERT_EQ(grupos.size(), c.linhas.size()) << c.nome;
        ASSERT_EQ(texto.size(), c.linhas.size()) << c.nome;
        for (size_t i = 0; i < c.linhas.size(); ++i) {
            confere(grupos[i], {{"VDESC_I17", c.descontos[i]}, {"VOUTRO_I17A", c.outros[i]}}, c.nome);
            EXPECT_EQ(texto[i].at("VDESC"), QString::fromLatin1(c.descontos[i])) << c.nome << " item " << i;
        }
        confere(tx2, {{"VDESC_W10", c.descontoNota}, {"VOUTRO_W15", c.outrosNota}}, c.nome);
        const Campos cabecalho = textoCabecalho(numero);
        EXPECT_EQ(cabecalho.at("VDESC"), QString::fromLatin1(c.descontoNota)) << c.nome;
        EXPECT_EQ(cabecalho.at("VOUTRO"), QString::fromLatin1(c.outrosNota)) << c.nome;
    }
}

// The document total is the NF-e's sum of the note's components (freight in, withholdings not
// taken off); the note keeps its receivables' total, and the payment group follows the document.
// The text file leaves the freight out of both its field and its total when it does not show it.
TEST_F(NFeNotaSaidaTest, TotalDoDocumentoSomaOsComponentesDaNota)
{
    struct Caso {
        const char* nome;
        std::string colunas;
        const char *valorTotal, *vnf, *vnfSemFrete;
    };
    const Caso casos[] = {
        {"frete", "TOTAL_PRODUTOS = 1000, FRETE = 100, VALOR_TOTAL = 1000", "1000", "1100.00", "1000.00"},
        {"INSS 11 %", "TOTAL_PRODUTOS = 1000, VALOR_TOTAL = 890", "890", "1000.00", "1000.00"},
        {"IRRF 1,5 %", "TOTAL_PRODUTOS = 1000, VALOR_TOTAL = 985", "985", "1000.00", "1000.00"},
        {"IPI, desconto, despesas e ST",
         "TOTAL_PRODUTOS = 1000, VALOR_IPI = 100, DESCONTO_VALOR = 50, DESPESAS_ACESSORIAS = 30, VALOR_ICMS_ST = 114,"
         " VALOR_TOTAL = 1194",
         "1194", "1194.00", "1194.00"},
    };
    int numero = 990220;
    for (const Caso& c : casos) {
        ++numero;
        nota(numero, 990102, c.colunas);
        linha(numero * 100 + 1, numero, "VALOR_UNITARIO = 1000, VALOR_TOTAL = 1000");
        fecha(numero);
        // Closing spreads the freight over the lines once the record is made; the record follows.
        sql("BEGIN TRELM_MAT.PKG_ITEM_NOTA_SERVICO.RATEIO_VALOR_FRETE(" + std::to_string(numero) + "); END;");
        const QStringList tx2 = gerar(std::stod(db().adminValue(
            "select id_nota_fiscal from trelm_mat.nota_saida where sequencial_nota_saida = " + std::to_string(numero))));
        const bool comFrete = c.colunas.find("FRETE") != std::string::npos;
        EXPECT_EQ(campo(itens(tx2).at(0), "VFRETE_I15"), comFrete ? "100.00" : "<none>") << c.nome;
        EXPECT_EQ(campo(tx2, "VFRETE_W08"), comFrete ? "100.00" : "0.00") << c.nome;
        EXPECT_EQ(campo(tx2, "VNF_W16"), QString::fromLatin1(c.vnf)) << c.nome;
        EXPECT_EQ(campo(tx2, "VPAG_YA03"), QString::fromLatin1(c.vnf)) << c.nome;
        EXPECT_EQ(textoCabecalho(numero).at("VNF"), QString::fromLatin1(c.vnf)) << c.nome;
        sql("UPDATE TRELM_VEN.PARAMETROS SET EXIBE_VALOR_FRETE_NFE = 0 WHERE CODIGO_EMPRESA = 1");
        const Campos semFrete = textoCabecalho(numero);
        EXPECT_EQ(semFrete.at("VFRETE"), " ") << c.nome;
        EXPECT_EQ(semFrete.at("VNF"), QString::fromLatin1(c.vnfSemFrete)) << c.nome;
        sql("UPDATE TRELM_VEN.PARAMETROS SET EXIBE_VALOR_FRETE_NFE = 1 WHERE CODIGO_EMPRESA = 1");
        EXPECT_EQ(db().adminValue("select valor_total::float from trelm_mat.nota_saida where sequencial_nota_saida = " +
                                  std::to_string(numero)),
                  c.valorTotal)
            << c.nome;
    }
}

// A note made from a fiscal coupon keeps each line's gross value as its total, any other note the
// net one: the item's products value is the gross value on both.
TEST_F(NFeNotaSaidaTest, ValorDoProdutoNaNotaDeCupom)
{
    struct Caso {
        const char* nome;
        int cupom;
        double total, desconto;
    };
    const Caso casos[] = {
        {"cupom com desconto", 60501, 500, 50}, {"comum com desconto", 0, 450, 50},
        {"cupom sem desconto", 60501, 500, 0},  {"comum sem desconto", 0, 500, 0},
    };
    int numero = 990230;
    for (const Caso& c : casos) {
        ++numero;
        nota(numero, 990102, c.cupom ? "ID_CUPOM = " + std::to_string(c.cupom) : std::string());
        linha(numero * 100 + 1, numero,
              "QUANTIDADE = 10, VALOR_UNITARIO = 50, VALOR_TOTAL = " + std::to_string(c.total) +
                  ", DESCONTO_VALOR = " + std::to_string(c.desconto));
        const std::vector<QStringList> grupos = itens(fecha(numero));
        ASSERT_EQ(grupos.size(), 1u) << c.nome;
        confere(grupos[0], {{"VPROD_I11", "500.00"}, {"VDESC_I17", c.desconto > 0 ? "50.00" : "<none>"}}, c.nome);
    }
}

// The text file's item IPI: the rate and the amount the line editor keeps, adding up to the header;
// and the ICMS situation the line editor keeps (the lines' "000", not the file's default "40").
TEST_F(NFeNotaSaidaTest, IpiESituacaoDaLinhaNoArquivoTexto)
{
    nota(990240, 990102, "TOTAL_PRODUTOS = 2000, VALOR_IPI = 100, VALOR_TOTAL = 2100");
    linha(99024001, 990240, "VALOR_UNITARIO = 1000, VALOR_TOTAL = 1000, SITUACAO_TRIBUTARIA_IPI = '50', IPI = 10, IPI_VALOR = 100,"
                            " BASE_CALCULO_IPI = 1000");
    linha(99024002, 990240, "VALOR_UNITARIO = 1000, VALOR_TOTAL = 1000");
    const std::vector<Campos> texto = textoItens(990240);
    ASSERT_EQ(texto.size(), 2u);
    const char* const esperado[][3] = {{"100.00", "10.00", "1000.00"}, {"0.00", "0.00", "0.00"}};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(texto[i].at("VIPI"), esperado[i][0]) << i;
        EXPECT_EQ(texto[i].at("PIPI"), esperado[i][1]) << i;
        EXPECT_EQ(texto[i].at("VBCIPI"), esperado[i][2]) << i;
        EXPECT_EQ(texto[i].at("CST"), "00") << i;
        EXPECT_EQ(texto[i].at("TAG_N"), "02") << i;
    }
    EXPECT_EQ(textoCabecalho(990240).at("VIPI"), "100.00");
}

// An invoiced note's discount is in its discount rows: the text file's header gives those its total
// took off (the special ones stay on the note in a line-of-business company), its total unchanged.
TEST_F(NFeNotaSaidaTest, DescontoDaNotaFaturadaNoArquivoTexto)
{
    const auto cabecalho = [&]() -> Campos {
        LimpaClausulaIn(1);
        InsereClausulaIn(1, 50605);
        const db::Result r = sessao().execute(edoc::SqlNFTextoFaturamento().join(QLatin1Char('\n')));
        EXPECT_EQ(r.rowCount(), 1);
        return r.rowCount() ? linhaDe(r, 0) : Campos{};
    };
    // The tax lines "Gerar" writes, which a note needs to be written.
    db().adminExec("insert into trelm_fis.tributacao_saida (sequencial_tributacao_saida, sequencial_nota_saida, codigo_natureza_operacao,"
                   " codigo_tipo_imposto, codigo_tipo_tributacao, base_calculo, aliquota, imposto_debitado)"
                   " values (990250, 50605, 5101, 1, 1, 15800, 12, 1896)");
    const std::string empresa = db().adminValue("select codigo_empresa from trelm_mat.nota_saida where sequencial_nota_saida = 50605");
    const std::string total = db().adminValue("select to_char(valor_total, 'FM999999999990.00') from trelm_mat.nota_saida"
                                              " where sequencial_nota_saida = 50605");
    struct Caso {
        const char* nome;
        std::string antes;
        const char* desconto;
    };
    const Caso casos[] = {
        {"todas as linhas", "update trelm_fis.empresa set ramo_atividade = 'OUTR' where codigo_empresa = " + empresa, "270.00"},
        {"ramo sem as especiais", "update trelm_fis.empresa set ramo_atividade = 'FRIG' where codigo_empresa = " + empresa, "190.00"},
        {"sem linhas", "delete from trelm_mat.nota_saida_desconto where sequencial_nota_saida = 50605", "0.00"},
    };
    for (const Caso& c : casos) {
        db().adminExec(c.antes);
        const Campos h = cabecalho();
        EXPECT_EQ(h.at("VDESC"), c.desconto) << c.nome;
        EXPECT_EQ(h.at("VNF"), QString::fromStdString(total)) << c.nome;
    }
}

} // namespace
} // namespace trelm::test
