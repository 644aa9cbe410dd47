/*
 * Loads a purchase order with its items, advances, negotiated prices and payment forms, lays it
 * out as one of two A4 reports and stores the PDF in the database. CarregaDadosRelatorio fills the
 * data; ImpressaoOrdemCompra and AnexoAprovacaoOrdemCompra turn it into documents with the same
 * band helpers; GravaPDFOrdemCompra and GerarAnexoParaAprovacao run loading, layout and storing in
 * one go. The reports hold pointers to the loaded tables instead of copies, so the data has to
 * stay alive until render() has run.
 */
#include "purchase_orders/RelatorioOrdemCompra.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/report/BandReport.h"
#include "platform/report/Renderer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QTemporaryDir>

#include <optional>

namespace trelm::purchase_orders {

namespace {

using report::Band;
using report::BandContext;
using report::Element;
using report::FontSpec;

// Reads the literal as UTF-8, which accented captions such as "Emissão" need; fromLatin1, used
// below for column names, would turn an accented letter into two wrong ones.
QString u(const char* s) { return QString::fromUtf8(s); }

// The SQL passed in must use the bind :id_ordem_compra_gado, the one parameter set here.
db::Result consulta(const QString& sql, const QVariant& ordem, const char* nome)
{
    db::Params p;
    p.set(QStringLiteral("id_ordem_compra_gado"), ordem, db::FieldType::Integer);
    return Database1().execute(sql, p, QString::fromLatin1(nome));
}

// Keeps the row order and the column names, by which the bands later fetch their values. A result
// without rows gives a table with columns and no rows.
report::TableData tabela(const db::Result& r)
{
    QStringList campos;
    for (const db::Column& c : r.columns())
        campos << c.name;
    report::TableData t(campos);
    for (int i = 0; i < r.rowCount(); ++i)
        t.addRow(r.row(i));
    return t;
}

// Null prints as nothing, so a missing price can be told from a zero one. Otherwise two decimals
// in the Brazilian manner whatever the machine's locale: 1234.5 becomes "1.234,50".
QString numero(const QVariant& v)
{
    return v.isNull() ? QString() : QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2);
}

// One row per item, with the order's fields repeated on each. Items come by LEFT JOIN, so an order
// without items still gives one row, with null item columns. The SUM() OVER () columns carry the
// whole order's total on each row, so a footer can print them as plain fields: 10 head of 18 at
// 200 and 5 of 16 at 190 give VALORITEM 36000 and 15200, and VALOR_TOTAL 51200 on both rows.
QString SqlRelatorio()
{
    // The other joins must match at most one row each, or items would print twice and the totals
    // would grow. CPF_CNPJ takes the property's number first; without one, PEC.CNPJ for an owner
    // of type 'F' with UTILIZA_CNPJ_SEFAZ = 1, else the owner's own. KM_FRETE counts a null
    // distance as 0, so one unknown distance does not blank the sum.
    return u("SELECT O.ID_ORDEM_COMPRA_GADO, O.DATA_EMISSAO, O.DATA_COMPRA, O.DATA_EMBARQUE, O.DATA_ABATE,"
             "  NVL(TRELM_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL(O.ID_PROPRIEDADE_RURAL, O.CODIGO_EMPRESA, 'T'), 0)"
             "  + NVL(TRELM_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL(O.ID_PROPRIEDADE_RURAL, O.CODIGO_EMPRESA, 'A'), 0)"
             "  KM_FRETE,"
             "  TO_CHAR(O.ID_ENTIDADE_ACESSOR, '00000000') ID_ENTIDADE_ACESSOR,"
             "  TO_CHAR(O.ID_ENTIDADE_PROPRIETARIO, '00000000') ID_ENTIDADE_PROPRIETARIO,"
             "  TO_CHAR(O.ID_PROPRIEDADE_RURAL, '00000000') ID_PROPRIEDADE_RURAL,"
             "  TO_CHAR(O.SEQUENCIAL_TRANSPORTADORA, '00000000') SEQUENCIAL_TRANSPORTADORA,"
             "  A.NOME NOME_ASSESSOR, P.NOME NOME_PECUARISTA, P.E_MAIL E_MAIL_PECUARISTA,"
             "  PR.DESCRICAO DESCRICAO_PROPRIEDADE_RURAL,"
             "  NVL(PR.CNPJ_PROPRIEDADE, CASE WHEN P.TIPO_ENTIDADE = 'F' AND NVL(PEC.UTILIZA_CNPJ_SEFAZ, 0) = 1"
             "                               THEN PEC.CNPJ ELSE P.CPF_CNPJ END) CPF_CNPJ,"
             "  PR.INSCRICAO_PRODUTOR, TRIM(PR.ENDERECO || ' ' || PR.NUMERO) ENDERECO, PR.CEP,"
             "  CID.DESCRICAO DESCRICAO_CIDADE, CID.UF, PR.TELEFONE FONE, P.FAX,"
             "  DECODE(O.PESO_MORTO, 1, 'Morto', 'Vivo') TIPOPESO, O.OBSERVACAO, O.OBSERVACAO_RECEBIMENTO,"
             "  O.QUANTIDADE_CAMINHAO, O.JUSTIFICATIVA_ACIMA_TABELA, T.RAZAO_SOCIAL RAZAO_TRANSPORTADORA,"
             "  DECODE(O.TIPO_FRETE, 'C', 'A Cargo do Comprador', 'A Cargo do Produtor') TIPOFRETE,"
             "  E.RAZAO_SOCIAL FORNECEDOR, E.ENDERECO || ' ' || E.NUMERO ENDERECOEMPRESA, E.CIDADE CIDADEEMPRESA,"
             "  E.TELEFONE || ' / ' || E.FAX FONEFAX, TRELM.FORMATA_CNPJ(E.CGC) || ' / ' || E.INSCRICAO_ESTADUAL CNPJ_INSCRICAO,"
             "  G.DESCRICAO DESCRICAO_ESPECIE, I.QUANTIDADE, I.PESO_MEDIO, I.VALOR_PAUTA, I.VALOR_ARROBA,"
             "  I.PESO_MEDIO * I.VALOR_ARROBA * I.QUANTIDADE VALORITEM,"
             "  SUM(I.PESO_MEDIO * I.VALOR_ARROBA * I.QUANTIDADE) OVER () VALOR_TOTAL,"
             "  SUM(I.QUANTIDADE) OVER () QUANTIDADE_CABECAS,"
             "  POI.VALOR_BASE VALOR_TABELA_PRECO, POI.VALOR_MARGEM_NEGOCIACAO VALOR_TABELA_TOLERANCIA,"
             "  NVL(PA.APROVACAO_ORDEM_COMPRA, 0) APROVACAO_ORDEM_COMPRA, PC.TERMO_DE_ACEITE"
             "  FROM TRELM_PEC.ORDEM_COMPRA_GADO O"
             "  JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = O.CODIGO_EMPRESA"
             "  LEFT JOIN TRELM_VEN.ENTIDADE A ON A.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR"
             "  LEFT JOIN TRELM_VEN.ENTIDADE P ON P.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO"
             "  LEFT JOIN TRELM_PEC.PECUARISTA PEC ON PEC.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO"
             "  LEFT JOIN TRELM_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL"
             "  LEFT JOIN TRELM_FIN.CEP CEP ON CEP.CEP = PR.CEP"
             "  LEFT JOIN TRELM_FIN.CIDADE CID ON CID.ID_CIDADE = CEP.CODIGO_CIDADE"
             "  LEFT JOIN TRELM_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = O.SEQUENCIAL_TRANSPORTADORA"
             "  LEFT JOIN TRELM_PEC.ITEM_ORDEM_COMPRA_GADO I ON I.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO"
             "  LEFT JOIN TRELM_PEC.ESPECIE_GADO G ON G.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO"
             "  LEFT JOIN TRELM_PEC.PRECO_ORIGINACAO_ITEM POI ON POI.ID_PRECO_ORIGINACAO = O.ID_PRECO_ORIGINACAO"
             "        AND POI.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO"
             "  LEFT JOIN TRELM_PEC.PARAMETROS PA ON PA.CODIGO_EMPRESA = O.CODIGO_EMPRESA"
             "  LEFT JOIN TRELM_PEC.PARAMETRO_ORDEM_COMPRA_GADO PC ON PC.CODIGO_EMPRESA = O.CODIGO_EMPRESA"
             " WHERE O.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado"
             " ORDER BY I.ID_ITEM_ORDEM_COMPRA_GADO");
}

// Two columns of label and value in a band.
void rotulo(Band& b, const QString& nome, double x, double y, const char* texto, const QString& campo, double largura,
            bool negrito = false)
{
    // The caption takes 26 of width and the value starts right after it, so a field reaches to x +
    // 26 + largura: the CNPJ at 110 with largura 50 ends at 186. The value has to be added last,
    // because callers reach it through b.elements.back() to set its compute.
    FontSpec f;
    f.pointSize = 8;
    FontSpec v = f;
    v.bold = negrito;
    b.add(Element::label(nome + QStringLiteral("_r"), QRectF(x, y, 26, 4), u(texto), f));
    b.add(Element::dataField(nome, QRectF(x + 26, y, largura, 4), campo, v));
}

// A code and its name as one value: "00000013 - JOAO".
void rotuloCodigo(Band& b, const QString& nome, double x, double y, const char* texto, const char* codigo,
                  const char* descricao, double largura, bool negrito)
{
    rotulo(b, nome, x, y, texto, QString::fromLatin1(descricao), largura, negrito);
    // The column names are copied into the lambda, since it runs at render time, when this call
    // and its arguments are gone.
    b.elements.back().compute = [codigo = QString::fromLatin1(codigo), descricao = QString::fromLatin1(descricao)](
                                    const BandContext& c) {
        // TO_CHAR with the mask 00000000 puts a blank in front for the sign, hence the trim: "
        // 00000013" and "JOAO" give "00000013 - JOAO". When one part is missing the other stands
        // alone without the dash; when both are, the value is empty.
        const QString n = c.value(codigo).toString().trimmed();
        const QString d = c.value(descricao).toString().trimmed();
        return n.isEmpty() ? d : d.isEmpty() ? n : n + QStringLiteral(" - ") + d;
    };
}

// A titled box with a text of the order.
void caixaTexto(Band& b, const QString& nome, double x, double y, const char* titulo, const char* campo)
{
    // The frame is 95 by 12, with the caption in its top 4.5 and the text in a fixed 7 below it.
    // Two boxes side by side, at x 0 and 100, leave a gap of 5.
    FontSpec f;
    f.pointSize = 8;
    FontSpec t = f;
    t.bold = true;
    b.add(Element::box(QRectF(x, y, 95, 12)));
    b.add(Element::label(nome + QStringLiteral("_t"), QRectF(x + 1, y + 0.5, 93, 4), u(titulo), t));
    Element e = Element::dataField(nome, QRectF(x + 1, y + 4.5, 93, 7), QString::fromLatin1(campo), f);
    e.wordWrap = true;
    b.add(e);
}

// The order's header fields; the rows below them start at kFimCabecalhoGrupo.
constexpr double kFimCabecalhoGrupo = 50;
// Both layouts use this band; negrito sets the values in bold, except the KM value, which is bold
// in either. The lowest parts are the two text boxes, from 37 to 49, so the fields fit within
// kFimCabecalhoGrupo. A field placed lower would run into what the callers put from 50 on.
Band cabecalhoGrupo(bool negrito)
{
    Band b;
    b.height = kFimCabecalhoGrupo;
    rotulo(b, "Emissao", 0, 0, "Emissão:", "DATA_EMISSAO", 40, negrito);
    rotuloCodigo(b, "Pecuarista", 0, 4, "Pecuarista:", "ID_ENTIDADE_PROPRIETARIO", "NOME_PECUARISTA", 120, negrito);
    rotuloCodigo(b, "Propriedade", 0, 8, "Propriedade:", "ID_PROPRIEDADE_RURAL", "DESCRICAO_PROPRIEDADE_RURAL", 120, negrito);
    rotulo(b, "Endereco", 0, 12, "Endereço:", "ENDERECO", 80, negrito);
    rotulo(b, "Cnpj", 110, 12, "CNPJ:", "CPF_CNPJ", 50, negrito);
    rotulo(b, "Cidade", 0, 16, "Cidade:", "DESCRICAO_CIDADE", 80, negrito);
    // Has to follow the rotulo call for Cidade directly, as back() is whichever element was added
    // last. Without a state the city stands alone, with no trailing slash.
    b.elements.back().compute = [](const BandContext& c) {
        const QString cidade = c.value(QStringLiteral("DESCRICAO_CIDADE")).toString().trimmed();
        const QString uf = c.value(QStringLiteral("UF")).toString().trimmed();
        return uf.isEmpty() ? cidade : cidade + QStringLiteral(" / ") + uf;
    };
    rotulo(b, "Ie", 110, 16, "I.E.:", "INSCRICAO_PRODUTOR", 50, negrito);
    rotulo(b, "Cep", 0, 20, "Cep:", "CEP", 40, negrito);
    rotulo(b, "Fone", 110, 20, "Fone:", "FONE", 50, negrito);
    rotuloCodigo(b, "Assessor", 0, 24, "Assessor:", "ID_ENTIDADE_ACESSOR", "NOME_ASSESSOR", 80, negrito);
    rotulo(b, "Fax", 110, 24, "Fax:", "FAX", 50, negrito);
    rotuloCodigo(b, "Transportadora", 0, 28, "Transportadora:", "SEQUENCIAL_TRANSPORTADORA", "RAZAO_TRANSPORTADORA", 80,
                 negrito);
    rotulo(b, "Veiculos", 110, 28, "Qtde. Veículos:", "QUANTIDADE_CAMINHAO", 20, negrito);
    rotulo(b, "Frete", 0, 32, "Frete:", "TIPOFRETE", 60, negrito);
    rotulo(b, "Km", 110, 32, "KM Total:", "KM_FRETE", 20, true);
    caixaTexto(b, "ObservacaoGeral", 0, 37, "Observações Gerais", "OBSERVACAO");
    caixaTexto(b, "ObservacaoRecebimento", 100, 37, "Observações Recebimento", "OBSERVACAO_RECEBIMENTO");
    return b;
}

// The value is already a percentage and is not multiplied by 100: 33.5 becomes "33.50 %". Null
// prints as nothing.
QString percentual(const QVariant& v)
{
    return v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 2) + QStringLiteral(" %");
}

// A block printing the rows of `dados` with its title and column headings; the columns named in
// `numericas` as numbers, those in `formatos` through their own format. With `rotuloTotal`, a
// last line with that caption and the sum of `campoTotal`.
std::shared_ptr<report::BandReport> bloco(const report::TableData& dados, const QString& titulo,
                                          const std::vector<std::pair<const char*, const char*>>& colunas,
                                          const QStringList& numericas,
                                          const QHash<QString, QString (*)(const QVariant&)>& formatos = {},
                                          const char* rotuloTotal = nullptr, const char* campoTotal = nullptr)
{
    auto r = std::make_shared<report::BandReport>();
    // Only the address of the table is kept, so dados must outlive the rendering of the parent
    // report. The callers pass tables of the DadosRelatorioOrdem they were given, which meets
    // this; a temporary table would not.
    r->data = &dados;
    FontSpec f;
    f.pointSize = 8;
    FontSpec t = f;
    t.bold = true;
    // A sub-report prints its column header but no title band: the block's title heads it.
    r->columnHeader.height = 10;
    r->columnHeader.add(Element::label(QStringLiteral("titulo"), QRectF(0, 0, 120, 5), titulo, t));
    Band& d = r->detail();
    d.height = 4.5;
    // The columns share a width of 190 evenly, whatever their content: five get 38 each, seven
    // about 27.1.
    const double largura = 190.0 / colunas.size();
    for (std::size_t i = 0; i < colunas.size(); ++i) {
        const QString campo = QString::fromUtf8(colunas[i].first);
        r->columnHeader.add(Element::label(campo + QStringLiteral("_t"), QRectF(i * largura, 5, largura, 4),
                                           QString::fromUtf8(colunas[i].second), t));
        Element e = Element::dataField(campo, QRectF(i * largura, 0, largura, 4), campo, f);
        if (numericas.contains(campo))
            e.format = numero;
        // Looked up after numericas, so a column named in both gets its own format.
        if (formatos.contains(campo))
            e.format = formatos.value(campo);
        d.add(e);
    }
    // The sum is taken while the block is built, not while it prints, so the table must be
    // complete by now. Null values add 0. A caption needs campoTotal along with it.
    if (rotuloTotal) {
        const QString campo = QString::fromLatin1(campoTotal);
        double soma = 0;
        for (int i = 0; i < dados.rowCount(); ++i)
            soma += dados.value(i, campo).toDouble();
        // Finds the column the sum belongs under: VALOR, last of seven, gives coluna 6 and an x of
        // about 162.9. campoTotal has to be among colunas; otherwise the search ends at
        // colunas.size() and the sum lands at 190, to the right of the last column.
        std::size_t coluna = 0;
        while (coluna < colunas.size() && campo != QString::fromUtf8(colunas[coluna].first))
            ++coluna;
        Band total;
        total.height = 5;
        total.add(Element::label(QStringLiteral("rotuloTotal"), QRectF(0, 0.5, 60, 4), u(rotuloTotal), t));
        total.add(Element::label(QStringLiteral("total"), QRectF(coluna * largura, 0.5, largura, 4), numero(soma), t));
        r->summary.push_back(total);
    }
    return r;
}

struct Relatorio {
    const DadosRelatorioOrdem& dados;
    report::BandReport r;
    std::vector<std::shared_ptr<report::BandReport>> blocos;
};

// The footer spans 197, the A4 width of 210 less two margins of 6.35, rounded down. Callers have
// to set those margins themselves; wider ones would push the page number, which ends at 160 + 37 =
// 197, out of the printable width.
void rodape(report::BandReport& r, const QString& marca)
{
    FontSpec f;
    f.pointSize = 7;
    r.pageFooter.height = 6;
    r.pageFooter.add(Element::hline(0, 197, 0));
    r.pageFooter.add(Element::label(QStringLiteral("marca"), QRectF(0, 1, 50, 4), marca, f));
    r.pageFooter.add(Element::label(QStringLiteral("usuario"), QRectF(55, 1, 40, 4), UsuarioAtual(), f));
    r.pageFooter.add(Element::label(QStringLiteral("emissao"), QRectF(100, 1, 60, 4),
                                    u("Emissão ") + QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yyyy h:mm")), f));
    // Marks stand in for the page number and page count, since neither is known while the footer
    // is being built.
    r.pageFooter.add(Element::label(QStringLiteral("pagina"), QRectF(160, 1, 37, 4),
                                    report::pageNumberMark() + QStringLiteral("/") + report::pageCountMark(), f,
                                    0x0002 | 0x0080));
}

// Wraps a block as a summary band. The band shares ownership of the block, so callers can pass one
// straight from bloco without keeping it.
Band sub(std::shared_ptr<report::BandReport> r, bool visivel = true)
{
    Band b;
    b.subReport = std::move(r);
    b.visible = visivel;
    return b;
}

// The item lines: headings on the group header at `y`, values on the detail band; every
// column but the first is a number.
void colunasItens(report::Group& g, Band& d, double y, const std::vector<std::pair<const char*, const char*>>& colunas)
{
    FontSpec f;
    f.pointSize = 8;
    FontSpec n = f;
    n.bold = true;
    d.height = 4.5;
    // Six columns of 32 take 192 and seven of 27 take 189, both within the 197 of the page. The
    // callers' footer totals are placed by the same steps, so a change here must be carried over
    // to them: VALOR_TOTAL stands at 5 * 32 = 160 in the printed order and at 4 * 27 = 108 in the
    // attachment, each time under VALORITEM.
    const double largura = colunas.size() == 6 ? 32 : 27;
    for (std::size_t i = 0; i < colunas.size(); ++i) {
        const QString campo = QString::fromLatin1(colunas[i].first);
        g.header.add(Element::label(QStringLiteral("h%1").arg(i), QRectF(i * largura, y, largura, 4), u(colunas[i].second), n));
        Element e = Element::dataField(campo, QRectF(i * largura, 0, largura, 4), campo, f);
        if (i > 0)
            e.format = numero;
        d.add(e);
    }
}

// A value of the group footer, as a number.
void totalRodape(report::Group& g, const char* campo, double x, double largura)
{
    // The value is read from a row and not summed here, so this suits only columns that hold the
    // same figure on each row of the group, such as the SUM() OVER () totals of SqlRelatorio.
    FontSpec f;
    f.pointSize = 8;
    Element e = Element::dataField(QString::fromLatin1(campo), QRectF(x, 1, largura, 4), QString::fromLatin1(campo), f);
    e.format = numero;
    g.footer.add(e);
}

// The report written as the PDF file `nome` and read back; none when no file came out. The
// file lives in a folder of this write alone, so no other user can plant it and two closings of
// the same order never share it; the folder goes with the call.
std::optional<QByteArray> pdf(const report::Document& documento, const QString& nome)
{
    QTemporaryDir pasta;
    // Without a folder there is nowhere to write, and the caller gets the same empty result as for
    // a file that cannot be opened.
    if (!pasta.isValid())
        return std::nullopt;
    const QString caminho = pasta.filePath(nome);
    report::writePdf(documento, caminho);
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The bytes are in memory before the folder goes. Locals are destroyed in reverse order, so
    // arquivo closes its file first and pasta then removes the folder; declared the other way
    // round, the file would still be open at that moment.
    return arquivo.readAll();
}

} // namespace

DadosRelatorioOrdem CarregaDadosRelatorio(const QVariant& ordem)
{
    DadosRelatorioOrdem d;
    // The result is kept beside its table because the approval switch is read from its first row.
    // When the query finds nothing, the switch keeps its default.
    const db::Result itens = consulta(SqlRelatorio(), ordem, "Q_Relatorio");
    d.itens = tabela(itens);
    if (itens.rowCount())
        d.aprovacaoOrdemCompra = itens.value(0, QStringLiteral("APROVACAO_ORDEM_COMPRA")).toInt();
    // Bank names are reduced to one per code before the join; joined directly, a code listed twice
    // would print the advance twice and count it twice in the block's total. A bank without a name
    // shows its code alone.
    d.adiantamentos = tabela(consulta(
        u("SELECT A.DATA_PAGAMENTO, A.TIPO, A.FAVORECIDO,"
          "  CASE WHEN B.NOME IS NULL THEN TO_CHAR(A.CODIGO_BANCO) ELSE A.CODIGO_BANCO || ' - ' || B.NOME END CODIGO_BANCO,"
          "  A.AGENCIA, A.CONTA_CORRENTE, A.VALOR, DECODE(A.DEDUZ_ACERTO_FINAL, 1, 'Sim', 'Não') DEDUZIR"
          "  FROM TRELM_PEC.ADIANTAMENTO_COMPRA_GADO A"
          "  LEFT JOIN (SELECT CODIGO_BANCO, MAX(NOME) NOME FROM TRELM_FIN.BANCO GROUP BY CODIGO_BANCO) B"
          "         ON B.CODIGO_BANCO = A.CODIGO_BANCO"
          " WHERE A.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado"
          " ORDER BY A.DATA_PAGAMENTO"),
        ordem, "Q_RelatorioAdiantamento"));
    // The table and negotiated values come from the order's own rows, the tolerance from the price
    // table item they point to. Species without such a row on the order do not appear.
    d.precos = tabela(consulta(
        u("SELECT I.ID_ESPECIE_GADO, G.DESCRICAO, OC.VALOR_TABELA, OC.VALOR_NEGOCIADO, I.VALOR_MARGEM_NEGOCIACAO"
          "  FROM TRELM_PEC.PRECO_ORIGINACAO_ITEM_OC OC"
          "  JOIN TRELM_PEC.PRECO_ORIGINACAO_ITEM I ON I.ID_PRECO_ORIGINACAO_ITEM = OC.ID_PRECO_ORIGINACAO_ITEM"
          "  LEFT JOIN TRELM_PEC.ESPECIE_GADO G ON G.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO"
          " WHERE OC.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado ORDER BY I.ID_ESPECIE_GADO"),
        ordem, "QNegociacaoEspecie"));
    // Sorted by P.DIAS and then by the row's id, so forms with equal DIAS keep a fixed order. A
    // row whose form is not found still prints, without a description.
    d.formas = tabela(consulta(
        u("SELECT F.CODIGO_FORMA_PAGAMENTO, P.DESCRICAO, F.SEQUENCIAL_ESPECIE_TITULO, F.DATA, F.PORCENTAGEM, F.VALOR_PARCELA"
          "  FROM TRELM_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA F"
          "  LEFT JOIN TRELM_MAT.FORMA_PAGAMENTO P ON P.CODIGO_FORMA_PAGAMENTO = F.CODIGO_FORMA_PAGAMENTO"
          " WHERE F.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado ORDER BY P.DIAS, F.ID_FORMA_PAGAMEN_ORDEM_COMPRA"),
        ordem, "Q_Forma_Pagamento"));
    const db::Result prazo = consulta(u("SELECT DIAS_PRAZO_NEGOCIADO FROM TRELM_PEC.ORDEM_COMPRA_GADO"
                                        " WHERE ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado"),
                                      ordem, "label_precos_negociados");
    // A null term and an order not found both become 0, and only a term above 0 enters the title:
    // 30 gives "Preços Negociados com Prazo Mínimo de 30 dias", 0 the short title.
    const int dias = prazo.rowCount() ? prazo.value(0, 0).toInt() : 0;
    d.rotuloPrecos = dias > 0 ? u("Preços Negociados com Prazo Mínimo de ") + QString::number(dias) + u(" dias")
                              : u("Preços Negociados");
    return d;
}

// The order as a printed document: logo and company in the page header, the order's fields and
// items in one group, then the advances and the acceptance text. Unlike the approval attachment it
// shows neither price table nor payment forms.
report::Document ImpressaoOrdemCompra(const DadosRelatorioOrdem& dados)
{
    report::BandReport r;
    r.setup = report::PageSetup::a4();
    r.setup.marginLeft = r.setup.marginTop = r.setup.marginRight = r.setup.marginBottom = 6.35;
    r.data = &dados.itens;
    FontSpec titulo;
    titulo.pointSize = 12;
    titulo.bold = true;
    FontSpec f;
    f.pointSize = 8;
    r.pageHeader.height = 30;
    r.pageHeader.add(Element::picture(QStringLiteral("logo"), QRectF(0, 0, 30, 18), LogotipoEmpresa(), true));
    Element t = Element::label(QStringLiteral("titulo"), QRectF(40, 0, 150, 6), QString(), titulo);
    // The title is put together at render time, because the order number comes from the data row;
    // the label itself starts empty.
    t.compute = [](const BandContext& c) { return u("Ordem de Compra ") + c.value(QStringLiteral("ID_ORDEM_COMPRA_GADO")).toString(); };
    r.pageHeader.add(t);
    rotulo(r.pageHeader, "Empresa", 40, 8, "Empresa:", "FORNECEDOR", 120);
    rotulo(r.pageHeader, "EnderecoEmpresa", 40, 12, "Endereço:", "ENDERECOEMPRESA", 120);
    rotulo(r.pageHeader, "Municipio", 40, 16, "Município:", "CIDADEEMPRESA", 120);
    rotulo(r.pageHeader, "FoneFax", 40, 20, "Fone/Fax:", "FONEFAX", 120);
    rotulo(r.pageHeader, "CnpjIe", 40, 24, "CNPJ / I.E.", "CNPJ_INSCRICAO", 120);
    report::Group g;
    // The key is the same on all the rows, so they form a single group: the order's fields print
    // once above the items and the totals once below them.
    g.keyField = QStringLiteral("ID_ORDEM_COMPRA_GADO");
    g.header = cabecalhoGrupo(false);
    // The extra 5 hold the item headings, which colunasItens puts at y 50, right where the order's
    // fields end. Setting the height has to come after cabecalhoGrupo, whose band replaces the
    // whole header.
    g.header.height = kFimCabecalhoGrupo + 5;
    colunasItens(g, r.detail(), kFimCabecalhoGrupo,
                 {{"DESCRICAO_ESPECIE", "Espécie do Gado"}, {"QUANTIDADE", "Quantidade"}, {"PESO_MEDIO", "Média de Peso"},
                  {"VALOR_PAUTA", "Valor Pauta"}, {"VALOR_ARROBA", "Valor Arroba"}, {"VALORITEM", "Valor Item"}});
    g.footer.height = 6;
    g.footer.add(Element::label(QStringLiteral("Totais"), QRectF(0, 1, 32, 4), QStringLiteral("Totais"), f));
    totalRodape(g, "QUANTIDADE_CABECAS", 32, 32);
    totalRodape(g, "VALOR_TOTAL", 160, 32);
    r.groups.push_back(g);
    // The advances block only when the order has advances.
    auto adiantamentos = bloco(dados.adiantamentos, QStringLiteral("Adiantamentos"),
                               {{"DATA_PAGAMENTO", "Data"}, {"TIPO", "Tipo"}, {"FAVORECIDO", "Favorecido"},
                                {"CODIGO_BANCO", "Banco"}, {"AGENCIA", "Agência"}, {"CONTA_CORRENTE", "Conta Corrente"},
                                {"VALOR", "Valor"}},
                               {QStringLiteral("VALOR")}, {}, "Total Adiantamento", "VALOR");
    // The block is built in either case and hidden by the flag. The approval attachment passes no
    // flag, so there it stays visible even without advances.
    r.summary.push_back(sub(adiantamentos, dados.adiantamentos.rowCount() > 0));
    Band termo;
    termo.height = 10;
    // The acceptance text can have any length: the field wraps and grows and the band stretches
    // along, so the heights of 10 and 6 are only where they start.
    termo.stretch = true;
    Element te = Element::dataField(QStringLiteral("TERMO_DE_ACEITE"), QRectF(0, 2, 190, 6), QStringLiteral("TERMO_DE_ACEITE"), f);
    te.wordWrap = true;
    te.autoHeight = true;
    termo.add(te);
    r.summary.push_back(termo);
    rodape(r, QStringLiteral("TOLVEMAR Software"));
    return r.render();
}

// The same data and order fields as the printed order, with the values in bold, for whoever
// decides on the approval. It adds the price table and its tolerance beside each item, the
// justification, the negotiated prices and the payment forms, and leaves out logo, company data
// and acceptance text.
report::Document AnexoAprovacaoOrdemCompra(const DadosRelatorioOrdem& dados)
{
    report::BandReport r;
    r.setup = report::PageSetup::a4();
    r.setup.marginLeft = r.setup.marginTop = r.setup.marginRight = r.setup.marginBottom = 6.35;
    r.data = &dados.itens;
    FontSpec titulo;
    titulo.pointSize = 12;
    titulo.bold = true;
    FontSpec f;
    f.pointSize = 8;
    r.pageHeader.height = 8;
    Element t = Element::label(QStringLiteral("titulo"), QRectF(0, 0, 190, 6), QString(), titulo);
    t.compute = [](const BandContext& c) { return u("Ordem de Compra Nº ") + c.value(QStringLiteral("ID_ORDEM_COMPRA_GADO")).toString(); };
    r.pageHeader.add(t);
    report::Group g;
    g.keyField = QStringLiteral("ID_ORDEM_COMPRA_GADO");
    g.header = cabecalhoGrupo(true);
    // The 17 are 4 for the justification's caption, 8 for its text and 5 for the item headings,
    // which start at 50 + 12 = 62. The space is kept when the justification is hidden, so the
    // headings stay where they are.
    g.header.height = kFimCabecalhoGrupo + 17;
    // The row count is tested first, as an empty table has no row 0 to read. A text of blanks
    // counts as none, and caption and text are then hidden together.
    const bool temJustificativa =
        dados.itens.rowCount() > 0 && !dados.itens.value(0, QStringLiteral("JUSTIFICATIVA_ACIMA_TABELA")).toString().trimmed().isEmpty();
    Element jr = Element::label(QStringLiteral("JustificativaTitulo"), QRectF(0, kFimCabecalhoGrupo, 190, 4),
                                u("Justificativa Negociação Acima da Tolerância da Tabela de Preços"), f);
    jr.visible = temJustificativa;
    g.header.add(jr);
    Element j = Element::dataField(QStringLiteral("Justificativa"), QRectF(0, kFimCabecalhoGrupo + 4, 190, 8), QStringLiteral("JUSTIFICATIVA_ACIMA_TABELA"), f);
    j.wordWrap = true;
    j.visible = temJustificativa;
    g.header.add(j);
    colunasItens(g, r.detail(), kFimCabecalhoGrupo + 12,
                 {{"DESCRICAO_ESPECIE", "Espécie do Gado"}, {"QUANTIDADE", "Quantidade"}, {"PESO_MEDIO", "Média de Peso"},
                  {"VALOR_ARROBA", "Valor Unitário"}, {"VALORITEM", "Valor Item"}, {"VALOR_TABELA_PRECO", "Valor Tabela"},
                  {"VALOR_TABELA_TOLERANCIA", "Tolerância"}});
    g.footer.height = 6;
    g.footer.add(Element::label(QStringLiteral("Totais"), QRectF(0, 1, 27, 4), QStringLiteral("Totais"), f));
    totalRodape(g, "VALOR_TOTAL", 108, 27);
    r.groups.push_back(g);
    r.summary.push_back(sub(bloco(dados.adiantamentos, QStringLiteral("Adiantamentos"),
                                  {{"DATA_PAGAMENTO", "Data"}, {"TIPO", "Tipo"}, {"FAVORECIDO", "Favorecido"},
                                   {"CODIGO_BANCO", "Banco"}, {"AGENCIA", "Agência"}, {"CONTA_CORRENTE", "Conta Corrente"},
                                   {"VALOR", "Valor"}},
                                  {QStringLiteral("VALOR")}, {}, "Total Adiantamento", "VALOR")));
    // The block's title is the one CarregaDadosRelatorio chose, with or without the minimum term.
    r.summary.push_back(sub(bloco(dados.precos, dados.rotuloPrecos,
                                  {{"ID_ESPECIE_GADO", "Espécie"}, {"DESCRICAO", "Descrição"}, {"VALOR_TABELA", "Valor Tabela"},
                                   {"VALOR_NEGOCIADO", "Valor Negociado"}, {"VALOR_MARGEM_NEGOCIACAO", "Tolerância"}},
                                  {QStringLiteral("VALOR_TABELA"), QStringLiteral("VALOR_NEGOCIADO"),
                                   QStringLiteral("VALOR_MARGEM_NEGOCIACAO")})));
    // The percentage goes through percentual, so it is left out of the numeric columns; listing it
    // there as well would change nothing, since the column's own format wins.
    r.summary.push_back(sub(bloco(dados.formas, QStringLiteral("Formas de Pagamento"),
                                  {{"CODIGO_FORMA_PAGAMENTO", "Código"}, {"DESCRICAO", "Descrição"},
                                   {"SEQUENCIAL_ESPECIE_TITULO", "Espécie"}, {"DATA", "Vencimento Prev."},
                                   {"PORCENTAGEM", "Percentual"}, {"VALOR_PARCELA", "Valor Parcela"}},
                                  {QStringLiteral("VALOR_PARCELA")}, {{QStringLiteral("PORCENTAGEM"), &percentual}})));
    rodape(r, QStringLiteral("Tolvemar SOFTWARE"));
    return r.render();
}

// True only when an attachment was stored. With the company's approval switch other than 1, or
// when no PDF came out, it returns false before touching the database, so an attachment from an
// earlier call stays in place.
bool GerarAnexoParaAprovacao(const QVariant& ordem)
{
    const DadosRelatorioOrdem dados = CarregaDadosRelatorio(ordem);
    if (dados.aprovacaoOrdemCompra != 1)
        return false;
    const QString nome = QStringLiteral("OC_MATERIA_PRIMA") + ordem.toString();
    const std::optional<QByteArray> bytes = pdf(AnexoAprovacaoOrdemCompra(dados), nome);
    if (!bytes)
        return false;
    // CHAVE is bound as text, so the order number is converted first. The table number 8 and this
    // key together identify the order's attachment; the delete and the insert must use the same
    // pair.
    db::Params p;
    p.set(QStringLiteral("CHAVE"), ordem.toString(), db::FieldType::String);
    // Removing the old row first makes a repeated call replace the attachment instead of adding a
    // second one. It runs only once the new bytes are at hand.
    Database1().execute(QStringLiteral("DELETE FROM TRELM_GER.WORKFLOW_ANEXO WHERE ID_TABELA_BASE = 8 AND CHAVE = :CHAVE"), p,
                        QStringLiteral("gerarAnexoParaAprovacao"));
    // The same parameter set serves the insert: CHAVE is still in it from the delete, and the
    // other four binds are added here.
    p.set(QStringLiteral("DATA_CRIACAO"), DataServidor(), db::FieldType::DateTime);
    p.set(QStringLiteral("USUARIO_CRIACAO"), UsuarioAtual(), db::FieldType::String);
    p.set(QStringLiteral("NOME_ANEXO"), nome, db::FieldType::String);
    p.set(QStringLiteral("ANEXO"), *bytes, db::FieldType::Blob);
    Database1().execute(QStringLiteral("INSERT INTO TRELM_GER.WORKFLOW_ANEXO (ID_WORKFLOW_ANEXO, ID_TABELA_BASE, CHAVE,"
                                       " DATA_CRIACAO, USUARIO_CRIACAO, NOME_ANEXO, ANEXO) VALUES"
                                       " (TRELM_GER.SQ_WORKFLOW_ANEXO.NEXTVAL, 8, :CHAVE, :DATA_CRIACAO, :USUARIO_CRIACAO,"
                                       " :NOME_ANEXO, :ANEXO)"),
                        p, QStringLiteral("gerarAnexoParaAprovacao"));
    return true;
}

// Stores the printed order in the order's own row, overwriting the PDF of an earlier call. Unlike
// the attachment it does not look at the approval switch. When no PDF came out it returns without
// a word to the caller and the stored one stays.
void GravaPDFOrdemCompra(const QVariant& ordem)
{
    // The loaded data is a temporary here, yet it lives until the end of this whole statement, so
    // the pointers the report holds into it are good while it renders. Splitting the statement
    // means keeping the data in a variable.
    const std::optional<QByteArray> bytes =
        pdf(ImpressaoOrdemCompra(CarregaDadosRelatorio(ordem)), QStringLiteral("OrdemCompraGado_") + ordem.toString() +
                                                                    QStringLiteral(".pdf"));
    if (!bytes)
        return;
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordem, db::FieldType::Integer);
    p.set(QStringLiteral("PDF"), *bytes, db::FieldType::Blob);
    Database1().execute(QStringLiteral("UPDATE TRELM_PEC.ORDEM_COMPRA_GADO SET PDF_ACEITE_NEGOCIACAO_M_FUTURO = :PDF"
                                       " WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
                        p, QStringLiteral("gravaPDFOrdemCompra"));
}

} // namespace trelm::purchase_orders
