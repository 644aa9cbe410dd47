#include "edoc/RecibosEntrega.h"

#include "framework/trelm/Database1.h"
#include "platform/db/Session.h"
#include "platform/format/Format.h"
#include "platform/report/CodigoBarras.h"

#include <cmath>

namespace trelm::edoc {

using report::BandContext;
using report::Element;
using report::FontSpec;

std::vector<QuebraComprovante> quebrasComprovante(int itens, int linhas)
{
    std::vector<QuebraComprovante> q;
    if (itens <= 0 || linhas <= 0)
        return q;
    // The chunk count follows the lines per receipt asked for, so that the last receipt is
    // always the one that carries the totals.
    const int total = (itens + linhas - 1) / linhas;
    for (int n = 1; n <= total; ++n)
        q.push_back({n, total, n * linhas - (linhas - 1), n * linhas});
    return q;
}

QString dadosRecibo(const QString& cliente, const QString& cnpj, double total)
{
    return QStringLiteral("Recebemos de ") + cliente + QStringLiteral(" (") + cnpj
           + QStringLiteral(") a importância de ") + QStringLiteral("R$ ")
           + format::formatFloat(QStringLiteral("#,##0.00"), format::roundHalfAway(total, 2));
}

ItemComprovante itemComprovante(const QString& produto, const QString& descricao, const QString& unidade,
                                double quantidade, const QVariant& quantidadeEmbarcada, double pesoEmbarcado,
                                double unitario, double icmsSt)
{
    ItemComprovante i{produto, descricao, unidade};
    const bool kg = unidade.trimmed().compare(QLatin1String("KG"), Qt::CaseInsensitive) == 0;
    if (kg) {
        i.volumes = quantidadeEmbarcada.isNull() ? 1 : quantidadeEmbarcada.toDouble();
        i.peso = quantidade;
    } else {
        i.volumes = quantidade;
        i.peso = pesoEmbarcado;
    }
    i.unitario = unitario;
    i.icmsSt = icmsSt;
    i.total = format::roundHalfAway((kg ? i.peso : i.volumes) * unitario + icmsSt, 2);
    return i;
}

std::vector<NotaComprovante> carregaComprovantes()
{
    db::Session& s = Database1();
    const db::Result notas = s.execute(QStringLiteral(
        "SELECT N.ID_NOTA_FISCAL, NS.SEQUENCIAL_NOTA_SAIDA, N.CODIGO_EMPRESA CODIGO_EMITENTE,"
        "       E.RAZAO_SOCIAL NOME_EMITENTE, N.NUMERO_DOCUMENTO NUMERO,"
        "       N.ESPECIE || ' ' || N.NUMERO_DOCUMENTO DOCUMENTO, N.CNPJ_CPF_DEST CNPJ,"
        "       N.CODIGO_ENTIDADE_DEST || ' - ' || N.NOME_DEST CLIENTE_DESCRICAO, N.NOME_DEST NOME_CLIENTE,"
        "       EN.FANTASIA FANTASIA, N.ENDERECO_DEST || ', ' || N.NUMERO_DEST ENDERECO,"
        "       'CEP ' || N.CEP_DEST || ' - ' || N.BAIRRO_DEST || ' - ' || N.MUNICIPIO_DEST || ' - ' || N.UF_DEST"
        "         ENDERECO2,"
        "       'Fone:' || N.FONE_DEST FONES, N.DATA_EMISSAO, P.NUMERO_PEDIDO PEDIDO,"
        "       NS.SEQUENCIAL_ROMANEIO ROMANEIO, N.PLACA_VEICULO PLACA, N.VALOR_TOTAL,"
        "       NVL(PV.IMPRIME_RECIBO_PGTO_ENTREGA, 0) IMPRIME_RECIBO, CP.DESCRICAO CATEGORIA,"
        "       CASE WHEN P.CODIGO_REPRESENTANTE IS NOT NULL THEN P.CODIGO_REPRESENTANTE || ' - ' || RP.RAZAO_SOCIAL"
        "       END AGENTE, EC.DESCRICAO ESPECIE_COBRANCA, CD.DESCRICAO CONDICAO_PAGAMENTO,"
        "       CASE WHEN RM.CODIGO_MOTORISTA IS NOT NULL THEN RM.CODIGO_MOTORISTA || ' - ' || FM.NOME END MOTORISTA,"
        "       RV.NOME REGIAO"
        "  FROM TRELM.CLAUSULA_IN I"
        "  JOIN TRELM_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = I.NUMERO"
        "  JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL"
        "  LEFT JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA"
        "  LEFT JOIN TRELM_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = N.ID_ENTIDADE_DEST"
        "  LEFT JOIN TRELM_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO"
        "  LEFT JOIN TRELM_VEN.PARAMETROS PV ON PV.CODIGO_EMPRESA = N.CODIGO_EMPRESA"
        "  LEFT JOIN TRELM_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO"
        "  LEFT JOIN TRELM_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE"
        // The order's collection kind, else the invoice's.
        "  LEFT JOIN TRELM_FIN.ESPECIE_COBRANCA EC"
        "         ON EC.ID_ESPECIE_COBRANCA = NVL(P.ID_ESPECIE_COBRANCA, NS.ID_ESPECIE_COBRANCA)"
        "  LEFT JOIN TRELM_VEN.CONDICAO_PAGAMENTO CD"
        "         ON CD.SEQUENCIAL_CONDICAO_PAGAMENTO = NS.SEQUENCIAL_CONDICAO_PAGAMENTO"
        "  LEFT JOIN TRELM_VEN.ROMANEIO RM ON RM.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO"
        "  LEFT JOIN TRELM_RH.FUNCIONARIO FM ON FM.CODIGO_FUNCIONARIO = RM.CODIGO_MOTORISTA"
        "  LEFT JOIN TRELM_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE"
        "  LEFT JOIN TRELM_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = CL.SEQUENCIAL_REGIAO_VENDA"
        " WHERE I.CHAVE = 1"
        "   AND EXISTS (SELECT 1 FROM TRELM_NFE.ITEM_NOTA IT WHERE IT.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL)"
        " ORDER BY N.NUMERO_DOCUMENTO, N.ID_NOTA_FISCAL"));
    std::vector<NotaComprovante> resultado;
    for (int r = 0; r < notas.rowCount(); ++r) {
        NotaComprovante n;
        for (int c = 0; c < notas.columnCount(); ++c)
            n.cabecalho.insert(notas.column(c).name.toUpper(), notas.value(r, c));
        db::Params p;
        p.set(QStringLiteral("ID"), n.cabecalho.value(QStringLiteral("ID_NOTA_FISCAL")), db::FieldType::Float);
        const db::Result itens = s.execute(
            QStringLiteral("SELECT CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, NVL(QUANTIDADE, 0),"
                           "       QUANTIDADE_VOLUMES, NVL(PESO_EMBARCADO, 0), NVL(VALOR_UNITARIO, 0),"
                           "       NVL(VALOR_ICMS_ST, 0)"
                           "  FROM TRELM_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = :ID"
                           " ORDER BY NVL(NUMERO_ITEM, 0), ID_ITEM_NOTA"),
            p);
        for (int i = 0; i < itens.rowCount(); ++i)
            n.itens.push_back(itemComprovante(itens.value(i, 0).toString(), itens.value(i, 1).toString(),
                                              itens.value(i, 2).toString(), itens.value(i, 3).toDouble(),
                                              itens.value(i, 4), itens.value(i, 5).toDouble(),
                                              itens.value(i, 6).toDouble(), itens.value(i, 7).toDouble()));
        db::Params t;
        t.set(QStringLiteral("NS"), n.cabecalho.value(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")), db::FieldType::Float);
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
constexpr double kAlturaLinha = 4.8; // one item line; 13 of them fill a receipt
constexpr double kTopoLinhas = 60;
constexpr int kMaxTitulos = 6;

QString dinheiro(double v) { return format::formatFloat(QStringLiteral("#,0.00;(#,0.00)"), v); }
QString peso(double v) { return format::formatFloat(QStringLiteral("#,0.000;(#,0.000)"), v); }

} // namespace

std::unique_ptr<RelatorioComprovante> relatorioComprovante(std::vector<NotaComprovante> notasLidas, int linhas)
{
    auto notas = std::make_shared<const std::vector<NotaComprovante>>(std::move(notasLidas));
    auto r = std::make_unique<RelatorioComprovante>();
    r->quebras = report::TableData({"NOTA", "QUEBRA", "QUEBRA_FINAL", "INICIO_SELECAO", "FIM_SELECAO"});
    for (int n = 0; n < int(notas->size()); ++n)
        for (const QuebraComprovante& q : quebrasComprovante(int((*notas)[n].itens.size()), linhas))
            r->quebras.addRow({n, q.quebra, q.quebraFinal, q.inicio, q.fim});

    report::BandReport& rel = r->relatorio;
    rel.title = QStringLiteral("Comprovante de Entrega");
    rel.setup = report::PageSetup::a4();
    rel.data = &r->quebras;
    report::Group g;
    g.key = [](const report::DataSource&, int row) { return QVariant(row); };
    g.newPage = true;
    rel.groups.push_back(g);
    report::Band& d = rel.detail();
    const double alturaItens = linhas * kAlturaLinha;
    const double base = kTopoLinhas + alturaItens; // every receipt has the same height below
    d.height = base + 110;

    const auto rotulo = [&d](const QString& nome, QRectF r, const QString& texto, FontSpec f = kNegrito,
                             int alinhamento = Qt::AlignLeft | Qt::AlignTop) {
        d.add(Element::label(nome, r, texto, f, alinhamento));
    };
    const auto valor = [&d](const QString& nome, QRectF r, int alinhamento = Qt::AlignLeft | Qt::AlignTop) {
        Element e = Element::label(nome, r, QString(), kTexto, alinhamento);
        e.clip = true;
        d.add(std::move(e));
    };
    d.add(Element::box({0, 0, 190, base + 60}, 0.3));
    rotulo(QStringLiteral("Titulo"), {2, 1, 100, 7}, QStringLiteral("Comprovante de Entrega"),
           {QStringLiteral("Arial"), 13, true});
    valor(QStringLiteral("Via"), {110, 2, 20, 5});
    rotulo(QStringLiteral("LblPag"), {150, 2, 10, 5}, QStringLiteral("Pag."));
    valor(QStringLiteral("Pag"), {160, 2, 28, 5});
    const struct {
        const char* legenda;
        const char* campo;
        double x, y, w;
    } cabecalho[] = {
        {"Documento", "DOCUMENTO", 2, 9, 60},        {"Emitente:", "EMITENTE", 2, 14, 110},
        {"CNPJ:", "CNPJ", 120, 14, 45},              {"Cliente:", "CLIENTE_DESCRICAO", 2, 19, 110},
        {"", "FANTASIA", 18, 23, 100},               {"", "ENDERECO", 18, 27, 100},
        {"", "ENDERECO2", 18, 31, 170},              {"", "FONES", 18, 35, 120},
        {"Emissão:", "DATA_EMISSAO", 2, 40, 25},     {"Pedido:", "PEDIDO", 50, 40, 25},
        {"Categoria:", "CATEGORIA", 100, 40, 30},    {"Agente:", "AGENTE", 2, 44, 45},
        {"Ordem Embarque/Entrega:", "ORDEM_CARREGAMENTO", 60, 44, 20},
        {"Motorista:", "MOTORISTA", 120, 44, 50},    {"Região:", "REGIAO", 2, 48, 45},
        {"Romaneio:", "ROMANEIO", 60, 48, 25},       {"Placa:", "PLACA", 120, 48, 30},
    };
    for (const auto& c : cabecalho) {
        const QString legenda = QString::fromUtf8(c.legenda);
        const double largura = legenda.isEmpty() ? 0 : (legenda.size() > 12 ? 38 : 16);
        if (!legenda.isEmpty())
            rotulo(QStringLiteral("Lbl") + QString::fromLatin1(c.campo), {c.x, c.y, largura, 4}, legenda);
        valor(QString::fromLatin1(c.campo), {c.x + largura, c.y, c.w, 4});
    }
    const struct {
        const char* legenda;
        double x, w;
        bool direita;
    } colunas[] = {{"Produto", 2, 16, false},  {"Descrição", 19, 66, false}, {"Qtde", 86, 14, true},
                   {"Peso", 101, 20, true},    {"Und.", 122, 10, false},     {"Unitário", 133, 17, true},
                   {"ICMS ST", 151, 15, true}, {"Total", 167, 21, true}};
    d.add(Element::hline(0, 190, kTopoLinhas - 1));
    for (int c = 0; c < 8; ++c) {
        const int alinhamento = (colunas[c].direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
        rotulo(QStringLiteral("Col%1").arg(c), {colunas[c].x, kTopoLinhas - 5, colunas[c].w, 4},
               QString::fromUtf8(colunas[c].legenda), kNegrito, alinhamento);
        for (int l = 0; l < linhas; ++l)
            valor(QStringLiteral("L%1C%2").arg(l).arg(c),
                  {colunas[c].x, kTopoLinhas + l * kAlturaLinha, colunas[c].w, kAlturaLinha}, alinhamento);
    }
    d.add(Element::hline(0, 190, base));
    rotulo(QStringLiteral("Continua"), {80, base + 0.5, 30, 4}, QStringLiteral("..............."), kTexto);
    rotulo(QStringLiteral("LblItens"), {2, base + 1, 12, 4}, QStringLiteral("Itens"));
    valor(QStringLiteral("Itens"), {14, base + 1, 12, 4});
    valor(QStringLiteral("SomaVolumes"), {colunas[2].x - 6, base + 1, colunas[2].w + 6, 4}, Qt::AlignRight | Qt::AlignTop);
    valor(QStringLiteral("SomaPeso"), {colunas[3].x, base + 1, colunas[3].w, 4}, Qt::AlignRight | Qt::AlignTop);
    valor(QStringLiteral("ValorTotal"), {colunas[7].x - 6, base + 1, colunas[7].w + 6, 4},
          Qt::AlignRight | Qt::AlignTop);

    const double s = base + 7;
    rotulo(QStringLiteral("LblCondicoes"), {2, s, 60, 4}, QStringLiteral("Condições Comerciais"));
    rotulo(QStringLiteral("LblEspecie"), {2, s + 5, 30, 4}, QStringLiteral("Espécie de Cobrança:"));
    valor(QStringLiteral("Especie"), {32, s + 5, 50, 4});
    rotulo(QStringLiteral("LblCondicao"), {2, s + 10, 30, 4}, QStringLiteral("Condição Pagto:"));
    valor(QStringLiteral("Condicao"), {32, s + 10, 50, 4});
    rotulo(QStringLiteral("LblVencimentos"), {100, s, 60, 4}, QStringLiteral("Vencimentos"));
    for (int t = 0; t < kMaxTitulos; ++t) {
        valor(QStringLiteral("TituloNumero%1").arg(t), {100, s + 5 + t * 4, 30, 4});
        valor(QStringLiteral("TituloVencimento%1").arg(t), {131, s + 5 + t * 4, 20, 4});
        valor(QStringLiteral("TituloValor%1").arg(t), {152, s + 5 + t * 4, 36, 4}, Qt::AlignRight | Qt::AlignTop);
    }
    const double a = s + 32;
    d.add(Element::hline(2, 62, a + 12));
    d.add(Element::hline(66, 126, a + 12));
    d.add(Element::hline(130, 188, a + 12));
    rotulo(QStringLiteral("LblTransportadora"), {2, a + 13, 60, 4}, QStringLiteral("Transportadora/Entregador"), kTexto);
    rotulo(QStringLiteral("LblCliente"), {66, a + 13, 60, 4}, QStringLiteral("Cliente"), kTexto);
    rotulo(QStringLiteral("LblData"), {130, a + 13, 58, 4}, QStringLiteral("Data"), kTexto);

    // The receipt text under the note's last receipt.
    const double rb = base + 64;
    const QStringList recibo{QStringLiteral("Recibo"), QStringLiteral("ReciboDocumento"), QStringLiteral("ReciboEmpresa"),
                             QStringLiteral("LblReciboEmissao"), QStringLiteral("ReciboEmissao"),
                             QStringLiteral("LblReciboPedido"), QStringLiteral("ReciboPedido"),
                             QStringLiteral("ReciboData"), QStringLiteral("DadosRecibo")};
    rotulo(recibo[0], {2, rb, 30, 6}, QStringLiteral("RECIBO"), {QStringLiteral("Arial"), 11, true});
    valor(recibo[1], {40, rb, 50, 4});
    valor(recibo[2], {95, rb, 93, 4});
    rotulo(recibo[3], {40, rb + 5, 15, 4}, QStringLiteral("Emissão:"));
    valor(recibo[4], {55, rb + 5, 25, 4});
    rotulo(recibo[5], {95, rb + 5, 15, 4}, QStringLiteral("Pedido:"));
    valor(recibo[6], {110, rb + 5, 25, 4});
    rotulo(recibo[7], {140, rb + 22, 48, 4}, QStringLiteral("Data"), kTexto);
    Element texto = Element::label(recibo[8], {2, rb + 11, 186, 9}, QString(), kTexto);
    texto.wordWrap = true;
    d.add(std::move(texto));

    d.beforePrint = [notas, linhas, recibo](BandContext& ctx) {
        const NotaComprovante& n = (*notas)[ctx.value(QStringLiteral("NOTA")).toInt()];
        const int quebra = ctx.value(QStringLiteral("QUEBRA")).toInt();
        const int final = ctx.value(QStringLiteral("QUEBRA_FINAL")).toInt();
        const int inicio = ctx.value(QStringLiteral("INICIO_SELECAO")).toInt();
        const auto campo = [&n](const char* c) { return n.cabecalho.value(QString::fromLatin1(c)); };
        const auto texto = [&campo](const char* c) {
            const QVariant v = campo(c);
            return v.isNull() ? QString() : v.toString();
        };
        ctx.setText(QStringLiteral("Via"), QStringLiteral("1a. Via"));
        ctx.setText(QStringLiteral("Pag"), QStringLiteral("%1 / %2").arg(quebra).arg(final));
        ctx.setText(QStringLiteral("EMITENTE"), texto("CODIGO_EMITENTE"));
        for (const char* c : {"DOCUMENTO", "CNPJ", "CLIENTE_DESCRICAO", "FANTASIA", "ENDERECO", "ENDERECO2", "FONES",
                              "PEDIDO", "CATEGORIA", "AGENTE", "ORDEM_CARREGAMENTO", "MOTORISTA", "REGIAO",
                              "ROMANEIO", "PLACA"})
            ctx.setText(QString::fromLatin1(c), texto(c));
        ctx.setText(QStringLiteral("DATA_EMISSAO"), format::dateToStr(campo("DATA_EMISSAO").toDate()));
        ctx.setText(QStringLiteral("Especie"), texto("ESPECIE_COBRANCA"));
        ctx.setText(QStringLiteral("Condicao"), texto("CONDICAO_PAGAMENTO"));
        for (int l = 0; l < linhas; ++l) {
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
        double volumes = 0, pesoTotal = 0;
        for (const ItemComprovante& i : n.itens) {
            volumes += i.volumes;
            pesoTotal += i.peso;
        }
        ctx.setVisible(QStringLiteral("Continua"), !ultima);
        for (const char* e : {"LblItens", "Itens", "SomaVolumes", "SomaPeso", "ValorTotal"})
            ctx.setVisible(QString::fromLatin1(e), ultima);
        // The payment receipt under the last receipt is the company's choice.
        const bool imprimeRecibo = campo("IMPRIME_RECIBO").toInt() == 1;
        for (const QString& e : recibo)
            ctx.setVisible(e, ultima && imprimeRecibo);
        ctx.setText(QStringLiteral("Itens"), QString::number(n.itens.size()));
        ctx.setText(QStringLiteral("SomaVolumes"), format::formatFloat(QStringLiteral("#,0.##"), volumes));
        ctx.setText(QStringLiteral("SomaPeso"), peso(pesoTotal));
        ctx.setText(QStringLiteral("ValorTotal"), dinheiro(campo("VALOR_TOTAL").toDouble()));
        for (int t = 0; t < kMaxTitulos; ++t) {
            const bool tem = t < int(n.titulos.size());
            ctx.setText(QStringLiteral("TituloNumero%1").arg(t), tem ? n.titulos[t].numero : QString());
            ctx.setText(QStringLiteral("TituloVencimento%1").arg(t),
                        tem ? format::dateToStr(n.titulos[t].vencimento) : QString());
            ctx.setText(QStringLiteral("TituloValor%1").arg(t),
                        tem ? QStringLiteral("R$ ") + dinheiro(n.titulos[t].valor) : QString());
        }
        ctx.setText(QStringLiteral("ReciboDocumento"), campo("DOCUMENTO").toString());
        ctx.setText(QStringLiteral("ReciboEmpresa"), campo("NOME_EMITENTE").toString());
        ctx.setText(QStringLiteral("ReciboEmissao"), format::dateToStr(campo("DATA_EMISSAO").toDate()));
        ctx.setText(QStringLiteral("ReciboPedido"), texto("PEDIDO"));
        ctx.setText(QStringLiteral("DadosRecibo"), dadosRecibo(campo("NOME_CLIENTE").toString(),
                                                               campo("CNPJ").toString(),
                                                               campo("VALOR_TOTAL").toDouble()));
    };
    return r;
}

QStringList SqlValePallet()
{
    return {
        "SELECT CP.ID_CONTROLE_PALLET, V.ORDEM, V.VIA, N.CNPJ_CPF_DEST CNPJ_CLIENTE, N.NOME_DEST NOME_CLIENTE,",
        "       N.MUNICIPIO_DEST CIDADE_CLIENTE, N.FONE_DEST FONE_CLIENTE, NS.SEQUENCIAL_ROMANEIO ROMANEIO,",
        "       '123' CODBARRA, E.CODIGO_EMPRESA || ' - ' || E.RAZAO_SOCIAL EMPRESA, E.CIDADE CIDADE_EMPRESA,",
        "       N.NOME_TRANSP TRANSPORTADOR, TO_CHAR(R.DATA_SAIDA, 'DD/MM/YYYY') DATA_EMBARQUE,",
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
        "  LEFT JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
        " WHERE N.ID_NOTA_FISCAL = :P_ID_NOTA_FISCAL AND NVL(N.SITUACAO, ' ') <> 'C'",
        " ORDER BY N.NUMERO_DOCUMENTO, CP.ID_CONTROLE_PALLET, V.ORDEM",
    };
}

report::BandReport relatorioValePallet(const report::DataSource& dados, const QImage& logo)
{
    report::BandReport r;
    r.title = QStringLiteral("Vale Palete PBR");
    r.setup = report::PageSetup::a4();
    r.setup.marginTop = r.setup.marginBottom = 5;
    r.data = &dados;
    r.printIfEmpty = false;
    report::Band& d = r.detail();
    d.height = 130.974;
    const auto rotulo = [&d](const QString& nome, QRectF rect, const QString& texto, FontSpec f = kNegrito) {
        d.add(Element::label(nome, rect, texto, f));
    };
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
    nota.compute = [](const BandContext& ctx) {
        return QStringLiteral("Nota Fiscal: ") + ctx.value(QStringLiteral("NUMERO_NFE")).toString();
    };
    d.add(std::move(nota));
    rotulo(QStringLiteral("LblDocumento"), {100, 20, 25, 4}, QStringLiteral("Nº Documento:"));
    campo("CODBARRA", {125, 20, 20, 4});
    Element barras = Element::barcode(QStringLiteral("Barras"), {145, 19, 43, 8}, {});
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
    textoCliente.wordWrap = true;
    d.add(std::move(textoCliente));
    rotulo(QStringLiteral("LblAoTransportador"), {2, 83, 40, 4}, QStringLiteral("Ao Transportador"));
    Element textoFornecedor = Element::dataField(QStringLiteral("TEXTO_FORNECEDOR"), {2, 87, 186, 16},
                                                 QStringLiteral("TEXTO_FORNECEDOR"), kTexto);
    textoFornecedor.wordWrap = true;
    d.add(std::move(textoFornecedor));
    d.add(Element::hline(2, 90, 115));
    d.add(Element::hline(100, 188, 115));
    rotulo(QStringLiteral("LblAssinatura"), {2, 110, 20, 4}, QStringLiteral("Assinatura:"), kTexto);
    rotulo(QStringLiteral("LblDataRecebimento"), {100, 110, 40, 4}, QStringLiteral("Data do Recebimento:"), kTexto);
    rotulo(QStringLiteral("LblResponsavel"), {2, 116, 60, 4}, QStringLiteral("Responsável Recebimento"), kTexto);
    return r;
}

} // namespace trelm::edoc
