/*
 * Fills placeholders in ODT and DOCX files by editing the XML inside their zip archives. The merge
 * recognises the format, copies the template to the destination, and passes the body, header and
 * footer parts of the copy through a small XML scanner. The scanner notes where each piece of text
 * lies in the raw bytes and to which paragraph it belongs; the replacement then works on the
 * joined text of a paragraph. Only changed pieces are written anew, and the remaining bytes are
 * copied as they were. Changes reach the disk in zip_close(), so buffers given to libzip must live
 * until then.
 */
#include "platform/report/DocumentoOffice.h"

#include "platform/report/ReportError.h"

#include <QFile>
#include <QRegularExpression>

#include <zip.h>

#include <array>
#include <cctype>
#include <memory>

namespace trelm::report {

namespace {

// Closes an archive on the error paths without writing its pending changes. After a successful
// zip_close() the handle no longer exists, so the owner must call release() or it would be freed
// twice.
struct FechaZip {
    void operator()(zip_t* z) const
    {
        if (z)
            zip_discard(z);
    }
};
using Zip = std::unique_ptr<zip_t, FechaZip>;

Zip abreZip(const QString& arquivo, int modo)
{
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(arquivo).constData(), modo, &erro);
    if (!z)
        throw ReportError(QStringLiteral("Não foi possível abrir o documento \"%1\".").arg(arquivo));
    return Zip(z);
}

// Returns an empty array when the archive has no such entry, so a missing entry and an empty one
// look alike to the caller. A read shorter than the recorded size raises ReportError.
QByteArray leEntrada(zip_t* z, const char* nome)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(z, nome, 0, &st) != 0)
        return {};
    zip_file_t* f = zip_fopen(z, nome, 0);
    if (!f)
        return {};
    QByteArray dados(qsizetype(st.size), Qt::Uninitialized);
    const zip_int64_t lidos = zip_fread(f, dados.data(), st.size);
    zip_fclose(f);
    if (lidos < 0 || zip_uint64_t(lidos) != st.size)
        throw ReportError(QStringLiteral("Não foi possível ler \"%1\" do documento.").arg(QString::fromUtf8(nome)));
    return dados;
}

// ODT keeps its headers and footers in styles.xml, while DOCX has a part for each:
// "word/header2.xml" matches, "word/footnotes.xml" does not.
bool ehParteMesclada(FormatoOffice formato, const QString& nome)
{
    if (formato == FormatoOffice::Odt)
        return nome == QLatin1String("content.xml") || nome == QLatin1String("styles.xml");
    static const QRegularExpression partes(QStringLiteral("^word/(document|header\\d*|footer\\d*)\\.xml$"));
    return partes.match(nome).hasMatch();
}

// Decodes the five named XML entities and numeric references in a single pass, so "&amp;lt;"
// becomes the text "&lt;" and is not decoded again. An unknown entity, or an ampersand with no
// semicolon after it, stays as it stands.
QString desfazEntidades(const QByteArray& bruto)
{
    QString t = QString::fromUtf8(bruto);
    if (!t.contains(QLatin1Char('&')))
        return t;
    QString r;
    r.reserve(t.size());
    for (int i = 0; i < t.size(); ++i) {
        // Ordinary characters are copied one by one; only an ampersand starts the lookup below.
        if (t[i] != QLatin1Char('&')) {
            r += t[i];
            continue;
        }
        const int fim = t.indexOf(QLatin1Char(';'), i);
        const QString ent = fim > i ? t.mid(i + 1, fim - i - 1) : QString();
        if (ent == QLatin1String("lt"))
            r += QLatin1Char('<');
        else if (ent == QLatin1String("gt"))
            r += QLatin1Char('>');
        else if (ent == QLatin1String("amp"))
            r += QLatin1Char('&');
        else if (ent == QLatin1String("quot"))
            r += QLatin1Char('"');
        else if (ent == QLatin1String("apos"))
            r += QLatin1Char('\'');
        else if (ent.startsWith(QLatin1String("#x")))
            r += QString::fromUcs4(std::array<char32_t, 1>{char32_t(ent.mid(2).toUInt(nullptr, 16))}.data(), 1);
        else if (ent.startsWith(QLatin1Char('#')))
            r += QString::fromUcs4(std::array<char32_t, 1>{char32_t(ent.mid(1).toUInt())}.data(), 1);
        else {
            r += t[i];
            continue;
        }
        // Jumps to the semicolon, and the loop's increment then steps past it.
        i = fim;
    }
    return r;
}

// Escapes <, >, & and the double quote, which is enough for character data; the result is not
// meant for an attribute in single quotes.
QByteArray escapa(const QString& t)
{
    QString r = t.toHtmlEscaped();
    return r.toUtf8();
}

// One piece of character data of the XML, with where it stands in the raw text.
struct Segmento {
    qsizetype ini = 0, fim = 0; // raw bytes of the piece
    // Stays -1 for ODT, where no attribute has to be added.
    qsizetype fimMarcaPai = -1; // the '>' of the parent's start tag (DOCX: to keep spaces)
    bool espacoPreservado = false;
    QString texto;
    bool alterado = false;
};

// An open element on the scanner's stack. The paragraph index is inherited from the parent, so
// text in a nested run or span still counts for the paragraph around it.
struct Aberto {
    QByteArray nome;
    int paragrafo; // index into the paragraphs, -1 outside any
    qsizetype fimMarca;
    bool espacoPreservado;
};

// Replaces placeholders in one paragraph, even when they are split over several pieces. With the
// pieces "Dear <<NA" and "ME>>!" and NAME = Ana, the joined text has the placeholder at 5..13. The
// first piece keeps "Dear " and receives the value, giving "Dear Ana"; the second loses its first
// four characters and becomes "!".
void substituiParagrafo(std::vector<Segmento>& segs, const std::vector<int>& indices, const ValoresMarcadores& valores)
{
    QString junto;
    // Offset of each piece in the joined text, parallel to `indices`.
    std::vector<qsizetype> inicio;
    inicio.reserve(indices.size());
    for (int i : indices) {
        inicio.push_back(junto.size());
        junto += segs[size_t(i)].texto;
    }
    if (!junto.contains(QLatin1String("<<")))
        return;
    struct Troca {
        qsizetype de, ate;
        QString valor;
    };
    std::vector<Troca> trocas;
    // Positions are collected before anything is replaced, so a value that itself contains "<<X>>"
    // is inserted as plain text and not expanded.
    for (qsizetype p = junto.indexOf(QLatin1String("<<")); p >= 0; p = junto.indexOf(QLatin1String("<<"), p + 1)) {
        const qsizetype fim = junto.indexOf(QLatin1String(">>"), p + 2);
        // With no ">>" after this point, no later placeholder can be closed either.
        if (fim < 0)
            break;
        const QString nome = junto.mid(p + 2, fim - p - 2);
        // This "<<" is not the one that belongs to the ">>" found. For "<<<NAME>>" the first try
        // gives "<NAME", and the search goes on one character later and finds NAME.
        if (nome.contains(QLatin1Char('<')))
            continue;
        // The name is put in upper case to match the keys but is not trimmed, so "<< NAME >>" does
        // not find NAME.
        const auto it = valores.constFind(nome.toUpper());
        if (it == valores.constEnd())
            continue;
        trocas.push_back({p, fim + 2, it.value()});
        // The loop adds one, so the search resumes right after the ">>".
        p = fim + 1;
    }
    // From the last to the first, so that the offsets of earlier placeholders stay valid.
    for (auto t = trocas.rbegin(); t != trocas.rend(); ++t) {
        for (size_t k = 0; k < indices.size(); ++k) {
            Segmento& s = segs[size_t(indices[k])];
            const qsizetype ini = inicio[k];
            const qsizetype fimNo = ini + s.texto.size();
            // Skips pieces that end before the placeholder or start after it.
            if (fimNo <= t->de || ini >= t->ate)
                continue;
            const qsizetype corteIni = std::max(t->de, ini) - ini;
            const qsizetype corteFim = std::min(t->ate, fimNo) - ini;
            QString novo = s.texto.left(corteIni);
            // True only for the piece in which the placeholder starts, so the value is inserted
            // once; later pieces merely lose their share.
            if (ini <= t->de)
                novo += t->valor;
            novo += s.texto.mid(corteFim);
            s.texto = novo;
            s.alterado = true;
        }
    }
}

} // namespace

// Scans the raw XML by hand instead of parsing and writing it again, so that markup this code does
// not know survives byte for byte. It first collects the text pieces by paragraph, then replaces,
// then copies the input with the changed pieces swapped in.
QByteArray substituiMarcadoresXml(const QByteArray& xml, FormatoOffice formato, const ValoresMarcadores& valores)
{
    if (!xml.contains("&lt;"))
        return xml; // no placeholder can open in this part
    const bool docx = formato == FormatoOffice::Docx;
    std::vector<Segmento> segs;
    std::vector<std::vector<int>> paragrafos;
    std::vector<Aberto> pilha;
    const qsizetype n = xml.size();
    qsizetype i = 0;
    while (i < n) {
        if (xml[i] != '<') {
            const qsizetype fim = xml.indexOf('<', i);
            const qsizetype ate = fim < 0 ? n : fim;
            const int par = pilha.empty() ? -1 : pilha.back().paragrafo;
            // In DOCX only the text inside w:t counts, which leaves out whitespace between
            // elements and the contents of other elements such as field instructions.
            const bool emTexto = !docx || (!pilha.empty() && pilha.back().nome == "w:t");
            if (par >= 0 && emTexto) {
                Segmento s;
                s.ini = i;
                s.fim = ate;
                s.texto = desfazEntidades(xml.mid(i, ate - i));
                if (docx) {
                    s.fimMarcaPai = pilha.back().fimMarca;
                    s.espacoPreservado = pilha.back().espacoPreservado;
                }
                paragrafos[size_t(par)].push_back(int(segs.size()));
                segs.push_back(std::move(s));
            }
            i = ate;
            continue;
        }
        // Comments and CDATA are skipped whole, as a '>' inside them does not end a tag. If they
        // are never closed, the rest of the part is copied unchanged.
        if (xml.mid(i, 4) == "<!--") {
            const qsizetype fim = xml.indexOf("-->", i);
            i = fim < 0 ? n : fim + 3;
            continue;
        }
        if (xml.mid(i, 9) == "<![CDATA[") {
            const qsizetype fim = xml.indexOf("]]>", i);
            i = fim < 0 ? n : fim + 3;
            continue;
        }
        const qsizetype fim = xml.indexOf('>', i);
        if (fim < 0)
            throw ReportError(QStringLiteral("O documento do modelo está danificado."));
        const char c = i + 1 < n ? xml[i + 1] : '\0';
        if (c == '?' || c == '!') {
            i = fim + 1;
            continue;
        }
        if (c == '/') {
            // The closing name is not compared; the test for an empty stack keeps a surplus end
            // tag from popping nothing.
            if (!pilha.empty())
                pilha.pop_back();
            i = fim + 1;
            continue;
        }
        qsizetype fimNome = i + 1;
        while (fimNome < fim && !std::isspace(static_cast<unsigned char>(xml[fimNome])) && xml[fimNome] != '/')
            ++fimNome;
        const QByteArray nome = xml.mid(i + 1, fimNome - i - 1);
        // A self-closing tag has no end tag to pop it, so it must not be pushed.
        const bool vazio = xml[fim - 1] == '/';
        if (!vazio) {
            const bool paragrafo = docx ? nome == "w:p" : (nome == "text:p" || nome == "text:h");
            int par = pilha.empty() ? -1 : pilha.back().paragrafo;
            if (paragrafo) {
                // A paragraph inside another, as in a text box, gets its own index. When it
                // closes, the stack returns to the outer paragraph, so their texts are never
                // joined.
                par = int(paragrafos.size());
                paragrafos.emplace_back();
            }
            const bool preserva = xml.mid(i, fim - i).contains("xml:space=\"preserve\"");
            pilha.push_back({nome, par, fim, preserva});
        }
        i = fim + 1;
    }
    for (const std::vector<int>& p : paragrafos)
        substituiParagrafo(segs, p, valores);

    QByteArray saida;
    saida.reserve(n + n / 8);
    qsizetype copiado = 0;
    // The pieces were collected in document order, so one forward pass is enough; `copiado` marks
    // how far the input has been copied.
    for (const Segmento& s : segs) {
        if (!s.alterado)
            continue;
        // Word drops spaces at the ends of a w:t that lacks xml:space="preserve", as when an empty
        // value leaves "Dear ". The comparison with `copiado` fails once the start tag has been
        // copied, so a w:t with several pieces does not receive the attribute twice.
        const bool precisaPreservar =
            docx && !s.espacoPreservado && s.fimMarcaPai >= copiado && s.texto != s.texto.trimmed();
        if (precisaPreservar) {
            saida.append(xml.constData() + copiado, s.fimMarcaPai - copiado);
            saida.append(" xml:space=\"preserve\"");
            copiado = s.fimMarcaPai;
        }
        saida.append(xml.constData() + copiado, s.ini - copiado);
        saida.append(escapa(s.texto));
        copiado = s.fim;
    }
    saida.append(xml.constData() + copiado, n - copiado);
    return saida;
}

QStringList entradasZip(const QString& arquivo)
{
    Zip z = abreZip(arquivo, ZIP_RDONLY);
    QStringList nomes;
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i)
        nomes << QString::fromUtf8(zip_get_name(z.get(), zip_uint64_t(i), 0));
    return nomes;
}

// Gives an empty array if the archive has no such entry, but raises ReportError if the archive
// itself cannot be opened.
QByteArray leEntradaZip(const QString& arquivo, const QString& entrada)
{
    Zip z = abreZip(arquivo, ZIP_RDONLY);
    return leEntrada(z.get(), entrada.toUtf8().constData());
}

void gravaZip(const QString& arquivo, const QList<QPair<QString, QByteArray>>& entradas)
{
    Zip z = abreZip(arquivo, ZIP_CREATE | ZIP_TRUNCATE);
    for (const auto& [nome, dados] : entradas) {
        // The final 0 tells libzip not to take ownership of the bytes, and it does not copy them;
        // they stay valid because `entradas` outlives zip_close().
        zip_source_t* fonte = zip_source_buffer(z.get(), dados.constData(), zip_uint64_t(dados.size()), 0);
        const zip_int64_t idx = fonte ? zip_file_add(z.get(), nome.toUtf8().constData(), fonte, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
        if (idx < 0) {
            // libzip takes over the source only when the call succeeds, so after a failure it must
            // be freed here.
            if (fonte)
                zip_source_free(fonte);
            throw ReportError(QStringLiteral("Não foi possível gravar o documento \"%1\".").arg(arquivo));
        }
        // OpenDocument expects "mimetype" uncompressed, so that the type can be read from the raw
        // file.
        if (nome == QLatin1String("mimetype"))
            zip_set_file_compression(z.get(), zip_uint64_t(idx), ZIP_CM_STORE, 0);
    }
    if (zip_close(z.get()) != 0)
        throw ReportError(QStringLiteral("Não foi possível gravar o documento \"%1\".").arg(arquivo));
    z.release();
}

// Decides by the entries found, not by the file's extension. It calls zip_open() itself instead of
// abreZip(), because a file that is no archive must give Desconhecido here and not an exception.
FormatoOffice formatoOffice(const QString& arquivo)
{
    int erro = 0;
    zip_t* bruto = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &erro);
    if (!bruto)
        return FormatoOffice::Desconhecido;
    Zip z(bruto);
    if (zip_name_locate(z.get(), "word/document.xml", 0) >= 0)
        return FormatoOffice::Docx;
    if (zip_name_locate(z.get(), "content.xml", 0) >= 0)
        return FormatoOffice::Odt;
    return FormatoOffice::Desconhecido;
}

void mesclaDocumentoOffice(const QString& modelo, const QString& destino, const ValoresMarcadores& valores)
{
    const FormatoOffice formato = formatoOffice(modelo);
    if (formato == FormatoOffice::Desconhecido)
        throw ReportError(QStringLiteral("O arquivo \"%1\" não é um documento ODT ou DOCX.").arg(modelo));
    // QFile::copy() refuses to overwrite, so an existing destination has to go first.
    if (QFile::exists(destino) && !QFile::remove(destino))
        throw ReportError(QStringLiteral("Não foi possível substituir o documento \"%1\".").arg(destino));
    if (!QFile::copy(modelo, destino))
        throw ReportError(QStringLiteral("Não foi possível gravar o documento \"%1\".").arg(destino));
    // The copy inherits the template's permissions; from a read-only template it could not be
    // changed.
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
    Zip z = abreZip(destino, 0);
    // The new texts must live until the archive is written.
    std::vector<QByteArray> novos;
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    novos.reserve(size_t(n));
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* nome = zip_get_name(z.get(), zip_uint64_t(i), 0);
        if (!nome || !ehParteMesclada(formato, QString::fromUtf8(nome)))
            continue;
        const QByteArray xml = leEntrada(z.get(), nome);
        QByteArray novo = substituiMarcadoresXml(xml, formato, valores);
        // An unchanged part is not replaced, so its entry stays as it was in the template.
        if (novo == xml)
            continue;
        novos.push_back(std::move(novo));
        zip_source_t* fonte = zip_source_buffer(z.get(), novos.back().constData(), zip_uint64_t(novos.back().size()), 0);
        if (!fonte || zip_file_replace(z.get(), zip_uint64_t(i), fonte, 0) != 0) {
            if (fonte)
                zip_source_free(fonte);
            throw ReportError(QStringLiteral("Não foi possível gravar o documento \"%1\".").arg(destino));
        }
    }
    if (zip_close(z.get()) != 0)
        throw ReportError(QStringLiteral("Não foi possível gravar o documento \"%1\".").arg(destino));
    // zip_close() has already freed the archive; without release(), FechaZip would discard it
    // again.
    z.release();
}

} // namespace trelm::report
