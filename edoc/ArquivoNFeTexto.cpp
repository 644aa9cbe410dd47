/*
 * Writes electronic invoices as tagged text records, with fields closed by bars and each record by
 * a carriage return. registrosNota builds one note from its header, reference, item and title
 * rows, in a fixed record order, or gives back an error text when an item has a tax situation with
 * no record. conteudoArquivoNFe then joins finished notes under a counting first line and encodes
 * them to bytes, while registroControleNFe puts the same kind of line before a single note. The
 * remaining functions prepare the reference caption, the complement's length and the file name.
 * Nothing here reads a database or writes to disk.
 */
#include "edoc/ArquivoNFeTexto.h"

#include "framework/utils/Utils.h"

namespace trelm::edoc {

namespace {

// Records end with a lone CR, with no LF after it.
const QChar kCR = QChar(13);

// Collects the text of one note; records can only be appended, so the order of the calls is the
// order in the file.
class Escritor {
public:
    // An empty field still writes its bar, which keeps later fields in position: tag "X" with "a",
    // "" and "b" gives "X|a||b|". A tag without fields gives "M|".
    void registro(const QString& tag, const QStringList& campos = {})
    {
        texto_ += tag + QLatin1Char('|');
        for (const QString& c : campos)
            texto_ += c + QLatin1Char('|');
        texto_ += kCR;
    }
    // Adds no tag and no bar; the caller supplies any that the line needs.
    void linha(const QString& conteudo) { texto_ += conteudo + kCR; }
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};

// The order of the names is the order of the fields in the record, so a name moved in a call moves
// its field in the file.
QStringList campos(const LinhaNFe& linha, std::initializer_list<const char*> nomes)
{
    QStringList r;
    for (const char* n : nomes)
        r << linha[QString::fromLatin1(n)];
    return r;
}

// Reads codes by value, so "07" and " 7 " are both 7. Empty or non-numeric text sets ok to false.
int comoNumero(const QString& texto, bool* ok)
{
    return texto.trimmed().toInt(ok);
}

// The ICMS fields after `orig`; false for a situation the layout has no record for.
bool camposICMS(const LinhaNFe& i, QStringList& saida)
{
    // The codes up to "90" are compared as exact text, so "0" is not taken for "00". Fields are
    // added after what saida already holds, and a refused situation adds nothing.
    const QString cst = i[QStringLiteral("CST")];
    if (cst == QLatin1String("00"))
        saida << campos(i, {"CST", "modBC", "vBC", "pICMS", "vICMS"});
    else if (cst == QLatin1String("10"))
        saida << campos(i, {"CST", "modBC", "vBC", "pICMS", "vICMS", "modBCST", "pMVast", "pRedBCST", "vBCST",
                            "pICMSST", "vICMSST"});
    else if (cst == QLatin1String("20") || cst == QLatin1String("51"))
        saida << campos(i, {"CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS"});
    else if (cst == QLatin1String("30"))
        saida << campos(i, {"CST", "modBCST", "pMVast", "pRedBCST", "vBCST", "pICMSST", "vICMSST"});
    else if (cst == QLatin1String("60"))
        saida << campos(i, {"CST", "vBCST", "vICMSST"});
    else if (cst == QLatin1String("70") || cst == QLatin1String("90"))
        saida << campos(i, {"CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS", "modBCST", "pMVast", "pRedBCST",
                            "vBCST", "pICMSST", "vICMSST"});
    else {
        // Situations 40, 41 and 50 have one field, the code itself, written as it came.
        bool ok = false;
        const int n = comoNumero(cst, &ok);
        if (!ok || (n != 40 && n != 41 && n != 50))
            return false;
        saida << cst;
    }
    return true;
}

// PIS (or COFINS) records after the "Q" (or "S") record.
struct ColunasContribuicao {
    // Names the tags and row columns by which contribuicao serves both taxes with the same code.
    const char* tagGrupo;   // "Q" / "S"
    const char* tagOutros;  // "Q07" / "S07"
    const char* tagColuna;  // TAG_Q / TAG_S
    const char* cst, *vBC, *aliq, *valor, *qBC, *vAliqProd;
};
// The column names are lookup keys and must match the rows letter for letter, including
// "CST_CONFINS", which registrosNota also uses in its error text.
const ColunasContribuicao kPIS{"Q", "Q07", "TAG_Q", "CST_PIS", "vBC_PIS", "pPIS", "vPIS", "qBCProd", "vAliqProd"};
const ColunasContribuicao kCOFINS{"S", "S07", "TAG_S", "CST_CONFINS", "vBC_COFINS", "pCOFINS", "vCOFINS",
                                  "qBCProd_COFINS", "vAliqProd_COFINS"};

// Returns false before writing anything when the situation is not a number or has no case below,
// so the caller can give up on the note.
bool contribuicao(Escritor& e, const LinhaNFe& i, const ColunasContribuicao& c)
{
    bool ok = false;
    const int cst = comoNumero(i[QString::fromLatin1(c.cst)], &ok);
    if (!ok)
        return false;
    // The record's number comes from the row, not from the situation: TAG_Q "02" gives the tag
    // "Q02".
    const QString tag = QString::fromLatin1(c.tagGrupo) + i[QString::fromLatin1(c.tagColuna)];
    switch (cst) {
    case 1:
    case 2:
        e.registro(tag, campos(i, {c.cst, c.vBC, c.aliq, c.valor}));
        return true;
    // Situation 3 is charged by quantity, so quantity and unit rate take the place of base and
    // percentage.
    case 3:
        e.registro(tag, campos(i, {c.cst, c.qBC, c.vAliqProd, c.valor}));
        return true;
    case 4:
    case 6:
    case 7:
    case 8:
    case 9:
        e.registro(tag, campos(i, {c.cst}));
        return true;
    // Situation 99 is split over two records: code and value first, then base and rate under the
    // tag of tagOutros.
    case 99:
        e.registro(tag, campos(i, {c.cst, c.valor}));
        e.registro(QString::fromLatin1(c.tagOutros), campos(i, {c.vBC, c.aliq}));
        return true;
    default:
        return false;
    }
}

// Situations 0, 49, 50 and 99 count as taxed. Anything else, text that is not a number included,
// is written in the non-taxed form.
bool ipiTributado(const QString& cst)
{
    bool ok = false;
    const int n = cst.trimmed().toInt(&ok);
    return ok && (n == 0 || n == 49 || n == 50 || n == 99);
}

} // namespace

LinhaNFe::LinhaNFe(std::initializer_list<std::pair<QString, QString>> valores)
{
    for (const auto& [c, v] : valores)
        set(c, v);
}

// Record order is fixed by the order of the statements. tpnf decides the optional parts:
// references for A, DE and DS, delivery place and seal for F, billing for F and A. On an error the
// text gathered so far is dropped, so the caller never gets half a note.
RegistrosNota registrosNota(const NotaTexto& nota, const QString& tpnf)
{
    const LinhaNFe& h = nota.cabecalho;
    Escritor e;
    e.registro(QStringLiteral("A"), campos(h, {"versao", "id"}));
    QStringList b = campos(h, {"cUF", "cNF", "natOp", "indPag", "mod", "serie"});
    // The number comes from the note itself, not from the header row, and has to stand between
    // serie and dEmi.
    b << nota.numero;
    b << campos(h, {"dEmi", "dSaiEnt", "tpNF", "cMunFG", "tpImp", "tpEmis", "cDV", "tpAmb", "finNFe", "procEmi", "verProc"});
    e.registro(QStringLiteral("B"), b);
    if (tpnf == QLatin1String("A") || tpnf == QLatin1String("DE") || tpnf == QLatin1String("DS")) {
        for (const LinhaNFe& r : nota.referencias) {
            // A reference with an access key is given by the key alone; without one it is
            // described by state, month, CNPJ, model, series and number.
            if (!r[QStringLiteral("refNFe")].trimmed().isEmpty())
                e.registro(QStringLiteral("B13"), {r[QStringLiteral("refNFe")]});
            else
                e.registro(QStringLiteral("B14"), campos(r, {"cUF", "AAMM", "CNPJ", "mod", "serie", "nNF"}));
        }
    }
    e.registro(QStringLiteral("C"), campos(h, {"xNome", "xFant", "IE", "IEST", "IM", "CNAE"}));
    e.registro(QStringLiteral("C02"), campos(h, {"CNPJ"}));
    e.registro(QStringLiteral("C05"),
               campos(h, {"xLgr", "nro", "xCpl", "xBairro", "cMun", "xMun", "UF", "CEP", "cPais", "xPais", "fone"}));
    e.registro(QStringLiteral("E"), campos(h, {"xNomedest", "IEdest", "ISUF"}));
    // The header row supplies the rest of this tag, as TAG_N and TAG_O07_O08 do for the items
    // below.
    e.registro(QStringLiteral("E") + h[QStringLiteral("TAG_E02_03")], campos(h, {"CNPJdest"}));
    e.registro(QStringLiteral("E05"), campos(h, {"xLgrdest", "nrodest", "xCpldest", "xBairrodest", "cMundest",
                                                 "xMundest", "UFdest", "CEPdest", "cPaisdest", "xPaisdest", "fonedest"}));
    // A delivery place is written only when the header holds a non-blank sequence number for it.
    if (tpnf == QLatin1String("F") && !h[QStringLiteral("sequencial_local_entrega")].trimmed().isEmpty())
        e.registro(QStringLiteral("G"), campos(h, {"CNPJentr", "xLgrentr", "nroentr", "xCplentr", "xBairroentr",
                                                   "cMunentr", "xMunentr", "UFentr"}));

    for (const LinhaNFe& i : nota.itens) {
        e.registro(QStringLiteral("H"), campos(i, {"nItem", "infAdProd"}));
        e.registro(QStringLiteral("I"), campos(i, {"cProd", "cEAN", "xProd", "NCM", "EX_TIPI", "genero", "CFOP", "uCom",
                                                   "qCom", "vUnCom", "vProd", "cEANtrib", "uTrib", "qTrib", "vUnTrib",
                                                   "vFrete", "vSeg", "vDesc"}));
        // M and N carry no fields; they open the groups whose records follow, as O, Q and S do
        // further down.
        e.registro(QStringLiteral("M"));
        e.registro(QStringLiteral("N"));
        // The origin goes in first because camposICMS only appends after it.
        QStringList icms{i[QStringLiteral("orig")]};
        if (!camposICMS(i, icms))
            return {false, QString(),
                    QStringLiteral("Item %1: situação tributária de ICMS %2 sem registro no leiaute.")
                        .arg(i[QStringLiteral("nItem")], i[QStringLiteral("CST")])};
        e.registro(QStringLiteral("N") + i[QStringLiteral("TAG_N")], icms);
        // The whole IPI group hangs on this exact text; for any other value the item has no O
        // record at all.
        if (i[QStringLiteral("CRIA_TAG_O")] == QLatin1String("SIM")) {
            e.registro(QStringLiteral("O"), campos(i, {"clEnq", "CNPJProd", "cSelo", "qSelo", "cEnq"}));
            const QString cstIpi = i[QStringLiteral("CST_IPI")];
            const bool tributado = ipiTributado(cstIpi);
            e.registro(QStringLiteral("O") + i[QStringLiteral("TAG_O07_O08")],
                       tributado ? campos(i, {"CST_IPI", "vIPI"}) : QStringList{cstIpi});
            // Base and rate belong to the taxed form only; after a non-taxed one the emitter
            // would read them as a taxed item.
            if (tributado)
                e.registro(QStringLiteral("O10"), campos(i, {"vBCIPI", "pIPI"}));
        }
        e.registro(QStringLiteral("Q"));
        if (!contribuicao(e, i, kPIS))
            return {false, QString(),
                    QStringLiteral("Item %1: situação tributária de PIS %2 sem registro no leiaute.")
                        .arg(i[QStringLiteral("nItem")], i[QStringLiteral("CST_PIS")])};
        bool ok = false;
        // ok needs no test here, because contribuicao has already refused a situation that is not
        // a number. Situation 7 gets neither R nor R02.
        if (comoNumero(i[QStringLiteral("CST_PIS")], &ok) != 7) {
            e.registro(QStringLiteral("R"), campos(i, {"vPIS"}));
            e.registro(QStringLiteral("R02"), campos(i, {"vBC_PIS", "pPIS"}));
        }
        e.registro(QStringLiteral("S"));
        if (!contribuicao(e, i, kCOFINS))
            return {false, QString(),
                    QStringLiteral("Item %1: situação tributária de COFINS %2 sem registro no leiaute.")
                        .arg(i[QStringLiteral("nItem")], i[QStringLiteral("CST_CONFINS")])};
    }

    e.registro(QStringLiteral("W"));
    e.registro(QStringLiteral("W02"), campos(h, {"vBC_ICMS", "vICMS", "vBCST_ICMS", "vST", "vProd", "vFrete", "vSeg",
                                                 "vDesc", "vII", "vIPI", "vPIS", "vCOFINS", "vOutro", "vNF"}));
    e.registro(QStringLiteral("X"), campos(h, {"modFrete"}));
    // A carrier marked "ISENTO" gets a single blank in place of the registration.
    const QString ie = h[QStringLiteral("IE_TRANS")];
    e.registro(QStringLiteral("X03"), {h[QStringLiteral("xNome_TRANS")],
                                       ie == QLatin1String("ISENTO") ? QStringLiteral(" ") : ie,
                                       h[QStringLiteral("xEnder_TRANS")], h[QStringLiteral("UF_TRANS")],
                                       h[QStringLiteral("xMun_TRANS")]});
    // This line has no tag put before it, hence linha and a bar of its own.
    e.linha(h[QStringLiteral("CPF_CNPJ_TRANS")] + QLatin1Char('|'));
    e.registro(QStringLiteral("X18"), campos(h, {"placa", "UF_placa", "RNTC"}));
    e.registro(QStringLiteral("X26"), campos(h, {"qVol", "esp", "marca", "nVol", "pesoL", "pesoB"}));
    if (tpnf == QLatin1String("F"))
        e.registro(QStringLiteral("X33"), campos(h, {"nLacre"}));
    if (tpnf == QLatin1String("F") || tpnf == QLatin1String("A")) {
        e.registro(QStringLiteral("Y"));
        // The invoice totals are taken from the first title. Without titles an empty row stands
        // in, so Y02 is still written and no Y07 follows.
        const LinhaNFe primeiro = nota.titulos.empty() ? LinhaNFe() : nota.titulos.front();
        e.registro(QStringLiteral("Y02"), campos(primeiro, {"NFAT", "VOrig", "VDesc", "VLiq"}));
        for (const LinhaNFe& t : nota.titulos)
            e.registro(QStringLiteral("Y07"), campos(t, {"NDup", "DVenc", "VDup"}));
    }
    e.registro(QStringLiteral("Z"), {h[QStringLiteral("infAdFisco")], h[QStringLiteral("infCpl")] + nota.complemento});
    // The clean-up runs once over the finished text, so it covers the complement and every field
    // alike.
    return {true, utils::TiraAcentos(e.texto()), QString()};
}

QString legendaReferencias(const QString& tpnf, const std::vector<LinhaNFe>& referencias)
{
    if (referencias.empty())
        return QString();
    // The first reference's TIPO speaks for the whole list. An A note whose first TIPO is "C"
    // gives "Nota Complementar referente a:" and then each observation; a DE note with the same
    // TIPO gives the caption alone.
    const QString tipo = referencias.front()[QStringLiteral("TIPO")];
    QString legenda;
    if (tpnf == QLatin1String("DS"))
        legenda = QStringLiteral("Entrada devolução referente a:");
    else if (tpnf == QLatin1String("A") && tipo == QLatin1String("D"))
        legenda = QStringLiteral("Saída devolução referente a:");
    else if (tipo == QLatin1String("C"))
        legenda = QStringLiteral("Nota Complementar referente a:");
    else
        return QString();
    if (tpnf == QLatin1String("DS") || tpnf == QLatin1String("A"))
        for (const LinhaNFe& r : referencias)
            legenda += r[QStringLiteral("observacao")];
    return legenda;
}

// Keeps the first 4344 characters; shorter text is returned whole.
QString cortaComplemento(const QString& texto) { return texto.left(4344); }

// Notes 10 to 12 by user "ana" on 5 March 2026 at 14:07:09 with romaneio "7" give
// "NFe_10-12_ana_05032026140709(Romaneio_7).txt". An empty romaneio leaves the bracketed part out.
QString nomeArquivoNFe(qint64 menor, qint64 maior, const QString& usuario, const QDateTime& quando,
                       const QString& romaneio)
{
    // Removes the characters that Windows does not allow in file names.
    auto limpa = [](QString s) {
        for (const QChar c : QStringLiteral("\\/:*?\"<>|"))
            s.remove(c);
        return s;
    };
    const QString marca = romaneio.isEmpty() ? QString() : QStringLiteral("(Romaneio_") + romaneio + QLatin1Char(')');
    // The three texts go in through a single arg call, so a "%" followed by a digit in the user's
    // name is not taken for a placeholder.
    return QStringLiteral("NFe_%1-%2_%3_%4%5.txt")
        .arg(menor)
        .arg(maior)
        .arg(limpa(usuario), quando.toString(QStringLiteral("ddMMyyyyHHmmss")), limpa(marca));
}

QByteArray conteudoArquivoNFe(const QStringList& textosNotas)
{
    // The notes are joined with nothing between them because each already ends with a CR. Two
    // notes start with "NOTA FISCAL|2|".
    QString texto = QStringLiteral("NOTA FISCAL|%1|").arg(textosNotas.size()) + kCR + textosNotas.join(QString());
    // Windows-1252: Latin-1 where they agree, the code page's own places for its extra signs,
    // "?" for what it cannot hold.
    static const QHash<char16_t, char> extras = {
        {0x20AC, '\x80'}, {0x201A, '\x82'}, {0x0192, '\x83'}, {0x201E, '\x84'}, {0x2026, '\x85'}, {0x2020, '\x86'},
        {0x2021, '\x87'}, {0x02C6, '\x88'}, {0x2030, '\x89'}, {0x0160, '\x8A'}, {0x2039, '\x8B'}, {0x0152, '\x8C'},
        {0x017D, '\x8E'}, {0x2018, '\x91'}, {0x2019, '\x92'}, {0x201C, '\x93'}, {0x201D, '\x94'}, {0x2022, '\x95'},
        {0x2013, '\x96'}, {0x2014, '\x97'}, {0x02DC, '\x98'}, {0x2122, '\x99'}, {0x0161, '\x9A'}, {0x203A, '\x9B'},
        {0x0153, '\x9C'}, {0x017E, '\x9E'}, {0x0178, '\x9F'}};
    QByteArray saida;
    saida.reserve(texto.size());
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        // These two ranges have the same codes in both sets. Between them, 0x80 to 0x9F are
        // control characters in Unicode but signs in Windows-1252, so they must go through the
        // table: U+2026 becomes 0x85, while U+0085 becomes "?".
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
            saida += char(u);
        else
            saida += extras.value(u, '?');
    }
    return saida;
}

// Returns text, not bytes: the encoding done in conteudoArquivoNFe is not applied here.
QString registroControleNFe(const QString& textoNota) { return QStringLiteral("NOTA FISCAL|1|") + kCR + textoNota; }

} // namespace trelm::edoc
