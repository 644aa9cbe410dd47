/*
 * Loads the selected invoices and lays out three printed papers: the delivery receipt, its
 * traceability pages and the pallet voucher. For the receipt, the notes are read with their lines
 * and receivables, each note's lines are cut into chunks, every chunk becomes a data row, and
 * bands built once for the run fill themselves from that row just before printing. Those rows hold
 * only positions, so the bands share the loaded notes read-only. The other two papers each pair a
 * query, returned as lines of text, with a report over a data source the caller supplies.
 */
#include "edoc/RecibosEntrega.h"

#include "framework/trelm/Database1.h"
#include "platform/db/Session.h"
#include "platform/format/Format.h"
#include "platform/report/CodigoBarras.h"

#include <algorithm>
#include <cmath>

namespace trelm::edoc {

using report::BandContext;
using report::Element;
using report::FontSpec;

// Bounds count from 1, and the end of the last chunk may pass the real number of lines, so whoever
// uses them has to check each position against the list. With no lines, or a limit of zero or
// less, there is no chunk and therefore no page for the note.
std::vector<QuebraComprovante> quebrasComprovante(int itens, int linhas)
{
    std::vector<QuebraComprovante> q;
    if (itens <= 0 || linhas <= 0)
        return q;
    // The chunk count follows the lines per receipt asked for, so that the last receipt is
    // always the one that carries the totals.
    const int total = (itens + linhas - 1) / linhas;
    // For 25 lines at 10 per receipt, total is (25 + 9) / 10 = 3 and the chunks run 1 to 10, 11 to
    // 20 and 21 to 30.
    for (int n = 1; n <= total; ++n)
        q.push_back({n, total, n * linhas - (linhas - 1), n * linhas});
    return q;
}

// The amount is rounded half away from zero to cents before it is formatted, so the text does not
// depend on how the formatter treats a third decimal.
QString dadosRecibo(const QString& cliente, const QString& cnpj, double total)
{
    return QStringLiteral("Recebemos de ") + cliente + QStringLiteral(" (") + cnpj
           + QStringLiteral(") a importância de ") + QStringLiteral("R$ ")
           + format::formatFloat(QStringLiteral("#,##0.00"), format::roundHalfAway(total, 2));
}

// `quantidade` is the measure the price applies to in both branches; only the field it lands in
// changes. For an item sold by KG it is the weight, and the volumes come from the shipped count.
// For any other unit it is the number of volumes, and the weight comes from the shipped weight,
// which then has no part in the total.
ItemComprovante itemComprovante(const QString& produto, const QString& descricao, const QString& unidade,
                                double quantidade, const QVariant& quantidadeEmbarcada, double pesoEmbarcado,
                                double unitario, double icmsSt)
{
    ItemComprovante i{produto, descricao, unidade};
    const bool kg = unidade.trimmed().compare(QLatin1String("KG"), Qt::CaseInsensitive) == 0;
    if (kg) {
        // Only a null count becomes one volume; a stored zero stays zero. This is why the item
        // query hands the column over without NVL, unlike its neighbours.
        i.volumes = quantidadeEmbarcada.isNull() ? 1 : quantidadeEmbarcada.toDouble();
        i.peso = quantidade;
    } else {
        i.volumes = quantidade;
        i.peso = pesoEmbarcado;
    }
    i.unitario = unitario;
    i.icmsSt = icmsSt;
    // 12.5 KG at 10.00 with 3.00 of ICMS-ST give 12.5 x 10 + 3 = 128.00. Four boxes at 10.00
    // without the tax give 40.00, whatever they weigh.
    i.total = format::roundHalfAway((kg ? i.peso : i.volumes) * unitario + icmsSt, 2);
    return i;
}

// Folds one component into the line of its composite product, found by a search on code,
// description and unit together. An ordinary line already in the list with the same three values
// matches as well and takes the sums. The caller passes the components in item order, and that
// gives a new line its place.
void somaNoProdutoPai(std::vector<ItemComprovante>& linhas, const ItemComprovante& item, const QString& produto,
                      const QString& descricao, const QString& unidade)
{
    // One line per composite product, where its first component stood: the components' volumes,
    // weights, ICMS-ST and totals summed, so the note's value stays whole; the unit value is the
    // one those totals give.
    auto linha = std::find_if(linhas.begin(), linhas.end(), [&](const ItemComprovante& l) {
        return l.produto == produto && l.descricao == descricao && l.unidade == unidade;
    });
    if (linha == linhas.end()) {
        linhas.push_back(ItemComprovante{produto, descricao, unidade});
        // The search left the iterator at the end, and push_back may have moved the storage, so it
        // has to be taken again before it is used.
        linha = std::prev(linhas.end());
    }
    linha->volumes += item.volumes;
    linha->peso += item.peso;
    // Rounded after each addition, so that binary fractions do not build up over many components.
    linha->icmsSt = format::roundHalfAway(linha->icmsSt + item.icmsSt, 2);
    linha->total = format::roundHalfAway(linha->total + item.total, 2);
    const bool kg = unidade.trimmed().compare(QLatin1String("KG"), Qt::CaseInsensitive) == 0;
    // The composite product's unit chooses the divisor, not the component's: a parent counted in
    // boxes is priced per volume even when its parts were sold by KG.
    const double base = kg ? linha->peso : linha->volumes;
    // Components of 60.00 (2.00 of it ICMS-ST) and 42.00 that add up to 5 volumes give (102 - 2) /
    // 5 = 20.00. The tax is taken out first because itemComprovante puts it on top of price times
    // quantity. A base of zero gives a unit value of zero instead of a division by zero.
    linha->unitario = base != 0 ? (linha->total - linha->icmsSt) / base : 0;
}

// Takes no argument: the note ids are read from TRELM.CLAUSULA_IN under key 1, so they must be
// there, visible to the Database1 session, before the call. One query reads the headers; then each
// note runs one query for its lines and one for its receivables. A note without an outgoing
// invoice is left out, and so is one with neither NF-e items nor service lines, which would have
// nothing to print. An empty selection gives an empty vector.
std::vector<NotaComprovante> carregaComprovantes()
{
    db::Session& s = Database1();
    // The MAX subqueries settle on one representative and one collection kind where an invoice's
    // receivables name several, so looking them up does not repeat the note. Each alias becomes a
    // key of the header map, and the bands ask for the values by that name, so renaming an alias
    // here blanks the matching field on paper.
    const db::Result notas = s.execute(QStringLiteral(
        "SELECT N.ID_NOTA_FISCAL, NS.SEQUENCIAL_NOTA_SAIDA, NVL(NS.SEQUENCIAL_PEDIDO, N.SEQUENCIAL_PEDIDO) SEQUENCIAL_PEDIDO,"
        "       NS.ORIGEM,"
        "       N.CODIGO_EMPRESA CODIGO_EMITENTE,"
        "       E.RAZAO_SOCIAL NOME_EMITENTE, N.NUMERO_DOCUMENTO NUMERO,"
        "       N.ESPECIE || ' ' || N.NUMERO_DOCUMENTO DOCUMENTO, TRELM.FORMATA_CNPJ(N.CNPJ_CPF_DEST) CNPJ,"
        "       N.CODIGO_ENTIDADE_DEST || ' - ' || N.NOME_DEST CLIENTE_DESCRICAO, N.NOME_DEST NOME_CLIENTE,"
        "       EN.FANTASIA FANTASIA, N.ENDERECO_DEST || ', ' || N.NUMERO_DEST ENDERECO,"
        "       'CEP ' || N.CEP_DEST || ' - ' || N.BAIRRO_DEST || ' - ' || N.MUNICIPIO_DEST || ' - ' || N.UF_DEST"
        "         ENDERECO2,"
        "       'Fone:' || N.FONE_DEST FONES, N.DATA_EMISSAO, P.NUMERO_PEDIDO PEDIDO,"
        "       NS.SEQUENCIAL_ROMANEIO ROMANEIO, N.PLACA_VEICULO PLACA, N.VALOR_TOTAL,"
        "       NVL(PV.IMPRIME_RECIBO_PGTO_ENTREGA, 0) IMPRIME_RECIBO, NVL(PV.EXIBE_PROD_PAI_COMPOSICAO, 0) PRODUTO_PAI,"
        "       CP.DESCRICAO CATEGORIA,"
        "       CASE WHEN RP.CODIGO_REPRESENTANTE IS NOT NULL THEN RP.CODIGO_REPRESENTANTE || ' - ' || RP.RAZAO_SOCIAL"
        "       END AGENTE, EC.DESCRICAO ESPECIE_COBRANCA, CD.DESCRICAO CONDICAO_PAGAMENTO,"
        "       CASE WHEN RM.CODIGO_MOTORISTA IS NOT NULL THEN RM.CODIGO_MOTORISTA || ' - ' || FM.NOME END MOTORISTA,"
        "       RV.NOME REGIAO, P.ORDEM_CARREGAMENTO"
        "  FROM TRELM.CLAUSULA_IN I"
        "  JOIN TRELM_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = I.NUMERO"
        "  JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL"
        "  LEFT JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA"
        "  LEFT JOIN TRELM_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = N.ID_ENTIDADE_DEST"
        "  LEFT JOIN TRELM_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO"
        "  LEFT JOIN TRELM_VEN.PARAMETROS PV ON PV.CODIGO_EMPRESA = N.CODIGO_EMPRESA"
        "  LEFT JOIN TRELM_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO"
        // The order's representative, else the one of the invoice's receivables.
        "  LEFT JOIN TRELM_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = NVL(P.CODIGO_REPRESENTANTE,"
        "            (SELECT MAX(TR.CODIGO_REPRESENTANTE) FROM TRELM_FIN.TITULO_RECEBER TR"
        "              WHERE TR.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA))"
        // The order's collection kind and payment condition, else the invoice's (the kind, last, its
        // receivables').
        "  LEFT JOIN TRELM_FIN.ESPECIE_COBRANCA EC"
        "         ON EC.ID_ESPECIE_COBRANCA = NVL(P.ID_ESPECIE_COBRANCA, NVL(NS.ID_ESPECIE_COBRANCA,"
        "            (SELECT MAX(TR.ID_ESPECIE_COBRANCA) FROM TRELM_FIN.TITULO_RECEBER TR"
        "              WHERE TR.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)))"
        "  LEFT JOIN TRELM_VEN.CONDICAO_PAGAMENTO CD"
        "         ON CD.SEQUENCIAL_CONDICAO_PAGAMENTO = NVL(P.SEQUENCIAL_CONDICAO_PAGAMENTO, NS.SEQUENCIAL_CONDICAO_PAGAMENTO)"
        "  LEFT JOIN TRELM_VEN.ROMANEIO RM ON RM.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO"
        "  LEFT JOIN TRELM_RH.FUNCIONARIO FM ON FM.CODIGO_FUNCIONARIO = RM.CODIGO_MOTORISTA"
        "  LEFT JOIN TRELM_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE"
        "  LEFT JOIN TRELM_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = CL.SEQUENCIAL_REGIAO_VENDA"
        " WHERE I.CHAVE = 1"
        "   AND (EXISTS (SELECT 1 FROM TRELM_NFE.ITEM_NOTA IT WHERE IT.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL)"
        "        OR EXISTS (SELECT 1 FROM TRELM_MAT.ITEM_NOTA_SERVICO SV"
        "                    WHERE SV.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND NS.ORIGEM = 'M'))"
        " ORDER BY N.NUMERO_DOCUMENTO, N.ID_NOTA_FISCAL"));
    std::vector<NotaComprovante> resultado;
    for (int r = 0; r < notas.rowCount(); ++r) {
        NotaComprovante n;
        // The names are put in upper case because the bands look them up that way, whatever case
        // the result reports.
        for (int c = 0; c < notas.columnCount(); ++c)
            n.cabecalho.insert(notas.column(c).name.toUpper(), notas.value(r, c));
        db::Params p;
        p.set(QStringLiteral("ID"), n.cabecalho.value(QStringLiteral("ID_NOTA_FISCAL")), db::FieldType::Float);
        // A manual invoice prints its own (service) lines; the others their NF-e items.
        const bool manual = n.cabecalho.value(QStringLiteral("ORIGEM")).toString() == QLatin1String("M");
        // :ID stands for a different key in each statement: the outgoing invoice's sequence for a
        // manual invoice, the note's id otherwise. :PRODUTO_PAI appears only in the NF-e
        // statement, so it is bound only for that one.
        if (manual)
            p.set(QStringLiteral("ID"), n.cabecalho.value(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")), db::FieldType::Float);
        else
            p.set(QStringLiteral("PRODUTO_PAI"), n.cabecalho.value(QStringLiteral("PRODUTO_PAI")), db::FieldType::Float);
        // Both statements return the same eight leading columns in the same order, because the
        // loop reads them by position; the NF-e one adds the composite product's code, description
        // and unit as columns 8 to 10. MIN gives a component used in several composite products
        // just the one with the lowest sequence, so its item is not doubled. With :PRODUTO_PAI at
        // 0 that join finds nothing and every item keeps its own line.
        const db::Result itens = s.execute(
            manual ? QStringLiteral("SELECT NVL(CODIGO_PRODUTO, TO_CHAR(CODIGO_MATERIAL)), DESCRICAO, CODIGO_UNIDADE_MEDIDA,"
                                    "       NVL(QUANTIDADE, 0), NULL, NVL(PESO, 0), NVL(VALOR_UNITARIO, 0),"
                                    "       NVL(VALOR_ICMS_ST, 0)"
                                    "  FROM TRELM_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :ID"
                                    " ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO")
                   // With the company's setting, an item whose product is a component of a composite
                   // product (one shipped by composition) names that composite product.
                   : QStringLiteral("SELECT IT.CODIGO_PRODUTO, IT.DESCRICAO, IT.UNIDADE_MEDIDA, NVL(IT.QUANTIDADE, 0),"
                                    "       IT.QUANTIDADE_VOLUMES, NVL(IT.PESO_EMBARCADO, 0), NVL(IT.VALOR_UNITARIO, 0),"
                                    "       NVL(IT.VALOR_ICMS_ST, 0), TO_CHAR(PP.CODIGO_PRODUTO), PP.DESCRICAO,"
                                    "       PP.CODIGO_UNIDADE_MEDIDA"
                                    "  FROM TRELM_NFE.ITEM_NOTA IT"
                                    "  LEFT JOIN (SELECT TO_CHAR(PF.CODIGO_PRODUTO) FILHO, MIN(C.SEQUENCIAL_PRODUTO) PAI"
                                    "               FROM TRELM_VEN.COMPOSICAO C"
                                    "               JOIN TRELM_VEN.PRODUTO PF ON PF.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO_FILHO"
                                    "               JOIN TRELM_VEN.PRODUTO PC ON PC.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO"
                                    "              WHERE NVL(PC.ROMANEIO_COMPOSICAO, 0) = 1"
                                    "              GROUP BY TO_CHAR(PF.CODIGO_PRODUTO)) CP"
                                    "         ON CP.FILHO = IT.CODIGO_PRODUTO AND :PRODUTO_PAI = 1"
                                    "  LEFT JOIN TRELM_VEN.PRODUTO PP ON PP.SEQUENCIAL_PRODUTO = CP.PAI"
                                    " WHERE IT.ID_NOTA_FISCAL = :ID"
                                    " ORDER BY NVL(IT.NUMERO_ITEM, 0), IT.ID_ITEM_NOTA"),
            p);
        for (int i = 0; i < itens.rowCount(); ++i) {
            const ItemComprovante item = itemComprovante(itens.value(i, 0).toString(), itens.value(i, 1).toString(),
                                                         itens.value(i, 2).toString(), itens.value(i, 3).toDouble(),
                                                         itens.value(i, 4), itens.value(i, 5).toDouble(),
                                                         itens.value(i, 6).toDouble(), itens.value(i, 7).toDouble());
            // `manual` is tested first because the manual statement has no column 8. A null there
            // means that the item has no composite product or that the company does not use the
            // setting.
            if (manual || itens.value(i, 8).isNull())
                n.itens.push_back(item);
            else
                somaNoProdutoPai(n.itens, item, itens.value(i, 8).toString(), itens.value(i, 9).toString(),
                                 itens.value(i, 10).toString());
        }
        db::Params t;
        t.set(QStringLiteral("NS"), n.cabecalho.value(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")), db::FieldType::Float);
        // Sorted by due date, since the slots on paper are filled in this order; the number
        // settles receivables that fall due on the same day.
        const db::Result titulos = s.execute(
            QStringLiteral("SELECT NUMERO_TITULO, DATA_VENCIMENTO, VALOR FROM TRELM_FIN.TITULO_RECEBER"
                           " WHERE SEQUENCIAL_NOTA_SAIDA = :NS ORDER BY DATA_VENCIMENTO, NUMERO_TITULO"),
            t);
        for (int i = 0; i < titulos.rowCount(); ++i)
            n.titulos.push_back({titulos.value(i, 0).toString(), titulos.value(i, 1).toDate(),
                                 titulos.value(i, 2).toDouble()});
        resultado.push_back(std::move(n));
    }
    return resultado;
}

namespace {

const FontSpec kTexto{QStringLiteral("Arial"), 7.5};
const FontSpec kNegrito{QStringLiteral("Arial"), 7.5, true};
// Two copies of a receipt and the receipt text fill an A4 page: the copies are 126 mm high
// whatever their number of lines, the text under them 23 mm.
constexpr double kAlturaLinha = 3.5;
// The item lines start at this height, and the column captions stand in the 4 mm above it.
constexpr double kTopoLinhas = 46;
constexpr double kAlturaCopia = 126;
constexpr double kAlturaRecibo = 23;
// "Vencimentos" holds six lines in one column, seven in a smaller font; more receivables are laid
// out in two columns, closer and smaller when needed, so that every one of them is printed.
constexpr int kLinhasTitulos = 6;
constexpr int kLinhasTitulosUmaColuna = 7;
constexpr double kAlturaTitulos = 19.8;
constexpr double kXTitulos = 90;

QString dinheiro(double v) { return format::formatFloat(QStringLiteral("#,0.00;(#,0.00)"), v); }
QString peso(double v) { return format::formatFloat(QStringLiteral("#,0.000;(#,0.000)"), v); }

using Notas = std::shared_ptr<const std::vector<NotaComprovante>>;

// NOTA is a position in the vector, not a database id, so the rows and the vector must come from
// the same run. The reference is good for as long as the shared vector lives.
const NotaComprovante& notaDaLinha(const Notas& notas, const BandContext& ctx)
{
    return (*notas)[ctx.value(QStringLiteral("NOTA")).toInt()];
}

// A name that is not in the header map gives an empty text just as a null column does, so a
// misspelt name shows up only as a blank on paper.
QString textoDe(const NotaComprovante& n, const char* coluna)
{
    const QVariant v = n.cabecalho.value(QString::fromLatin1(coluna));
    return v.isNull() ? QString() : v.toString();
}

// A chunk's receipt, captioned with its copy.
report::Band copiaComprovante(const Notas& notas, int linhas)
{
    // The work has two stages: here the elements are placed and named once, with room for `linhas`
    // item lines, and beforePrint then fills them by name for each row. A name changed in one
    // stage has to be changed in the other.
    report::Band d;
    d.height = kAlturaCopia;
    const auto rotulo = [&d](const QString& nome, QRectF r, const QString& texto, FontSpec f = kNegrito,
                             int alinhamento = Qt::AlignLeft | Qt::AlignTop) {
        d.add(Element::label(nome, r, texto, f, alinhamento));
    };
    // The text stays empty until beforePrint sets it. Clipping keeps a long value from running
    // into the field beside it.
    const auto valor = [&d](const QString& nome, QRectF r, int alinhamento = Qt::AlignLeft | Qt::AlignTop) {
        Element e = Element::label(nome, r, QString(), kTexto, alinhamento);
        e.clip = true;
        d.add(std::move(e));
    };
    // With 10 lines this is 46 + 35 = 81 mm. Everything further down hangs from it, and the
    // signature captions end 32.4 mm below. The frame closes at 124.5 mm, so 13 lines still fit
    // (91.5 + 32.4 = 123.9) and 14 do not.
    const double base = kTopoLinhas + linhas * kAlturaLinha; // the item lines end here on every copy
    d.add(Element::box({0, 0, 190, kAlturaCopia - 1.5}, 0.3));
    rotulo(QStringLiteral("Titulo"), {2, 1, 100, 6}, QStringLiteral("Comprovante de Entrega"),
           {QStringLiteral("Arial"), 12, true});
    rotulo(QStringLiteral("Via"), {110, 1.5, 20, 4}, QStringLiteral("1a. Via"));
    rotulo(QStringLiteral("LblPag"), {150, 1.5, 10, 4}, QStringLiteral("Pag."));
    valor(QStringLiteral("Pag"), {160, 1.5, 28, 4});
    // Captions 19 mm wide, values right after them; the agent gets the room a long representative
    // name needs, the loading order its long caption.
    const struct {
        const char* legenda;
        const char* campo;
        double x, y, legendaW, w;
    } cabecalho[] = {
        {"Documento", "DOCUMENTO", 2, 8, 19, 60},
        {"Emitente:", "EMITENTE", 2, 11.4, 19, 98},
        {"CNPJ:", "CNPJ", 120, 11.4, 19, 49},
        {"Cliente:", "CLIENTE_DESCRICAO", 2, 14.8, 19, 167},
        {"", "FANTASIA", 21, 18.2, 0, 167},
        {"", "ENDERECO", 21, 21.6, 0, 167},
        {"", "ENDERECO2", 21, 25, 0, 167},
        {"", "FONES", 21, 28.4, 0, 167},
        {"Emissão:", "DATA_EMISSAO", 2, 32, 19, 27},
        {"Pedido:", "PEDIDO", 50, 32, 19, 29},
        {"Categoria:", "CATEGORIA", 100, 32, 19, 69},
        {"Agente:", "AGENTE", 2, 35.4, 19, 62},
        {"Ordem Embarque/Entrega:", "ORDEM_CARREGAMENTO", 84, 35.4, 43.5, 12},
        {"Motorista:", "MOTORISTA", 140.5, 35.4, 17.5, 30},
        {"Região:", "REGIAO", 2, 38.8, 19, 62},
        {"Romaneio:", "ROMANEIO", 84, 38.8, 19, 36},
        {"Placa:", "PLACA", 140.5, 38.8, 17.5, 30},
    };
    // A caption width of 0 marks the rows that continue the customer's block: they get no caption,
    // and their value starts at x itself, 21 mm, right under the customer's name (2 + 19). Each
    // value element takes the name in `campo`, which beforePrint uses to find it.
    for (const auto& c : cabecalho) {
        if (c.legendaW > 0)
            rotulo(QStringLiteral("Lbl") + QString::fromLatin1(c.campo), {c.x, c.y, c.legendaW, 3.4},
                   QString::fromUtf8(c.legenda));
        valor(QString::fromLatin1(c.campo), {c.x + c.legendaW, c.y, c.w, 3.4});
    }
    const struct {
        const char* legenda;
        double x, w;
        bool direita;
    } colunas[] = {{"Produto", 2, 16, false},  {"Descrição", 19, 66, false}, {"Qtde", 86, 14, true},
                   {"Peso", 101, 20, true},    {"Und.", 124, 8, false},     {"Unitário", 133, 17, true},
                   {"ICMS ST", 151, 15, true}, {"Total", 167, 21, true}};
    d.add(Element::hline(0, 190, kTopoLinhas - 0.5));
    // The 8 is the number of entries in `colunas`, and it returns twice in beforePrint, for the
    // blank texts and for the filling loop. A new column has to change all three and add its text
    // to the list there.
    for (int c = 0; c < 8; ++c) {
        const int alinhamento = (colunas[c].direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
        rotulo(QStringLiteral("Col%1").arg(c), {colunas[c].x, kTopoLinhas - 4, colunas[c].w, 3.4},
               QString::fromUtf8(colunas[c].legenda), kNegrito, alinhamento);
        // Cells are named by line and column, L0C0 to L9C7 for ten lines, and beforePrint builds
        // the same names from the same two counters.
        for (int l = 0; l < linhas; ++l)
            valor(QStringLiteral("L%1C%2").arg(l).arg(c),
                  {colunas[c].x, kTopoLinhas + l * kAlturaLinha, colunas[c].w, kAlturaLinha}, alinhamento);
    }
    d.add(Element::hline(0, 190, base));
    // This shares its place with the totals: it spans 80 to 110 mm and the sum of volumes 80 to
    // 100. beforePrint therefore shows the dots on every receipt but the last of a note, and the
    // totals only on that last one.
    rotulo(QStringLiteral("Continua"), {80, base + 0.5, 30, 3.4}, QStringLiteral("..............."), kTexto);
    rotulo(QStringLiteral("LblItens"), {2, base + 0.5, 12, 3.4}, QStringLiteral("Itens"));
    valor(QStringLiteral("Itens"), {14, base + 0.5, 12, 3.4});
    // It starts 6 mm further left than its column and is 6 mm wider, so a larger sum has room
    // while its right edge stays at 100 mm, under the figures it adds up.
    valor(QStringLiteral("SomaVolumes"), {colunas[2].x - 6, base + 0.5, colunas[2].w + 6, 3.4},
          Qt::AlignRight | Qt::AlignTop);
    valor(QStringLiteral("SomaPeso"), {colunas[3].x, base + 0.5, colunas[3].w, 3.4}, Qt::AlignRight | Qt::AlignTop);
    valor(QStringLiteral("ValorTotal"), {colunas[7].x - 6, base + 0.5, colunas[7].w + 6, 3.4},
          Qt::AlignRight | Qt::AlignTop);

    const double s = base + 5;
    rotulo(QStringLiteral("LblCondicoes"), {2, s, 60, 3.4}, QStringLiteral("Condições Comerciais"));
    rotulo(QStringLiteral("LblEspecie"), {2, s + 3.5, 35, 3.4}, QStringLiteral("Espécie de Cobrança:"));
    valor(QStringLiteral("Especie"), {37, s + 3.5, 50, 3.4});
    rotulo(QStringLiteral("LblCondicao"), {2, s + 7, 35, 3.4}, QStringLiteral("Condição Pagto:"));
    valor(QStringLiteral("Condicao"), {37, s + 7, 50, 3.4});
    rotulo(QStringLiteral("LblVencimentos"), {kXTitulos, s, 60, 3.4}, QStringLiteral("Vencimentos"));
    // The band is built once for the whole run, so the note with the most receivables sets the
    // grid for all the others, and six lines are the least.
    int maxTitulos = kLinhasTitulos;
    for (const NotaComprovante& n : *notas)
        maxTitulos = std::max(maxTitulos, int(n.titulos.size()));
    const int colunasTitulos = maxTitulos > kLinhasTitulosUmaColuna ? 2 : 1;
    // Eight receivables give two columns of max(6, 4) = 6 lines, and twenty give two of 10. The
    // division rounds up, so lines times columns is never less than the longest list.
    const int linhasTitulos = std::max(kLinhasTitulos, (maxTitulos + colunasTitulos - 1) / colunasTitulos);
    // Six lines keep the step of 3.2 mm, since 19.8 / 6 is 3.3; seven close up to 2.83 and ten to
    // 1.98. The block therefore never grows past its fixed height.
    const double passo = std::min(3.2, kAlturaTitulos / linhasTitulos);
    // Six lines in the body's font, seven in a smaller one; two columns in a smaller font still,
    // shrinking further when the lines come closer. The widths follow the font, so that a number,
    // a date and a value of hundreds of thousands stand whole side by side.
    const double ponto = linhasTitulos <= kLinhasTitulos && colunasTitulos == 1 ? kTexto.pointSize
                         : colunasTitulos == 1                                    ? 6.5
                                                                                  : std::min(6.0, 6.0 * passo / 2.8);
    // The sizes come out at 7.5 points for six lines in one column, 6.5 for seven, 6 for two
    // columns of six, and 6 x 1.98 / 2.8 = 4.24 for two columns of ten.
    const FontSpec fonteTitulos{kTexto.family, ponto};
    // The widths below are stated for 6.5 points in one column and for 6 points in two, and this
    // factor adapts them to the size in use. Six lines in one column widen by 7.5 / 6.5 = 1.15.
    const double escala = colunasTitulos == 1 ? ponto / 6.5 : ponto / 6.0;
    const auto valorTitulo = [&d, &fonteTitulos](const QString& nome, QRectF r, int alinhamento) {
        Element e = Element::label(nome, r, QString(), fonteTitulos, alinhamento);
        e.clip = true;
        d.add(std::move(e));
    };
    const double larguraColuna = (188 - kXTitulos) / colunasTitulos;
    // Slots run down the first column and then down the second. With six lines per column, slot 7
    // has 7 / 6 = 1 and 7 % 6 = 1, so it stands on the second line of the second column, at x = 90
    // + 49 = 139.
    for (int t = 0; t < linhasTitulos * colunasTitulos; ++t) {
        const double y = s + 3.3 + (t % linhasTitulos) * passo;
        const double x = kXTitulos + (t / linhasTitulos) * larguraColuna;
        const double numero = colunasTitulos == 1 ? 24 : 13 * escala;
        const double data = 14.8 * escala;
        // In two columns the value takes what is left: 49 - 13 - 14.8 - 3 = 18.2 mm at 6 points.
        // Of those 3 mm, 1 goes to the gaps inside the slot and 2 keep it off the next column.
        // When the font shrinks, number and date give up width and the value gains it.
        const double quantia = colunasTitulos == 1 ? 22 * escala : larguraColuna - numero - data - 3;
        valorTitulo(QStringLiteral("TituloNumero%1").arg(t), {x, y, numero, passo}, Qt::AlignLeft | Qt::AlignTop);
        valorTitulo(QStringLiteral("TituloVencimento%1").arg(t), {x + numero + 0.5, y, data, passo},
                    Qt::AlignLeft | Qt::AlignTop);
        valorTitulo(QStringLiteral("TituloValor%1").arg(t), {x + numero + data + 1, y, quantia, passo},
                    Qt::AlignRight | Qt::AlignTop);
    }
    const double a = s + 23.5;
    d.add(Element::hline(2, 62, a));
    d.add(Element::hline(66, 126, a));
    d.add(Element::hline(130, 188, a));
    rotulo(QStringLiteral("LblTransportadora"), {2, a + 0.5, 60, 3.4}, QStringLiteral("Transportadora/Entregador"), kTexto);
    rotulo(QStringLiteral("LblCliente"), {66, a + 0.5, 60, 3.4}, QStringLiteral("Cliente"), kTexto);
    rotulo(QStringLiteral("LblData"), {130, a + 0.5, 58, 3.4}, QStringLiteral("Data"), kTexto);

    const int slotsTitulos = linhasTitulos * colunasTitulos;
    // The shared pointer and the two counts are captured by value because the band outlives this
    // function; references to its locals would dangle by the time a page is printed.
    d.beforePrint = [notas, linhas, slotsTitulos](BandContext& ctx) {
        const NotaComprovante& n = notaDaLinha(notas, ctx);
        const int quebra = ctx.value(QStringLiteral("QUEBRA")).toInt();
        const int final = ctx.value(QStringLiteral("QUEBRA_FINAL")).toInt();
        const int inicio = ctx.value(QStringLiteral("INICIO_SELECAO")).toInt();
        ctx.setText(QStringLiteral("Pag"), QStringLiteral("%1 / %2").arg(quebra).arg(final));
        // One receipt per chunk: the first the band prints is the first copy, every later one the second.
        ctx.setText(QStringLiteral("Via"), ctx.row() == 0 ? QStringLiteral("1a. Via") : QStringLiteral("2a. Via"));
        // This field and DATA_EMISSAO are filled on their own: here the element's name differs
        // from its column, and there the value needs a date format. The remaining header elements
        // are named after their columns, so one loop serves them; a new header field has to be
        // added to that list as well as to the layout.
        ctx.setText(QStringLiteral("EMITENTE"), textoDe(n, "CODIGO_EMITENTE"));
        for (const char* c : {"DOCUMENTO", "CNPJ", "CLIENTE_DESCRICAO", "FANTASIA", "ENDERECO", "ENDERECO2", "FONES",
                              "PEDIDO", "CATEGORIA", "AGENTE", "ORDEM_CARREGAMENTO", "MOTORISTA", "REGIAO",
                              "ROMANEIO", "PLACA"})
            ctx.setText(QString::fromLatin1(c), textoDe(n, c));
        ctx.setText(QStringLiteral("DATA_EMISSAO"),
                    format::dateToStr(n.cabecalho.value(QStringLiteral("DATA_EMISSAO")).toDate()));
        ctx.setText(QStringLiteral("Especie"), textoDe(n, "ESPECIE_COBRANCA"));
        ctx.setText(QStringLiteral("Condicao"), textoDe(n, "CONDICAO_PAGAMENTO"));
        for (int l = 0; l < linhas; ++l) {
            // INICIO_SELECAO counts from 1 and the vector from 0. The third chunk of 25 items at
            // 10 per receipt asks for positions 20 to 29; 20 to 24 exist, and the other five lines
            // get blank texts.
            const int pos = inicio - 1 + l;
            const bool tem = pos < int(n.itens.size());
            const ItemComprovante i = tem ? n.itens[pos] : ItemComprovante{};
            const QStringList textos = tem ? QStringList{i.produto, i.descricao,
                                                         format::formatFloat(QStringLiteral("#,0.##"), i.volumes),
                                                         peso(i.peso), i.unidade, dinheiro(i.unitario),
                                                         dinheiro(i.icmsSt), dinheiro(i.total)}
                                           : QStringList(8, QString());
            for (int c = 0; c < 8; ++c)
                ctx.setText(QStringLiteral("L%1C%2").arg(l).arg(c), textos[c]);
        }
        const bool ultima = quebra == final;
        // The sums run over the whole note and not over this chunk, because they are shown only on
        // its last receipt. The value total is the one stored with the note, not a sum of the
        // printed lines.
        double volumes = 0, pesoTotal = 0;
        for (const ItemComprovante& i : n.itens) {
            volumes += i.volumes;
            pesoTotal += i.peso;
        }
        ctx.setVisible(QStringLiteral("Continua"), !ultima);
        for (const char* e : {"LblItens", "Itens", "SomaVolumes", "SomaPeso", "ValorTotal"})
            ctx.setVisible(QString::fromLatin1(e), ultima);
        // This counts printed lines, so the components folded into one composite product count
        // once.
        ctx.setText(QStringLiteral("Itens"), QString::number(n.itens.size()));
        ctx.setText(QStringLiteral("SomaVolumes"), format::formatFloat(QStringLiteral("#,0.##"), volumes));
        ctx.setText(QStringLiteral("SomaPeso"), peso(pesoTotal));
        ctx.setText(QStringLiteral("ValorTotal"), dinheiro(n.cabecalho.value(QStringLiteral("VALOR_TOTAL")).toDouble()));
        // The slots were sized for the longest list of the run, so no receivable is left out here;
        // a note with fewer gets blank texts in the rest.
        for (int t = 0; t < slotsTitulos; ++t) {
            const bool tem = t < int(n.titulos.size());
            ctx.setText(QStringLiteral("TituloNumero%1").arg(t), tem ? n.titulos[t].numero : QString());
            ctx.setText(QStringLiteral("TituloVencimento%1").arg(t),
                        tem ? format::dateToStr(n.titulos[t].vencimento) : QString());
            ctx.setText(QStringLiteral("TituloValor%1").arg(t),
                        tem ? QStringLiteral("R$ ") + dinheiro(n.titulos[t].valor) : QString());
        }
    };
    return d;
}

// The payment receipt under the copies of a note's last receipt, when the company prints it.
report::Band reciboComprovante(const Notas& notas, bool comRastreabilidade)
{
    report::Band b;
    b.height = kAlturaRecibo;
    const auto valor = [&b](const QString& nome, QRectF r) {
        Element e = Element::label(nome, r, QString(), kTexto);
        e.clip = true;
        b.add(std::move(e));
    };
    b.add(Element::label(QStringLiteral("Recibo"), {2, 1, 30, 6}, QStringLiteral("RECIBO"),
                         {QStringLiteral("Arial"), 11, true}));
    valor(QStringLiteral("ReciboDocumento"), {40, 1, 50, 4});
    valor(QStringLiteral("ReciboEmpresa"), {95, 1, 93, 4});
    b.add(Element::label(QStringLiteral("LblReciboEmissao"), {40, 5.5, 15, 4}, QStringLiteral("Emissão:"), kNegrito));
    valor(QStringLiteral("ReciboEmissao"), {55, 5.5, 25, 4});
    b.add(Element::label(QStringLiteral("LblReciboPedido"), {95, 5.5, 15, 4}, QStringLiteral("Pedido:"), kNegrito));
    valor(QStringLiteral("ReciboPedido"), {110, 5.5, 25, 4});
    // The sentence carries the customer's name and document as well as the amount, so it wraps
    // within its 8 mm instead of being clipped like the short fields.
    Element texto = Element::label(QStringLiteral("DadosRecibo"), {2, 10, 186, 8}, QString(), kTexto);
    texto.wordWrap = true;
    b.add(std::move(texto));
    b.add(Element::hline(140, 188, 18.5));
    b.add(Element::label(QStringLiteral("ReciboData"), {140, 19, 48, 3.5}, QStringLiteral("Data"), kTexto));
    b.beforePrint = [notas, comRastreabilidade](BandContext& ctx) {
        const NotaComprovante& n = notaDaLinha(notas, ctx);
        // Every receipt carries the payment receipt; on the run's last page it stays only when the
        // traceability pages follow or the company prints the payment receipt.
        const bool ultimaDoRelatorio =
            ctx.value(QStringLiteral("NOTA")).toInt() == int(notas->size()) - 1
            && ctx.value(QStringLiteral("QUEBRA")).toInt() == ctx.value(QStringLiteral("QUEBRA_FINAL")).toInt();
        // For two notes of two and three chunks only the fifth row can lose its payment receipt,
        // and the setting consulted for it is that of the last note's company. On the four rows
        // before it the first condition already holds.
        ctx.setBandVisible(!ultimaDoRelatorio || comRastreabilidade
                           || n.cabecalho.value(QStringLiteral("IMPRIME_RECIBO")).toInt() == 1);
        ctx.setText(QStringLiteral("ReciboDocumento"), textoDe(n, "DOCUMENTO"));
        ctx.setText(QStringLiteral("ReciboEmpresa"), textoDe(n, "NOME_EMITENTE"));
        ctx.setText(QStringLiteral("ReciboEmissao"),
                    format::dateToStr(n.cabecalho.value(QStringLiteral("DATA_EMISSAO")).toDate()));
        ctx.setText(QStringLiteral("ReciboPedido"), textoDe(n, "PEDIDO"));
        ctx.setText(QStringLiteral("DadosRecibo"),
                    dadosRecibo(textoDe(n, "NOME_CLIENTE"), textoDe(n, "CNPJ"),
                                n.cabecalho.value(QStringLiteral("VALOR_TOTAL")).toDouble()));
    };
    return b;
}

} // namespace

// Returns one object that owns both the chunk rows and the report reading them. `linhas` goes to
// the chunking and to the band alike; with different values, lines would be skipped or printed
// twice. `comRastreabilidade` only affects whether the last payment receipt stays, and the
// traceability pages are a separate report.
std::unique_ptr<RelatorioComprovante> relatorioComprovante(std::vector<NotaComprovante> notasLidas, int linhas,
                                                           bool comRastreabilidade)
{
    // The notes move into one constant vector whose ownership the two bands share through their
    // closures, so it lives as long as the report does and is not copied for each band.
    auto notas = std::make_shared<const std::vector<NotaComprovante>>(std::move(notasLidas));
    auto r = std::make_unique<RelatorioComprovante>();
    r->quebras = report::TableData({"NOTA", "QUEBRA", "QUEBRA_FINAL", "INICIO_SELECAO", "FIM_SELECAO"});
    // Two notes of 25 and 4 lines at 10 per receipt give four rows, with NOTA, QUEBRA and
    // QUEBRA_FINAL at 0/1/3, 0/2/3, 0/3/3 and 1/1/1. Rows stay in note order, which lets the
    // payment receipt recognise the last page by comparing positions.
    for (int n = 0; n < int(notas->size()); ++n)
        for (const QuebraComprovante& q : quebrasComprovante(int((*notas)[n].itens.size()), linhas))
            r->quebras.addRow({n, q.quebra, q.quebraFinal, q.inicio, q.fim});

    report::BandReport& rel = r->relatorio;
    rel.title = QStringLiteral("Comprovante de Entrega");
    rel.setup = report::PageSetup::a4();
    // This points into the object on the heap, so handing the unique_ptr on keeps it valid. The
    // report must not be used after its object is gone, even through a copy.
    rel.data = &r->quebras;
    // A page per receipt (one per chunk), then the receipt text.
    report::Group g;
    // The row number as key makes every row a group of its own, so each chunk starts a page and
    // brings its own footer, even when two chunks belong to the same note.
    g.key = [](const report::DataSource&, int row) { return QVariant(row); };
    g.newPage = true;
    g.footer = reciboComprovante(notas, comRastreabilidade);
    rel.groups.push_back(std::move(g));
    rel.details.push_back(copiaComprovante(notas, linhas));
    return r;
}

// Expects order sequences, not note ids, in TRELM.CLAUSULA_IN under key 13. Orders of companies
// without IMP_RASTREAB_COMPROV_ENTREGA drop out through the inner join with the settings, and so
// does a batch that cannot be followed through entry batch and quartering to a slaughter record.
// Customer, product, species and invoice are outer joins, so a gap there only leaves blanks.
QStringList SqlComprovanteRastreabilidade()
{
    // The rows come sorted by customer because the report groups on CODIGO_CLIENTE; the code
    // follows the name so that two customers of the same name are not interleaved. VALOR_TOTAL is
    // rounded per row, 12.345 at 10.00 giving 123.45, and a missing weight or price makes it zero.
    return {
        // A shipped batch's animal is the slaughter record of the first quarter of its entry batch.
        "SELECT EG.DESCRICAO ESPECIE, RA.SEQUENCIA_ABATE, NVL(RA.DATA_ABATE, TRUNC(LA.DATA)) DATA_ABATE,",
        "       L.QUANTIDADE, PR.DESCRICAO PRODUTO, L.PESO, IP.VALOR_UNITARIO,",
        "       ROUND(NVL(L.PESO, 0) * NVL(IP.VALOR_UNITARIO, 0), 2) VALOR_TOTAL,",
        "       C.CODIGO_CLIENTE, C.CGC CNPJ, C.CODIGO_CLIENTE || ' - ' || C.RAZAO_SOCIAL CLIENTE,",
        "       TRIM(C.ENDERECO || CASE WHEN C.NUMERO IS NOT NULL THEN ', ' || C.NUMERO END) ENDERECO,",
        "       C.CIDADE || ' - ' || C.UF || ' - ' || 'CEP: ' || C.CEP CIDADE, C.BAIRRO,",
        "       CD.DESCRICAO CONDICAO_PAGAMENTO, P.NUMERO_PEDIDO PEDIDO, NS.NOTA_SAIDA NUMERO_NOTA,",
        "       NS.DATA_EMISSAO DATA_NOTA",
        "  FROM TRELM.CLAUSULA_IN K",
        "  JOIN TRELM_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = K.NUMERO",
        "  JOIN TRELM_VEN.PARAMETROS PV ON PV.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND PV.IMP_RASTREAB_COMPROV_ENTREGA = 1",
        "  JOIN TRELM_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
        "  JOIN TRELM_VEN.ITEM_PEDIDO_LOTE L ON L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO",
        "  JOIN TRELM_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_PEDIDO_LOTE = L.ID_ITEM_PEDIDO_LOTE",
        "  JOIN TRELM_PCP.QUARTEIO Q ON Q.ID_QUARTEIO = (SELECT MIN(Q2.ID_QUARTEIO) FROM TRELM_PCP.QUARTEIO Q2",
        "                                                 WHERE Q2.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA)",
        "  JOIN TRELM_PEC.REGISTRO_ABATE RA ON RA.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE",
        "  LEFT JOIN TRELM_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = RA.ID_LOTE_ABATE",
        "  LEFT JOIN TRELM_PEC.ESPECIE_GADO EG ON EG.ID_ESPECIE_GADO = RA.ID_ESPECIE",
        "  LEFT JOIN TRELM_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = NVL(L.SEQUENCIAL_PRODUTO, IP.SEQUENCIAL_PRODUTO)",
        "  LEFT JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE",
        "  LEFT JOIN TRELM_VEN.CONDICAO_PAGAMENTO CD ON CD.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO",
        // The order's invoice: its latest outgoing invoice that is not cancelled.
        "  LEFT JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA =",
        "            (SELECT MAX(X.SEQUENCIAL_NOTA_SAIDA) FROM TRELM_MAT.NOTA_SAIDA X",
        "              WHERE X.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND NVL(X.SITUACAO, ' ') <> 'C')",
        " WHERE K.CHAVE = 13",
        " ORDER BY C.RAZAO_SOCIAL, C.CODIGO_CLIENTE, RA.SEQUENCIA_ABATE, L.ID_ITEM_PEDIDO_LOTE",
    };
}

// `dados` is kept by address, so it has to outlive the returned report. It must offer the column
// names of SqlComprovanteRastreabilidade with the rows sorted by customer, since each customer is
// one group with its own page, heading and totals.
report::BandReport relatorioRastreabilidade(const report::DataSource& dados, const QImage& logo)
{
    report::BandReport r;
    r.title = QStringLiteral("Comprovante de entrega de mercadorias");
    r.setup = report::PageSetup::a4();
    r.data = &dados;
    // When no order qualifies, the run prints nothing instead of a blank form.
    r.printIfEmpty = false;
    const auto legenda = [](report::Band& b, const QString& nome, QRectF rect, const QString& texto,
                            FontSpec f = kNegrito, int alinhamento = Qt::AlignLeft | Qt::AlignTop) {
        b.add(Element::label(nome, rect, texto, f, alinhamento));
    };
    // Names the element after its column and returns it, so that the caller can attach a format.
    // The pointer is meant for use at once: adding another element to the band may move the
    // earlier ones.
    const auto campo = [](report::Band& b, const char* coluna, QRectF rect, int alinhamento = Qt::AlignLeft | Qt::AlignTop) {
        Element e = Element::dataField(QString::fromLatin1(coluna), rect, QString::fromLatin1(coluna), kTexto, alinhamento);
        e.clip = true;
        b.add(std::move(e));
        return &b.elements.back();
    };

    report::Group g;
    g.keyField = QStringLiteral("CODIGO_CLIENTE");
    g.newPage = true;
    // This reference, like the footer's further down, points into `g`. The group is therefore
    // moved into the report only at the very end, when both bands are complete.
    report::Band& h = g.header;
    h.height = 48;
    h.add(Element::picture(QStringLiteral("Logo"), {2, 1, 30, 15}, logo, true));
    legenda(h, QStringLiteral("Titulo"), {40, 3, 110, 7}, QStringLiteral("Comprovante de entrega de mercadorias"),
            {QStringLiteral("Arial"), 13, true});
    legenda(h, QStringLiteral("Via"), {160, 4, 28, 5}, QStringLiteral("1a. Via"));
    const struct {
        const char* legenda;
        const char* campo;
        double x, y, w;
    } linhas[] = {
        {"Cliente:", "CLIENTE", 2, 20, 100},        {"CNPJ:", "CNPJ", 130, 20, 45},
        {"End:", "ENDERECO", 2, 24.5, 100},         {"Bairro:", "BAIRRO", 130, 24.5, 45},
        {"Cidade:", "CIDADE", 2, 29, 100},          {"Data:", "DATA_NOTA", 130, 29, 45},
        {"Condição Pagto:", "CONDICAO_PAGAMENTO", 2, 33.5, 90}, {"Fatura:", "NUMERO_NOTA", 130, 33.5, 45},
    };
    for (const auto& l : linhas) {
        const QString texto = QString::fromUtf8(l.legenda);
        // "Condição Pagto:" has 15 characters and gets the wide caption; the other seven have at
        // most 8 and get 13 mm. The length is taken from the QString, where an accented letter
        // counts once, and not from the UTF-8 bytes.
        const double largura = texto.size() > 8 ? 27 : 13;
        legenda(h, QStringLiteral("Lbl") + QString::fromLatin1(l.campo), {l.x, l.y, largura, 4}, texto);
        campo(h, l.campo, {l.x + largura, l.y, l.w, 4});
    }
    const struct {
        const char* legenda;
        const char* campo;
        double x, w;
        bool direita;
    } colunas[] = {{"Especie", "ESPECIE", 2, 34, false},         {"Cab.", "SEQUENCIA_ABATE", 37, 12, true},
                   {"Data Abate", "DATA_ABATE", 51, 20, false},    {"Qtde", "QUANTIDADE", 72, 12, true},
                   {"Produto", "PRODUTO", 86, 52, false},          {"Peso", "PESO", 139, 16, true},
                   {"Valor", "VALOR_UNITARIO", 156, 15, true},     {"Total", "VALOR_TOTAL", 172, 16, true}};
    // Captions here and cells in the detail band are placed from the same table, so a column keeps
    // its position, width and alignment in both when an entry is changed.
    for (const auto& c : colunas)
        legenda(h, QStringLiteral("Col") + QString::fromLatin1(c.campo), {c.x, 40, c.w, 4}, QString::fromUtf8(c.legenda),
                kNegrito, (c.direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    h.add(Element::hline(0, 190, 45));

    report::Band& d = r.detail();
    d.height = 4.5;
    for (const auto& c : colunas) {
        // Weight, the two money columns and the slaughter date get a format, chosen by column
        // name; the others have none set here. A null that reaches the numeric formats counts as
        // 0.
        Element* e = campo(d, c.campo, {c.x, 0.3, c.w, 4}, (c.direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
        const QString nome = QString::fromLatin1(c.campo);
        if (nome == QLatin1String("PESO"))
            e->format = [](const QVariant& v) { return peso(v.toDouble()); };
        else if (nome == QLatin1String("VALOR_UNITARIO") || nome == QLatin1String("VALOR_TOTAL"))
            e->format = [](const QVariant& v) { return dinheiro(v.toDouble()); };
        else if (nome == QLatin1String("DATA_ABATE"))
            e->format = [](const QVariant& v) { return format::dateToStr(v.toDate()); };
    }
    // The header's invoice date as a date.
    for (Element& e : h.elements)
        if (e.name == QLatin1String("DATA_NOTA"))
            e.format = [](const QVariant& v) { return format::dateToStr(v.toDate()); };

    report::Band& f = g.footer;
    f.height = 34;
    f.add(Element::hline(0, 190, 0.5));
    legenda(f, QStringLiteral("LblTotais"), {86, 1.5, 50, 4}, QStringLiteral("Totais"));
    Element somaPeso = Element::label(QStringLiteral("SomaPeso"), {139, 1.5, 16, 4}, QString(), kNegrito,
                                      Qt::AlignRight | Qt::AlignTop);
    // Runs when the footer is printed and adds up the rows of this customer only, first and last
    // included. A missing weight adds nothing.
    somaPeso.compute = [](const BandContext& ctx) {
        double t = 0;
        for (int i = ctx.groupFirstRow(); i <= ctx.groupLastRow(); ++i)
            t += ctx.data()->value(i, QStringLiteral("PESO")).toDouble();
        return peso(t);
    };
    f.add(std::move(somaPeso));
    // Starts 12 mm further left than the Total column, at 160 instead of 172, and ends with it at
    // 188, which leaves room for a larger sum.
    Element somaTotal = Element::label(QStringLiteral("SomaTotal"), {160, 1.5, 28, 4}, QString(), kNegrito,
                                       Qt::AlignRight | Qt::AlignTop);
    // Adds the values the query has already rounded, so the total agrees with the printed lines:
    // two rows worth 10.004 each show 10.00 and add up to 20.00, where the raw sum would show
    // 20.01.
    somaTotal.compute = [](const BandContext& ctx) {
        double t = 0;
        for (int i = ctx.groupFirstRow(); i <= ctx.groupLastRow(); ++i)
            t += ctx.data()->value(i, QStringLiteral("VALOR_TOTAL")).toDouble();
        return dinheiro(t);
    };
    f.add(std::move(somaTotal));
    legenda(f, QStringLiteral("Recebi"), {2, 9, 186, 5}, QStringLiteral("Recebi (emos) a Mercadoria em Perfeito Estado"));
    f.add(Element::hline(2, 62, 26));
    f.add(Element::hline(66, 126, 26));
    f.add(Element::hline(130, 188, 26));
    legenda(f, QStringLiteral("LblTransportadora"), {2, 27, 60, 4}, QStringLiteral("Transportadora"), kTexto);
    legenda(f, QStringLiteral("LblClienteAssinatura"), {66, 27, 60, 4}, QStringLiteral("Cliente Assinatura e Carimbo"), kTexto);
    legenda(f, QStringLiteral("LblData"), {130, 27, 58, 4}, QStringLiteral("Data"), kTexto);
    r.groups.push_back(std::move(g));
    return r;
}

// Reads the vouchers of one note, bound as :P_ID_NOTA_FISCAL. Each pallet control row of the order
// is crossed with the four copies, so two control rows give eight vouchers: copy 1 of both, then
// copy 2 of both, and so on. A cancelled note, or an order without pallet control, gives no rows.
// The loading is an outer join, so a note not yet on one still prints, without its number and
// date.
QStringList SqlValePallet()
{
    // Where two literals follow each other without a comma they form a single entry of the list,
    // which keeps a long quoted text from being split between two lines of the statement. The
    // shipping date is turned into text here, so the report can show it without a format.
    return {
        "SELECT CP.ID_CONTROLE_PALLET, V.ORDEM, V.VIA, N.CNPJ_CPF_DEST CNPJ_CLIENTE, N.NOME_DEST NOME_CLIENTE,",
        "       N.MUNICIPIO_DEST CIDADE_CLIENTE, N.FONE_DEST FONE_CLIENTE, NS.SEQUENCIAL_ROMANEIO ROMANEIO,",
        "       '123' CODBARRA, E.CODIGO_EMPRESA || ' - ' || E.RAZAO_SOCIAL EMPRESA, E.CIDADE CIDADE_EMPRESA,",
        "       NVL(RT.RAZAO_SOCIAL, N.NOME_TRANSP) TRANSPORTADOR, TO_CHAR(R.DATA_SAIDA, 'DD/MM/YYYY') DATA_EMBARQUE,",
        "       N.NUMERO_DOCUMENTO NUMERO_NFE, CP.QUANTIDADE_PALLET,",
        "       'Declaro que recebi do fornecedor ' || SUBSTR(E.RAZAO_SOCIAL, 1, INSTR(E.RAZAO_SOCIAL, ' '))",
        "         || ' a quantidade de paletes aqui informada e que me comprometo a devolvê-los mediante a apresentação"
        " deste Vale Pelete assinado e carimbado por nós.** E que somente assinarei este documento no caso de receber e"
        " ficar em posse dos paletes aqui descarregados na data da descarga. Caso tenhamos Vale Palete próprio, este"
        " não perde a validade desde que assinado e carimbado por nós.' TEXTO_CLIENTE,",
        "       'É dever do transportador entregar este VALE PELETE devidamente assinado e carimbado pelo responsável"
        " do Recebimento do Cliente ficando este ciente que, caso os mesmo não devolva, devolva faltando assinatura,"
        " carimbo do cliente ou o vale próprio do cliente anexado a este, que a quantidade de paletes descritas aqui"
        " será cobrada a indenização no valor de Paletes Novos. O prazo máximo para Devolução do VALE PALETE é de 35"
        " dias após o embarque.' TEXTO_FORNECEDOR,",
        "       USER USUARIO",
        "  FROM TRELM_NFE.NOTA_FISCAL N",
        "  LEFT JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
        // The order of the note's outgoing invoice, else the note's own.
        "  JOIN TRELM_VEN.CONTROLE_PALLET CP ON CP.SEQUENCIAL_PEDIDO = NVL(NS.SEQUENCIAL_PEDIDO, N.SEQUENCIAL_PEDIDO)",
        "  CROSS JOIN (SELECT 1 ORDEM, '1º Via: Cliente' VIA FROM DUAL",
        "              UNION ALL SELECT 2, '2º Via: Cliente' FROM DUAL",
        "              UNION ALL SELECT 3, '1º Via: Transportadora' FROM DUAL",
        "              UNION ALL SELECT 4, '2º Via: Transportadora' FROM DUAL) V",
        "  LEFT JOIN TRELM_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO",
        // the loading's carrier, else the one the note names
        "  LEFT JOIN TRELM_VEN.TRANSPORTADORA RT ON RT.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA",
        "  LEFT JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
        " WHERE N.ID_NOTA_FISCAL = :P_ID_NOTA_FISCAL AND NVL(N.SITUACAO, ' ') <> 'C'",
        // each copy of every control row before the next copy: the customer's copies together
        " ORDER BY N.NUMERO_DOCUMENTO, V.ORDEM, CP.ID_CONTROLE_PALLET",
    };
}

// Lays out one voucher per data row; the copies differ only in the VIA text, because the query
// repeats the row for each of them. `dados` is kept by address and has to outlive the returned
// report, and its columns must carry the aliases of SqlValePallet.
report::BandReport relatorioValePallet(const report::DataSource& dados, const QImage& logo)
{
    report::BandReport r;
    r.title = QStringLiteral("Vale Palete PBR");
    r.setup = report::PageSetup::a4();
    // Margins of 5 mm leave 287 mm of the A4 height. Two vouchers of 130.974 mm take 261.9 and a
    // third does not fit, so with a single control row the customer's two copies share the first
    // page and the carrier's two the second.
    r.setup.marginTop = r.setup.marginBottom = 5;
    r.data = &dados;
    r.printIfEmpty = false;
    report::Band& d = r.detail();
    d.height = 130.974;
    const auto rotulo = [&d](const QString& nome, QRectF rect, const QString& texto, FontSpec f = kNegrito) {
        d.add(Element::label(nome, rect, texto, f));
    };
    // The column name serves both as the element's name and as its source, so no filling step is
    // needed as on the delivery receipt; a value too long for its box is clipped.
    const auto campo = [&d](const char* coluna, QRectF rect, FontSpec f = kTexto) {
        Element e = Element::dataField(QString::fromLatin1(coluna), rect, QString::fromLatin1(coluna), f);
        e.clip = true;
        d.add(std::move(e));
    };
    d.add(Element::box({0, 1, 190, 126}, 0.3));
    d.add(Element::picture(QStringLiteral("Logo"), {2, 3, 30, 15}, logo, true));
    rotulo(QStringLiteral("Titulo"), {40, 3, 80, 8}, QStringLiteral("Vale Palete PBR"), {QStringLiteral("Arial"), 16, true});
    campo("VIA", {130, 3, 58, 5}, kNegrito);
    rotulo(QStringLiteral("LblRomaneio"), {40, 12, 18, 4}, QStringLiteral("Romaneio:"));
    campo("ROMANEIO", {58, 12, 25, 4});
    rotulo(QStringLiteral("LblEmbarque"), {85, 12, 30, 4}, QStringLiteral("Data de Embarque:"));
    campo("DATA_EMBARQUE", {115, 12, 25, 4});
    Element nota = Element::label(QStringLiteral("NotaFiscal"), {2, 20, 60, 5}, QString(), kNegrito);
    // Caption and number are joined into one text, so the number follows the caption directly and
    // needs no box of its own. The pallet quantity below is built the same way.
    nota.compute = [](const BandContext& ctx) {
        return QStringLiteral("Nota Fiscal: ") + ctx.value(QStringLiteral("NUMERO_NFE")).toString();
    };
    d.add(std::move(nota));
    rotulo(QStringLiteral("LblDocumento"), {100, 20, 25, 4}, QStringLiteral("Nº Documento:"));
    campo("CODBARRA", {125, 20, 20, 4});
    Element barras = Element::barcode(QStringLiteral("Barras"), {145, 19, 43, 8}, {});
    // The bars are worked out for each row from the column printed beside them, so the two always
    // agree. An empty text gives no bars and does not reach the encoder.
    barras.barsFrom = [](const BandContext& ctx) {
        const QString texto = ctx.value(QStringLiteral("CODBARRA")).toString();
        return texto.isEmpty() ? std::vector<double>() : report::barrasCode128(texto);
    };
    d.add(std::move(barras));
    rotulo(QStringLiteral("LblEmpresa"), {2, 30, 18, 4}, QStringLiteral("Empresa:"));
    campo("EMPRESA", {20, 30, 100, 4});
    rotulo(QStringLiteral("LblCidadeEmpresa"), {125, 30, 14, 4}, QStringLiteral("Cidade:"));
    campo("CIDADE_EMPRESA", {139, 30, 49, 4});
    rotulo(QStringLiteral("LblCliente"), {2, 36, 18, 4}, QStringLiteral("Cliente:"));
    campo("NOME_CLIENTE", {20, 36, 100, 4});
    rotulo(QStringLiteral("LblCidadeCliente"), {125, 36, 14, 4}, QStringLiteral("Cidade:"));
    campo("CIDADE_CLIENTE", {139, 36, 49, 4});
    rotulo(QStringLiteral("LblTransportador"), {2, 42, 25, 4}, QStringLiteral("Transportador:"));
    campo("TRANSPORTADOR", {27, 42, 100, 4});
    Element quantidade = Element::label(QStringLiteral("Quantidade"), {2, 48, 80, 5}, QString(), kNegrito);
    quantidade.compute = [](const BandContext& ctx) {
        return QStringLiteral("Quantidade Pallet: ") + ctx.value(QStringLiteral("QUANTIDADE_PALLET")).toString();
    };
    d.add(std::move(quantidade));
    rotulo(QStringLiteral("Termo"), {2, 56, 186, 5}, QStringLiteral("TERMO DE RESPOMSABILIDADE"));
    rotulo(QStringLiteral("LblAoCliente"), {2, 62, 40, 4}, QStringLiteral("Ao Cliente"));
    Element textoCliente = Element::dataField(QStringLiteral("TEXTO_CLIENTE"), {2, 66, 186, 16},
                                              QStringLiteral("TEXTO_CLIENTE"), kTexto);
    // The text wraps between 66 and 82 mm, and the next caption starts at 83. A longer wording in
    // the query needs a taller box and everything below it moved down.
    textoCliente.wordWrap = true;
    d.add(std::move(textoCliente));
    rotulo(QStringLiteral("LblAoTransportador"), {2, 83, 40, 4}, QStringLiteral("Ao Transportador"));
    Element textoFornecedor = Element::dataField(QStringLiteral("TEXTO_FORNECEDOR"), {2, 87, 186, 16},
                                                 QStringLiteral("TEXTO_FORNECEDOR"), kTexto);
    textoFornecedor.wordWrap = true;
    d.add(std::move(textoFornecedor));
    // The signature and date lines both lie at 115 mm, under their captions at 110 and above the
    // one at 116; all of it has to stay inside the frame, which ends at 127.
    d.add(Element::hline(2, 90, 115));
    d.add(Element::hline(100, 188, 115));
    rotulo(QStringLiteral("LblAssinatura"), {2, 110, 20, 4}, QStringLiteral("Assinatura:"), kTexto);
    rotulo(QStringLiteral("LblDataRecebimento"), {100, 110, 40, 4}, QStringLiteral("Data do Recebimento:"), kTexto);
    rotulo(QStringLiteral("LblResponsavel"), {2, 116, 60, 4}, QStringLiteral("Responsável Recebimento"), kTexto);
    return r;
}

} // namespace trelm::edoc
