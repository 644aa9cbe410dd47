#pragma once
// The statements of the freight documents browse and its editor.

#include "platform/dataset/Query.h"

#include <QStringList>

namespace trelm::sales_invoices {

// Q_Fretes: an outer select over the documents and their joined names, so that a caller may
// append a WHERE on its columns (the loading view does).
QStringList SqlFretes();
// upd_Fretes: insert, update and delete keyed on ID_FRETE_CTRC (the plate UF is UF_PLACA_V).
dataset::UpdateSql UpdateFretes();
// The condition of the loading view.
inline constexpr const char* kCondicaoRomaneio = "WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ";

// Q_FreteCTRCNota and UpdFreteCTRCNota.
QStringList SqlFreteCTRCNota();
dataset::UpdateSql UpdateFreteCTRCNota();

// Pick lists shared by the document editor and the freight generation, searched through :WordSearch:
// the entities of the types set up for the user (:USUARIO), the company's prices (:EMPRESA) and
// the cargo natures not inactive; the code is the first column.
inline constexpr const char* kSqlPesquisaEntidades =
    "SELECT DISTINCT E.ID_ENTIDADE \"Entidade\", E.NOME \"Razão Social\", E.FANTASIA \"Fantasia\", E.CPF_CNPJ \"CPF / CNPJ\""
    "  FROM TRELM_VEN.ENTIDADE E"
    "  JOIN TRELM_VEN.RELACIONAMENTO_ENTIDADE R ON R.ID_ENTIDADE = E.ID_ENTIDADE"
    " WHERE R.ID_TIPO_ENTIDADE IN (SELECT I.ID_TIPO_ENTIDADE FROM TRELM_VEN.SETUP_ENTIDADE S"
    "                               JOIN TRELM_VEN.ITEM_SETUP_ENTIDADE I ON I.ID_SETUP_ENTIDADE = S.ID_SETUP_ENTIDADE"
    "                              WHERE S.USERNAME = :USUARIO)"
    "   AND UPPER(E.NOME) LIKE :WordSearch"
    " ORDER BY 2";
inline constexpr const char* kSqlPesquisaPrecoFrete =
    "SELECT ID_PRECO_FRETE \"Código\", COMPLEMENTO_CIDADE \"Descrição\","
    " DECODE(TIPO_FRETE, 1, 'CARNE', 2, 'FARINHA', 3, 'SEBO') \"Tipo Frete\" FROM TRELM_PEC.PRECO_FRETE"
    " WHERE CODIGO_EMPRESA = :EMPRESA AND UPPER(COMPLEMENTO_CIDADE) LIKE :WordSearch"
    " ORDER BY COMPLEMENTO_CIDADE, TIPO_FRETE";
inline constexpr const char* kSqlPesquisaNaturezaCarga =
    "SELECT ID_NATUREZA_CARGA \"Código\", DESCRICAO \"Descrição\" FROM TRELM_PEC.NATUREZA_CARGA"
    " WHERE NVL(SITUACAO, ' ') <> 'I' AND UPPER(DESCRICAO) LIKE :WordSearch ORDER BY ID_NATUREZA_CARGA";

// The same three lists for the column-and-operator pick list, which adds its own search
// condition around the statement; the user (:USUARIO) and the company (:EMPRESA) are bound.
inline constexpr const char* kSqlListaEntidades =
    "SELECT DISTINCT E.ID_ENTIDADE \"Entidade\", E.NOME \"Razão Social\", E.FANTASIA \"Fantasia\", E.CPF_CNPJ \"CPF / CNPJ\""
    "  FROM TRELM_VEN.ENTIDADE E"
    "  JOIN TRELM_VEN.RELACIONAMENTO_ENTIDADE R ON R.ID_ENTIDADE = E.ID_ENTIDADE"
    " WHERE R.ID_TIPO_ENTIDADE IN (SELECT I.ID_TIPO_ENTIDADE FROM TRELM_VEN.SETUP_ENTIDADE S"
    "                               JOIN TRELM_VEN.ITEM_SETUP_ENTIDADE I ON I.ID_SETUP_ENTIDADE = S.ID_SETUP_ENTIDADE"
    "                              WHERE S.USERNAME = :USUARIO)"
    " ORDER BY 2";
inline constexpr const char* kSqlListaPrecoFrete =
    "SELECT ID_PRECO_FRETE \"Código\", COMPLEMENTO_CIDADE \"Descrição\","
    " DECODE(TIPO_FRETE, 1, 'CARNE', 2, 'FARINHA', 3, 'SEBO') \"Tipo Frete\" FROM TRELM_PEC.PRECO_FRETE"
    " WHERE CODIGO_EMPRESA = :EMPRESA ORDER BY COMPLEMENTO_CIDADE, TIPO_FRETE";
inline constexpr const char* kSqlListaNaturezaCarga =
    "SELECT ID_NATUREZA_CARGA \"Código\", DESCRICAO \"Descrição\" FROM TRELM_PEC.NATUREZA_CARGA"
    " WHERE NVL(SITUACAO, ' ') <> 'I' ORDER BY ID_NATUREZA_CARGA";

// The pick lists of the title data of a document, for the column-and-operator pick list.
// Active cost objects, code first; with `daConta` only those linked to the account
// :CONTA_CONTABIL whose code is :CONTA.
QString SqlListaObjetoCustoFrete(bool daConta);
QString SqlListaEspecieCobrancaFrete();
// Active financial accounts of the receivable and investment groups, description first; with
// the unified chart only those that are a leaf account of the company :EMPRESA or of its head.
QString SqlListaEmpenhoFrete(bool planoUnificado);

} // namespace trelm::sales_invoices
