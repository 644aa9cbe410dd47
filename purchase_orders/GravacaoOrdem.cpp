/*
 * Writes purchase order records from a dataset to their table with statements built from column
 * lists. InstalaGravacao hooks a handler into the dataset, which then sends each pending insert,
 * change or deletion to insere, altera or exclui. Two fixed lists pair each table column with the
 * dataset field that feeds it; the update list is derived from the insert list. Inserts send every
 * listed column, while updates send those whose value differs from the old one, plus the total. A
 * failed statement leaves by exception before the handler marks the record as applied.
 */
#include "purchase_orders/GravacaoOrdem.h"

#include "platform/db/Session.h"

namespace trelm::purchase_orders {

namespace {

// The first part is the table column, the second the field's name in the dataset. They often
// differ, as in SITUACAO and "Situação", so neither can stand in for the other.
#define C(coluna, campo) ColunaOrdem{coluna, campo}

// Sets the column order of the INSERT and is the base of the update list, so a column added here
// is also updated unless alteracao() excludes it. Each field named must exist in the dataset.
const std::vector<ColunaOrdem> kInsercao = {
    C("ID_ORDEM_COMPRA_GADO", "Número Ordem Compra"), C("DATA_COMPRA", "Data"), C("USUARIO", "Comprador"),
    C("VALOR_TOTAL", "Valor Total"), C("SITUACAO", "Situação"), C("CODIGO_EMPRESA", "Empresa"),
    C("ID_PROPRIEDADE_RURAL", "ID_PROPRIEDADE_RURAL"), C("ID_ENTIDADE_ACESSOR", "ID_ENTIDADE_ACESSOR"),
    C("ID_ENTIDADE_PROPRIETARIO", "ID_ENTIDADE_PROPRIETARIO"), C("DATA_EMBARQUE", "Data Embarque"),
    C("DATA_ABATE", "Data Abate"), C("PESAR_BALANCA", "Pesar Balança"), C("PESO_MORTO", "Peso Morto"),
    C("FUNRURAL_LIVRE", "Funrural"), C("OBSERVACAO", "Observação"), C("ALIQUOTA_ICMS", "ALIQUOTA_ICMS"),
    C("USUARIO_FECHAMENTO", "USUARIO_FECHAMENTO"), C("DATA_FECHAMENTO", "DATA_FECHAMENTO"),
    C("REDUCAO_ICMS", "REDUCAO_ICMS"), C("VALOR_ICMS", "VALOR_ICMS"), C("VALOR_FUNRURAL", "VALOR_FUNRURAL"),
    C("ALIQUOTA_FUNRURAL", "ALIQUOTA_FUNRURAL"), C("DATA_APROVACAO", "DATA_APROVACAO"),
    C("USUARIO_APROVACAO", "USUARIO_APROVACAO"), C("DATA_EMISSAO", "DATA_EMISSAO"),
    C("PORCENTAGEM_COMISSAO", "PORCENTAGEM_COMISSAO"), C("VALOR_COMISSAO", "VALOR_COMISSAO"),
    C("QUANTIDADE_CAMINHAO", "Quantidade Caminhão"), C("KM_FRETE", "KM_FRETE"),
    C("VALOR_TOTAL_FRETE", "VALOR_TOTAL_FRETE"), C("TOTAL_PAUTA", "TOTAL_PAUTA"), C("CABECA", "CABECA"),
    C("OBSERVACAO_RECEBIMENTO", "Observação Recebimento"), C("COMPRA_TRANSFERENCIA", "COMPRA_TRANSFERENCIA"),
    C("CODIGO_INDICE", "Código Moeda"), C("TIPO_FRETE", "Tipo Frete"),
    C("SEQUENCIAL_TRANSPORTADORA", "Código Transportadora"), C("ID_LINHA_PRODUCAO", "ID_LINHA_PRODUCAO"),
    C("TIPO_ABATE", "TIPO_ABATE"), C("PARTICIPA_PROGRAMA_BONUS", "PARTICIPA_PROGRAMA_BONUS"),
    C("CODIGO_FUNCIONARIO", "Código Funcionário"), C("DESCONSIDERA_DESPESA_ACESSORIA", "DESCONSIDERA_DESPESA_ACESSORIA"),
    C("RASTREADO", "RASTREADO"), C("ID_DESTINO_ABATE", "ID_DESTINO_ABATE"),
    C("NUMERO_MONITORAMENTO_TAC", "NUMERO_MONITORAMENTO_TAC"), C("ID_ORDEM_COMPRA_INTEGRACAO", "ID_ORDEM_COMPRA_INTEGRACAO"),
    C("PESO_ORIGEM", "PESO_ORIGEM"), C("RENDIMENTO_NEGOCIADO", "RENDIMENTO_NEGOCIADO"),
    C("RENDIMENTO_REAL", "RENDIMENTO_REAL"), C("QUEBRA_PESO_VIAGEM_CB", "QUEBRA_PESO_VIAGEM_CB"),
    C("QUEBRA_SOBRA_CB", "QUEBRA_SOBRA_CB"), C("PREJUIZO_LUCRO_LOTE", "PREJUIZO_LUCRO_LOTE"),
    C("OBSERVACAO_TRANSPORTE", "OBSERVACAO_TRANSPORTE"), C("AUMENTO_DIMINUICAO_CUSTO", "AUMENTO_DIMINUICAO_CUSTO"),
    C("ID_ENTIDADE_RESPONSAVEL_ABATE", "ID_ENTIDADE_RESPONSAVEL_ABATE"),
    C("PRIORIDADE_SOLICITACAO", "PRIORIDADE_SOLICITACAO"), C("ID_PRECO_ORIGINACAO", "ID_PRECO_ORIGINACAO"),
    C("JUSTIFICATIVA_ACIMA_TABELA", "JUSTIFICATIVA_ACIMA_TABELA"),
    C("ID_PROPRIEDADE_RURAL_RECEB", "ID_PROPRIEDADE_RURAL_RECEB"), C("NUMERO_MONIT_TAC_RECEB", "NUMERO_MONIT_TAC_RECEB"),
    C("ID_ENTIDADE_PROPRIETARIO_RECEB", "ID_ENTIDADE_PROPRIETARIO_RECEB"),
    C("NEGOCIACAO_MERCADO_FUTURO", "NEGOCIACAO_MERCADO_FUTURO"),
    C("SITUACAO_NEGOCIACAO_M_FUTURO", "SITUACAO_NEGOCIACAO_M_FUTURO"),
    C("IMPRIMIR_ETIQUETA_COURO", "IMPRIMIR_ETIQUETA_COURO"), C("DIAS_PRAZO_NEGOCIADO", "DIAS_PRAZO_NEGOCIADO"),
    C("ID_CONTRATO_MP", "ID_CONTRATO_MP"),
};

// Starts from the insert list so that the shared columns are kept in one place, then drops some
// and adds others.
std::vector<ColunaOrdem> alteracao()
{
    std::vector<ColunaOrdem> r;
    for (const ColunaOrdem& c : kInsercao) {
        const QLatin1String nome(c.coluna);
        // The key, the production line and the two approval columns are set at insertion; a change
        // to them in the dataset is neither reported by ColunasAlteradas nor saved by an update.
        if (nome != QLatin1String("ID_ORDEM_COMPRA_GADO") && nome != QLatin1String("ID_LINHA_PRODUCAO") &&
            nome != QLatin1String("DATA_APROVACAO") && nome != QLatin1String("USUARIO_APROVACAO"))
            r.push_back(c);
    }
    // These columns are written by updates alone; a value entered in one of them before the first
    // save is not part of the INSERT.
    for (const ColunaOrdem& c :
         {C("JUSTIFICATIVA_CANCELAMENTO", "JUSTIFICATIVA_CANCELAMENTO"),
          C("RESPOSTA_NEGOCIACAO_M_FUTURO", "RESPOSTA_NEGOCIACAO_M_FUTURO"),
          C("JUSTIFICA_RECUSA_NEGOCIACAO", "JUSTIFICA_RECUSA_NEGOCIACAO"),
          C("PESO_APLICADO_CONTRATO", "PESO_APLICADO_CONTRATO"), C("VALOR_BASE_MACHO", "VALOR_BASE_MACHO"),
          C("PERCENTUAL_ACRESCIMO_FUNRURAL", "PERCENTUAL_ACRESCIMO_FUNRURAL"),
          C("AJUSTE_MACHO_PRAZO", "AJUSTE_MACHO_PRAZO"), C("TIPO_AJUSTE_MACHO_PRAZO", "TIPO_AJUSTE_MACHO_PRAZO"),
          C("DATA_LIBERACAO_ACERTO", "DATA_LIBERACAO_ACERTO"), C("USUARIO_LIBERACAO_ACERTO", "USUARIO_LIBERACAO_ACERTO"),
          C("LIBERADO_PARA_ACERTO", "LIBERADO_PARA_ACERTO"), C("MEDIA_INDICADORES", "MEDIA_INDICADORES"),
          C("PESO_APLICADO_INDICADORES", "PESO_APLICADO_INDICADORES"), C("MEDIA_HEDGE", "MEDIA_HEDGE"),
          C("VALOR_FAT_ACERTO", "VALOR_FAT_ACERTO")})
        r.push_back(c);
    return r;
}

#undef C

// Must stay below kInsercao: globals in one source file are initialised in order of definition,
// and alteracao() reads that list.
const std::vector<ColunaOrdem> kAlteracao = alteracao();

// Field names contain accents and are decoded as UTF-8, whereas the column names are plain ASCII
// and go through Latin-1.
QString campo(const ColunaOrdem& c) { return QString::fromUtf8(c.campo); }

// Null is handled apart from the values: two nulls are equal, and a null against anything else,
// even 0, is a change.
bool iguais(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

// Sends every listed column, nulls included, so a column default in the database doesn't take
// effect for them.
void insere(dataset::Query& q)
{
    QStringList colunas, valores;
    db::Params p;
    for (const ColunaOrdem& c : kInsercao) {
        const QString nome = QString::fromLatin1(c.coluna);
        colunas << nome;
        valores << QLatin1Char(':') + nome;
        // The field's own type goes with the value, so a null is still bound with a type.
        const dataset::Field& f = q.fieldByName(campo(c));
        p.set(nome, f.value(), f.type());
    }
    // Only names from the constant list enter the SQL text; the values travel as parameters. The
    // two-argument arg() fills both places in one pass.
    q.session()->execute(QStringLiteral("INSERT INTO TRELM_PEC.ORDEM_COMPRA_GADO (%1) VALUES (%2)")
                             .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))),
                         p, q.objectName());
}

// Because VALOR_TOTAL is in kAlteracao and is added to the changed set when absent, the SET clause
// is never empty, even when nothing else was edited.
void altera(dataset::Query& q)
{
    QStringList alteradas = ColunasAlteradas(q);
    // "Valor Total" is read as the sum of the items, which are saved on their own: it is written
    // on every save, so a stored value left behind by item changes is put right.
    if (!alteradas.contains(QStringLiteral("VALOR_TOTAL")))
        alteradas << QStringLiteral("VALOR_TOTAL");
    QStringList atribuicoes;
    db::Params p;
    // Walks the fixed list instead of the changed names, so the columns keep one order. With just
    // SITUACAO edited, the clause becomes "VALOR_TOTAL = :VALOR_TOTAL, SITUACAO = :SITUACAO".
    for (const ColunaOrdem& c : kAlteracao) {
        const QString nome = QString::fromLatin1(c.coluna);
        if (!alteradas.contains(nome))
            continue;
        atribuicoes << nome + QStringLiteral(" = :") + nome;
        const dataset::Field& f = q.fieldByName(campo(c));
        p.set(nome, f.value(), f.type());
    }
    // The row is located by the key's old value, the one stored in the table. The prefix keeps
    // this parameter apart from those named after columns.
    p.set(QStringLiteral("OLD_ID_ORDEM_COMPRA_GADO"), q.fieldByName(QStringLiteral("Número Ordem Compra")).oldValue(),
          db::FieldType::Integer);
    const db::Result r = q.session()->execute(
        QStringLiteral("UPDATE TRELM_PEC.ORDEM_COMPRA_GADO SET %1 WHERE ID_ORDEM_COMPRA_GADO = :OLD_ID_ORDEM_COMPRA_GADO")
            .arg(atribuicoes.join(QStringLiteral(", "))),
        p, q.objectName());
    // An UPDATE that matches no row is not an error to the database, so the count is checked here;
    // otherwise the edit would be lost while the record was marked as applied.
    if (r.rowsAffected() == 0)
        throw dataset::DatasetError("Update failed: the record was not found or was changed by another user");
}

// Uses the old key as altera does, but doesn't check the count, so deleting a row that is already
// gone passes quietly.
void exclui(dataset::Query& q)
{
    db::Params p;
    p.set(QStringLiteral("OLD_ID_ORDEM_COMPRA_GADO"), q.fieldByName(QStringLiteral("Número Ordem Compra")).oldValue(),
          db::FieldType::Integer);
    q.session()->execute(QStringLiteral("DELETE FROM TRELM_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = "
                                        ":OLD_ID_ORDEM_COMPRA_GADO"),
                         p, q.objectName());
}

} // namespace

// Both functions return references to the file's constant lists, which live until the program
// ends, so callers needn't copy them.
const std::vector<ColunaOrdem>& ColunasInsercao() { return kInsercao; }
const std::vector<ColunaOrdem>& ColunasAlteracao() { return kAlteracao; }

// Compares current and old values of the dataset's current record. The result holds table column
// names, not field names, in list order, and is empty when nothing differs; the forced VALOR_TOTAL
// is added by altera, not here.
QStringList ColunasAlteradas(const dataset::Query& q)
{
    QStringList r;
    for (const ColunaOrdem& c : kAlteracao) {
        const dataset::Field& f = q.fieldByName(campo(c));
        if (!iguais(f.value(), f.oldValue()))
            r << QString::fromLatin1(c.coluna);
    }
    return r;
}

// Assigning the handler replaces one set earlier on the same dataset. The lambda captures nothing
// and works on the query passed to it, so it holds no reference that could outlive its object.
void InstalaGravacao(dataset::Query& mainTable)
{
    mainTable.onUpdateRecord = [](dataset::Query& q, dataset::UpdateKind tipo, dataset::UpdateAction& acao) {
        switch (tipo) {
        case dataset::UpdateKind::Insert: insere(q); break;
        case dataset::UpdateKind::Modify: altera(q); break;
        case dataset::UpdateKind::Delete: exclui(q); break;
        }
        // Set after the statement has run; an exception from any of the three skips it.
        acao = dataset::UpdateAction::Applied;
    };
}

} // namespace trelm::purchase_orders
