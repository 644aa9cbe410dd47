#include "receivables/AcompanhamentoTituloReceber.h"

#include "platform/db/Session.h"

#include <QChar>

#include <vector>

namespace trelm::receivables {

QStringList SqlObservacaoTitulo()
{
    return {QStringLiteral("SELECT ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1, OBSERVACAO2, OBSERVACAO3,"
                           " OBSERVACAO4 FROM TRELM_FIN.TITULO_RECEBER_OBSERVACAO WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"
                           " ORDER BY ID_TITULO_RECEBER_OBSERVACAO")};
}

dataset::UpdateSql UpdateObservacaoTitulo()
{
    dataset::UpdateSql u;
    u.insertSql << QStringLiteral("INSERT INTO TRELM_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, "
                                  "SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1, OBSERVACAO2, OBSERVACAO3, OBSERVACAO4) VALUES "
                                  "(:ID_TITULO_RECEBER_OBSERVACAO, :SEQUENCIAL_TITULO_RECEBER, :OBSERVACAO1, :OBSERVACAO2, "
                                  ":OBSERVACAO3, :OBSERVACAO4)");
    u.modifySql << QStringLiteral("UPDATE TRELM_FIN.TITULO_RECEBER_OBSERVACAO SET OBSERVACAO1 = :OBSERVACAO1, OBSERVACAO2 = "
                                  ":OBSERVACAO2, OBSERVACAO3 = :OBSERVACAO3, OBSERVACAO4 = :OBSERVACAO4 "
                                  "WHERE ID_TITULO_RECEBER_OBSERVACAO = :OLD_ID_TITULO_RECEBER_OBSERVACAO");
    u.deleteSql << QStringLiteral("DELETE FROM TRELM_FIN.TITULO_RECEBER_OBSERVACAO "
                                  "WHERE ID_TITULO_RECEBER_OBSERVACAO = :OLD_ID_TITULO_RECEBER_OBSERVACAO");
    return u;
}

QStringList SqlComentarioTitulo()
{
    return {QStringLiteral("SELECT ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, COMENTARIO, ID_OCORRENCIA_TITULO_RECEBER, DATA_OCORRENCIA, USUARIO, SEQUENCIAL_CHEQUE_PRE, "
                           "DATA_PROX_OCORRENCIA FROM TRELM_FIN.COMENTARIO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE "
                           "ORDER BY DATA_OCORRENCIA DESC, ID_COMENTARIO_TITULO_RECEBER DESC")};
}

dataset::UpdateSql UpdateComentarioTitulo()
{
    dataset::UpdateSql u;
    u.insertSql << QStringLiteral("INSERT INTO TRELM_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, "
                                  "SEQUENCIAL_TITULO_RECEBER, COMENTARIO, ID_OCORRENCIA_TITULO_RECEBER, DATA_OCORRENCIA, USUARIO, "
                                  "SEQUENCIAL_CHEQUE_PRE, DATA_PROX_OCORRENCIA) VALUES (:ID_COMENTARIO_TITULO_RECEBER, "
                                  ":SEQUENCIAL_TITULO_RECEBER, :COMENTARIO, :ID_OCORRENCIA_TITULO_RECEBER, :DATA_OCORRENCIA, :USUARIO, "
                                  ":SEQUENCIAL_CHEQUE_PRE, :DATA_PROX_OCORRENCIA)");
    u.modifySql << QStringLiteral("UPDATE TRELM_FIN.COMENTARIO_TITULO_RECEBER SET SEQUENCIAL_TITULO_RECEBER = "
                                  ":SEQUENCIAL_TITULO_RECEBER, COMENTARIO = :COMENTARIO, ID_OCORRENCIA_TITULO_RECEBER = "
                                  ":ID_OCORRENCIA_TITULO_RECEBER, DATA_OCORRENCIA = :DATA_OCORRENCIA, USUARIO = :USUARIO, "
                                  "SEQUENCIAL_CHEQUE_PRE = :SEQUENCIAL_CHEQUE_PRE, DATA_PROX_OCORRENCIA = :DATA_PROX_OCORRENCIA "
                                  "WHERE ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER");
    u.deleteSql << QStringLiteral("DELETE FROM TRELM_FIN.COMENTARIO_TITULO_RECEBER "
                                  "WHERE ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER");
    return u;
}

namespace {

// Bytes 0x80-0x9F of code page 1252 (the RTF of Portuguese text); the rest of the page is Latin-1.
constexpr char16_t kCp1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                  0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                  0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QChar doCp1252(int byte) { return byte >= 0x80 && byte < 0xA0 ? QChar(kCp1252[byte - 0x80]) : QChar(byte); }

// Groups whose content is no text of the comment.
bool destinoOculto(const QString& palavra)
{
    static const QStringList ocultos = {QStringLiteral("fonttbl"), QStringLiteral("colortbl"), QStringLiteral("stylesheet"),
                                        QStringLiteral("info"),    QStringLiteral("pict"),     QStringLiteral("object"),
                                        QStringLiteral("header"),  QStringLiteral("footer"),   QStringLiteral("listtable"),
                                        QStringLiteral("listoverridetable"), QStringLiteral("generator")};
    return ocultos.contains(palavra);
}

QString textoRtf(const QString& rtf)
{
    struct Grupo {
        bool oculto = false;
        int substitutos = 1; // characters that stand for a \u character when it cannot be shown (\uc)
    };
    std::vector<Grupo> grupos{Grupo{}};
    QString texto;
    int pular = 0; // substitute characters still to skip after a \u character
    const auto poe = [&](QChar c) {
        if (pular > 0) {
            --pular;
            return;
        }
        if (!grupos.back().oculto)
            texto += c;
    };
    const int n = int(rtf.size());
    int i = 0;
    while (i < n) {
        const QChar c = rtf.at(i);
        if (c == QLatin1Char('{')) {
            grupos.push_back(grupos.back());
            pular = 0;
            ++i;
        } else if (c == QLatin1Char('}')) {
            if (grupos.size() > 1)
                grupos.pop_back();
            if (grupos.size() == 1)
                break; // the document ends with its outer group; what a memo left after it is no text
            pular = 0;
            ++i;
        } else if (c == QLatin1Char('\\') && i + 1 < n) {
            const QChar d = rtf.at(i + 1);
            if (d == QLatin1Char('\\') || d == QLatin1Char('{') || d == QLatin1Char('}')) {
                poe(d);
                i += 2;
            } else if (d == QLatin1Char('\'')) {
                bool ok = false;
                const int byte = rtf.mid(i + 2, 2).toInt(&ok, 16);
                if (ok)
                    poe(doCp1252(byte));
                i += 4;
            } else if (d == QLatin1Char('*')) {
                grupos.back().oculto = true;
                i += 2;
            } else if (d == QLatin1Char('~')) {
                poe(QChar(0x00A0));
                i += 2;
            } else if (d.isLetter()) {
                int j = i + 1;
                while (j < n && rtf.at(j).isLetter() && rtf.at(j).unicode() < 128)
                    ++j;
                const QString palavra = rtf.mid(i + 1, j - i - 1);
                int k = j;
                if (k < n && rtf.at(k) == QLatin1Char('-'))
                    ++k;
                while (k < n && rtf.at(k).isDigit())
                    ++k;
                bool temNumero = false;
                const int numero = rtf.mid(j, k - j).toInt(&temNumero);
                if (k < n && rtf.at(k) == QLatin1Char(' '))
                    ++k; // the space that ends a control word is no text
                i = k;
                if (destinoOculto(palavra)) {
                    grupos.back().oculto = true;
                } else if (palavra == QLatin1String("par") || palavra == QLatin1String("line")) {
                    poe(QLatin1Char('\n'));
                } else if (palavra == QLatin1String("tab")) {
                    poe(QLatin1Char('\t'));
                } else if (palavra == QLatin1String("uc") && temNumero) {
                    grupos.back().substitutos = numero;
                } else if (palavra == QLatin1String("u") && temNumero) {
                    poe(QChar(char16_t(numero < 0 ? numero + 65536 : numero)));
                    pular = grupos.back().substitutos;
                }
            } else {
                i += 2; // other control symbols carry no text
            }
        } else {
            if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
                poe(c);
            ++i;
        }
    }
    while (!texto.isEmpty() && texto.back().isSpace())
        texto.chop(1);
    return texto;
}

} // namespace

QString TextoComentario(const QString& armazenado)
{
    if (armazenado.trimmed().startsWith(QLatin1String("{\\rtf")))
        return textoRtf(armazenado);
    return armazenado;
}

DireitosComentario LeDireitosComentario(db::Session& s, const QVariant& empresa)
{
    const db::Result r = s.execute(
        QStringLiteral("SELECT NVL(P.BO_PERMITE_USUARIO_EXCLUIR, 0), NVL(P.BO_PERMITE_OUTROS_EXCLUIR, 0),\n"
                       "       (SELECT COUNT(*) FROM TRELM_VEN.PARAMETROS_USUARIO_COBRANCA U\n"
                       "         WHERE U.CODIGO_EMPRESA = :EMPRESA AND U.USUARIO = USER)\n"
                       "  FROM TRELM.DUAL LEFT JOIN TRELM_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = :EMPRESA"),
        db::Params().set(QStringLiteral("EMPRESA"), empresa, db::FieldType::Float));
    DireitosComentario d;
    if (r.rowCount() > 0) {
        d.permiteUsuarioExcluir = r.value(0, 0).toInt() == 1;
        d.permiteOutrosExcluir = r.value(0, 1).toInt() == 1;
        d.usuarioCobranca = r.value(0, 2).toInt() > 0;
    }
    return d;
}

bool PodeExcluirComentario(const DireitosComentario& d, bool proprio)
{
    return (d.permiteUsuarioExcluir && proprio) || (d.permiteOutrosExcluir && d.usuarioCobranca);
}

QString MensagemExclusaoComentarioRecusada()
{
    return QStringLiteral("Não foi possível excluir o comentário. Por favor, verifique os parametros de \"Crédito e Cobrança\" "
                          "nos Parâmetros de Vendas!");
}

} // namespace trelm::receivables
