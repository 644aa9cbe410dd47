// Reading the cargo-insurance endorsement service's answers.

#include "edoc/Averbacao.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace trelm::test {
namespace {

using edoc::TTipoRetorno;

TEST(AverbacaoTest, AnswersOfEachKind)
{
    struct Caso {
        const char* nome;
        QString xml;
        TTipoRetorno tipo;
        QString numDoc, protocolo, codigoErro, descricao;
    };
    const QString protocolo = "<PROTOCOLO><DATA>2026-12-01</DATA><HORA>10:00:00</HORA><PROTOCOLONUMERO>P123</PROTOCOLONUMERO></PROTOCOLO>";
    const Caso casos[] = {
        {"endorsed", "<Retorno><AVERBADO><NUMDOC>10</NUMDOC><SERIEDOC>1</SERIEDOC>" + protocolo + "</AVERBADO></Retorno>",
         TTipoRetorno::trAverbado, "10", "P123", "", ""},
        {"endorsed in lower case",
         "<retorno><averbado><numdoc>11</numdoc><protocolo><data>d</data><hora>h</hora><protocolonumero>P9</protocolonumero>"
         "</protocolo></averbado></retorno>",
         TTipoRetorno::trAverbado, "11", "P9", "", ""},
        {"test", "<Retorno><TESTE><NUMDOC>12</NUMDOC>" + protocolo + "</TESTE></Retorno>", TTipoRetorno::trTeste, "12",
         "P123", "", ""},
        {"refused",
         "<Retorno><ERRO><NUMDOC>13</NUMDOC><ERRODETALHE><CODIGO>905</CODIGO><VALORENVIADO>100</VALORENVIADO>"
         "<DESCCOMPLETA>Limite excedido</DESCCOMPLETA></ERRODETALHE></ERRO></Retorno>",
         TTipoRetorno::trErroAverbacao, "13", "", "905", "Limite excedido"},
        {"already endorsed (001)",
         "<Retorno><ERRO><NUMDOC>14</NUMDOC><ERRODETALHE><CODIGO>001</CODIGO>" + protocolo + "</ERRODETALHE></ERRO></Retorno>",
         TTipoRetorno::trAverbado, "14", "P123", "001", ""},
        {"missing children", "<Retorno><AVERBADO></AVERBADO></Retorno>", TTipoRetorno::trAverbado, "", "", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const edoc::TXMLAverbacao r = edoc::LerRetornoAverbacao(c.xml);
        EXPECT_EQ(r.tipoRetorno, c.tipo);
        EXPECT_EQ(r.XML, c.xml);
        EXPECT_EQ(r.NumDoc, c.numDoc);
        EXPECT_EQ(r.ProtocoloAverbacao, c.protocolo);
        EXPECT_EQ(r.CodigoErro, c.codigoErro);
        EXPECT_EQ(r.DescCompletaErro, c.descricao);
    }
    const edoc::TXMLAverbacao r = edoc::LerRetornoAverbacao(casos[0].xml);
    EXPECT_EQ(r.DataAverbacao, "2026-12-01");
    EXPECT_EQ(r.HoraAverbacao, "10:00:00");
    EXPECT_EQ(r.SerieDoc, "1");

    // No element of its kind, and an answer that is not XML.
    EXPECT_THROW(edoc::LerRetornoAverbacao("<Retorno><OUTRO/></Retorno>"), std::runtime_error);
    EXPECT_THROW(edoc::LerRetornoAverbacao("<Retorno><AVERBADO>"), std::runtime_error);
}

} // namespace
} // namespace trelm::test
