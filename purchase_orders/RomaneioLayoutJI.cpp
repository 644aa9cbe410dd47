// Layouts J and I: "ROMANEIO DE ABATE" with the weight discount of the company, the carcasses in
// slaughter-sequence order and a summary by species and classification. Each one sets up, opens
// and closes its own job, so it prints or writes a text file.

#include "purchase_orders/RomaneioMatricial.h"

#include "framework/trelm/Database1.h"
#include "platform/db/Params.h"
#include "platform/format/Format.h"
#include "purchase_orders/RomaneioFolha.h"

#include <map>
#include <tuple>

namespace trelm::purchase_orders {

using format::formatFloat;
using format::roundHalfAway;
using report::MatrixStyle;

namespace {

struct CabecalhoJ {
    QString razao, pecuarista, usuario, assessor, fazenda, cidade, contrato;
    double lote = 0;
    QDate dataAbate, dataImpressa;
};

// One carcass with its gross weights, then the same weights less the company's percentage;
// `arroba` comes from the discounted total.
struct CarcacaJ {
    qlonglong sequencia = 0;
    QString especie, tipificacao, faixa;
    double peso1 = 0, peso2 = 0, total = 0, desconto = 0;
    double peso1Desc = 0, peso2Desc = 0, totalDesc = 0, arroba = 0;
};

// A summary line. `destino` is filled from the carcass's typification and `classificacao` from its
// `faixa`.
struct ResumoJ {
    QString especie, destino, classificacao;
    double desconto = 0, cabecas = 0, bruto = 0, quebra = 0, liquido = 0, mediaKg = 0, mediaArroba = 0;
};

db::Params loteParam(qlonglong lote)
{
    db::Params p;
    p.set(QStringLiteral("ID_LOTE_ABATE"), lote, db::FieldType::Integer);
    return p;
}

db::Result roda(const QString& sql, qlonglong lote)
{
    return Database1().execute(sql, loteParam(lote), QStringLiteral("TF_OrdemCompraDetalhe"));
}

// An order without a property gives no row, and every value stays empty.
CabecalhoJ leCabecalho(qlonglong lote)
{
    const db::Result r = roda(
        QStringLiteral("SELECT EM.RAZAO_SOCIAL RAZAO_EMPRESA, L.NUMERO_LOTE LOTE, TRUNC(SYSDATE) DATA_IMPRESSA, O.DATA_ABATE,\n"
                       "       EP.NOME PECUARISTA, TRIM(USER) USUARIO, EA.NOME ASSESSOR, PR.DESCRICAO FAZENDA,\n"
                       "       CI.DESCRICAO CIDADE, O.ID_ORDEM_COMPRA_GADO CONTRATO\n"
                       "  FROM TRELM_PEC.LOTE_ABATE L\n"
                       "  JOIN TRELM_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
                       "  JOIN TRELM_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL\n"
                       "  LEFT JOIN TRELM_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = O.CODIGO_EMPRESA\n"
                       "  LEFT JOIN TRELM_VEN.ENTIDADE EP ON EP.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO\n"
                       "  LEFT JOIN TRELM_VEN.ENTIDADE EA ON EA.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR\n"
                       "  LEFT JOIN TRELM_FIN.CEP CE ON CE.CEP = PR.CEP\n"
                       "  LEFT JOIN TRELM_FIN.CIDADE CI ON CI.CODIGO = CE.CODIGO_CIDADE\n"
                       " WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE"),
        lote);
    CabecalhoJ c;
    if (r.rowCount() == 0)
        return c;
    c.razao = r.value(0, 0).toString();
    c.lote = r.value(0, 1).toDouble();
    c.dataImpressa = r.value(0, 2).toDate();
    c.dataAbate = r.value(0, 3).toDate();
    c.pecuarista = r.value(0, 4).toString();
    c.usuario = r.value(0, 5).toString();
    c.assessor = r.value(0, 6).toString();
    c.fazenda = r.value(0, 7).toString();
    c.cidade = r.value(0, 8).toString();
    // A missing order number stays an empty text instead of printing as 0.
    c.contrato = r.value(0, 9).isNull() ? QString() : format::floatToStr(r.value(0, 9).toDouble());
    return c;
}

// The discount is rounded to cents before it is taken off: 2% of 123.45 is 2.469, rounded to 2.47,
// which leaves 120.98.
double descontado(double peso, double percentual) { return peso - roundHalfAway(peso * percentual / 100, 2); }

// Gives the carcasses in slaughter order with all their figures worked out. The registrations are
// reduced to the lowest sequence per carcass before the join; joined directly, a carcass with two
// registrations would appear and weigh twice. The fields are read by position, whatever the
// aliases say.
std::vector<CarcacaJ> leCarcacas(qlonglong lote)
{
    const db::Result r = roda(
        QStringLiteral("SELECT R.SEQUENCIA_ABATE, E.DESCRICAO ESPECIE, NVL(CP.PESO1, 0) PESO1, NVL(CP.PESO2, 0) PESO2,\n"
                       "       NVL(P.PERCENTUAL_DESCONTO_PESO, 0) DESCONTO, T.DESCRICAO CLASSIFICACAO, C.DESCRICAO FAIXA_PESO\n"
                       "  FROM TRELM_PEC.CARCACA_PESAGEM CP\n"
                       "  JOIN TRELM_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = CP.ID_LOTE_ABATE\n"
                       "  JOIN TRELM_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
                       "  LEFT JOIN TRELM_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA\n"
                       "  LEFT JOIN (SELECT ID_CARCACA_PESAGEM, MIN(SEQUENCIA_ABATE) SEQUENCIA_ABATE\n"
                       "               FROM TRELM_PEC.REGISTRO_ABATE GROUP BY ID_CARCACA_PESAGEM) R\n"
                       "    ON R.ID_CARCACA_PESAGEM = CP.ID_CARCACA_PESAGEM\n"
                       "  LEFT JOIN TRELM_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = CP.ID_ESPECIE_GADO\n"
                       "  LEFT JOIN TRELM_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = CP.ID_TIPIFICACAO_GADO\n"
                       "  LEFT JOIN TRELM_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = CP.ID_CLASSIFICACAO_PESAGEM\n"
                       " WHERE CP.ID_LOTE_ABATE = :ID_LOTE_ABATE\n"
                       " ORDER BY R.SEQUENCIA_ABATE NULLS LAST, CP.ID_CARCACA_PESAGEM"),
        lote);
    std::vector<CarcacaJ> v;
    for (int i = 0; i < r.rowCount(); ++i) {
        CarcacaJ c;
        // A carcass without a registration has a null sequence, which becomes 0; the query puts
        // these last.
        c.sequencia = r.value(i, 0).toLongLong();
        c.especie = r.value(i, 1).toString();
        c.peso1 = r.value(i, 2).toDouble();
        c.peso2 = r.value(i, 3).toDouble();
        c.total = c.peso1 + c.peso2;
        c.desconto = r.value(i, 4).toDouble();
        c.tipificacao = r.value(i, 5).toString();
        c.faixa = r.value(i, 6).toString();
        // Each half and the total are discounted on their own, so the halves may not add up to the
        // total. Two halves of 100.20 at 2% give 98.20 each, together 196.40, while the total of
        // 200.40 loses 4.01 and gives 196.39.
        c.peso1Desc = descontado(c.peso1, c.desconto);
        c.peso2Desc = descontado(c.peso2, c.desconto);
        c.totalDesc = descontado(c.total, c.desconto);
        // An arroba is taken as 15 kg: 196.39 gives 13.09.
        c.arroba = roundHalfAway(c.totalDesc / 15, 2);
        v.push_back(c);
    }
    return v;
}

// Groups by species, typification, `faixa` and discount, and the map's key order is the order of
// the printed lines. With the percentage in the key, one rate holds for a whole group and can be
// applied to its sum.
std::vector<ResumoJ> resumoDe(const std::vector<CarcacaJ>& carcacas)
{
    std::map<std::tuple<QString, QString, QString, double>, ResumoJ> grupos;
    for (const CarcacaJ& c : carcacas) {
        ResumoJ& g = grupos[{c.especie, c.tipificacao, c.faixa, c.desconto}];
        g.especie = c.especie;
        g.destino = c.tipificacao;
        g.classificacao = c.faixa;
        g.desconto = c.desconto;
        g.cabecas += 1;
        g.bruto += c.total;
    }
    std::vector<ResumoJ> v;
    for (auto& [chave, g] : grupos) {
        // The discount is worked out on the group's gross weight, not added up from the carcasses,
        // so cents may differ from the lines above. Three carcasses of 200.40 at 2% make 601.20,
        // less 12.02, which is 589.18, while their lines add up to 589.17.
        g.quebra = roundHalfAway(g.bruto * g.desconto / 100, 2);
        g.liquido = g.bruto - g.quebra;
        // `cabecas` is at least 1 here. The arroba average starts from the rounded kilo average:
        // 589.18 over 3 is 196.39 kg, and that is 13.09 arrobas.
        g.mediaKg = roundHalfAway(g.liquido / g.cabecas, 2);
        g.mediaArroba = roundHalfAway(g.mediaKg / 15, 2);
        v.push_back(g);
    }
    return v;
}

void cabecalho(FolhaMatricial& f, const CabecalhoJ& c)
{
    const auto data = [](const QDate& d) { return format::formatDate(QStringLiteral("dd/mm/yyyy"), d); };
    f.linha = 1;
    f.deslocamento = 0;
    f.imp(2, c.razao, MatrixStyle::expandedText());
    f.linha = 2;
    f.imp(25, QStringLiteral("ROMANEIO DE ABATE"), MatrixStyle::expandedText());
    f.linha = 3;
    f.imp(1, QStringLiteral("LOTE......:"));
    f.imp(13, formatFloat(QStringLiteral("00000"), c.lote));
    f.imp(20, QStringLiteral("DATA:"));
    f.imp(27, data(c.dataAbate));
    f.imp(50, QStringLiteral("IMPRESSO EM:"));
    f.imp(63, data(c.dataImpressa));
    f.linha = 4;
    f.imp(1, QStringLiteral("PECUARISTA:"));
    // Text from column 13 cut to 36 characters ends at column 48, short of the right-hand labels
    // at 50.
    f.imp(13, c.pecuarista.left(36));
    f.imp(50, QStringLiteral("USUARIO....:"));
    f.imp(63, c.usuario);
    f.linha = 5;
    f.imp(1, QStringLiteral("FAZENDA...:"));
    f.imp(13, c.fazenda.left(36));
    f.imp(50, QStringLiteral("CIDADE.....:"));
    f.imp(63, c.cidade.left(24));
    f.linha = 6;
    f.imp(1, QStringLiteral("COMPRADOR.:"));
    f.imp(13, c.assessor.left(36));
    f.imp(50, QStringLiteral("CONTRATO...:"));
    f.imp(63, c.contrato);
    f.linha = 7;
    f.regua(90);
    f.linha = 8;
}

// The job is closed on every path, also when printing fails.
struct JobAberto {
    // The page measures are set before the job is opened. Copying is ruled out because each copy
    // would close the same printer again.
    explicit JobAberto(report::MatrixPrinter& r) : rd(r)
    {
        rd.lines = 66;
        rd.columns = 90;
        rd.linesPerInch = 6;
        rd.pitch = report::MatrixPitch::Cpi12;
        rd.open();
    }
    ~JobAberto() { rd.close(); }
    JobAberto(const JobAberto&) = delete;
    JobAberto& operator=(const JobAberto&) = delete;
    report::MatrixPrinter& rd;
};

// Both layouts run through here: the batch is read and summed up first, then the job is opened,
// the carcasses and the summary are laid out, and the result goes to the printer or to the file.
// `layoutJ` chooses the columns.
void imprime(report::MatrixPrinter& rd, bool imprime, const QString& arquivo, qlonglong lote, bool layoutJ,
             const CabecalhoRomaneio* editor)
{
    CabecalhoJ cab = leCabecalho(lote);
    // Values given by the caller replace three texts of the heading, even with empty ones;
    // everything else still comes from the batch.
    if (editor) {
        cab.pecuarista = editor->pecuarista;
        cab.fazenda = editor->propriedade;
        cab.cidade = editor->cidade;
    }
    const std::vector<CarcacaJ> carcacas = leCarcacas(lote);
    const std::vector<ResumoJ> resumo = resumoDe(carcacas);

    // Declared before the sheet that writes to the printer, so the job closes after the sheet is
    // gone.
    JobAberto job(rd);
    FolhaMatricial f(rd);
    cabecalho(f, cab);
    f.aoQuebrar = [&f, &cab] { cabecalho(f, cab); };
    const MatrixStyle negrito = MatrixStyle::boldText();
    const QString p6 = QStringLiteral("000.00");

    // The carcasses.
    f.linha = 8;
    f.imp(1, QStringLiteral("SEQ"));
    f.imp(5, QStringLiteral("DESCRICAO"));
    f.imp(15, QStringLiteral("BANDA1"));
    f.imp(22, QStringLiteral("BANDA2"));
    f.imp(29, QStringLiteral("PESO"));
    if (layoutJ) {
        f.imp(36, QStringLiteral("BANDA1"), negrito);
        f.imp(43, QStringLiteral("BANDA2"), negrito);
        f.imp(50, QStringLiteral("PESO"), negrito);
        f.imp(57, QStringLiteral("@/CAB"));
        f.imp(63, QStringLiteral("DESTINO"));
        f.imp(73, QStringLiteral("CLASSIFICACAO"));
    } else {
        f.imp(36, QStringLiteral("@/CAB"));
        f.imp(44, QStringLiteral("CLASSIFICACAO"));
    }
    f.linha++;
    f.regua(90);
    f.linha++;
    // The column numbers and cuts here belong with the titles above: `faixa` starts at 73 and its
    // 17 characters end at 89, inside the 90 columns of the page.
    for (const CarcacaJ& c : carcacas) {
        f.imp(1, formatFloat(QStringLiteral("000"), static_cast<double>(c.sequencia)));
        f.imp(5, c.especie.left(10));
        f.imp(15, formatFloat(p6, c.peso1));
        f.imp(22, formatFloat(p6, c.peso2));
        f.imp(29, formatFloat(p6, c.total));
        if (layoutJ) {
            f.imp(36, formatFloat(p6, c.peso1Desc), negrito);
            f.imp(43, formatFloat(p6, c.peso2Desc), negrito);
            f.imp(50, formatFloat(p6, c.totalDesc), negrito);
            f.imp(57, formatFloat(QStringLiteral("00.00"), c.arroba));
            f.imp(63, c.tipificacao.left(9));
            f.imp(73, c.faixa.left(17));
        } else {
            f.imp(36, formatFloat(QStringLiteral("00.00"), c.arroba));
            f.imp(44, c.faixa.left(17));
        }
        // The line is advanced before the break is tested, so the next carcass or the closing rule
        // already starts on the right page.
        f.linha++;
        f.QuebraPaginaRomaneio();
    }
    f.regua(90);
    f.linha++;

    // The summary.
    double cabecas = 0, bruto = 0, liquido = 0;
    // The totals add up the group figures, so the net total agrees with the summary's lines rather
    // than with the carcass lines.
    for (const ResumoJ& r : resumo) {
        cabecas += r.cabecas;
        bruto += r.bruto;
        liquido += r.liquido;
    }
    // A batch without carcasses gets 0 here instead of a division by zero, and still prints its
    // empty summary and totals.
    const double mediaTotal = cabecas > 0 ? roundHalfAway(liquido / cabecas, 2) : 0;
    f.QuebraPaginaRomaneio();
    f.linha++;
    f.imp(36, QStringLiteral("RESUMO DO ROMANEIO"), negrito);
    f.linha++;
    // The titles, the group rows and the TOTAL line each carry their own copy of the column
    // positions, for J and for I; a moved column has to be moved in all three.
    if (layoutJ) {
        f.imp(1, QStringLiteral("ESPECIE"));
        f.imp(9, QStringLiteral("DESTINO"));
        f.imp(19, QStringLiteral("CLASSIFICACAO"));
        f.imp(37, QStringLiteral("CBCS"));
        f.imp(42, QStringLiteral("PESO BRUTO"));
        f.imp(54, QStringLiteral("QUEBRA"));
        f.imp(62, QStringLiteral("PESO LIQUIDO"));
        f.imp(76, QStringLiteral("MED. KG"));
        f.imp(84, QStringLiteral("MED. @"));
    } else {
        f.imp(1, QStringLiteral("ESPECIE"));
        f.imp(9, QStringLiteral("CLASSIFICACAO"));
        f.imp(27, QStringLiteral("CBCS"));
        f.imp(32, QStringLiteral("PESO BRUTO"));
        f.imp(46, QStringLiteral("@"));
        f.imp(54, QStringLiteral("MED. KG"));
        f.imp(62, QStringLiteral("MED. @"));
    }
    f.linha++;
    const QString p7 = QStringLiteral("0000.00"), a5 = QStringLiteral("00.00"), q4 = QStringLiteral("0000");
    for (const ResumoJ& r : resumo) {
        // Here the break is tested before the row, so a group's line is printed whole on one page.
        f.QuebraPaginaRomaneio();
        f.imp(1, r.especie.left(8));
        if (layoutJ) {
            f.imp(9, r.destino.left(9));
            f.imp(19, r.classificacao.left(17));
            f.imp(37, formatFloat(q4, r.cabecas));
            f.imp(42, formatFloat(p7, r.bruto));
            f.imp(54, formatFloat(p6, r.quebra));
            f.imp(62, formatFloat(p7, r.liquido));
            f.imp(76, formatFloat(p6, r.mediaKg));
            f.imp(84, formatFloat(a5, r.mediaArroba));
        } else {
            f.imp(9, r.classificacao.left(17));
            f.imp(27, formatFloat(q4, r.cabecas));
            f.imp(32, formatFloat(p7, r.bruto));
            f.imp(46, formatFloat(a5, r.bruto / 15));
            f.imp(54, formatFloat(p6, r.mediaKg));
            f.imp(62, formatFloat(a5, r.mediaArroba));
        }
        f.linha++;
    }
    f.regua(90);
    f.linha++;
    f.QuebraPaginaRomaneio();
    if (layoutJ) {
        f.imp(19, QStringLiteral("TOTAL:"), negrito);
        f.imp(37, formatFloat(q4, cabecas));
        f.imp(42, formatFloat(p7, bruto));
        // Taken as the difference of the two totals, so gross less discount gives exactly the net
        // weight in the same line.
        f.imp(54, formatFloat(p6, bruto - liquido));
        f.imp(62, formatFloat(p7, liquido));
        f.imp(76, formatFloat(p6, mediaTotal));
    } else {
        f.imp(9, QStringLiteral("TOTAL:"), negrito);
        f.imp(27, formatFloat(q4, cabecas));
        f.imp(32, formatFloat(p7, bruto));
        f.imp(46, formatFloat(a5, bruto / 15));
        f.imp(54, formatFloat(p6, mediaTotal));
        // The average is divided again without rounding; the mask alone brings it to two decimals.
        f.imp(62, formatFloat(a5, mediaTotal / 15));
    }

    // Both ways out run while the job is still open; it closes when the function returns.
    // `arquivo` is used just for the text file.
    if (imprime)
        rd.setup();
    else
        rd.writeText(arquivo);
}

} // namespace

// Passes no heading of its own, so layout J prints what the batch's records say.
void ImprimeRomaneioLayoutJ(report::MatrixPrinter& rd, bool imprimir, const QString& arquivo, qlonglong lote)
{
    imprime(rd, imprimir, arquivo, lote, true, nullptr);
}

// A null `cabecalhoEditor` is allowed and leaves the heading as read from the batch.
void ImprimeRomaneioLayoutI(report::MatrixPrinter& rd, bool imprimir, const QString& arquivo, qlonglong lote,
                            const CabecalhoRomaneio* cabecalhoEditor)
{
    imprime(rd, imprimir, arquivo, lote, false, cabecalhoEditor);
}

} // namespace trelm::purchase_orders
