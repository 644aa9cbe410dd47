/*
 * Builds the queries and page layouts for delivery stubs and for the credit voucher of a return.
 * Each query goes with one report function, and the two are tied only by column names: an alias
 * changed in the SQL must be changed in the layout too. The reports keep a pointer to the data
 * source and read the values while printing, so the source must outlive the report. Both stub
 * lists share the signing area and the page footer, which need the columns CODBARRA and USUARIO.
 */
#include "edoc/CanhotosEdoc.h"

#include "platform/format/Format.h"
#include "platform/report/CodigoBarras.h"

namespace trelm::edoc {

using report::BandContext;
using report::Element;
using report::FontSpec;

namespace {

const FontSpec kTexto{QStringLiteral("Arial"), 7.5};
const FontSpec kNegrito{QStringLiteral("Arial"), 7.5, true};

// The column name also serves as the element's name, so a column placed twice in a band, as
// NOME_CLIENTE is in the pending list, gives two elements with one name. Clipping keeps a long
// value from running into its neighbour.
Element campo(const char* coluna, const QRectF& rect, const FontSpec& fonte = kTexto)
{
    Element e = Element::dataField(QString::fromLatin1(coluna), rect, QString::fromLatin1(coluna), fonte);
    e.clip = true;
    return e;
}

// The bars are worked out for each row at print time, as the key is not known while the layout is
// built. A row without a key gets an empty list, hence no bars. Only the bar code error is caught;
// an exception of another type passes on to the printing code.
Element barrasDaChave(const QRectF& rect)
{
    Element e = Element::barcode(QStringLiteral("Barras"), rect, {});
    e.barsFrom = [](const BandContext& ctx) {
        const QString chave = ctx.value(QStringLiteral("CODBARRA")).toString().trimmed();
        try {
            return chave.isEmpty() ? std::vector<double>() : report::barrasCode128(chave);
        } catch (const report::ErroCodigoBarras&) {
            return std::vector<double>(); // a key with characters the bars cannot carry keeps its text only
        }
    };
    return e;
}

// The format is captured by value because the lambda runs after this function has returned. A null
// amount converts to 0 and prints as a zero value, not as a blank.
Element valorMoeda(const char* coluna, const QRectF& rect, const QString& formato)
{
    Element e = Element::dataField(QString::fromLatin1(coluna), rect, QString::fromLatin1(coluna), kTexto,
                                   Qt::AlignRight | Qt::AlignTop);
    e.format = [formato](const QVariant& v) { return format::formatFloat(formato, v.toDouble()); };
    return e;
}

// The page footer of the stub lists: maker, print moment, page and user.
void rodape(report::BandReport& r, const QString& marca)
{
    r.pageFooter.height = 6;
    r.pageFooter.add(Element::hline(0, 190, 0.5));
    r.pageFooter.add(Element::label(QStringLiteral("Marca"), {0, 1, 60, 4}, marca, kTexto));
    // The moment is taken once, while the report is built, so it is the same on all pages and can
    // be earlier than the actual printing.
    const QString agora = format::dateTimeToStr(QDateTime::currentDateTime());
    r.pageFooter.add(Element::label(QStringLiteral("Impressao"), {62, 1, 40, 4}, agora, kTexto));
    r.pageFooter.add(Element::label(QStringLiteral("Pagina"), {104, 1, 30, 4},
                                    QStringLiteral("Pág. ") + report::pageNumberMark(), kTexto));
    Element usuario = Element::label(QStringLiteral("Usuario"), {136, 1, 54, 4}, QString(), kTexto,
                                     Qt::AlignRight | Qt::AlignTop);
    // The user comes from the data and not from the program: each query that feeds this footer
    // must select USER as USUARIO.
    usuario.compute = [](const BandContext& ctx) { return ctx.value(QStringLiteral("USUARIO")).toString(); };
    r.pageFooter.add(std::move(usuario));
}

// The part of a stub the customer signs.
void regiaoCanhoto(report::Band& b, double y)
{
    // The area is 22 high from y down, so the detail band must be at least y + 22 high. The two
    // callers match this exactly: 14 + 22 = 36 and 18 + 22 = 40. Move the area and the band height
    // has to move with it.
    b.add(Element::box({0, y, 190, 22}, 0.2));
    b.add(Element::label(QStringLiteral("LblRecebimento"), {2, y + 12, 40, 4}, QStringLiteral("DATA DE RECEBIMENTO"),
                         kNegrito));
    b.add(Element::label(QStringLiteral("LblRecebedor"), {46, y + 12, 90, 4},
                         QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), kNegrito));
    b.add(Element::hline(2, 40, y + 11));
    b.add(Element::hline(46, 135, y + 11));
    // Bars and readable text come from the same column. The bars end at y + 12 and the text starts
    // at y + 13, in a smaller font so that the long key fits the width of 50.
    b.add(barrasDaChave({138, y + 2, 50, 10}));
    b.add(campo("CODBARRA", {138, y + 13, 50, 4}, {QStringLiteral("Arial"), 5.5}));
}

} // namespace

// The note ids must be in CLAUSULA_IN under key 13 before this runs, and an id listed twice prints
// two stubs. The test for origin 'A' stands in the join conditions and not in WHERE, so other
// invoices keep their row and only lose the order and loading columns. MAX brings the receivables
// down to one representative; without it an invoice with several receivables would make the
// subquery fail. The sort must begin with the loading because the report starts a page whenever it
// changes.
QStringList SqlCanhotos()
{
    // Automatic invoices (origin "A") take the representative, order, collection kind and plate
    // from their order and loading; the others from the invoice itself (its representative is
    // that of its receivables).
    return {
        "SELECT N.ID_NOTA_FISCAL, TRELM.FORMATA_CNPJ(N.CNPJ_CPF_DEST) CNPJ, N.NOME_DEST NOME_CLIENTE,",
        "       N.NUMERO_DOCUMENTO NUMERO, N.SERIE, N.DATA_EMISSAO, N.VALOR_TOTAL,",
        "       NVL(RM.PLACA_VEICULO, NS.PLACA_VEICULO) PLACA,",
        "       NS.SEQUENCIAL_ROMANEIO ROMANEIO, N.SITUACAO, N.CHAVE_ACESSO CODBARRA, E.RAZAO_SOCIAL EMPRESA,",
        "       R.CODIGO_REPRESENTANTE, NVL(ER.FANTASIA, R.RAZAO_SOCIAL) REPRESENTANTE, P.NUMERO_PEDIDO PEDIDO,",
        "       EC.DESCRICAO COBRANCA,",
        "       'SÉRIE : ' || N.SERIE SERIE_TEXTO, 'No. ' || N.NUMERO_DOCUMENTO NUMERO_TEXTO, USER USUARIO",
        "  FROM TRELM.CLAUSULA_IN I",
        "  JOIN TRELM_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = I.NUMERO",
        "  JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
        "  LEFT JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
        "  LEFT JOIN TRELM_VEN.PEDIDO P",
        "         ON P.SEQUENCIAL_PEDIDO = NVL(NS.SEQUENCIAL_PEDIDO, N.SEQUENCIAL_PEDIDO) AND NS.ORIGEM = 'A'",
        "  LEFT JOIN TRELM_VEN.ROMANEIO RM ON RM.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO AND NS.ORIGEM = 'A'",
        "  LEFT JOIN TRELM_FIN.REPRESENTANTE R",
        "         ON R.CODIGO_REPRESENTANTE = CASE WHEN NS.ORIGEM = 'A' THEN P.CODIGO_REPRESENTANTE",
        "                                          ELSE (SELECT MAX(TR.CODIGO_REPRESENTANTE) FROM TRELM_FIN.TITULO_RECEBER TR",
        "                                                 WHERE TR.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA) END",
        "  LEFT JOIN TRELM_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = R.ID_ENTIDADE",
        // the collection kind by name: the order's, else the invoice's
        "  LEFT JOIN TRELM_FIN.ESPECIE_COBRANCA EC",
        "         ON EC.ID_ESPECIE_COBRANCA = NVL(P.ID_ESPECIE_COBRANCA, NS.ID_ESPECIE_COBRANCA)",
        " WHERE I.CHAVE = 13 AND N.ESPECIE = 'NFe'",
        " ORDER BY NS.SEQUENCIAL_ROMANEIO, N.DATA_EMISSAO, N.NUMERO_DOCUMENTO",
    };
}

report::BandReport relatorioCanhotos(const report::DataSource& dados)
{
    report::BandReport r;
    r.title = QStringLiteral("Relação de Canhotos");
    r.setup = report::PageSetup::a4();
    // Only the address is kept, so the data source must stay alive until the report has been
    // printed.
    r.data = &dados;
    r.printIfEmpty = false;
    r.pageHeader.height = 10;
    r.pageHeader.add(Element::label(QStringLiteral("Titulo"), {0, 0, 190, 8}, QStringLiteral("Relação de Canhotos"),
                                    {QStringLiteral("Arial"), 14, true}, Qt::AlignHCenter | Qt::AlignTop));
    report::Group g;
    // A group ends when the value changes from one row to the next. Rows not sorted by loading
    // would split one loading over several pages.
    g.keyField = QStringLiteral("ROMANEIO");
    g.newPage = true;
    g.header.height = 7;
    g.header.add(Element::label(QStringLiteral("LblRomaneio"), {0, 1, 20, 5}, QStringLiteral("Romaneio:"), kNegrito));
    g.header.add(campo("ROMANEIO", {20, 1, 40, 5}, kNegrito));
    // The group is copied into the report here, so its header has to be complete before this line;
    // later changes to g would not be printed.
    r.groups.push_back(g);
    report::Band& d = r.detail();
    d.height = 36;
    d.add(campo("NOME_CLIENTE", {2, 1, 110, 4}, kNegrito));
    d.add(Element::label(QStringLiteral("LblCNPJ"), {114, 1, 10, 4}, QStringLiteral("CNPJ:"), kNegrito));
    d.add(campo("CNPJ", {124, 1, 40, 4}));
    d.add(Element::label(QStringLiteral("LblNFe"), {2, 6, 12, 4}, QStringLiteral("NF-e"), kNegrito));
    d.add(campo("NUMERO_TEXTO", {14, 6, 30, 4}));
    d.add(campo("SERIE_TEXTO", {46, 6, 25, 4}));
    d.add(Element::label(QStringLiteral("LblValor"), {74, 6, 6, 4}, QStringLiteral("R$"), kNegrito));
    d.add(valorMoeda("VALOR_TOTAL", {80, 6, 25, 4}, QStringLiteral(",0.00")));
    d.add(Element::label(QStringLiteral("LblPedido"), {110, 6, 15, 4}, QStringLiteral("PEDIDO:"), kNegrito));
    d.add(campo("PEDIDO", {125, 6, 25, 4}));
    d.add(Element::label(QStringLiteral("LblAgente"), {2, 10, 15, 4}, QStringLiteral("AGENTE:"), kNegrito));
    d.add(campo("CODIGO_REPRESENTANTE", {17, 10, 20, 4}));
    d.add(Element::label(QStringLiteral("LblCobranca"), {40, 10, 20, 4}, QStringLiteral("COBRANÇA:"), kNegrito));
    d.add(campo("COBRANCA", {60, 10, 30, 4}));
    regiaoCanhoto(d, 14);
    rodape(r, QStringLiteral("Tolvemar Software"));
    return r;
}

// The list under key 14 only selects customers: all their invoices are then examined, including
// those outside the listed loadings. TRIM(...) IS NULL covers both an invoice with no stub row and
// one whose stub number is blank. With 5 days of tolerance, on the 20th an invoice must have left
// by the 15th at 00:00. A company whose print flag is not 1 yields no rows, and an invoice without
// a departure date is left out.
QStringList SqlCanhotosPendentes()
{
    return {
        "SELECT NS.SEQUENCIAL_NOTA_SAIDA, C.CGC CNPJ, C.RAZAO_SOCIAL NOME_CLIENTE, NS.NOTA_SAIDA NUMERO, NS.SERIE,",
        "       NS.DATA_EMISSAO, NS.VALOR_TOTAL, NVL(RM.PLACA_VEICULO, NS.PLACA_VEICULO) PLACA,",
        "       NS.SEQUENCIAL_ROMANEIO ROMANEIO, NS.CHAVE_ACESSO_NFE CODBARRA, E.RAZAO_SOCIAL EMPRESA,",
        "       P.CODIGO_REPRESENTANTE, 'SÉRIE : ' || NS.SERIE SERIE_TEXTO, USER USUARIO",
        "  FROM TRELM_MAT.NOTA_SAIDA NS",
        "  JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE",
        "  JOIN TRELM_VEN.PARAMETROS PV ON PV.CODIGO_EMPRESA = NS.CODIGO_EMPRESA",
        "  LEFT JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA",
        "  LEFT JOIN TRELM_MAT.NOTA_SAIDA_CANHOTO CN ON CN.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA",
        // Automatic invoices carry the order's representative and the loading's plate.
        "  LEFT JOIN TRELM_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO AND NS.ORIGEM = 'A'",
        "  LEFT JOIN TRELM_VEN.ROMANEIO RM ON RM.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO AND NS.ORIGEM = 'A'",
        " WHERE NVL(NS.SITUACAO, ' ') <> 'C'",
        "   AND NS.CODIGO_CLIENTE IN (SELECT N2.CODIGO_CLIENTE FROM TRELM_MAT.NOTA_SAIDA N2",
        "                              JOIN TRELM.CLAUSULA_IN I ON I.NUMERO = N2.SEQUENCIAL_ROMANEIO AND I.CHAVE = 14)",
        "   AND TRIM(CN.NUMERO_CANHOTO) IS NULL",
        "   AND NS.DATA_SAIDA <= TRUNC(SYSDATE) - NVL(PV.CANHOTO_PENDENTE_DIAS, 0)",
        "   AND NVL(PV.IMPRIME_CANHOTO_PENDENTE_FAT, 0) = 1",
        " ORDER BY C.RAZAO_SOCIAL, NS.DATA_EMISSAO, NS.NOTA_SAIDA",
    };
}

report::BandReport relatorioCanhotosPendentes(const report::DataSource& dados, const QImage& logo)
{
    report::BandReport r;
    r.title = QStringLiteral("Relação de Canhotos");
    r.setup = report::PageSetup::a4();
    r.data = &dados;
    r.printIfEmpty = false;
    r.pageHeader.height = 16;
    r.pageHeader.add(Element::picture(QStringLiteral("Logo"), {0, 0, 30, 14}, logo, true));
    r.pageHeader.add(Element::label(QStringLiteral("Titulo"), {35, 3, 155, 8}, QStringLiteral("Relação de Canhotos"),
                                    {QStringLiteral("Arial"), 14, true}));
    report::Group g;
    // The key is the customer's name, which is also the first sort column of the query; the two
    // must stay in step or a customer would get several headers.
    g.keyField = QStringLiteral("NOME_CLIENTE");
    g.header.height = 7;
    g.header.add(Element::label(QStringLiteral("LblCliente"), {0, 1, 16, 5}, QStringLiteral("Cliente:"), kNegrito));
    g.header.add(campo("NOME_CLIENTE", {16, 1, 120, 5}, kNegrito));
    r.groups.push_back(g);
    report::Band& d = r.detail();
    d.height = 40;
    // Each caption's x + w is where its value starts in the lines below: 2 + 18 = 20, 45 + 15 =
    // 60, 85 + 20 = 105 and 135 + 10 = 145. Change a caption's place or width together with its
    // field. The text is read as UTF-8 because of the accents.
    const struct {
        const char* legenda;
        double x, w;
    } rotulos[] = {{"Nota Saída:", 2, 18}, {"Emissão:", 45, 15}, {"Valor Total:", 85, 20}, {"CNPJ:", 135, 10}};
    for (const auto& l : rotulos)
        d.add(Element::label(QStringLiteral("Lbl") + QString::fromUtf8(l.legenda), {l.x, 1, l.w, 4},
                             QString::fromUtf8(l.legenda), kNegrito));
    d.add(campo("NUMERO", {20, 1, 24, 4}));
    d.add(campo("DATA_EMISSAO", {60, 1, 24, 4}));
    d.add(valorMoeda("VALOR_TOTAL", {105, 1, 28, 4}, QStringLiteral("#,0.00")));
    d.add(campo("CNPJ", {145, 1, 45, 4}));
    d.add(Element::label(QStringLiteral("LblAgente"), {2, 5, 15, 4}, QStringLiteral("Agente:"), kNegrito));
    d.add(campo("CODIGO_REPRESENTANTE", {17, 5, 20, 4}));
    // The stub as printed on the invoice.
    d.add(campo("NOME_CLIENTE", {2, 11, 100, 4}));
    d.add(campo("EMPRESA", {104, 11, 84, 4}));
    d.add(Element::label(QStringLiteral("LblNFe"), {2, 15, 10, 4}, QStringLiteral("NF-e"), kNegrito));
    d.add(Element::label(QStringLiteral("LblNumero"), {12, 15, 6, 4}, QStringLiteral("Nº"), kNegrito));
    d.add(campo("NUMERO", {18, 15, 20, 4}));
    d.add(campo("SERIE_TEXTO", {40, 15, 25, 4}));
    d.add(Element::label(QStringLiteral("LblRomaneio"), {68, 15, 18, 4}, QStringLiteral("Romaneio:"), kNegrito));
    d.add(campo("ROMANEIO", {86, 15, 20, 4}));
    d.add(Element::label(QStringLiteral("LblPlaca"), {108, 15, 10, 4}, QStringLiteral("Placa"), kNegrito));
    d.add(campo("PLACA", {118, 15, 20, 4}));
    regiaoCanhoto(d, 18);
    rodape(r, QStringLiteral("Tolvemar - Sistemas Corporativos"));
    return r;
}

// The parameter is spelled ID_NOTAFISCAL, unlike the ID_NOTA_FISCAL of the cancellation queries,
// and must be bound under that name. The voucher number is the sequence of the entry invoice. The
// sales invoice is a left join, so a return without one still gets its voucher, with the coupon
// fields empty. A null in VOUCHER_UTILIZADO counts as not used.
QStringList SqlVoucher()
{
    return {
        "SELECT B.ID_BOLETIM_OCORRENCIA_DEV, NE.NOTA_ENTRADA NUMERO_NOTA_ENTRADA, NE.SERIE SERIE_NOTA_ENTRADA,",
        "       NE.VALOR_TOTAL, NE.SEQUENCIAL_NOTA_ENTRADA NUMERO_VOUCHER, NS.NOTA_SAIDA NUMERO_CUPOM,",
        "       NS.SERIE SERIE_CUPOM",
        "  FROM TRELM_MAT.NOTA_ENTRADA NE",
        "  JOIN TRELM_VEN.BOLETIM_OCORRENCIA_DEV B ON B.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA",
        "  LEFT JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = B.SEQUENCIAL_NOTA_SAIDA",
        " WHERE NE.ID_NOTA_FISCAL = :ID_NOTAFISCAL AND B.OPCAO_DEVOLUCAO = 'C' AND NVL(B.VOUCHER_UTILIZADO, 0) = 0",
    };
}

report::BandReport relatorioVoucher(const report::DataSource& dados, const QImage& logo)
{
    report::BandReport r;
    r.title = QStringLiteral("Voucher");
    // The frame in the detail band fills the printable width: 127 less two margins of 5 is 117.
    r.setup.paperMm = {127, 297};
    r.setup.marginLeft = r.setup.marginRight = 5;
    r.data = &dados;
    r.printIfEmpty = false;
    report::Band& d = r.detail();
    d.height = 60;
    d.add(Element::box({0, 0, 117, 56}, 0.3));
    d.add(Element::picture(QStringLiteral("Logo"), {2, 2, 30, 15}, logo, true));
    d.add(Element::label(QStringLiteral("Titulo"), {35, 3, 80, 8}, QStringLiteral("VOUCHER"),
                         {QStringLiteral("Arial"), 16, true}));
    Element valor = Element::dataField(QStringLiteral("VALOR_TOTAL"), {35, 12, 80, 7}, QStringLiteral("VALOR_TOTAL"),
                                       {QStringLiteral("Arial"), 13, true});
    valor.format = [](const QVariant& v) { return format::formatFloat(QStringLiteral("R$ #,0.00"), v.toDouble()); };
    d.add(std::move(valor));
    const struct {
        const char* legenda;
        const char* coluna;
        double x, y, w;
    } linhas[] = {{"Número Voucher:", "NUMERO_VOUCHER", 2, 24, 35},
                  {"Número Nota Entrada:", "NUMERO_NOTA_ENTRADA", 2, 31, 35},
                  {"Série:", "SERIE_NOTA_ENTRADA", 75, 31, 12},
                  {"Cupom:", "NUMERO_CUPOM", 2, 38, 35},
                  {"Série:", "SERIE_CUPOM", 75, 38, 12}};
    // The label is named after the column and not after the caption, because "Série:" appears
    // twice. The value starts where the caption ends, for example 2 + 35 = 37 for the voucher
    // number.
    for (const auto& l : linhas) {
        d.add(Element::label(QStringLiteral("Lbl") + QString::fromLatin1(l.coluna), {l.x, l.y, l.w, 5},
                             QString::fromUtf8(l.legenda), kNegrito));
        d.add(campo(l.coluna, {l.x + l.w, l.y, 35, 5}));
    }
    return r;
}

} // namespace trelm::edoc
