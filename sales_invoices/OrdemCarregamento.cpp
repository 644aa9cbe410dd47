/*
 * Builds the delivery order as a band report over a single query. The notes to print are not
 * passed as arguments: their keys must be in TRELM.CLAUSULA_IN under key 0, visible to the same
 * session, before RelatorioOrdemCarregamento runs. The query's column names are the link between
 * the two functions, since the bands refer to them as text. The caller receives rows and layout
 * together in one object.
 */
#include "sales_invoices/OrdemCarregamento.h"

#include "sales_invoices/Auxiliares.h"

#include "platform/db/Result.h"
#include "platform/db/Session.h"

#include <QLocale>

namespace trelm::sales_invoices {

// Gives one row per item of the chosen notes, with company, loading and client repeated on each. A
// note without a loading or without items drops out through the inner joins, while a missing
// client, carrier, driver or product just leaves its columns null. The order starts with the
// loading because the report groups on it and needs its rows together.
QString SqlOrdemCarregamento()
{
    // The delivery address falls back column by column: a rural property without a CEP takes the
    // client's CEP but keeps its own city. The carrier is the note's own, else the loading's; the
    // driver's name is the employee's, else the one typed on the loading. NULLIF turns a box
    // quantity of 0 into null and NVL into 1, so the division cannot fail. The month is chosen by
    // number, which keeps the written date independent of the session's language; 12 falls to the
    // default.
    return QStringLiteral(
        "SELECT /*PRG#4492*/ E.RAZAO_SOCIAL NOME_EMPRESA, E.CNPJ CNPJ_EMPRESA, E.INSCRICAO_ESTADUAL IE_EMPRESA, E.TELEFONE FONE_EMPRESA,\n"
        "       E.FAX FAX_EMPRESA, E.ENDERECO || ', ' || E.NUMERO ENDERECO_EMPRESA, E.CEP CEP_EMPRESA, E.CIDADE CIDADE_EMPRESA,\n"
        "       E.UF UF_EMPRESA,\n"
        "       R.SEQUENCIAL_ROMANEIO, R.DATA_SAIDA, R.PLACA_VEICULO,\n"
        "       C.RAZAO_SOCIAL NOME_CLIENTE, EN.FONE FONE_CLIENTE, C.CGC CNPJ_CLIENTE, C.INSCRICAO IE_CLIENTE,\n"
        "       NVL(PR.ENDERECO, C.ENDERECO || ', ' || C.NUMERO) ENDERECO_ENTREGA, NVL(PR.CEP, C.CEP) CEP_ENTREGA,\n"
        "       NVL(PR.CIDADE, C.CIDADE) CIDADE_ENTREGA, NVL(PR.UF, C.ESTADO) UF_ENTREGA, PR.ROTEIRO ITINERARIO,\n"
        "       T.RAZAO_SOCIAL NOME_TRANSPORTADORA, T.ENDERECO ENDERECO_TRANSPORTADORA, T.CIDADE CIDADE_TRANSPORTADORA,\n"
        "       T.UF UF_TRANSPORTADORA,\n"
        "       NVL(FM.NOME, R.NOME_MOTORISTA) NOME_MOTORISTA, EM.CPF_CNPJ CPF_MOTORISTA,\n"
        "       N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, P.CODIGO_PRODUTO || ' - ' || P.DESCRICAO PRODUTO, I.CODIGO_UNIDADE_MEDIDA UNIDADE,\n"
        "       I.QUANTIDADE,\n"
        "       CASE WHEN P.METODO_CONVERSAO = 'E' THEN I.QUANTIDADE / NVL(NULLIF(P.QUANTIDADE_CAIXA, 0), 1)\n"
        "            ELSE I.QUANTIDADE * NVL(P.QUANTIDADE_CAIXA, 1) END QUANTIDADE_CONVERTIDA,\n"
        "       EB.DESCRICAO EMBALAGEM,\n"
        "       SUBSTR(TRELM_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES(I.SEQUENCIAL_ITEM_PEDIDO, P.CODIGO_MATERIAL), 1, 50) VOLUMES,\n"
        "       E.CIDADE || ', ' || TO_CHAR(SYSDATE, 'DD') || ' de ' ||\n"
        "       DECODE(TO_CHAR(SYSDATE, 'MM'), '01', 'janeiro', '02', 'fevereiro', '03', 'março', '04', 'abril', '05', 'maio',\n"
        "              '06', 'junho', '07', 'julho', '08', 'agosto', '09', 'setembro', '10', 'outubro', '11', 'novembro',\n"
        "              'dezembro') || ' de ' || TO_CHAR(SYSDATE, 'YYYY') DATA_EXTENSO\n"
        "  FROM TRELM_MAT.NOTA_SAIDA N\n"
        "  JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
        "  JOIN TRELM_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO\n"
        "  LEFT JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
        "  LEFT JOIN TRELM_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = C.ID_ENTIDADE\n"
        "  LEFT JOIN TRELM_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL\n"
        "  LEFT JOIN TRELM_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NVL(N.SEQUENCIAL_TRANSPORTADORA, R.SEQUENCIAL_TRANSPORTADORA)\n"
        "  LEFT JOIN TRELM_RH.FUNCIONARIO FM ON FM.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA\n"
        "  LEFT JOIN TRELM_VEN.ENTIDADE EM ON EM.ID_ENTIDADE = FM.ID_ENTIDADE\n"
        "  JOIN TRELM_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
        "  LEFT JOIN TRELM_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        "  LEFT JOIN TRELM_VEN.EMBALAGEM EB ON EB.ID_EMBALAGEM = P.ID_EMBALAGEM\n"
        " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = 0)\n"
        " ORDER BY R.SEQUENCIAL_ROMANEIO, N.SEQUENCIAL_NOTA_SAIDA, P.CODIGO_PRODUTO");
}

// The query runs here, once. With no rows the layout is still built, over an empty table.
std::unique_ptr<OrdemCarregamento> RelatorioOrdemCarregamento(db::Session& sessao, const QImage& logotipo)
{
    using report::Element;
    auto ordem = std::make_unique<OrdemCarregamento>();
    const db::Result r = sessao.execute(SqlOrdemCarregamento());
    ordem->linhas = Tabela(r);
    report::BandReport& rel = ordem->relatorio;
    rel.title = QStringLiteral("Ordem de Entrega");
    rel.setup = report::PageSetup::a4();
    // The report keeps a pointer to the rows beside it. Both live in one heap object, so passing
    // on the unique_ptr leaves the pointer valid; the object must outlive any printing.
    rel.data = &ordem->linhas;
    report::FontSpec titulo;
    titulo.pointSize = 14;
    titulo.bold = true;
    report::FontSpec pequeno;
    pequeno.pointSize = 8;
    // Places a caption 22 wide and gives the field the rest of w, so w must exceed 22. The loading
    // number at x 140 with w 50 has its field from 162 to 190, the right edge of the layout. The
    // field's name serves both as element name and as data column.
    auto rotulado = [&](report::Band& b, const char* rotulo, const char* campo, double x, double y, double w) {
        b.add(Element::label(QStringLiteral("L_") + QString::fromLatin1(campo), QRectF(x, y, 22, 5), QString::fromUtf8(rotulo), pequeno));
        b.add(Element::dataField(QString::fromLatin1(campo), QRectF(x + 22, y, w - 22, 5), QString::fromLatin1(campo), pequeno));
    };

    report::Band& cab = rel.pageHeader;
    cab.height = 40;
    cab.add(Element::picture(QStringLiteral("Logotipo"), QRectF(0, 0, 30, 18), logotipo, true));
    cab.add(Element::label(QStringLiteral("Titulo"), QRectF(34, 0, 100, 8), QStringLiteral("Ordem de Entrega"), titulo));
    rotulado(cab, "Nº", "SEQUENCIAL_ROMANEIO", 140, 0, 50);
    rotulado(cab, "Data", "DATA_SAIDA", 140, 6, 50);
    cab.add(Element::dataField(QStringLiteral("NOME_EMPRESA"), QRectF(34, 10, 150, 6), QStringLiteral("NOME_EMPRESA")));
    rotulado(cab, "CNPJ:", "CNPJ_EMPRESA", 34, 17, 60);
    rotulado(cab, "Insc.Est.:", "IE_EMPRESA", 96, 17, 50);
    rotulado(cab, "Fone:", "FONE_EMPRESA", 148, 17, 42);
    rotulado(cab, "Fax:", "FAX_EMPRESA", 148, 22, 42);
    rotulado(cab, "End.:", "ENDERECO_EMPRESA", 34, 22, 110);
    rotulado(cab, "Cep:", "CEP_EMPRESA", 34, 27, 40);
    rotulado(cab, "Cidade:", "CIDADE_EMPRESA", 76, 27, 60);
    rotulado(cab, "UF:", "UF_EMPRESA", 138, 27, 30);

    report::Group grupo;
    // Header and footer belong to one loading, so the signatures come once after all its items.
    grupo.keyField = QStringLiteral("SEQUENCIAL_ROMANEIO");
    report::Band& g = grupo.header;
    g.height = 52;
    rotulado(g, "Cliente:", "NOME_CLIENTE", 0, 0, 120);
    rotulado(g, "Fone:", "FONE_CLIENTE", 122, 0, 68);
    rotulado(g, "Endereço:", "ENDERECO_ENTREGA", 0, 6, 120);
    rotulado(g, "Cidade:", "CIDADE_ENTREGA", 0, 11, 70);
    rotulado(g, "UF:", "UF_ENTREGA", 72, 11, 30);
    rotulado(g, "Cep:", "CEP_ENTREGA", 104, 11, 50);
    rotulado(g, "CNPJ:", "CNPJ_CLIENTE", 0, 16, 70);
    rotulado(g, "Insc.Est.:", "IE_CLIENTE", 72, 16, 70);
    rotulado(g, "Transportador:", "NOME_TRANSPORTADORA", 0, 22, 120);
    rotulado(g, "Motorista:", "NOME_MOTORISTA", 0, 27, 90);
    rotulado(g, "CPF:", "CPF_MOTORISTA", 92, 27, 50);
    rotulado(g, "Placa:", "PLACA_VEICULO", 144, 27, 46);
    rotulado(g, "Itinerário:", "ITINERARIO", 0, 32, 190);
    // These positions repeat the x of the detail fields below; moving a column means changing
    // both.
    const std::pair<const char*, double> colunas[] = {{"Nota", 0}, {"Produto", 20}, {"Unidade", 110}, {"Quantidade", 128}, {"Volumes", 152}};
    for (const auto& [t, x] : colunas)
        g.add(Element::label(QStringLiteral("T_") + QString::fromLatin1(t), QRectF(x, 44, 30, 5), QString::fromLatin1(t), pequeno));
    report::Band& rod = grupo.footer;
    rod.height = 60;
    rod.add(Element::label(QStringLiteral("Declaracao"), QRectF(0, 4, 190, 10),
                           QString::fromUtf8("Declaro para os devidos fins, que retirei os produtos acima discriminados em perfeito estado e "
                                             "condições de uso."),
                           pequeno));
    // Applies to the declaration because it was the last element added; nothing may be added in
    // between.
    rod.elements.back().wordWrap = true;
    rod.add(Element::dataField(QStringLiteral("DATA_EXTENSO"), QRectF(0, 18, 190, 5), QStringLiteral("DATA_EXTENSO")));
    // Two signature lines at height 38, the company's on the left and the client's on the right;
    // the names sit just under them.
    rod.add(Element::hline(0, 85, 38));
    rod.add(Element::hline(105, 190, 38));
    // The ASS_ prefix keeps these element names apart from the header's, which show the same
    // columns.
    rod.add(Element::dataField(QStringLiteral("ASS_EMPRESA"), QRectF(0, 39, 85, 5), QStringLiteral("NOME_EMPRESA"), pequeno));
    rod.add(Element::dataField(QStringLiteral("ASS_CNPJ_EMPRESA"), QRectF(0, 43, 85, 5), QStringLiteral("CNPJ_EMPRESA"), pequeno));
    rod.add(Element::dataField(QStringLiteral("ASS_CLIENTE"), QRectF(105, 39, 85, 5), QStringLiteral("NOME_CLIENTE"), pequeno));
    rod.add(Element::dataField(QStringLiteral("ASS_CNPJ_CLIENTE"), QRectF(105, 43, 85, 5), QStringLiteral("CNPJ_CLIENTE"), pequeno));
    rod.add(Element::label(QStringLiteral("Responsavel"), QRectF(105, 48, 85, 5), QString::fromUtf8("Responsável pela Entrega"), pequeno));
    // g and rod refer into grupo, so neither may be used after this move.
    rel.groups.push_back(std::move(grupo));

    report::Band& d = rel.detail();
    d.height = 5;
    d.add(Element::dataField(QStringLiteral("NOTA_SAIDA"), QRectF(0, 0, 18, 5), QStringLiteral("NOTA_SAIDA"), pequeno));
    d.add(Element::dataField(QStringLiteral("PRODUTO"), QRectF(20, 0, 88, 5), QStringLiteral("PRODUTO"), pequeno));
    d.add(Element::dataField(QStringLiteral("UNIDADE"), QRectF(110, 0, 16, 5), QStringLiteral("UNIDADE"), pequeno));
    d.add(Element::dataField(QStringLiteral("QUANTIDADE"), QRectF(128, 0, 22, 5), QStringLiteral("QUANTIDADE"), pequeno, 0x0002 | 0x0080));
    d.add(Element::dataField(QStringLiteral("VOLUMES"), QRectF(152, 0, 38, 5), QStringLiteral("VOLUMES"), pequeno));
    // Index 3 is QUANTIDADE, counting from 0, so an element added before it would shift the format
    // to another field. The Brazilian locale is fixed rather than taken from the system: 1234.5
    // prints as 1.234,50, and a null as 0,00.
    d.elements.at(3).format = [](const QVariant& v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2); };
    return ordem;
}

} // namespace trelm::sales_invoices
